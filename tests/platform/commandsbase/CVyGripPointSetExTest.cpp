// The grip set of a document, its grip records and the grip preview.
#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVyGripPointSetEx.h"
#include "CVyGripTracker.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbDimension.h"
#include "OdDbLine.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

namespace
{
// Members are initialised in declaration order, so the session exists before its document is asked
// for, and the document before its grip set; reordering them would break that. Every test starts
// with a session and an empty selection of its own making. The set is fetched while grips are on,
// since GetInstance gives null when GRIPS is 0.
struct Grips : ::testing::Test
{
  VyTestSession session;
  CVyDocument* document = session.Document();
  CVyGripPointSetEx* set = CVyGripPointSetEx::GetInstance(document);

  // Opens model space for write just for the append and hands back the id, by which the tests
  // reopen the entity later for reading or writing.
  OdDbObjectId add(OdDbEntity* entity)
  {
    OdDbBlockTableRecordPtr space =
      document->GetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    entity->setDatabaseDefaults(document->GetDatabase(), true);
    return space->appendOdDbEntity(entity);
  }
  OdDbObjectId line(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdSmartPtr<OdDbLine> l = OdDbLine::createObject();
    l->setStartPoint(a);
    l->setEndPoint(b);
    return add(l.get());
  }
  // Selecting and updating belong together: the set takes in the changed selection in UpdateGrips,
  // so that call has to follow AddIds.
  void select(const std::vector<OdDbObjectId>& ids)
  {
    document->GetCurrentSelection()->AddIds(ids);
    set->UpdateGrips();
  }
  // Makes the grip at a point hot as a click would. ASSERT_TRUE leaves only this helper, not the
  // calling test, and needs a void function. DoClickBegin takes the point by reference and may
  // change it, hence the local copy.
  void hot(const OdGePoint3d& at)
  {
    CVyGripPointExPtr grip = set->GetGripByPoint(at, false);
    ASSERT_TRUE(grip);
    OdGePoint3d p = at;
    set->DoClickBegin({grip}, p);
  }
};

bool samePoint(const OdGePoint3d& a, const OdGePoint3d& b)
{
  return a.distanceTo(b) < 1e-9;
}
} // namespace

TEST_F(Grips, OneSetPerOpenDocumentAndNoneWhileGripsAreOff)
{
  ASSERT_TRUE(set);
  EXPECT_EQ(set, CVyGripPointSetEx::GetInstance(document));
  EXPECT_FALSE(CVyGripPointSetEx::GetInstance(nullptr));
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  // GRIPS is set on the application services, not on the document, so the old value is put back
  // for the tests that follow. The check in between is an EXPECT, because an ASSERT would return
  // before the value is restored.
  const int saved = app->GetInt(L"GRIPS");
  app->SetInt(L"GRIPS", 0);
  EXPECT_FALSE(CVyGripPointSetEx::GetInstance(document));
  app->SetInt(L"GRIPS", saved);
}

TEST_F(Grips, TheSelectionsGripsStayHotAcrossUpdatesAndFollowTheirEntity)
{
  const OdDbObjectId l = line({0, 0, 0}, {10, 0, 0});
  line({0, 5, 0}, {10, 5, 0}); // not selected: no grips
  select({l});
  ASSERT_EQ(3u, set->GetGrips().size());
  EXPECT_FALSE(set->GetGripByPoint({0, 5, 0}, false));
  hot({10, 0, 0});
  // Held across the edit so that the identity of the record can be compared afterwards.
  CVyGripPointExPtr grip = set->GetActiveGrips().at(0);
  {
    // The inner scope releases the line opened for write before UpdateGrips reads it again.
    OdSmartPtr<OdDbLine> open = OdDbLine::cast(l.openObject(OdDb::kForWrite).get());
    open->setEndPoint(OdGePoint3d(20, 0, 0));
  }
  set->UpdateGrips();
  ASSERT_EQ(1u, set->GetActiveGrips().size());
  // The pointers are compared, not only the positions: the update keeps the hot record and moves
  // its point from x = 10 to x = 20. A fresh record at the new place would lose its hot state.
  EXPECT_EQ(grip, set->GetActiveGrips().at(0));
  EXPECT_TRUE(samePoint({20, 0, 0}, grip->GetPoint()));
  set->DoClickEnd({grip}, true);
  EXPECT_TRUE(set->GetActiveGrips().empty());
}

