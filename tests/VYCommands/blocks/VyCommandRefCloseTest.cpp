/*
 * Tests closing a pattern editing session by save, discard and cancel, together with undo and
 * redo. The Session fixture builds a block and two references to it, and open() sets up by hand
 * the state that an editing session has: copies in model space, a record on the REFEDIT stack, the
 * name in the application services and the object states. A test then edits the copies, calls
 * close() and looks at the block, the copies and that state. Undo records are opened in a fixed
 * order, which the undo checks rely on: opening, edits, close.
 */
#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyCommandLine.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyQueuedCommandLine.h"
#include "CVyRefEditSettings.h"
#include "CVyRefEditUndoAction.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbIdMapping.h"
#include "OdDbLine.h"
#include "VyCommandRefClose.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

namespace
{
CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

// A block "Item" with a line and a circle, shown by two references; an editing session holds
// copies of its entities where the first reference shows them, as pattern editing opens one.
struct Session
{
  // doc() reads the member session, so session has to be declared before context to be constructed
  // first.
  Session() : context(doc()->BindUserIO(&session.CommandLine()), doc())
  {
    OdDbSymbolTablePtr blocks = db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"Item");
    blockId = blocks->add(block);
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(OdGePoint3d(0, 0, 0));
    l->setEndPoint(OdGePoint3d(1, 0, 0));
    line = block->appendOdDbEntity(l);
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setRadius(0.5);
    circle = block->appendOdDbEntity(c);
    // Lets go of the block, which was open for writing, before references to it are made.
    block = nullptr;
    first = reference(OdGePoint3d(10, 0, 0));
    second = reference(OdGePoint3d(20, 0, 0));
  }
  // The names are kept by the application services, not by this struct, so they are cleared to
  // keep a session left open by one test out of the next.
  ~Session()
  {
    app()->SetRefEditName(CVyString());
    app()->SetBlockEditingName(CVyString());
  }

  CVyDocument* doc() const { return session.Document(); }
  CVyDatabase* db() const { return doc()->GetDatabase(); }
  // Puts a reference to the block into model space at the given point and returns its id.
  OdDbObjectId reference(const OdGePoint3d& at)
  {
    OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
    r->setBlockTableRecord(blockId);
    r->setPosition(at);
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(r);
  }

  // Copies of the block's entities over the first reference become the working set.
  void open()
  {
    // Makes the opening an undo step of its own.
    db()->startUndoRecord();
    OdDbBlockReferencePtr r = first.safeOpenObject();
    const OdGeMatrix3d toDrawing = r->blockTransform();
    OdDbIdMappingPtr map = OdDbIdMapping::createObject(OdDb::kDcCopy, db());
    // The clones are still in block coordinates here; the loop below moves them to where the first
    // reference shows them.
    db()->deepCloneObjects({line, circle}, db()->getModelSpaceId(), *map, false);
    CVyRefEditSettings record;
    record.SetBlockId(blockId);
    record.SetBlockReferenceId(first);
    record.SetBlockTransform(toDrawing);
    record.SetWorkingSet(doc()->GetWorkingSet());
    for (OdDbObjectId source : {line, circle})
    {
      OdDbIdPair pair(source);
      map->compute(pair);
      OdDbEntityPtr copy = pair.value().safeOpenObject(OdDb::kForWrite);
      // With the first reference at (10, 0), the line from (0, 0) to (1, 0) becomes one from (10,
      // 0) to (11, 0).
      copy->transformBy(toDrawing);
      copy = nullptr;
      record.AppendObject(pair.value(), false);
      // Ties the copy to its source, the pairing that a save needs to put an edit back under the
      // old id.
      record.AppendToMap(pair.value(), source, true);
      (source == line ? lineCopy : circleCopy) = pair.value();
    }
    // Emptied first, so that the record pushed here is the only one on the stack and an empty
    // stack after closing means that the session is over.
    CVyHistoryStack& slot = CVyRefEditSettings::Slot(db(), L"REFEDIT");
    while (!slot.IsEmpty())
      slot.Pop();
    slot.Push(record);
    app()->SetRefEditName(CVyString(L"EDITPATTERN"));
    db()->SetObjectState(blockId, 8, 0);
    db()->SetObjectState(first, 1, 0);
    // Gives undo and redo what they need to end or reopen the session, as the name and stack
    // checks in the first test show.
    CVyRefEditUndoAction::Record(doc(), true, CVyString(L"EDITPATTERN"), CVyString(), doc()->GetWorkingSet()->Ids());
    // Later edits fall into this second record, so they can be undone without ending the session.
    db()->startUndoRecord();
  }
  // The host opens an undo record for each command; the close runs as one.
  int close(const wchar_t* answer)
  {
    db()->startUndoRecord();
    const CVyString text(answer);
    // A null answer makes the command ask on the command line; otherwise the text is taken as the
    // reply.
    return CVyCommandRefClose::RefClose(&context, answer ? &text : nullptr, false, true);
  }
  // Lists the ids in the order of the block's own iterator, so the tests can check positions as
  // well as membership.
  std::vector<OdDbObjectId> blockEntities() const
  {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      ids.push_back(it->objectId());
    return ids;
  }
  // Reads the line inside the block, not its copy, so the result is in block coordinates.
  OdGePoint3d lineEnd() const { return OdDbLine::cast(line.openObject().get())->endPoint(); }

