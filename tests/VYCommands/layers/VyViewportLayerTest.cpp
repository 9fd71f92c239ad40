/*
 * Checks which layers the viewports of a sheet freeze or override, through VIEWPORTLAYER, through
 * the viewport data interface, and after writing and reading a file. The fixture opens a shared
 * drawing, and its tests are skipped where that drawing is missing. The frozen lists are gathered
 * into a map by viewport number and turned into one line of text, so a single comparison covers
 * the whole sheet. Where the outside reader gives a null answer, the comparison with it is left
 * out.
 */
#include "OdDbAbstractViewportData.h"
#include "OdDbLayerState.h"
#include "OdDbViewport.h"
#include "VyDlgLayWalk.h"
#include "VyLayerDrawingState.h"
#include "VyLayerTestSession.h"
#include "VyOutsideReader.h"

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// VIEWPORTLAYER over the viewports of a sheet, and the viewports' frozen layers in files.
namespace
{
typedef std::map<int, QStringList> Frozen; // viewport number: its frozen layers

// Walks the entities of the paper space and passes over those that are not viewports. The layer
// ids become names, in the order the viewport lists them.
Frozen frozenOf(OdDbDatabase* db)
{
  Frozen frozen;
  OdDbBlockTableRecordPtr sheet = db->getPaperSpaceId().safeOpenObject();
  for (OdDbObjectId id : sheet->rawEntityIds())
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject().get());
    if (!viewport)
      continue;
    std::vector<OdDbObjectId> layers;
    viewport->getFrozenLayerList(layers);
    QStringList names;
    for (OdDbObjectId layer : layers)
      names << OdDbSymbolTableRecord::nameOf(layer).toQString();
    frozen[viewport->number()] = names;
  }
  return frozen;
}

// A viewport that freezes nothing still shows its number, as in "1: 2: 4:Layer1 5:Layer2". The map
// keeps the numbers in rising order, whatever the order of the entities.
QString text(const Frozen& frozen)
{
  QStringList parts;
  for (const auto& v : frozen)
    parts << QString::number(v.first) + ":" + v.second.join(',');
  return parts.join(' ');
}

struct ViewportFixture : ::testing::Test
{
  VyLayerTestSession s;
  QTemporaryDir dir;
  void SetUp() override
  {
    const QString file = VySharedDir().isEmpty() ? QString() : VySharedDir() + "/testdata/dxf/viewport_frozen_layers.dxf";
    // Skipping in SetUp also keeps the test body from running, so the tests can count on the
    // drawing being open.
    if (file.isEmpty() || !QFile::exists(file))
      GTEST_SKIP() << "the shared test drawings (VY_SHARED_DIR) are missing";
    s.Run({"OPEN", file});
  }
};
} // namespace

TEST_F(ViewportFixture, FrozenListsAreReadAndSurviveTheFile)
{
  ASSERT_FALSE(s.db()->getTILEMODE());
  EXPECT_EQ(text(frozenOf(s.db())), "1: 2: 4:Layer1 5:Layer2");
  const QString path = dir.filePath("viewports.dxf");
  s.db()->writeFile(OdString(path));
  EXPECT_EQ(VyOutsideReaderVerdict(path), QString());
  const QString seen = VyOutsideReaderQuery(
    path, "vps = [e for e in doc.entitydb.values() if e.dxftype() == 'VIEWPORT']\n"
          "print(' '.join('%d:%s' % (v.dxf.id, ','.join(sorted(v.frozen_layers)))"
          " for v in sorted(vps, key=lambda v: v.dxf.id)))\n");
  if (!seen.isNull())
    EXPECT_EQ(seen, "1: 2: 4:Layer1 5:Layer2");
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(OdString(path));
  EXPECT_EQ(text(frozenOf(back.get())), "1: 2: 4:Layer1 5:Layer2");
}

