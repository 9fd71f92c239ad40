/*
 * Checks the previews of regular polygons that follow the cursor. A tracker is built with a number
 * of sides and a stored point, gets the cursor through setValue, and offers the result through
 * Corners and by drawing into a recorder. Three of the kinds are also tested as a table through
 * their common base, and a small chained tracker shows which positions are passed on and in what
 * order things are drawn. The simple polygon tracker is tested apart, as it treats a return to its
 * first corner differently.
 */
#include "OdGiRecordingDraw.h"
#include "VyElasticPolygonCircumscribedTracker.h"
#include "VyElasticPolygonEdgeTracker.h"
#include "VyElasticPolygonInscribedTracker.h"
#include "VyNgonTracker.h"

#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
struct XY
{
  double x, y;
};

// The size is asserted first, since the loop indexes both lists. One height serves for the whole
// outline, as these polygons lie flat.
void expectCorners(const std::vector<XY>& expected, const OdGePoint3dArray& actual, double z = 0.0)
{
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i)
  {
    EXPECT_NEAR(expected[i].x, actual[i].x, 1e-9) << "corner " << i;
    EXPECT_NEAR(expected[i].y, actual[i].y, 1e-9) << "corner " << i;
    EXPECT_NEAR(z, actual[i].z, 1e-9) << "corner " << i;
  }
}

// A chained tracker that remembers what it was given and draws one circle.
class Chained : public CVyEdInputTracker
{
public:
  std::vector<OdGePoint3d> points;
  void setValue(const OdGePoint3d& p) override { points.push_back(p); }
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override
  {
    // A circle can't be mistaken for the polygon's polyline, so the recorded kind tells who drew
    // what.
    worldDraw->geometry().circle(OdGePoint3d::kOrigin, 1.0, OdGeVector3d::kZAxis);
    return true;
  }
};

TEST(VyPolygonTrackersTest, EachPreviewFollowsTheCursor)
{
  const OdGePoint3d o(0, 0, 0);
  struct Case
  {
    const char* what;
    std::unique_ptr<CVyElasticPolygonTracker> tracker;
    OdGePoint3d cursor;
    std::vector<XY> corners;
  };
  // With the same points, these are the corners that EdgeVertices, CornerVertices and SideVertices
  // give, in reverse order. The cursor is thus the last corner in the first two rows, and the
  // middle of a side in the third.
  Case cases[] = {
      {"edge", std::make_unique<CVyElasticPolygonEdgeTracker>(nullptr, nullptr, 4, o), {1, 0, 0},
       {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
      {"inscribed", std::make_unique<CVyElasticPolygonInscribedTracker>(nullptr, nullptr, 4, o), {1, 0, 0},
       {{0, 1}, {-1, 0}, {0, -1}, {1, 0}}},
      {"circumscribed", std::make_unique<CVyElasticPolygonCircumscribedTracker>(nullptr, nullptr, 4, o), {1, 0, 0},
       {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}},
  };
  for (Case& k : cases)
  {
    SCOPED_TRACE(k.what);
    k.tracker->setValue(k.cursor);
    expectCorners(k.corners, k.tracker->Corners());
  }
}

TEST(VyPolygonTrackersTest, NearTheStoredPointThePreviewIsEmpty)
{
  Chained chained;
  CVyElasticPolygonInscribedTracker tracker(&chained, nullptr, 6, {2, 2, 0});
  tracker.setValue({4, 2, 0});
  ASSERT_EQ(6u, tracker.Corners().size());
  // Only 0.0005 from the stored point, too close to give a usable radius. The six corners of the
  // previous move must go, so that no outdated outline stays on screen.
  tracker.setValue({2.0005, 2, 0});
  EXPECT_TRUE(tracker.Corners().empty());
  ASSERT_EQ(1u, chained.points.size()) << "the chained tracker hears only the usable position";

  OdGiRecordingDraw preview;
  preview.drawDrawable(&tracker);
  ASSERT_EQ(1u, preview.primitives().size()) << "only the chained tracker is drawn";
  EXPECT_EQ(OdGiRecordedPrimitive::kCircle, preview.primitives()[0].kind);
}

TEST(VyPolygonTrackersTest, PreviewIsAClosedOutlineAtTheStoredHeightThenTheChain)
{
  Chained chained;
  CVyElasticPolygonEdgeTracker tracker(&chained, nullptr, 4, {0, 0, 5});
  // The cursor is at height 9 and the stored point at 5. The outline takes 5, while the chained
  // tracker receives the cursor with its own height.
  tracker.setValue({1, 0, 9});
  expectCorners({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, tracker.Corners(), 5.0);
  ASSERT_EQ(1u, chained.points.size());
  EXPECT_TRUE(chained.points[0].isEqualTo({1, 0, 9})) << "passed on unchanged";

  OdGiRecordingDraw preview;
  preview.drawDrawable(&tracker);
  ASSERT_EQ(2u, preview.primitives().size());
  EXPECT_EQ(OdGiRecordedPrimitive::kPolyline, preview.primitives()[0].kind);
  // Four corners and the first one again, which closes the outline.
  EXPECT_EQ(5u, preview.primitives()[0].points.size());
  EXPECT_TRUE(preview.primitives()[0].points.front().isEqualTo(preview.primitives()[0].points.back()));
  EXPECT_EQ(OdGiRecordedPrimitive::kCircle, preview.primitives()[1].kind);
}

TEST(VyPolygonTrackersTest, SimplePolygonPreviewStartsAtTheFirstCorner)
{
  CVyNgonTracker tracker(nullptr, nullptr, 4, {0, 0});
  tracker.setValue({0, 0, 0});
  EXPECT_TRUE(tracker.Corners().empty()) << "nothing before the cursor leaves the first corner";
  tracker.setValue({1, 0, 0});
  expectCorners({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, tracker.Corners());
  // Back on the first corner the last good outline is kept. It is empty at that position only
  // before the cursor has first moved away.
  tracker.setValue({0, 0, 0});
  expectCorners({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, tracker.Corners());
  // With sides of 2, the next corner after (2, 0) is 2 * cos 60 = 1 to the right and 2 * sin 60 =
  // h up, at (3, h).
  const double h = std::sqrt(3.0);
  CVyNgonTracker hexagon(nullptr, nullptr, 6, {0, 0});
  hexagon.setValue({2, 0, 0});
  expectCorners({{0, 0}, {2, 0}, {3, h}, {2, 2 * h}, {0, 2 * h}, {-1, h}}, hexagon.Corners());
}
} // namespace
