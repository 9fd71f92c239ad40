#include "CVyEntityIndex.h"
#include "CVyInputContextReactor.h"
#include "CVyInputPointManager.h"
#include "CVyQueuedCommandLine.h"
#include "CVyTracker.h"
#include "CVyTrackerContext.h"
#include "CVyUserIO.h"
#include "OdGiRecordingDraw.h"
#include "VyTestShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
const double kPi = 3.14159265358979323846;

// A horizontal line (0,0)-(10,0), a vertical line (5,-5)-(5,5) that crosses it, a circle at
// (20,0) of radius 5, an arc at (40,0) of radius 2 from 0 to 90 degrees, and a point (a
// chain of one point) at (0,30).
class Snaps : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db = new OdDbDatabase();
    horizontal = vyAddLine(db.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    vertical = vyAddLine(db.get(), OdGePoint3d(5, -5, 0), OdGePoint3d(5, 5, 0));
    circle = vyAddCircle(db.get(), OdGePoint3d(20, 0, 0), 5);
    arc = vyAddCircle(db.get(), OdGePoint3d(40, 0, 0), 2, 0, kPi / 2);
    node = vyAddChain(db.get(), {OdGePoint3d(0, 30, 0)});
    index = std::make_unique<CVyEntityIndex>(db.get());
    io.SetDatabase(db.get());
    io.SetEntityIndex(index.get());
    io.GetInputPointManager()->SetUnitsPerPixel(0.1); // aperture of 10 pixels: 1 unit
  }

  OdDbDatabasePtr db;
  OdDbObjectId horizontal, vertical, circle, arc, node;
  std::unique_ptr<CVyEntityIndex> index;
  CVyQueuedCommandLine line;
  CVyUserIO io{&line};
};
} // namespace

TEST_F(Snaps, EachModeSnapsThePickedPoint)
{
  struct Case
  {
    int osmode;
    const char* word; // a one-shot override typed first, or none
    OdGePoint3d base; // the request's base point (NaN: none)
    OdGePoint3d cursor;
    OdGePoint3d expected;
    int mode; // OdDb::OsnapMode reported
  };
  const double none = std::nan("");
  const OdGePoint3d noBase(none, none, none);
  const Case cases[] = {
    {0x1, nullptr, noBase, {9.6, 0.3, 0}, {10, 0, 0}, 1},          // endpoint
    {0x2, nullptr, noBase, {5.4, -0.3, 0}, {5, 0, 0}, 2},         // midpoint
    {0x4, nullptr, noBase, {24.6, 0.5, 0}, {20, 0, 0}, 3},         // centre, the cursor on the circle
    {0x8, nullptr, noBase, {0.4, 29.5, 0}, {0, 30, 0}, 4},         // node
    {0x10, nullptr, noBase, {20.3, 4.6, 0}, {20, 5, 0}, 5},        // quadrant
    {0x20, nullptr, noBase, {5.4, 0.5, 0}, {5, 0, 0}, 6},          // intersection
    {0x80, nullptr, {2, 3, 0}, {2.3, 0.5, 0}, {2, 0, 0}, 8},       // perpendicular from the base point
    {0x100, nullptr, {20, 10, 0}, {24.4, 3.1, 0}, {20 + 2.5 * std::sqrt(3.0), 2.5, 0}, 9}, // tangent
    {0x200, nullptr, noBase, {7, 0.6, 0}, {7, 0, 0}, 10},          // nearest
    {0x1000, nullptr, noBase, {10.8, 0.2, 0}, {10.8, 0, 0}, 16},   // extension beyond the end
    {0x1, "mid", noBase, {7.4, 0.2, 0}, {7.4, 0.2, 0}, 0},             // one-shot midpoint: too far, no snap
    {0x2, "end", noBase, {0.3, 0.2, 0}, {0, 0, 0}, 1},             // one-shot endpoint over midpoint
    {0x1, "non", noBase, {0.3, 0.2, 0}, {0.3, 0.2, 0}, 0},         // one-shot none
    {0x4001, nullptr, noBase, {0.3, 0.2, 0}, {0.3, 0.2, 0}, 0},    // running snaps switched off
    {0x2, nullptr, noBase, {41.5, 1.5, 0}, {40 + std::sqrt(2.0), std::sqrt(2.0), 0}, 2}, // arc midpoint
    {0x1, nullptr, noBase, {40.3, 1.8, 0}, {40, 2, 0}, 1},         // arc end
    {0x10, nullptr, noBase, {37.8, 0.3, 0}, {37.8, 0.3, 0}, 0},    // quadrant outside the arc
  };
  for (const Case& k : cases)
  {
    db->setOSMODE(OdInt16(k.osmode));
    if (k.word)
      line.Type(k.word);
    line.Pick(k.cursor);
    OdGePoint3d p;
    const bool hasBase = !std::isnan(k.base.x);
    ASSERT_EQ(io.GetPoint(L"p: ", nullptr, hasBase ? &k.base : nullptr, p), kVyNormal);
    EXPECT_TRUE(p.isEqualTo(k.expected, OdGeTol(1e-9)))
      << "osmode " << k.osmode << " gave " << p.x << "," << p.y;
    const CVySnapInfo* info = io.GetInputPointManager()->GetSnapInfo();
    EXPECT_EQ(info ? info->mode : 0, k.mode) << "osmode " << k.osmode;
  }
  EXPECT_TRUE(line.Messages().isEmpty());
}