TEST_F(ViewportFixture, FreezeThawAndResetInChosenViewports)
{
  // Layer2 is found in spite of the case typed. Viewport 4 gets it after Layer1, and viewport 5,
  // which froze it already, does not list it twice.
  s.Run({"VIEWPORTLAYER", "Freeze", "layer2", "All", ""});
  EXPECT_EQ(text(frozenOf(s.db())), "1:Layer2 2:Layer2 4:Layer1,Layer2 5:Layer2");
  // Enter leaves the first Thaw without a layer. The second finds no layer Nothing, asks again,
  // and takes the two names for the viewports selected with ALL.
  s.Run({"VIEWPORTLAYER", "Thaw", "", "Thaw", "Nothing", "Layer1,LAYER2", "Select", "ALL", "", ""});
  EXPECT_TRUE(s.Messages().filter("No matching layer names found.").size() == 1);
  EXPECT_EQ(text(frozenOf(s.db())), "1: 2: 4: 5:");
  // Reset goes by this default: of the two layers that match "Layer?", Layer1 becomes frozen in
  // each viewport and Layer2 stays thawed.
  s.layer(L"Layer1")->setVPDFLT(true);
  s.Run({"VIEWPORTLAYER", "Reset", "Layer?", "All", ""});
  EXPECT_EQ(text(frozenOf(s.db())), "1:Layer1 2:Layer1 4:Layer1 5:Layer1");
  s.Run({"U"});
  EXPECT_EQ(text(frozenOf(s.db())), "1: 2: 4: 5:");
}

TEST_F(ViewportFixture, NewLayersAndTheDefaultForNewViewports)
{
  // The list holds an existing name, a new one, an empty one and one with a forbidden character;
  // just Fresh is made. The later answers set the default for new viewports and leave the present
  // ones as they are.
  s.Run({"VIEWPORTLAYER", "NEwfrz", "Layer1,Fresh,,Bad|Name", "VPvisdflt", "Layer2", "Frozen", "Visibility", "Fresh",
         "", ""});
  EXPECT_TRUE(s.Messages().contains("Layer \"Layer1\" already exists."));
  ASSERT_TRUE(s.has(L"Fresh"));
  EXPECT_FALSE(s.layer(L"Fresh")->VPDFLT()) << "Enter answers Thawed";
  EXPECT_TRUE(s.layer(L"Layer2")->VPDFLT());
  EXPECT_FALSE(s.has(L"Bad|Name"));
  EXPECT_EQ(text(frozenOf(s.db())), "1: 2: 4:Layer1 5:Layer2") << "no viewport changes";
}

TEST_F(ViewportFixture, OverridesHoldInTheirViewportAndReachTheFile)
{
  s.Run({"VIEWPORTLAYER", "LColor", "green", "Layer1", "All", "TRansparency", "50", "Layer1", "All", "LWeight", "0.5",
         "Layer1", "All", ""});
  OdDbObjectId some;
  {
    OdDbBlockTableRecordPtr sheet = s.db()->getPaperSpaceId().safeOpenObject();
    for (OdDbObjectId id : sheet->rawEntityIds())
      if (OdDbViewport::cast(id.openObject().get()).get())
        some = id;
  }
  OdDbLayerTableRecordPtr layer = s.layer(L"Layer1");
  bool isOverride = false;
  EXPECT_EQ(layer->color(some, &isOverride).colorIndex(), 3);
  EXPECT_TRUE(isOverride);
  EXPECT_EQ(layer->color().colorIndex(), 1) << "the layer's own colour stays";
  // Half transparent is half of 255, which is 127.5 and is cut to 127.
  EXPECT_EQ(layer->transparency(some).alpha(), 127);
  EXPECT_EQ(layer->lineWeight(some), OdDb::kLnWt050);
  layer = nullptr;
  const QString path = dir.filePath("overrides.dxf");
  s.db()->writeFile(OdString(path));
  EXPECT_EQ(VyOutsideReaderVerdict(path), QString());
  const QString seen = VyOutsideReaderQuery(
    path, "o = doc.layers.get('Layer1').get_vp_overrides()\n"
          "vp = [e for e in doc.entitydb.values() if e.dxftype() == 'VIEWPORT'][1].dxf.handle\n"
          "print(o.get_color(vp), round(o.get_transparency(vp), 2), o.get_lineweight(vp))\n");
  if (!seen.isNull())
    EXPECT_EQ(seen, "3 0.5 50");
}

