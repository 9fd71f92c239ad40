/*
 * Exercises editing one item of an associative rectangular pattern in place, from the pick that
 * starts it to the CLOSEPATTERN that keeps or drops the change. The fixtures build a small pattern
 * in a fresh session. Answers are queued on the command line before the helper is called directly,
 * while closing, undoing and drawing go through the session's own commands. Starting an edit puts
 * copies of the picked item's entities into model space and lists them in the document's working
 * set. The application's edit name says whether an edit is open, and it is shared by the tests, so
 * the fixture destructors clear it.
 */
#include "CVyApplicationServices.h"
#include "CVyAssocPatternUtils.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyQueuedCommandLine.h"
#include "CVyRefEditSettings.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbHatch.h"
#include "OdDbLine.h"
#include "CVyView.h"
#include "VyEditPatternHelper.h"
#include "VyOutsideReader.h"
#include "VyTestSession.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

// A line from (10,0) to (11,0) patterned in one row of three columns 5 apart.
struct Pattern
{
  Pattern() : context(doc()->BindUserIO(&session.CommandLine()), doc())
  {
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdSmartPtr<OdDbLine> l = OdDbLine::createObject();
    l->setDatabaseDefaults(db());
    l->setStartPoint(OdGePoint3d(10, 0, 0));
    l->setEndPoint(OdGePoint3d(11, 0, 0));
    space->appendOdDbEntity(l);
    const OdDbObjectId line = l->objectId();
    // Lets go of the line and of model space, both open for write, before the service works on the
    // same objects.
    space = nullptr;
    l = nullptr;
    // The three items then show lines ending at x = 11, 16 and 21, which is what shownEnds()
    // yields before an edit.
    service()->CreateRectangularPattern({line}, 1, 1, 3, &pattern, 1.0, 0.0, 1.0, 5.0, 0.0, OdGePoint3d(10, 0, 0),
                                        OdGeVector3d::kZAxis);
    // Lies apart from the pattern at y = 20, so a test can pick something that is no pattern.
    plain = addLine({0, 20, 0}, {1, 20, 0});
  }
  ~Pattern()
  {
    // The edit name belongs to the application and not to the session, so a test that ends in
    // mid-edit would otherwise make the next one start with an edit already open.
    app()->SetRefEditName(CVyString());
  }
  static CVyAssocPatternUtils* service() { return CVyAssocPatternUtils::Get(); }
  CVyDocument* doc() const { return session.Document(); }
  CVyDatabase* db() const { return doc()->GetDatabase(); }
  OdDbObjectId addLine(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdSmartPtr<OdDbLine> l = OdDbLine::createObject();
    l->setDatabaseDefaults(db());
    l->setStartPoint(a);
    l->setEndPoint(b);
    return space->appendOdDbEntity(l);
  }
  // Queues the answers first, because the helper reads them while it runs, then opens an undo
  // record and calls the helper without going through a command. In these tests the result is 5100
  // for a run that ends normally, even when no edit starts, and -5002 for a cancelled pick.
  int start(const QStringList& typed)
  {
    session.CommandLine().Type(typed);
    db()->startUndoRecord();
    return CVyEditPatternHelper().ExecuteEditPatternHelper(&context, pattern, false);
  }
  QString transcript() { return session.CommandLine().Transcript(); }
  // The lines every item shows, in world coordinates.
  std::vector<OdGePoint3d> shownEnds() const
  {
    std::vector<OdGePoint3d> ends;
    OdDbBlockReferencePtr ref = pattern.safeOpenObject();
    OdDbBlockTableRecordPtr items = ref->blockTableRecord().safeOpenObject();
    for (OdDbObjectId itemId : items->entityIds())
    {
      // The pattern's block holds one reference per item and that item's block holds the lines, so
      // a point goes through the item's transform first and the pattern's second to reach world
      // coordinates.
      OdDbBlockReferencePtr item = itemId.safeOpenObject();
      OdDbBlockTableRecordPtr block = item->blockTableRecord().safeOpenObject();
      for (OdDbObjectId e : block->entityIds())
        if (OdSmartPtr<OdDbLine> l = OdDbLine::cast(e.openObject().get()))
          ends.push_back(ref->blockTransform() * item->blockTransform() * l->endPoint());
    }
    return ends;
  }
  // Opens the first entity of the working set for write, or gives null when the set is empty or
  // that entity is no line. A caller that stores the pointer has to release it before a command
  // needs the line.
  OdSmartPtr<OdDbLine> copy() const
  {
    const std::vector<OdDbObjectId> ids = doc()->GetWorkingSet()->Ids();
    return ids.empty() ? OdSmartPtr<OdDbLine>() : OdDbLine::cast(ids.front().openObject(OdDb::kForWrite).get());
  }

