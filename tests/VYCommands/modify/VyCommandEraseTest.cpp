/*
 * Types DELETE and UNDELETE and checks which objects end up erased, what undo brings back and what
 * a recording receives. EraseSession builds the drawings: plain lines, block definitions, and
 * references that may carry the revision cloud mark. Tests hold on to object ids, which stay valid
 * while an object is erased, so the same id can be asked again after U or UNDELETE. Several tests
 * depend on drawing order, since the answer L picks the entity added last.
 */
#include "CVyApplicationServices.h"
#include "CVyCustomActionData.h"
#include "CVyDatabase.h"
#include "CVySystemServices.h"
#include "OdDbBlockReference.h"
#include "OdDbLayerTable.h"
#include "OdDbRotatedDimension.h"
#include "OdResBuf.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

using namespace VyModifyTest;

// DELETE and UNDELETE typed at the prompt.
namespace
{
struct EraseSession
{
  VyTestSession session;
  CVyDatabase* db() const { return session.Document()->GetDatabase(); }
  size_t count() const { return entitiesIn(session.Document()).size(); }
  QString Run(const QStringList& lines) { return session.Run(lines); }

  // Makes a definition holding one line from the origin to (1,0). The record joins the block table
  // before the line is appended, so the line enters a record that already belongs to the database.
  OdDbObjectId block(const wchar_t* name)
  {
    OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::createObject();
    btr->setName(name);
    OdDbSymbolTablePtr table = db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = table->add(btr);
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    btr->appendOdDbEntity(line);
    return id;
  }

  // Inserts the block, with or without the extended data that marks a revision cloud. The
  // application name has to be registered before data can be attached under it.
  OdDbObjectId reference(OdDbObjectId block, bool cloud)
  {
    db()->registerApp(L"PE_CLOUD");
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(block);
    if (cloud)
    {
      // Extended data starts with the application name under group code 1001; 1070 holds a 16-bit
      // integer.
      OdResBufPtr xdata = OdResBuf::newRb(1001, OdString(L"PE_CLOUD"));
      xdata->setNext(OdResBuf::newRb(1070, OdInt32(1)));
      ref->setXData(xdata);
    }
    return addEntity(session.Document(), ref.get());
  }
};

bool erased(OdDbObjectId id)
{
  return id.isErased();
}
} // namespace

TEST(VyCommandEraseTest, ASelectionIsErasedAndOneUndoBringsItBack)
{
  EraseSession s;
  addLine(s.session.Document(), {0, 0, 0}, {1, 0, 0});
  addLine(s.session.Document(), {0, 1, 0}, {1, 1, 0});
  s.Run({"DELETE", "ALL", ""});
  EXPECT_EQ(s.count(), 0u);
  s.Run({"U"});
  EXPECT_EQ(s.count(), 2u);
}

TEST(VyCommandEraseTest, EnterOrCancelChangesNothingAndGivesTheRightClickSettingBack)
{
  // An empty answer ends the selection with nothing in it; the other one cancels the command.
  for (const char* answer : {"", "*Cancel*"})
  {
    SCOPED_TRACE(answer);
    EraseSession s;
    addLine(s.session.Document(), {0, 0, 0}, {1, 0, 0});
    CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
    // The application's own value is kept here and put back at the end. In between the test sets a
    // value of its own, which must read the same after the command, whether it ended by Enter or
    // by Cancel.
    const int old = app->GetInt(L"RIGHTCLICK");
    app->SetInt(L"RIGHTCLICK", 11);
    s.Run({"DELETE", answer});
    EXPECT_EQ(app->GetInt(L"RIGHTCLICK"), 11);
    app->SetInt(L"RIGHTCLICK", old);
    EXPECT_EQ(s.count(), 1u);
  }
}

TEST(VyCommandEraseTest, ARevisionCloudTakesItsOwnDefinitionAlong)
{
  // The definition goes only with the last reference to a cloud. A second reference keeps it, and
  // an ordinary block keeps its definition even when no reference is left.
  const struct
  {
    bool cloud;
    bool second; // another reference to the definition
    bool definitionErased;
  } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << "cloud " << c.cloud << " second " << c.second);
    EraseSession s;
    const OdDbObjectId definition = s.block(L"CLOUD");
    const OdDbObjectId picked = s.reference(definition, c.cloud);
    OdDbObjectId other;
    if (c.second)
      other = s.reference(definition, c.cloud);
    // L takes the reference added last, so with two of them it is the second that goes and the
    // first that stays.
    s.Run({"DELETE", "L", ""});
    EXPECT_TRUE(erased(c.second ? other : picked));
    EXPECT_EQ(erased(definition), c.definitionErased);
    if (c.second)
      EXPECT_FALSE(erased(picked));
  }
}

