// The supporting operations of COPYNESTED alone: the block transformation, cloning within
// and between drawings, the pick report, the layer names of external references, and the
// nested entity selection with the highlight settings.
#include "../../draw/lines/VyDrawTestUtils.h"
#include "CVyCommandContext.h"
#include "CVyHighlightSettings.h"
#include "CVyHighlighter.h"
#include "CVyUserIO.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "OdDbAbstractViewportData.h"
#include "OdDbBlockReference.h"
#include "OdDbLayerTable.h"
#include "OdDbLine.h"
#include "OdDbViewport.h"
#include "VyCommandNCopy.h"
#include "VyNestedEntitySelection.h"
#include "VyOutsideReader.h"
#include "VyTestSession.h"

#include <QFile>

namespace
{
const double kPi = 3.14159265358979323846;

// Returns the id of a new, empty block. The table and the record are let go on return, so the
// caller can open the block for write and fill it.
OdDbObjectId addBlock(OdDbDatabase* db, const wchar_t* name)
{
  OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
  record->setName(name);
  return blocks->add(record);
}

// The owner is the block or space that receives the reference, and the turn is in radians.
OdDbObjectId addReference(OdDbDatabase* db, OdDbObjectId owner, OdDbObjectId block, const OdGePoint3d& at, double turn)
{
  OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
  r->setDatabaseDefaults(db, true);
  r->setBlockTableRecord(block);
  r->setPosition(at);
  r->setRotation(turn);
  OdDbBlockTableRecordPtr space = owner.safeOpenObject(OdDb::kForWrite);
  return space->appendOdDbEntity(r);
}

// The colour index is what lets a test recognise later which layer the properties came from.
OdDbObjectId addLayer(OdDbDatabase* db, const wchar_t* name, OdUInt16 color)
{
  OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  OdCmColor c;
  c.setColorIndex(color);
  layer->setColor(c);
  return layers->add(layer);
}

TEST(VyNestedCopySupport, BlockTransformationOfTwoContainers)
{
  VyTestSession session;
  OdDbDatabase* db = session.Document()->GetDatabase();
  const OdDbObjectId inner = addBlock(db, L"INNER");
  const OdDbObjectId outer = addBlock(db, L"OUTER");
  const OdDbObjectId innerRef = addReference(db, outer, inner, OdGePoint3d(0, 0, 0), kPi / 2);
  const OdDbObjectId outerRef = addReference(db, db->getModelSpaceId(), outer, OdGePoint3d(100, 0, 0), 0);
  OdGeMatrix3d m;
  // The containers are listed from the outermost inwards, and the innermost acts first on a point:
  // (1,0,0) is turned to (0,1,0), then shifted to (100,1,0). In the opposite order the result
  // would be (0,101,0).
  CVyCommandNCopy::GetBlockTransformation({outerRef, innerRef}, {}, outerRef, m);
  EXPECT_TRUE(samePoint(OdGePoint3d(100, 1, 0), m * OdGePoint3d(1, 0, 0)));
  OdGeMatrix3d unchanged;
  // The lambda lets go of the line and of model space before the id is used. Only the kind of
  // entity matters here, so the line needs no length.
  const OdDbObjectId lineId = [&] {
    OdDbLinePtr l = OdDbLine::createObject();
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(l);
  }();
  // A line that lies in no container adds nothing, so the matrix keeps its initial identity.
  CVyCommandNCopy::GetBlockTransformation({}, {}, lineId, unchanged);
  EXPECT_TRUE(unchanged.isEqualTo(OdGeMatrix3d::kIdentity));
  OdGeMatrix3d own;
  // A reference that lies in no container still brings its own placement: (1,0,0) goes to
  // (101,0,0).
  CVyCommandNCopy::GetBlockTransformation({}, {}, outerRef, own);
  EXPECT_TRUE(samePoint(OdGePoint3d(101, 0, 0), own * OdGePoint3d(1, 0, 0)));
}

TEST(VyNestedCopySupport, CloningWithinAndBetweenDrawings)
{
  VyTestSession session;
  OdDbDatabase* db = session.Document()->GetDatabase();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  addEntity(session.Document(), line);
  // A null owner gives a null id, and the count on the next line checks that no clone was left
  // behind in the drawing.
  EXPECT_TRUE(CVyCommandNCopy::getClonedIdOf(line->objectId(), OdDbObjectId()).isNull());
  EXPECT_EQ(1u, entitiesIn<OdDbLine>(session.Document()).size()) << "nothing made without an owner";
  EXPECT_FALSE(CVyCommandNCopy::getClonedIdOf(line->objectId(), db->getModelSpaceId()).isNull());

  // Out of another drawing: its layer "Walls" is the one this drawing has already.
  const OdDbObjectId ownWalls = addLayer(db, L"Walls", 1);
  OdDbDatabasePtr other = new OdDbDatabase();
  const OdDbObjectId otherWalls = addLayer(other, L"Walls", 5);
  OdDbLinePtr foreign = OdDbLine::createObject();
  // The defaults set the layer too, so they have to come before setLayer, or they would replace
  // the layer chosen there.
  foreign->setDatabaseDefaults(other, true);
  foreign->setLayer(otherWalls);
  OdDbBlockTableRecordPtr space = other->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId foreignId = space->appendOdDbEntity(foreign);
  const OdDbObjectId copy = CVyCommandNCopy::getClonedIdOf(foreignId, db->getModelSpaceId());
  ASSERT_FALSE(copy.isNull());
  OdDbEntityPtr made = copy.safeOpenObject();
  // The ids are compared, not the names: the clone must refer to the record this drawing had
  // before, with colour 1, and not to one brought along with colour 5.
  EXPECT_EQ(ownWalls, made->layerId());
  OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
  int walls = 0;
  // Each comparison adds 0 or 1. A result of 2 would mean that cloning had added a second layer of
  // the same name.
  for (OdDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step())
    walls += CVyString(it->getRecord()->getName()).toQString() == "Walls";
  EXPECT_EQ(1, walls);
}

TEST(VyNestedCopySupport, ReportCountsDuplicates)
{
  VyTestSession session;
  CVyUserIO io(&session.CommandLine());
  // The command object remembers the keys it has reported, so the three calls have to go to the
  // same object.
  CVyCommandNCopy command;
  // The total counts different keys: "a" makes 1, "b" makes 2, and the second "a" is reported as a
  // duplicate while the total stays at 2.
  for (const char* k : {"a", "b", "a"})
    command.printResult(&io, k);
  const QStringList messages = session.CommandLine().Messages();
  // The session may have written messages of its own before, so the three are read from the end.
  // The assertion keeps the indexes from going below zero.
  ASSERT_GE(messages.size(), 3);
  EXPECT_EQ(QString("1 found, 1 total"), messages[messages.size() - 3]);
  EXPECT_EQ(QString("1 found, 2 total"), messages[messages.size() - 2]);
  EXPECT_EQ(QString("1 found (1 duplicate), 2 total"), messages[messages.size() - 1]);
}

TEST(VyNestedCopySupport, LayerNamesOfExternalReferences)
{
  struct Case
  {
    const char* name;
    int option;
    const char* copied;
  };
  // Option 0 keeps only the part after the bar, and the other options tested join the parts with
  // $0$, 7 just like 1. With two bars only the first two parts are used, so "A|B|C" gives "B" or
  // "A$0$B". A name without a bar stays as it is.
  const Case cases[] = {
    {"Ref|Walls", 0, "Walls"}, {"Ref|Walls", 1, "Ref$0$Walls"}, {"Ref|Walls", 7, "Ref$0$Walls"},
    {"A|B|C", 0, "B"},         {"A|B|C", 1, "A$0$B"},           {"Plain", 1, "Plain"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QString(c.copied), CVyCommandNCopy::CopyLayerName(CVyString(c.name), c.option).toQString())
      << c.name << " " << c.option;
}

TEST(VyNestedCopySupport, EntitiesOfAReferenceGetTheirLayerByTheSetting)
{
  struct Case
  {
    bool external;
    const char* setting; // at the setting prompt
    const char* layer;
  };
  // Insert gives the bare name and Bind the joined one, but only for a block with a path name.
  // Without it the copy stays on "Ref|Walls" although that name has a bar.
  const Case cases[] = {{true, "I", "Walls"}, {true, "B", "Ref$0$Walls"}, {false, "B", "Ref|Walls"}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.layer);
    // The layer and block names are the same in each case, so each needs a drawing of its own.
    VyTestSession session;
    OdDbDatabase* db = session.Document()->GetDatabase();
    const OdDbObjectId walls = addLayer(db, L"Ref|Walls", 3);
    const OdDbObjectId block = addBlock(db, L"Ref");
    if (c.external)
    {
      OdDbBlockTableRecordPtr record = block.safeOpenObject(OdDb::kForWrite);
      // The path name is all that distinguishes the external cases. The line is added to the block
      // by the test itself, not read from that path.
      record->setPathName(L"ref.dxf");
    }
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db, true);
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    line->setLayer(walls);
    // The temporary pointer lets go of the block at the end of the statement, before the reference
    // to it is added.
    OdDbBlockTableRecordPtr(block.safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(line);
    addReference(db, db->getModelSpaceId(), block, OdGePoint3d(0, 5, 0), 0);
    // The setting is answered before the pick, so a value kept in the profile by another run has
    // no influence. The reference at (0,5) shows the line from (0,5) to (1,5), and the pick hits
    // its middle.
    const QString transcript = session.Run({"COPYNESTED", "S", c.setting, "0.5,5", "", "0,0", "0,1"});
    const auto lines = entitiesIn<OdDbLine>(session.Document());
    ASSERT_EQ(1u, lines.size()) << qPrintable(transcript);
    EXPECT_EQ(QString(c.layer), CVyString(lines[0]->layer()).toQString());
    OdSmartPtr<OdDbLayerTableRecord> layer = lines[0]->layerId().safeOpenObject();
    // In the first two cases the copy's layer did not exist before the command, so colour 3 can
    // only have come from the source layer.
    EXPECT_EQ(3, layer->color().colorIndex()) << "made with the properties of Ref|Walls";
  }
}

TEST(VyNestedCopySupport, SelectionRecordsPathsAndRestoresTheHighlightSettings)
{
  VyTestSession session;
  CVyUserIO io(&session.CommandLine());
  CVyCommandContext context(&io, session.Document());
  CVyHighlightSettings* settings = CVyHighlightSettings::GetInstance(session.Document());
  ASSERT_TRUE(settings);
  // The three starting values are no flag set, the lowest bit already set, and other bits set
  // without it. During the selection they become 1, 1 and 7.
  for (unsigned char before : {0x00, 0x01, 0x06})
  {
    settings->m_modeFlags = before;
    {
      // The selection changes the shared settings when it is built and puts them back when it is
      // destroyed. The inner braces end its life before the checks that follow them.
      CVyNestedEntitySelection selection(&context);
      EXPECT_EQ(before | 1, settings->m_modeFlags);
      ASSERT_TRUE(settings->SelectionCallback());
      EXPECT_TRUE(selection.GetResult().empty());
      EXPECT_TRUE(settings->SelectionCallback()->GetSelectedPaths().empty());
      OdDbLinePtr a = OdDbLine::createObject(), b = OdDbLine::createObject();
      addEntity(session.Document(), a);
      addEntity(session.Document(), b);
      selection.AddSelectedObject(a->objectId());
      selection.AddSelectedObject(b->objectId());
      // Adding the same entity again changes neither the history nor the paths, so both stay at 2.
      selection.AddSelectedObject(a->objectId());
      EXPECT_EQ(2u, selection.HistorySize());
      const std::vector<OdDbFullSubentPath> paths = settings->SelectionCallback()->GetSelectedPaths();
      ASSERT_EQ(2u, paths.size());
      // For an entity placed directly in the drawing the path holds nothing but its own id.
      EXPECT_EQ(std::vector<OdDbObjectId>{a->objectId()}, paths[0].objectIds());
      EXPECT_EQ(std::vector<OdDbObjectId>({a->objectId(), b->objectId()}), settings->SelectedEntities());
      EXPECT_EQ(std::vector<OdDbObjectId>({a->objectId(), b->objectId()}),
                CVyHighlighter::HighlightedIds(session.Document()))
          << "the picks are shown highlighted";
      // Clearing also removes the highlight, and the object can be used further: the next pick
      // starts again from an empty result.
      selection.clearSelection();
      EXPECT_TRUE(selection.GetResult().empty());
      EXPECT_FALSE(CVyHighlighter::IsHighlighted(session.Document(), a->objectId()));
      selection.AddSelectedObject(b->objectId());
      EXPECT_EQ(1u, selection.GetResult().size());
    }
    // The former value has to come back, not just a cleared bit: a run that began with 0x01 must
    // end with 0x01.
    EXPECT_EQ(before, settings->m_modeFlags);
    EXPECT_EQ(nullptr, settings->SelectionCallback());
  }
  // Without a document there are no highlight settings to change, and recording has to work all
  // the same. Even a null id counts as one entry.
  CVyCommandContext withoutDocument(&io, nullptr);
  CVyNestedEntitySelection alone(&withoutDocument);
  alone.AddSelectedObject(OdDbObjectId());
  EXPECT_EQ(1u, alone.GetResult().size()) << "ids are recorded without highlight settings";
}
} // namespace