TEST_F(ViewportFixture, TheListingNamesWhatOneViewportFreezes)
{
  // On the frames of the viewports numbered 4 and 2.
  s.Run({"VIEWPORTLAYER", "?", "11.812,65.067", "?", "11.812,152.638", ""});
  const QStringList messages = s.Messages();
  // The search from the front finds the listing for viewport 4, the search from the back the one
  // for viewport 2.
  const int first = messages.indexOf("Layers actively suppressed in viewport");
  ASSERT_GE(first, 0);
  EXPECT_EQ(messages.value(first + 1), "\"Layer1\"");
  const int second = messages.lastIndexOf("Layers actively suppressed in viewport");
  ASSERT_GT(second, first);
  EXPECT_TRUE(messages.value(second + 1).contains("None"));
}

TEST(ViewportLayer, SheetViewportsOfAnotherDrawingSurviveTheFile)
{
  const QString file = VySharedDir().isEmpty() ? QString() : VySharedDir() + "/testdata/dxf/viewports.dxf";
  if (file.isEmpty() || !QFile::exists(file))
    GTEST_SKIP() << "the shared test drawings (VY_SHARED_DIR) are missing";
  OdDbDatabasePtr db = new OdDbDatabase();
  db->readFile(OdString(file));
  QTemporaryDir dir;
  const QString path = dir.filePath("viewports.dxf");
  db->writeFile(OdString(path));
  EXPECT_EQ(VyOutsideReaderVerdict(path), QString());
  const QString count = "print(len([e for e in doc.entitydb.values() if e.dxftype() == 'VIEWPORT']))\n";
  const QString before = VyOutsideReaderQuery(file, count);
  // Only the number of viewports is compared, and the source file itself gives the expected value.
  if (!before.isNull())
    EXPECT_EQ(VyOutsideReaderQuery(path, count), before);
}

TEST(ViewportLayer, TheModelTabAsksNothing)
{
  VyLayerTestSession s;
  s.Run({"VIEWPORTLAYER", "Freeze"});
  EXPECT_TRUE(s.Messages().filter("Command active in Sheet area only").size() == 1);
  EXPECT_EQ(VyCommandsModule()->m_cmdVPLayer.LastResult(), kVyNormal);
}

TEST_F(ViewportFixture, PrintStylesAreOfferedOnlyWhenTheyAreNamed)
{
  for (bool named : {false, true})
  {
    // The mode is true when print styles go by colour, so named styles need it false. The first
    // pass therefore expects no PStyle in the prompt.
    s.db()->setPSTYLEMODE(!named);
    s.session.CommandLine().ClearTranscript();
    s.Run({"VIEWPORTLAYER", ""});
    EXPECT_EQ(s.Prompts().filter("PStyle").size(), named ? 1 : 0) << named;
  }
}

