/*
 * Drives the rubber-band previews of the arc and circle commands without a window, by handing them
 * cursor points and checking the resulting shape. A tracker gets its fixed points when it is
 * built, and setValue then turns a cursor point into a new arc or circle, or keeps the last one if
 * the point gives none. Some trackers also take a pointer to a Ctrl flag that lives outside them,
 * so a change of the flag shows at the next setValue. Drawing is checked through a recorder that
 * collects the primitives.
 */
#include "VyControlTracker.h"
#include "VyElasticArcIncludedAngleTracker.h"
#include "VyElasticArcTracker.h"
#include "VyElasticCircleTracker.h"

#include "CVyString.h"
#include "CVyTrackerContext.h"
#include "OdGiRecordingDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
  // The height 7 is dropped on the way into the working plane, so the arc runs through (0, 0), (1,
  // 1) and (2, 0) with its centre at (1, 0).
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

  // The chord is the distance from the start (5, 0) to the cursor. At (-5, 0) it is 10, the full
  // diameter, hence a half circle; at (-5.001, 0) it is 10.001, which no chord can reach, and the
  // half circle stays.
  CVyElasticArcChordLengthTracker chord(nullptr, nullptr, {5, 0, 0}, {0, 0, 0});
  chord.setValue({-5, 0, 0});
  EXPECT_NEAR(chord.arc().includedAngle(), kPi, 1e-12);
  chord.setValue({-5.001, 0, 0});
  EXPECT_NEAR(chord.arc().includedAngle(), kPi, 1e-12);

  CVyElasticArcCenterPointTracker center(nullptr, nullptr, {0, 0, 0}, {2, 0, 0});
  // A centre on the start point would give radius 0, and with no earlier arc to keep there is
  // nothing to show.
  center.setValue({0, 0, 0});
  EXPECT_FALSE(center.hasArc());
  center.setValue({1, 0, 0});
  EXPECT_NEAR(center.arc().radius, 1.0, 1e-12);

  CVyElasticArcRadiusTracker radius(nullptr, nullptr, {0, 0, 0}, {2, 0, 0});
  // The radius is measured from the end point: (2, 0) to (2, 2) is 2, whereas from the start it
  // would be about 2.83.
  radius.setValue({2, 2, 0});
  EXPECT_NEAR(radius.arc().radius, 2.0, 1e-12);

  // Takes a start point and the tangent there. Leaving (0, 0) upwards and ending at (2, 0) means
  // turning right, so the arc is clockwise.
  CVyElasticArcAppendTracker append(nullptr, nullptr, {0, 0, 0}, {0, 1, 0});
  append.setValue({2, 0, 0});
  EXPECT_TRUE(append.arc().center.isEqualTo({1, 0, 0}));
  EXPECT_TRUE(append.arc().clockwise);
}

TEST(ElasticArcTrackers, CtrlReversesThePreviewAtOnce)
{
  CVyControlTracker control;
  // The tracker holds the address of the latch in control, so control must outlive it and Update
  // needs no call to the tracker.
  CVyElasticArcEndAngleTracker tracker(nullptr, nullptr, {5, 0, 0}, {0, 0, 0}, control.IsControlPressed());
  tracker.setValue({0, 5, 0});
  EXPECT_NEAR(tracker.arc().includedAngle(), kPi / 2, 1e-12);

  CVyTrackerContext context(nullptr, nullptr, nullptr, nullptr);
  CVyHitTestInfo held;
  held.ctrl = true;
  control.Update(&context, &held);
  // The cursor point is the same as before; only the latch has changed, and the end stays at (0,
  // 5) while the arc goes round the long way.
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
  // The cursor is (3, 4) away from the centre, a distance of 5. The diameter tracker below reads
  // the same distance as a diameter and gives 2.5.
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

  // The last argument decides the plane. With true the circle lies in the plane of its three
  // points, here XZ, and the normal may point either way along Y; with false it keeps the working
  // plane's Z normal.
  CVyElasticCircle3PointTracker ownPlane(nullptr, nullptr, {1, 0, 0}, {0, 0, 1}, true);
  ownPlane.setValue({-1, 0, 0});
  EXPECT_TRUE(ownPlane.normal().isParallelTo(OdGeVector3d::kYAxis));
  EXPECT_TRUE(threePoint.normal().isEqualTo(OdGeVector3d::kZAxis));
}

namespace
{
OdGePoint3d polar(double degrees, double radius = 10.0)
{
  const double a = degrees * kPi / 180.0;
  return OdGePoint3d(radius * std::cos(a), radius * std::sin(a), 0.0);
}
}  // namespace