TEST(VyNestedCopySupport, ANewLayerTakesTheSourceOverridesInTheActiveSheetViewport)
{
  const QString file = VySharedDir().isEmpty() ? QString() : VySharedDir() + "/testdata/dxf/viewport_frozen_layers.dxf";
  if (file.isEmpty() || !QFile::exists(file))
    GTEST_SKIP() << "the shared test drawings (VY_SHARED_DIR) are missing";
  VyTestSession session;
  session.Run({"OPEN", file});
  // Taken after OPEN, so that it is the database of the opened drawing.
  CVyDatabase* db = session.Document()->GetDatabase();
  // The drawing has to come up in a layout, as the overrides are taken for the active viewport
  // there.
  ASSERT_FALSE(db->getTILEMODE());
  const OdDbObjectId active = odDbActiveViewportId(db);
  ASSERT_FALSE(active.isNull());
  OdDbObjectId other;
  CVyCommandNCopy command;
  // Fills the list that Viewports() returns, so it has to run before the loop below.
  command.CreateViewportIdArray(db);
  for (OdDbObjectId id : command.Viewports())
    if (id != active)
      other = id;
  OdCmColor red, blue;
  red.setColorIndex(1);
  blue.setColorIndex(5);
  const OdDbObjectId sourceId = addLayer(db, L"Source", 3);
  {
    OdSmartPtr<OdDbLayerTableRecord> source = sourceId.safeOpenObject(OdDb::kForWrite);
    // Each colour tells where a copied value came from: 3 is the layer's general colour, 1 the
    // override in the active viewport and 5 the override in another one. The new layers start with
    // 7.
    source->setColor(red, active);
    source->setColor(blue, other);
  }
  // Makes a layer and copies the properties of the source to it. The write access ends with the
  // CopyLayerProperties statement, and the layer is then opened again for reading. The two names
  // differ, so both calls can use one drawing.
  auto copied = [&](bool freeze) {
    const OdDbObjectId id = addLayer(db, freeze ? L"Frozen" : L"Target", 7);
    command.CopyLayerProperties(db, id.safeOpenObject(OdDb::kForWrite), sourceId.safeOpenObject(), freeze);
    return OdSmartPtr<OdDbLayerTableRecord>(id.safeOpenObject());
  };
  OdSmartPtr<OdDbLayerTableRecord> target = copied(false);
  bool has = false;
  EXPECT_EQ(1, target->color(active, &has).colorIndex());
  EXPECT_TRUE(has);
  // The flag is still true from the call before, so a false here was really written by this call.
  target->color(other, &has);
  EXPECT_FALSE(has) << "only the active viewport's override is taken";
  EXPECT_EQ(3, target->color().colorIndex());

  OdSmartPtr<OdDbLayerTableRecord> frozen = copied(true);
  // With the freeze argument the layer is frozen in every listed viewport, the active one
  // included, unlike the colour override, which goes to the active one only.
  for (OdDbObjectId id : command.Viewports())
    EXPECT_TRUE(OdDbViewport::cast(id.openObject().get())->isLayerFrozenInViewport(frozen->objectId()));

  db->setTILEMODE(true);
  const OdDbObjectId modelId = addLayer(db, L"Model", 7);
  // The source still has its overrides, so their absence from the copy is due to TILEMODE alone.
  command.CopyLayerProperties(db, modelId.safeOpenObject(OdDb::kForWrite), sourceId.safeOpenObject(), false);
  OdSmartPtr<OdDbLayerTableRecord>(modelId.safeOpenObject())->color(active, &has);
  EXPECT_FALSE(has) << "no overrides while the model tab is current";
}