TEST_F(Grips, EvaluatingAPointFindsTheGripsOfAnEntityUnderThePickBoxUntilReleased)
{
  const OdDbObjectId l = line({0, 0, 0}, {10, 0, 0});
  set->UpdateGrips();
  // With false only grips already in the set are looked up, and nothing is selected, so the end of
  // the line yields none. With true the entity under the point is evaluated as well.
  EXPECT_FALSE(set->GetGripByPoint({10, 0, 0}, false));
  EXPECT_FALSE(set->GetGripByPoint({3, 0, 0}, true)); // on the line but on no grip
  EXPECT_TRUE(set->GetGrips().empty());
  CVyGripPointExPtr grip = set->GetGripByPoint({10, 0, 0}, true);
  ASSERT_TRUE(grip);
  EXPECT_EQ(l, grip->GetOwnerId());
  // The pick is 0.001 off the grip; DoClickBegin writes the exact grip point back into p.
  OdGePoint3d p(10.001, 0, 0);
  set->DoClickBegin({grip}, p);
  EXPECT_TRUE(samePoint({10, 0, 0}, p));
  CVySelectionSet* selection = document->GetCurrentSelection();
  // The line was never selected, so the owner of the hot grip has to be added to the selection for
  // the edit. DoClickEnd takes it out again and drops the grips that the evaluation brought in.
  set->UpdateSelectionSetForActiveEntities(selection);
  EXPECT_TRUE(selection->Contains(l));
  set->DoClickEnd({grip}, true);
  EXPECT_FALSE(selection->Contains(l));
  EXPECT_TRUE(set->GetGrips().empty());
}

TEST_F(Grips, MovingGripsMovesOnlyTheHotOnesOfThatEntity)
{
  const OdDbObjectId a = line({0, 0, 0}, {10, 0, 0});
  const OdDbObjectId b = line({0, 5, 0}, {10, 5, 0});
  select({a, b});
  hot({10, 0, 0});
  // Both lines get the same offset. Only a has a hot grip, so its end goes from (10, 0, 0) to (10,
  // 3, 0), while b returns eOk and stays as it was. Each entity is released at the end of its
  // pass, before the reads below.
  for (OdDbObjectId id : {a, b})
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    EXPECT_EQ(eOk, set->MoveGripPointsAt(entity.get(), id, OdGeVector3d(0, 3, 0)));
  }
  EXPECT_TRUE(samePoint({10, 3, 0}, OdDbLine::cast(a.openObject().get())->endPoint()));
  EXPECT_TRUE(samePoint({10, 5, 0}, OdDbLine::cast(b.openObject().get())->endPoint()));
}

TEST_F(Grips, KeywordsAndEntityKindsOfTheHotGrips)
{
  const OdDbObjectId l = line({0, 0, 0}, {10, 0, 0});
  select({l});
  hot({0, 0, 0});
  const CVyGripPointExArray active = set->GetActiveGrips();
  EXPECT_FALSE(CVyGripPointSetEx::IsGripEditKeywordDisabled(active));
  // The copied array shares its grip records with the set, so the flag set through the first grip
  // is the one the static check reads. One grip is enough here as only one is hot.
  active.front()->GetGripData()->disableModeKeywords(true);
  EXPECT_TRUE(CVyGripPointSetEx::IsGripEditKeywordDisabled(active));
  EXPECT_TRUE(CVyGripPointSetEx::CheckActiveGripEntityType(document, OdDbLine::desc()));
  // A base class matches too: a line counts as an OdDbEntity, but not as a dimension.
  EXPECT_TRUE(CVyGripPointSetEx::CheckActiveGripEntityType(document, OdDbEntity::desc()));
  EXPECT_FALSE(CVyGripPointSetEx::CheckActiveGripEntityType(document, OdDbDimension::desc()));
  set->DoClickEnd(active, true);
  EXPECT_FALSE(CVyGripPointSetEx::CheckActiveGripEntityType(document, OdDbLine::desc()));
}