  // The order of these members matters: context is built from the session's command line and
  // document, so session has to be constructed before it.
  VyTestSession session;
  CVyCommandContext context;
  OdDbObjectId pattern, plain;
};
} // namespace

TEST(VyEditPattern, CopiesLieOverThePickedItemAndCloseSavesIntoEveryItem)
{
  Pattern p;
  ASSERT_NE(Pattern::service(), nullptr);
  ASSERT_FALSE(p.pattern.isNull());
  // The first point hits the plain line and is refused, and the second hits the line from 15 to 16
  // of the second item. The empty answer is the Enter for the notice.
  EXPECT_EQ(p.start({"0.5,20", "15.5,0", ""}), 5100) << "Enter answers OK to the notice";
  EXPECT_TRUE(p.transcript().contains(QStringLiteral("Selected entity is not an associative array.")));
  EXPECT_TRUE(p.transcript().contains(QStringLiteral("Use CLOSEPATTERN command to exit.")));
  EXPECT_EQ(app()->GetRefEditName(), CVyString(L"EDITPATTERN"));
  OdSmartPtr<OdDbLine> copy = p.copy();
  ASSERT_FALSE(copy.isNull());
  EXPECT_TRUE(copy->startPoint().isEqualTo(OdGePoint3d(15, 0, 0))) << "over the second item";
  EXPECT_TRUE(copy->endPoint().isEqualTo(OdGePoint3d(16, 0, 0)));
  EXPECT_EQ(p.doc()->GetInPlaceFade(), 50) << "the drawing around the copies fades";

  // No answers are queued here, so the refusal has to come before any pick is asked for. The
  // result is the same 5100, and the transcript alone tells the two cases apart.
  EXPECT_EQ(p.start({}), 5100);
  EXPECT_TRUE(p.transcript().contains(QStringLiteral("Pattern editing already active.")));

  // The copy lies in world coordinates over the second item, 5 along x from the first. Its end at
  // (15,2) therefore has to come out as (10,2), (15,2) and (20,2) across the items.
  copy->setEndPoint(OdGePoint3d(15, 2, 0));
  // Closes the copy, which is open for write, before CLOSEPATTERN reads and removes it.
  copy = nullptr;
  // Gives the close an undo record of its own, so the single U below takes back the close and
  // leaves the start of the edit in place.
  p.db()->startUndoRecord();
  const QString closed = p.session.Run({"CLOSEPATTERN", "Save"});
  SCOPED_TRACE(closed.toStdString());
  EXPECT_TRUE(app()->GetRefEditName().isEmpty());
  const std::vector<OdGePoint3d> ends = p.shownEnds();
  ASSERT_EQ(ends.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(ends[i].isEqualTo(OdGePoint3d(10 + 5 * i, 2, 0))) << "every item shows the change " << i;
  EXPECT_EQ(p.doc()->GetInPlaceFade(), 0) << "the view shows the whole drawing again";
  // Going back over the close has to restore the edit name and the fade along with the geometry,
  // or the drawing and the edit state would disagree.
  p.session.Run({"U"});
  EXPECT_EQ(app()->GetRefEditName(), CVyString(L"EDITPATTERN")) << "undo opens the editing again";
  EXPECT_EQ(p.doc()->GetInPlaceFade(), app()->GetInt(L"REFEDITFADE"));
  EXPECT_TRUE(p.shownEnds()[0].isEqualTo(OdGePoint3d(11, 0, 0)));
}

TEST(VyEditPattern, CancelDiscardAndNothingToClose)
{
  Pattern p;
  // A cancel at the pick ends with the cancel result and sets no edit name, so the CLOSEPATTERN
  // that follows finds nothing to close.
  EXPECT_EQ(p.start({"*Cancel*"}), -5002);
  EXPECT_TRUE(app()->GetRefEditName().isEmpty());
  const QString out = p.session.Run({"CLOSEPATTERN"});
  EXPECT_TRUE(out.contains(QStringLiteral("Command active during EditPattern only."))) << out.toStdString();

  // Unlike the cancelled pick, declining the notice counts as a normal end, so the empty edit name
  // is what shows that nothing was started.
  EXPECT_EQ(p.start({"10.5,0", "Cancel"}), 5100) << "Cancel at the notice starts nothing";
  EXPECT_TRUE(app()->GetRefEditName().isEmpty());
  // Without file dialogs the notice is a line and CLOSEPATTERN asks Yes, No or Cancel.
  app()->SetInt(L"FILEDIA", 0);
  // One answer is enough now, since the notice is printed and waits for no reply.
  EXPECT_EQ(p.start({"10.5,0"}), 5100);
  // Edits the first item's copy, moving its end from (11,0) to (10,3). The temporary pointer
  // closes the line at the end of the statement.
  p.copy()->setEndPoint(OdGePoint3d(10, 3, 0));
  EXPECT_TRUE(p.session.Run({"CLOSEPATTERN", "*Cancel*"}).contains(QStringLiteral("CLOSEPATTERN [Yes/No/Cancel] <Yes>")));
  EXPECT_EQ(app()->GetRefEditName(), CVyString(L"EDITPATTERN")) << "a cancelled answer keeps editing";
  // This works only because the cancelled close above left the edit open with its copies.
  p.session.Run({"CLOSEPATTERN", "No"});
  // The fixture puts back the edit name but no settings, so the test has to reset this one itself.
  app()->ResetSetting(L"FILEDIA");
  EXPECT_TRUE(app()->GetRefEditName().isEmpty());
  EXPECT_TRUE(p.shownEnds()[0].isEqualTo(OdGePoint3d(11, 0, 0))) << "No throws the edit away";
  EXPECT_TRUE(p.doc()->GetWorkingSet()->IsEmpty());

  // Sets the name by hand to stand for an edit of another kind. CLOSEPATTERN must refuse it and
  // leave the name alone, so a non-empty name is not enough to close.
  app()->SetRefEditName(CVyString(L"Door"));
  const QString refused = p.session.Run({"CLOSEPATTERN"});
  EXPECT_TRUE(refused.contains(QStringLiteral("Command active during EditPattern only."))) << "a component edit is not closed here";
  EXPECT_EQ(app()->GetRefEditName(), CVyString(L"Door"));
}

TEST(VyEditPattern, DoZoomFitsTheViewToThePickedItem)
{
  Pattern p;
  {
    // Moves the whole pattern up by 10, so the zoom comes out right only if the pattern's own
    // transform is applied as well as the item's. The inner scope closes the pattern before it is
    // opened again for reading.
    OdDbEntityPtr pattern = p.pattern.safeOpenObject(OdDb::kForWrite);
    pattern->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 10, 0)));
  }
  OdDbBlockReferencePtr ref = p.pattern.safeOpenObject();
  OdDbBlockTableRecordPtr items = ref->blockTableRecord().safeOpenObject();
  // The second item, whose line runs from x = 15 to 16.
  const OdDbObjectId item = items->entityIds()[1];
  ref = nullptr;
  items = nullptr;
  CVyEditPatternHelper helper;
  CVyRefEditSettings record;
  // The first argument is the path from the pattern down to the item. The record filled here is
  // all that DoZoom gets to know about the pick.
  helper.GetSettings({p.pattern, item}, item, record);
  helper.DoZoom(&p.context, record);
  const CVyView* view = p.doc()->GetActiveView();
  // The middle of the line from 15 to 16 is 15.5, and y is 10 from the move above.
  EXPECT_TRUE(view->GetCenter().isEqualTo(OdGePoint3d(15.5, 10, 0), OdGeTol(1e-9)))
    << view->GetCenter().x << "," << view->GetCenter().y;
  EXPECT_LT(view->GetHeight(), 2.0) << "the item fills the view";

  CVyRefEditSettings nothing;
  // A record that was never filled names no item, and the view must stay where the first zoom left
  // it.
  helper.DoZoom(&p.context, nothing);
  EXPECT_TRUE(view->GetCenter().isEqualTo(OdGePoint3d(15.5, 10, 0), OdGeTol(1e-9))) << "no item, no zoom";
}

