#include "VyControlTracker.h"
#include "VyElasticArcTracker.h"
#include "VyElasticCircleTracker.h"

#include "CVyTrackerContext.h"
#include "OdGiRecordingDraw.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.141592653589793;

// What the window would paint for the tracker now.
std::vector<OdGiRecordedPrimitive> drawn(const OdGiDrawable& tracker)
{
  OdGiRecordingDraw draw;
  draw.drawDrawable(&tracker);
  return draw.primitives();
}
}  // namespace

TEST(ElasticArcTrackers, PreviewFollowsTheCursor)
{
  CVyElasticArcEndPointTracker threePoint(nullptr, nullptr, {0, 0, 0}, {1, 1, 0});
  EXPECT_TRUE(drawn(threePoint).empty());  // nothing before the first move
  threePoint.setValue({2, 0, 7});          // seen in the working plane
  ASSERT_TRUE(threePoint.hasArc());
  EXPECT_TRUE(threePoint.arc().center.isEqualTo({1, 0, 0}));
  EXPECT_TRUE(threePoint.arc().travelEnd().isEqualTo({2, 0, 0}));
  auto primitives = drawn(threePoint);
  ASSERT_EQ(primitives.size(), 1u);
  EXPECT_EQ(primitives[0].kind, OdGiRecordedPrimitive::kArc);
  EXPECT_NEAR(primitives[0].radius, 1.0, 1e-12);
  EXPECT_NEAR(primitives[0].sweepAngle, kPi, 1e-12);

  threePoint.setValue({3, 3, 0});  // on the line of the fixed points: the last arc stays
  EXPECT_TRUE(threePoint.arc().center.isEqualTo({1, 0, 0}));

  CVyElasticArcChordLengthTracker chord(nullptr, nullptr, {5, 0, 0}, {0, 0, 0});
  chord.setValue({-5, 0, 0});
  EXPECT_NEAR(chord.arc().includedAngle(), kPi, 1e-12);
  chord.setValue({-5.001, 0, 0});
  EXPECT_NEAR(chord.arc().includedAngle(), kPi, 1e-12);

  CVyElasticArcCenterPointTracker center(nullptr, nullptr, {0, 0, 0}, {2, 0, 0});
  center.setValue({0, 0, 0});
  EXPECT_FALSE(center.hasArc());
  center.setValue({1, 0, 0});
  EXPECT_NEAR(center.arc().radius, 1.0, 1e-12);

  CVyElasticArcRadiusTracker radius(nullptr, nullptr, {0, 0, 0}, {2, 0, 0});
  radius.setValue({2, 2, 0});
  EXPECT_NEAR(radius.arc().radius, 2.0, 1e-12);

  CVyElasticArcAppendTracker append(nullptr, nullptr, {0, 0, 0}, {0, 1, 0});
  append.setValue({2, 0, 0});
  EXPECT_TRUE(append.arc().center.isEqualTo({1, 0, 0}));
  EXPECT_TRUE(append.arc().clockwise);
}

TEST(ElasticArcTrackers, CtrlReversesThePreviewAtOnce)
{
  CVyControlTracker control;
  CVyElasticArcEndAngleTracker tracker(nullptr, nullptr, {5, 0, 0}, {0, 0, 0}, control.IsControlPressed());
  tracker.setValue({0, 5, 0});
  EXPECT_NEAR(tracker.arc().includedAngle(), kPi / 2, 1e-12);

  CVyTrackerContext context(nullptr, nullptr, nullptr, nullptr);
  CVyHitTestInfo held;
  held.ctrl = true;
  control.Update(&context, &held);
  tracker.setValue({0, 5, 0});
  EXPECT_NEAR(tracker.arc().includedAngle(), 3 * kPi / 2, 1e-12);
  EXPECT_TRUE(tracker.arc().travelEnd().isEqualTo({0, 5, 0}));

  // While tracking is off the latch keeps its value.
  context.SetTrackingEnabled(false);
  CVyHitTestInfo released;
  control.Update(&context, &released);
  EXPECT_TRUE(*control.IsControlPressed());
}

TEST(ElasticCircleTrackers, PreviewFollowsTheCursor)
{
  CVyElasticCircleRadiusTracker radius(nullptr, nullptr, {1, 1, 0});
  EXPECT_TRUE(drawn(radius).empty());
  radius.setValue({4, 5, 0});
  EXPECT_NEAR(radius.radius(), 5.0, 1e-12);
  auto primitives = drawn(radius);
  ASSERT_EQ(primitives.size(), 1u);
  EXPECT_EQ(primitives[0].kind, OdGiRecordedPrimitive::kCircle);

  CVyElasticCircleDiameterTracker diameter(nullptr, nullptr, {1, 1, 0});
  diameter.setValue({4, 5, 0});
  EXPECT_NEAR(diameter.radius(), 2.5, 1e-12);

  CVyElasticCircle2PointTracker twoPoint(nullptr, nullptr, {0, 0, 0});
  twoPoint.setValue({4, 0, 9});
  EXPECT_TRUE(twoPoint.center().isEqualTo({2, 0, 0}));
  EXPECT_NEAR(twoPoint.radius(), 2.0, 1e-12);

  CVyElasticCircle3PointTracker threePoint(nullptr, nullptr, {1, 0, 0}, {0, 1, 0}, false);
  threePoint.setValue({-1, 0, 0});
  EXPECT_TRUE(threePoint.center().isEqualTo({0, 0, 0}));
  threePoint.setValue({2, -1, 0});  // on the line of the first two: the last circle stays
  EXPECT_NEAR(threePoint.radius(), 1.0, 1e-12);

  CVyElasticCircle3PointTracker ownPlane(nullptr, nullptr, {1, 0, 0}, {0, 0, 1}, true);
  ownPlane.setValue({-1, 0, 0});
  EXPECT_TRUE(ownPlane.normal().isParallelTo(OdGeVector3d::kYAxis));
  EXPECT_TRUE(threePoint.normal().isEqualTo(OdGeVector3d::kZAxis));
}