TEST_F(Snaps, TypedCoordinatesAreNotSnapped)
{
  db->setOSMODE(0x1);
  line.Type("9.9,0.1");
  OdGePoint3d p;
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(9.9, 0.1, 0)));
}

namespace
{
// Records the entity a deferred tangent would be taken on, as the drawing commands' trackers do.
class TangentCandidate : public CVyTracker
{
public:
  void Update(CVyTrackerContext*, CVyHitTestInfo* info) override
  {
    if ((info->requestedModes & CVyInputPointManager::kTan) && !info->entities.empty())
      entity = info->entities.front();
  }
  OdDbStub* entity = nullptr;
};
} // namespace

TEST_F(Snaps, TangentWithoutABasePointIsLeftToTheDeferredTrackers)
{
  db->setOSMODE(0x100);
  TangentCandidate tracker;
  std::vector<CVyTracker*> trackers{&tracker};
  line.MoveCursor(OdGePoint3d(25.2, 0.1, 0));
  line.Pick(OdGePoint3d(25.1, 0.2, 0));
  OdGePoint3d p;
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, nullptr, p, nullptr, CVyString(), 0, &trackers), kVyNormal);
  EXPECT_EQ(tracker.entity, circle.stub());
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(25.1, 0.2, 0))); // the point itself: nothing to solve yet
}

TEST_F(Snaps, PreviewShowsTheSnapMarker)
{
  db->setOSMODE(0x1);
  line.MoveCursor(OdGePoint3d(9.8, 0.1, 0));
  line.Type("*Cancel*");
  OdGePoint3d p;
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyCancel);
  EXPECT_TRUE(io.CurrentPoint().isEqualTo(OdGePoint3d(10, 0, 0)));
  ASSERT_FALSE(io.Preview().isEmpty());
  EXPECT_EQ(io.Preview().primitives().back().kind, OdGiRecordedPrimitive::kPolygon);
}

namespace
{
// Tells whether the point just entered was snapped, and on what, as height prompts ask.
class OsnapCheck : public OdStaticRxObject<CVyInputContextReactor>
{
public:
  void EndGetPoint(int, CVyUserIO*, const OdGePoint3d&) override
  {
    snapped = false;
    CVyInputPointManager* manager = GetInputPointManager();
    const CVySnapInfo* info = manager ? manager->GetSnapInfo(0) : nullptr;
    if (!info || info->mode <= 0 || info->mode == 15 || info->paths.empty())
      return;
    path = info->paths.front();
    snapped = true;
  }
  bool snapped = false;
  OdDbFullSubentPath path;
};
} // namespace

TEST_F(Snaps, ReactorsLearnWhetherAndWhereThePointSnapped)
{
  OsnapCheck check;
  CVyInputPointManager* manager = io.GetInputPointManager();
  manager->AddReactor(&check);
  EXPECT_EQ(check.GetInputPointManager(), manager);
  db->setOSMODE(0x1);
  line.Pick(OdGePoint3d(9.8, 0.2, 0));
  OdGePoint3d p;
  ASSERT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyNormal);
  EXPECT_TRUE(check.snapped);
  EXPECT_EQ(check.path.objectIds(), std::vector<OdDbObjectId>{horizontal});
  // A plain pick clears the flag and keeps the old path.
  line.Pick(OdGePoint3d(50, 50, 0));
  ASSERT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyNormal);
  EXPECT_FALSE(check.snapped);
  EXPECT_EQ(check.path.objectIds(), std::vector<OdDbObjectId>{horizontal});
  manager->RemoveReactor(&check);
  EXPECT_EQ(check.GetInputPointManager(), nullptr);
}