// A solid hatch bounded by a circle about (10,0), patterned in one row of two columns 5 apart.
struct HatchPattern
{
  HatchPattern() : context(doc()->BindUserIO(&session.CommandLine()), doc())
  {
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
    circle->setDatabaseDefaults(db());
    circle->setCenter(OdGePoint3d(10, 0, 0));
    circle->setRadius(1.0);
    // The circle has to be in the database before the hatch is made, because the hatch loop names
    // its boundary by object id.
    const OdDbObjectId boundary = space->appendOdDbEntity(circle);
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setDatabaseDefaults(db());
    hatch->setPattern(OdDbHatch::kPreDefined, L"SOLID");
    hatch->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray{boundary});
    hatch->setAssociative(true);
    const OdDbObjectId filled = space->appendOdDbEntity(hatch);
    space = nullptr;
    CVyAssocPatternUtils::Get()->CreateRectangularPattern({boundary, filled}, 1, 1, 2, &pattern, 1.0, 0.0, 1.0, 5.0,
                                                          0.0, OdGePoint3d(10, 0, 0), OdGeVector3d::kZAxis);
  }
  ~HatchPattern() { app()->SetRefEditName(CVyString()); }
  CVyDocument* doc() const { return session.Document(); }
  CVyDatabase* db() const { return doc()->GetDatabase(); }
  // The item block's circle and hatch.
  void itemBlock(OdDbObjectId& circle, OdDbObjectId& hatch) const
  {
    // Sorts by type: a hatch goes to the second argument and anything else to the first. When the
    // block holds two hatches the last one visited wins, so a caller that needs a certain hatch
    // must compare ids.
    for (OdDbObjectId id : itemEntities())
    {
      OdDbEntityPtr e = id.safeOpenObject();
      (OdDbHatch::cast(e.get()).isNull() ? circle : hatch) = id;
    }
  }
  std::vector<OdDbObjectId> itemEntities() const
  {
    OdDbBlockReferencePtr ref = pattern.safeOpenObject();
    OdDbBlockTableRecordPtr items = ref->blockTableRecord().safeOpenObject();
    OdDbBlockReferencePtr item = items->entityIds().front().safeOpenObject();
    OdDbBlockTableRecordPtr block = item->blockTableRecord().safeOpenObject();
    return block->entityIds();
  }
  // Finds the first copy of type T in the working set and opens it for write, or gives null if
  // there is none. Used as a temporary, it closes the entity at the end of the statement, which
  // the edits before CLOSEPATTERN rely on.
  template <class T>
  OdSmartPtr<T> copyOf() const
  {
    for (const OdDbObjectId& id : doc()->GetWorkingSet()->Ids())
      if (OdSmartPtr<T> e = T::cast(id.openObject(OdDb::kForWrite).get()))
        return e;
    return OdSmartPtr<T>();
  }

  VyTestSession session;
  CVyCommandContext context;
  OdDbObjectId pattern;
};