  VyTestSession session;
  CVyCommandContext context;
  OdDbObjectId blockId, line, circle, first, second, lineCopy, circleCopy;
};
} // namespace

TEST(VyRefClose, SaveWritesTheChangedCopiesBackUnderTheirOldIds)
{
  Session s;
  s.open();
  {
    // The inner scope lets go of the copy before the close needs to open it.
    OdDbLinePtr copy = s.lineCopy.safeOpenObject(OdDb::kForWrite);
    copy->setEndPoint(OdGePoint3d(13, 0, 0)); // in the block: (3, 0)
  }
  OdDbObjectId added;
  {
    OdDbLinePtr extra = OdDbLine::createObject();
    extra->setStartPoint(OdGePoint3d(10, 1, 0));
    extra->setEndPoint(OdGePoint3d(11, 1, 0));
    OdDbBlockTableRecordPtr space = s.db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    added = space->appendOdDbEntity(extra);
    // Being in the working set is what makes the new line part of the save; it has no source in
    // the block, so it must come out as a new entity.
    s.doc()->GetWorkingSet()->Add(added);
  }
  // The tests expect the same value for a save, a discard and a close without a session, so the
  // checks after it are what tell these apart.
  EXPECT_EQ(s.close(L"_Save"), 5100);
  EXPECT_TRUE(s.lineEnd().isEqualTo(OdGePoint3d(3, 0, 0))) << "the line keeps its id and takes the edit";
  const std::vector<OdDbObjectId> entities = s.blockEntities();
  // The two old ids keep their places and the added line follows them.
  ASSERT_EQ(entities.size(), 3u);
  EXPECT_EQ(entities[0], s.line);
  EXPECT_EQ(entities[1], s.circle) << "an unchanged entity is not rewritten";
  OdDbLinePtr saved = OdDbLine::cast(entities[2].openObject().get());
  ASSERT_FALSE(saved.isNull());
  // Going back to block coordinates takes off the reference's position: (10, 1) less (10, 0) is
  // (0, 1).
  EXPECT_TRUE(saved->startPoint().isEqualTo(OdGePoint3d(0, 1, 0))) << "the added line in block coordinates";
  EXPECT_TRUE(s.lineCopy.isErased() && s.circleCopy.isErased() && added.isErased());
  EXPECT_TRUE(app()->GetRefEditName().isEmpty());
  EXPECT_TRUE(CVyRefEditSettings::Slot(s.db(), L"REFEDIT").IsEmpty());
  // The finished save leaves one entry on the undo stack, while the session's own stack is empty.
  EXPECT_EQ(CVyRefEditSettings::Slot(s.db(), L"REFEDITUNDO").GetStackDepth(), 1);
  EXPECT_EQ(s.db()->GetObjectState(s.blockId), 0u);
  EXPECT_EQ(s.db()->GetObjectState(s.first), 0u) << "the pattern reference's mark is cleared";
  EXPECT_TRUE(s.doc()->GetWorkingSet()->IsEmpty());

  // Undo gives the open session back; undoing its opening ends it.
  s.db()->undo();
  EXPECT_EQ(app()->GetRefEditName(), CVyString(L"EDITPATTERN"));
  EXPECT_FALSE(CVyRefEditSettings::Slot(s.db(), L"REFEDIT").IsEmpty());
  EXPECT_TRUE(s.lineEnd().isEqualTo(OdGePoint3d(1, 0, 0)));
  EXPECT_FALSE(s.lineCopy.isErased());
  // The two copies and the line added by hand.
  EXPECT_EQ(s.doc()->GetWorkingSet()->Count(), 3);
  EXPECT_EQ(s.blockEntities(), (std::vector<OdDbObjectId>{s.line, s.circle}));
  s.db()->undo(); // the edits
  s.db()->undo(); // the opening
  EXPECT_TRUE(app()->GetRefEditName().isEmpty());
  EXPECT_TRUE(CVyRefEditSettings::Slot(s.db(), L"REFEDIT").IsEmpty());
  EXPECT_TRUE(s.lineCopy.openObject().isNull()) << "the copies are gone with the opening";
  s.db()->redo();
  EXPECT_EQ(app()->GetRefEditName(), CVyString(L"EDITPATTERN")) << "redo opens it again";
  // The second redo brings back the edits and the third the close, in the order they were first
  // made.
  s.db()->redo();
  s.db()->redo();
  EXPECT_TRUE(s.lineEnd().isEqualTo(OdGePoint3d(3, 0, 0))) << "redo saves again";
  EXPECT_TRUE(app()->GetRefEditName().isEmpty());
}