TEST(GripTracker, ModeTransforms)
{
  struct Case
  {
    const char* name;
    int mode;
    OdGeVector3d displacement;
    OdGePoint3d from;
    OdGePoint3d to; // where `from` goes
  };
  const OdGePoint3d base(1, 1, 0);
  // The mirror line runs through the base (1, 1, 0) in the direction of the displacement. With (0,
  // 5, 0) it is x = 1, which takes the origin to (2, 0, 0); with no displacement it is y = 1,
  // which takes it to (0, 2, 0). The z part of the displacement does not tilt the mirror, so a
  // height of 3 stays 3.
  const Case cases[] = {
    {"move", CVyGripTracker::kMove, {2, 3, 4}, {0, 0, 0}, {2, 3, 4}},
    {"mirror about a vertical line", CVyGripTracker::kMirror, {0, 5, 0}, {0, 0, 0}, {2, 0, 0}},
    {"mirror along the x axis when not displaced", CVyGripTracker::kMirror, {0, 0, 0}, {0, 0, 0}, {0, 2, 0}},
    {"mirror keeps the height", CVyGripTracker::kMirror, {0, 5, 7}, {0, 0, 3}, {2, 0, 3}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdGeMatrix3d m;
    ASSERT_TRUE(CVyGripTracker::GetModeTransform(c.mode, base, c.displacement, OdGeVector3d::kXAxis, m));
    EXPECT_TRUE(samePoint(c.to, m * c.from));
  }
  OdGeMatrix3d m;
  EXPECT_FALSE(CVyGripTracker::GetModeTransform(CVyGripTracker::kRotate, base, {1, 0, 0}, OdGeVector3d::kXAxis, m));
}

TEST_F(Grips, ThePreviewShowsTheEditTheCursorGives)
{
  const OdDbObjectId l = line({0, 0, 0}, {10, 0, 0});
  select({l});
  hot({10, 0, 0});
  struct Case
  {
    const char* name;
    int mode;
    OdGePoint3d cursor;
    OdGePoint3d start;
    OdGePoint3d end;
  };
  // The hot end (10, 0, 0) is also the base point. Stretch moves that end alone, and move shifts
  // both ends by (0, 4, 0). For rotate the cursor lies a quarter turn from the x axis, so the
  // start, 10 to the left of the base, swings to 10 below it. For scale the cursor's distance of 2
  // is the factor, which puts the start 20 to the left, at x = -10.
  const Case cases[] = {
    {"stretch", CVyGripTracker::kStretch, {10, 4, 0}, {0, 0, 0}, {10, 4, 0}},
    {"move", CVyGripTracker::kMove, {10, 4, 0}, {0, 4, 0}, {10, 4, 0}},
    {"rotate", CVyGripTracker::kRotate, {10, 4, 0}, {10, -10, 0}, {10, 0, 0}},
    {"scale", CVyGripTracker::kScale, {12, 0, 0}, {-10, 0, 0}, {10, 0, 0}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A new tracker for each case keeps one cursor from carrying over into the next mode. It shows
    // nothing until setValue has given it a cursor.
    CVyGripTracker tracker(document, set->GetActiveGrips(), {10, 0, 0}, c.mode, false, nullptr, nullptr, false);
    EXPECT_TRUE(tracker.PreviewEntities().empty());
    tracker.setValue(c.cursor);
    const std::vector<OdDbEntityPtr> shown = tracker.PreviewEntities();
    ASSERT_EQ(1u, shown.size());
    OdSmartPtr<OdDbLine> preview = OdDbLine::cast(shown[0].get());
    EXPECT_TRUE(samePoint(c.start, preview->startPoint()));
    EXPECT_TRUE(samePoint(c.end, preview->endPoint()));
  }
  // The drawing itself is untouched.
  EXPECT_TRUE(samePoint({10, 0, 0}, OdDbLine::cast(l.openObject().get())->endPoint()));
}