TEST(VyEditPattern, ASavedHatchStillNamesTheSavedBoundary)
{
  struct Case
  {
    const char* name;
    bool boundary, hatch, added; // which copies are changed; a hatch added over the boundary
  };
  for (const Case& c : {Case{"hatch changed", false, true, false}, Case{"boundary changed", true, false, false},
                        Case{"both changed", true, true, false}, Case{"a hatch added", false, false, true}})
  {
    SCOPED_TRACE(c.name);
    HatchPattern p;
    ASSERT_FALSE(p.pattern.isNull());
    OdDbObjectId circle, hatch;
    p.itemBlock(circle, hatch);
    ASSERT_FALSE(circle.isNull());
    ASSERT_FALSE(hatch.isNull());
    // The second circle has its centre at 10 + 5 = 15 and radius 1, so (16,0) lies on its rim.
    p.session.CommandLine().Type({"16,0", ""});
    p.db()->startUndoRecord();
    CVyEditPatternHelper().ExecuteEditPatternHelper(&p.context, p.pattern, false);
    // One pick brings the whole item, circle and hatch. The helper's result is not looked at, so
    // this count is the proof that the edit has started.
    ASSERT_EQ(p.doc()->GetWorkingSet()->Count(), 2) << p.session.CommandLine().Transcript().toStdString();
    if (c.boundary)
      p.copyOf<OdDbCircle>()->setRadius(2.0);
    if (c.hatch)
      p.copyOf<OdDbHatch>()->setColorIndex(3);
    if (c.added)
    {
      // The new hatch is bounded by the circle's copy in model space. That copy goes away at the
      // close, so saving has to point the hatch at the circle inside the block.
      const OdDbObjectId boundary = p.copyOf<OdDbCircle>()->objectId();
      OdDbHatchPtr more = OdDbHatch::createObject();
      more->setDatabaseDefaults(p.db());
      more->setPattern(OdDbHatch::kPreDefined, L"ANSI31");
      more->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray{boundary});
      more->setAssociative(true);
      OdDbBlockTableRecordPtr space = p.db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
      const OdDbObjectId id = space->appendOdDbEntity(more);
      // The hatch was appended straight to model space and not drawn by a command, so it is
      // entered by hand in the edit record, the top entry of the REFEDIT slot. The cast relies on
      // that slot holding CVyRefEditSettings.
      auto* record = static_cast<CVyRefEditSettings*>(CVyRefEditSettings::Slot(p.db(), L"REFEDIT").Top());
      ASSERT_NE(record, nullptr);
      record->AppendObject(id, true);
    }
    p.db()->startUndoRecord();
    p.session.Run({"CLOSEPATTERN", "Save"});
    ASSERT_TRUE(app()->GetRefEditName().isEmpty());

    OdDbObjectId savedCircle, anyHatch;
    p.itemBlock(savedCircle, anyHatch);
    // Saving has to write into the entities the block already has, since replacing them would give
    // new ids and break whatever refers to the old ones.
    EXPECT_EQ(savedCircle, circle) << "the block's entities keep their ids";
    OdSmartPtr<OdDbCircle> shown = savedCircle.safeOpenObject();
    EXPECT_DOUBLE_EQ(shown->radius(), c.boundary ? 2.0 : 1.0);
    int hatches = 0;
    for (const OdDbObjectId& id : p.itemEntities())
    {
      OdDbHatchPtr filled = OdDbHatch::cast(id.openObject().get());
      if (filled.isNull())
        continue;
      ++hatches;
      EXPECT_TRUE(filled->associative());
      // Each hatch must name exactly one boundary, and it must be the live circle of the block and
      // not the copy from model space.
      OdDbObjectIdArray named;
      filled->getAssocObjIds(named);
      ASSERT_EQ(named.size(), 1u);
      EXPECT_EQ(named[0], savedCircle) << "the hatch names the block's circle";
      EXPECT_FALSE(named[0].isErased());
      // The colour is checked only on the hatch that was there from the start. Index 256 means by
      // layer, which an untouched hatch keeps.
      if (id == hatch)
        EXPECT_EQ(filled->colorIndex(), c.hatch ? 3 : 256);
    }
    EXPECT_EQ(hatches, c.added ? 2 : 1);
    const std::vector<OdDbObjectId> saved = p.itemEntities();
    EXPECT_TRUE(std::find(saved.begin(), saved.end(), hatch) != saved.end()) << "the hatch keeps its id";
  }
}