TEST(IncludedAngleTracker, SweepingAcrossTheStartDirectionTurnsThePreview)
{
  struct Case
  {
    const char* name;
    std::vector<double> cursor;  // degrees
    double startDegrees, endDegrees;
  };
  const Case cases[] = {
    {"across the start direction", {10, -10}, 350, 0},
    {"round through the opposite side", {10, 170, 190, 350}, 0, 350},
    {"on the start direction", {10, 0}, 0, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A new tracker for each row, because the result depends on the path of the cursor: -10 and
    // 350 degrees are the same point, yet give the short arc from 350 to 0 or the long one from 0
    // to 350.
    CVyElasticArcIncludedAngleTracker tracker(nullptr, nullptr, {0, 0, 0}, 10, 0, false, nullptr);
    for (double degrees : c.cursor)
      tracker.setValue(polar(degrees));
    EXPECT_NEAR(tracker.arc().startAngle, c.startDegrees * kPi / 180.0, 1e-9);
    EXPECT_NEAR(tracker.arc().endAngle, c.endDegrees * kPi / 180.0, 1e-9);
  }

  // Ctrl exchanges the ends of whatever the sweep gave.
  bool ctrl = true;
  CVyElasticArcIncludedAngleTracker held(nullptr, nullptr, {0, 0, 0}, 10, 0, false, &ctrl);
  // Without Ctrl this would be the quarter from 0 to 90 degrees; with the ends exchanged it is the
  // other three quarters.
  held.setValue(polar(90));
  EXPECT_NEAR(held.arc().startAngle, kPi / 2, 1e-9);
  EXPECT_NEAR(held.arc().endAngle, 0, 1e-9);
}

TEST(IncludedAngleTracker, AcceptedInputGivesTheSweepAndTheWay)
{
  struct Case
  {
    const char* text;
    double angle;
    bool ctrl;
    double sweep;
    bool clockwise;
  };
  // A negative value is brought into one turn, so -45 degrees becomes 315. The value's sign alone
  // does not set the way: "-45" turns clockwise, but "0" with -1e-9 does not. Ctrl flips the way
  // and leaves the sweep alone.
  const Case cases[] = {
    {"45", kPi / 4, false, kPi / 4, false},     {"45", kPi / 4, true, kPi / 4, true},
    {"-45", -kPi / 4, false, 7 * kPi / 4, true}, {"-45", -kPi / 4, true, 7 * kPi / 4, false},
    {"10,5", kPi / 6, false, kPi / 6, false},    {"0", -1e-9, false, 2 * kPi - 1e-9, false},
  };
  CVyElasticArcIncludedAngleTracker tracker(nullptr, nullptr, {0, 0, 0}, 10, 0, false, nullptr);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    double angle = c.angle;
    bool clockwise = false;
    // The angle and the way are both read back from the arguments passed in. The tolerance below
    // must stay finer than 1e-9, or the last row could not tell its sweep from a full turn.
    tracker.AdjustAngleValue(angle, clockwise, nullptr, CVyString(c.text), false, c.ctrl);
    EXPECT_NEAR(angle, c.sweep, 1e-12);
    EXPECT_EQ(clockwise, c.clockwise);
  }
}

TEST(ElasticArcTrackers, CtrlGivesTheOtherArcOverTheChord)
{
  bool ctrl = false;
  CVyElasticArcAngleTracker tracker(nullptr, nullptr, {0, 0, 0}, {10, 0, 0}, &ctrl);
  // Seen from the start, the cursor is at 90 degrees, which is taken as the included angle. Over a
  // chord of 10 that gives radius sqrt(50) and the centre (5, 5).
  tracker.setValue({0, 10, 0});
  EXPECT_TRUE(tracker.arc().center.isEqualTo({5, 5, 0}));
  EXPECT_NEAR(tracker.arc().includedAngle(), kPi / 2, 1e-12);
  ctrl = true;
  tracker.setValue({0, 10, 0});
  EXPECT_TRUE(tracker.arc().center.isEqualTo({5, 5, 0}));
  EXPECT_NEAR(tracker.arc().includedAngle(), 3 * kPi / 2, 1e-12);
  EXPECT_TRUE(tracker.arc().travelEnd().isEqualTo({10, 0, 0}));
}

TEST(ElasticArcTrackers, FormsOfThePolylineInput)
{
  // The end point seen in a plane of its own (here the XZ plane), whatever the request's plane.
  CVyElasticArcEndPointTracker inPlane(nullptr, nullptr, {0, 0, 0}, {1, 0, 1}, OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis));
  // Seen along Y, the point falls on (2, 0, 0), so with (0, 0, 0) and (1, 0, 1) it makes a half
  // circle about (1, 0, 0).
  inPlane.setValue({2, 5, 0});
  ASSERT_TRUE(inPlane.hasArc());
  EXPECT_TRUE(inPlane.arc().center.isEqualTo({1, 0, 0}));
  EXPECT_TRUE(inPlane.arc().normal.isParallelTo({0, 1, 0}));
  inPlane.setValue({0, 7, 0}); // on the start, seen along the plane's normal: the arc stays
  EXPECT_TRUE(inPlane.arc().center.isEqualTo({1, 0, 0}));

  // Centre, radius and start angle: the start is the point of the circle at that angle.
  CVyElasticArcChordLengthTracker chord(nullptr, nullptr, {0, 0, 0}, 5.0, 0.0);
  chord.setValue({-5, 0, 0});
  EXPECT_NEAR(chord.arc().includedAngle(), kPi, 1e-12);
  EXPECT_TRUE(chord.arc().startPoint().isEqualTo({5, 0, 0}));
  chord.setValue({5, 11, 0}); // farther than the diameter: the arc stays
  EXPECT_NEAR(chord.arc().includedAngle(), kPi, 1e-12);
}