TEST_F(ViewportFixture, TheActiveViewportAnswersForItsFrozenLayers)
{
  const OdDbObjectId active = odDbActiveViewportId(s.db());
  ASSERT_EQ(odDbActiveSheetViewport(s.db()), active) << "a sheet is current";
  OdDbObjectPtr viewport = active.openObject(OdDb::kForWrite);
  // The frozen list is reached through a protocol extension, which takes the viewport object as an
  // argument in each call.
  OdDbAbstractViewportDataPtr data = viewport->x(OdDbAbstractViewportData::desc());
  ASSERT_TRUE(data);
  std::vector<OdDbObjectId> before, now;
  data->getFrozenLayers(viewport.get(), before);

  // The preview's stored state puts the list back whatever came between.
  CVyLayerDrawingState state;
  // Must come before the list is changed, since Restore puts back what was in force at this point.
  state.Store(s.db());
  const OdDbObjectId layer1 = OdDbSymbolTable::findRecord(s.db()->getLayerTableId(), OdString(L"Layer1"));
  data->setFrozenLayers(viewport.get(), {layer1});
  data->getFrozenLayers(viewport.get(), now);
  EXPECT_EQ(std::vector<OdDbObjectId>{layer1}, now);
  {
    CVyDlgLayWalk dialog(s.db());
    auto* list = dialog.findChild<QListWidget*>("layerList");
    // The row text has two characters before the layer name, which mid(2) drops before comparing.
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text().mid(2) == "Layer1")
        EXPECT_FALSE(list->item(i)->isSelected()) << "frozen in the viewport the user works in";
  }
  state.Restore();
  data->getFrozenLayers(viewport.get(), now);
  EXPECT_EQ(before, now);

  // A model-space tile freezes nothing of its own.
  OdDbObjectPtr tile = s.db()->GetActiveViewportId().openObject(OdDb::kForWrite);
  OdDbAbstractViewportDataPtr tileData = tile->x(OdDbAbstractViewportData::desc());
  ASSERT_TRUE(tileData);
  tileData->getFrozenLayers(tile.get(), now);
  EXPECT_TRUE(now.empty());
  // The tile has no list to write to, so setting one must fail with an error and not be ignored.
  EXPECT_THROW(tileData->setFrozenLayers(tile.get(), {layer1}), OdError);
}

TEST_F(ViewportFixture, ALayerStateKeepsWhatItsViewportFreezesAndTheNewViewportDefault)
{
  const OdDbObjectId active = odDbActiveViewportId(s.db());
  OdDbObjectPtr viewport = active.openObject(OdDb::kForWrite);
  OdDbAbstractViewportDataPtr data = viewport->x(OdDbAbstractViewportData::desc());
  const OdDbObjectId layer1 = OdDbSymbolTable::findRecord(s.db()->getLayerTableId(), OdString(L"Layer1"));
  const OdDbObjectId layer2 = OdDbSymbolTable::findRecord(s.db()->getLayerTableId(), OdString(L"Layer2"));
  data->setFrozenLayers(viewport.get(), {layer1});
  OdDbLayerTableRecordPtr(layer2.safeOpenObject(OdDb::kForWrite))->setVPDFLT(true);
  s.Run({"-LAYER", "stAte", "Save", "Sheet", "", "", ""});
  ASSERT_TRUE(OdDbLayerState::has(s.db(), L"Sheet"));

  // Viewport list and default are both changed after saving, so each restore shows which of the
  // two it brings back.
  data->setFrozenLayers(viewport.get(), {layer2});
  OdDbLayerTableRecordPtr(layer2.safeOpenObject(OdDb::kForWrite))->setVPDFLT(false);
  // -LAYER restores with no viewport: the viewport's list stays, the default comes back.
  s.Run({"-LAYER", "stAte", "Restore", "Sheet", "", ""});
  std::vector<OdDbObjectId> now;
  data->getFrozenLayers(viewport.get(), now);
  EXPECT_EQ(std::vector<OdDbObjectId>{layer2}, now);
  EXPECT_TRUE(OdDbLayerTableRecordPtr(layer2.safeOpenObject())->VPDFLT());

  // Restores the same state again, now with a viewport named and a mask of just that viewport's
  // part. The list therefore goes from Layer2 back to Layer1.
  OdDbLayerStateManager states(s.db());
  const OdDbLayerStateManager::LayerStateMask mask = OdDbLayerStateManager::kCurrentViewport;
  ASSERT_EQ(eOk, states.restoreLayerState(L"Sheet", active, 0, &mask));
  data->getFrozenLayers(viewport.get(), now);
  EXPECT_EQ(std::vector<OdDbObjectId>{layer1}, now) << "the viewport freezes what it froze when saved";
}