TEST(VyEditPattern, TheDrawingWrittenWhileEditingReadsBack)
{
  Pattern p;
  // The edit stays open for the rest of the test, so the file is written with the copy still in
  // model space.
  ASSERT_EQ(p.start({"15.5,0", ""}), 5100);
  ASSERT_FALSE(p.copy().isNull());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("editing.dxf"));
  p.db()->writeCopy(OdString(path.toStdWString().c_str()));
  // An empty verdict means the outside reader had no complaint.
  EXPECT_TRUE(VyOutsideReaderVerdict(path).isEmpty()) << VyOutsideReaderVerdict(path).toStdString();
  CVyDatabasePtr read = CVyDatabase::LoadFile(CVyString(path));
  ASSERT_FALSE(read.isNull());
  std::vector<OdGePoint3d> lines;
  int patterns = 0;
  OdDbBlockTableRecordPtr space = read->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
  {
    // Only entities directly in model space are counted. The lines inside the pattern's items sit
    // in blocks and do not show up here.
    OdDbEntityPtr e = it->entity();
    if (OdSmartPtr<OdDbLine> l = OdDbLine::cast(e.get()))
      lines.push_back(l->startPoint());
    else if (Pattern::service()->IsAssocPattern(e.get()))
      ++patterns;
  }
  EXPECT_EQ(patterns, 1);
  ASSERT_EQ(lines.size(), 2u) << "the plain line and the copy";
  EXPECT_TRUE(std::find(lines.begin(), lines.end(), OdGePoint3d(15, 0, 0)) != lines.end());
}