TEST(VyCommandEraseTest, DimensionStylesStayOutOfUndoWhileErasingAndComeBackUnchanged)
{
  EraseSession s;
  // Both dimensions share this style, so it is met twice in one selection.
  const OdDbObjectId style = s.db()->getDimStyleStandardId();
  for (double y : {0.0, 5.0})
  {
    OdSmartPtr<OdDbRotatedDimension> dim = OdDbRotatedDimension::createObject();
    dim->setXLine1Point(OdGePoint3d(0, y, 0));
    dim->setXLine2Point(OdGePoint3d(10, y, 0));
    dim->setDimLinePoint(OdGePoint3d(5, y + 2, 0));
    dim->setDimensionStyle(style);
    addEntity(s.session.Document(), dim.get());
  }
  s.Run({"DELETE", "ALL", ""});
  EXPECT_EQ(s.count(), 0u);
  // The flag must be clear again once the command is over, or later changes to the style would be
  // missing from undo.
  EXPECT_FALSE(style.safeOpenObject()->isUndoRecordingDisabled()) << "recording is on again";
  s.Run({"U"});
  EXPECT_EQ(s.count(), 2u);
  EXPECT_FALSE(erased(style));

  // A style whose recording was already off is neither held nor switched back on.
  style.safeOpenObject(OdDb::kForWrite)->disableUndoRecording(true);
  s.Run({"DELETE", "ALL", ""});
  // Still off, as the test left it: the command may only switch on again what it switched off
  // itself.
  EXPECT_TRUE(style.safeOpenObject()->isUndoRecordingDisabled());
}

TEST(VyCommandEraseTest, ARecordingGetsTheErasedHandlesAndClassesInSelectionOrder)
{
  EraseSession s;
  const OdDbObjectId a = addLine(s.session.Document(), {0, 0, 0}, {1, 0, 0});
  const OdDbObjectId definition = s.block(L"B");
  const OdDbObjectId b = s.reference(definition, false);
  CVyActionRecorder* recorder = s.session.Document()->GetActionRecorder();
  recorder->StartRecording();
  // ALL finds the reference a second time, yet it must appear just once in the lists below.
  s.Run({"DELETE", "L", "ALL", ""}); // the reference first, then the line
  const std::vector<CVyActionRecorder::Action> actions = recorder->StopRecording();
  std::vector<CVyActionRecorder::Action> deletes;
  // Other kinds of action may be in the recording too; 17 is the one checked for DELETE.
  for (const auto& action : actions)
    if (action.kind == 17)
      deletes.push_back(action);
  ASSERT_EQ(deletes.size(), 1u);
  // Two parallel lists, handles and class names, with the same index for the same entity.
  ASSERT_EQ(deletes[0].values.size(), 2u);
  EXPECT_EQ(deletes[0].values[0].GetHandles(),
            (std::vector<std::uint64_t>{OdUInt64(b.getHandle()), OdUInt64(a.getHandle())}))
    << "selection order";
  EXPECT_EQ(deletes[0].values[1].GetClasses(), (std::vector<CVyString>{L"OdDbBlockReference", L"OdDbLine"}));
}

TEST(VyCommandEraseTest, UndeleteBringsBackTheLastDeletionOnly)
{
  EraseSession s;
  const OdDbObjectId first = addLine(s.session.Document(), {0, 0, 0}, {1, 0, 0});
  const OdDbObjectId second = addLine(s.session.Document(), {0, 1, 0}, {1, 1, 0});
  // L erases the second line, and the next DELETE then finds only the first. UNDELETE must
  // therefore return the first alone, even with a LINE command in between.
  s.Run({"DELETE", "L", ""});
  s.Run({"DELETE", "ALL", ""});
  s.Run({"LINE", "5,5", "6,6", ""});
  s.Run({"UNDELETE"});
  EXPECT_FALSE(erased(first));
  EXPECT_TRUE(erased(second)) << "erased by the DELETE before";
  EXPECT_EQ(s.count(), 2u) << "the line drawn since stays";
  // Objects no longer erased are left alone, and an empty record changes nothing.
  s.Run({"UNDELETE"});
  EXPECT_EQ(s.count(), 2u);
  // A drawing in which nothing has been deleted yet, so UNDELETE has no record to work from.
  EraseSession fresh;
  addLine(fresh.session.Document(), {0, 0, 0}, {1, 0, 0});
  fresh.Run({"UNDELETE"});
  EXPECT_EQ(fresh.count(), 1u);
}

namespace
{
// Tells the order in which objects come back.
struct Unerased : OdDbDatabaseReactor
{
  std::vector<OdDbObjectId> order;
  // The database calls this both when an object is erased and when it comes back; a false flag
  // means it is back.
  void objectErased(const OdDbDatabase*, const OdDbObject* o, bool erased) override
  {
    if (!erased)
      order.push_back(o->objectId());
  }
};
} // namespace

TEST(VyCommandEraseTest, UndeleteBringsBackTheLayerBeforeItsEntities)
{
  EraseSession s;
  OdDbObjectId layer;
  {
    // The inner block closes the record and the layer table before the layer is opened again for
    // erasing.
    OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
    rec->setName(L"Walls");
    OdDbSymbolTablePtr table = s.db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    layer = table->add(rec);
  }
  const OdDbObjectId line = addLine(s.session.Document(), {0, 0, 0}, {1, 0, 0});
  // A command that erases the entity first and the layer after it.
  s.db()->beginCommandUndo();
  // Erased directly inside an undo block, without DELETE. UNDELETE has to work from what the
  // database saw and not from its own command's bookkeeping.
  OdDbObjectPtr(line.safeOpenObject(OdDb::kForWrite))->erase(true);
  OdDbObjectPtr(layer.safeOpenObject(OdDb::kForWrite))->erase(true);
  s.db()->endCommandUndo(false);
  Unerased reactor;
  // Attached after the erasing and removed before it goes out of scope, since the database keeps
  // only a pointer to it.
  s.db()->addReactor(&reactor);
  s.Run({"UNDELETE"});
  s.db()->removeReactor(&reactor);
  // The reverse of the order of erasing. An entity refers to its layer, so the layer has to be
  // there first.
  EXPECT_EQ(reactor.order, (std::vector<OdDbObjectId>{layer, line}));
}