TEST(VyRefClose, DiscardRemovedCopiesAndNoSession)
{
  Session s;
  // Nothing has been opened yet, so the command has only its message to give.
  EXPECT_EQ(s.close(L"_Save"), 5100) << "no session";
  EXPECT_TRUE(s.session.CommandLine().Transcript().contains(QStringLiteral("Command active during EditPattern only.")));

  // The same fixture is opened again after a close that found no session, and once more below
  // after a discard.
  s.open();
  {
    OdDbLinePtr copy = s.lineCopy.safeOpenObject(OdDb::kForWrite);
    copy->setEndPoint(OdGePoint3d(15, 0, 0));
  }
  EXPECT_EQ(s.close(L"_No"), 5100) << "anything but save discards";
  EXPECT_TRUE(s.lineEnd().isEqualTo(OdGePoint3d(1, 0, 0)));
  EXPECT_TRUE(s.lineCopy.isErased() && s.circleCopy.isErased());
  // The block still has its line and circle; the discarded copies left no trace in it.
  EXPECT_EQ(s.blockEntities().size(), 2u);

  // An erased copy takes its block entity with it on a save.
  s.open();
  {
    OdDbEntityPtr copy = s.circleCopy.safeOpenObject(OdDb::kForWrite);
    copy->erase();
  }
  // This answer saves as "_Save" does, here with the circle's copy gone.
  EXPECT_EQ(s.close(L"_yes"), 5100);
  // The line was not edited and stays under its id, while the circle is removed from the block.
  EXPECT_EQ(s.blockEntities(), std::vector<OdDbObjectId>{s.line});
}

TEST(VyRefClose, TheQuestionOnTheCommandLine)
{
  Session s;
  s.open();
  // The reply is queued before the close, which reads it when it asks its question.
  s.session.CommandLine().Type(QStringLiteral("*Cancel*"));
  EXPECT_EQ(s.close(nullptr), -5002) << "a cancelled question changes nothing";
  // The session is still open after the cancel, so the next close can ask again and end it.
  EXPECT_EQ(app()->GetRefEditName(), CVyString(L"EDITPATTERN"));
  EXPECT_FALSE(s.lineCopy.isErased());
  s.session.CommandLine().Type(QStringLiteral("Discard"));
  EXPECT_EQ(s.close(nullptr), 5100);
  EXPECT_TRUE(s.lineCopy.isErased());
  // Shows that the question was really put to the user when no answer was passed in.
  EXPECT_TRUE(s.session.CommandLine().Transcript().contains(QStringLiteral("Save changes to pattern before exit?")));
}