TEST(VyEditPattern, ALineDrawnWhileEditingIsSavedIntoTheItemOrThrownAway)
{
  struct Case
  {
    const char* answer;
    // How many lines each item shows after the close: the original, plus the drawn one if it was
    // saved.
    size_t linesPerItem;
  };
  for (const Case c : {Case{"Save", 2}, Case{"Discard", 1}})
  {
    SCOPED_TRACE(c.answer);
    Pattern p;
    ASSERT_EQ(p.start({"15.5,0", ""}), 5100);
    // Drawn by the ordinary command while the edit is open, which is enough for it to join the
    // working set without touching the edit record by hand.
    p.session.Run({"LINE", "15,0", "15,4", ""});
    const std::vector<OdDbObjectId> set = p.doc()->GetWorkingSet()->Ids();
    ASSERT_EQ(set.size(), 2u) << "the new line joins the copy";
    // The copy was there first, so the new line is the last id in the set.
    const OdDbObjectId drawn = set.back();
    p.db()->startUndoRecord();
    const QString closed = p.session.Run({"CLOSEPATTERN", c.answer});
    SCOPED_TRACE(closed.toStdString());
    EXPECT_TRUE(drawn.isErased()) << "the drawing keeps no copy of it";
    const std::vector<OdGePoint3d> ends = p.shownEnds();
    // Three items give 6 ends after Save and 3 after Discard.
    ASSERT_EQ(ends.size(), 3 * c.linesPerItem);
    for (int i = 0; i < 3; ++i)
    {
      // The drawn line ends at (15,4) over the second item, so the items should show it at x = 10,
      // 15 and 20. The expected count is linesPerItem - 1: one such end per item after Save, none
      // after Discard.
      const OdGePoint3d top(10 + 5 * i, 4, 0);
      EXPECT_EQ(std::count_if(ends.begin(), ends.end(), [&](const OdGePoint3d& e) { return e.isEqualTo(top); }),
                long(c.linesPerItem - 1))
        << "item " << i;
    }
    p.session.Run({"LINE", "0,30", "5,30", ""});
    EXPECT_TRUE(p.doc()->GetWorkingSet()->IsEmpty()) << "after the close new entities are the drawing's own";
  }
}
