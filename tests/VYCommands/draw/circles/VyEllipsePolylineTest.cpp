/*
 * Checks the approximation of an ellipse, or an arc of one, by a polyline of circular arc
 * segments. Helpers build the exact curve and cut it by parameter; Build then makes the polyline,
 * and worstDeviation rebuilds its segments from vertices and bulges to measure how far they stray
 * from that curve. Other tests look at the steps beneath Build: the sample points taken along the
 * curve and the bulge computed from three points.
 */
#include "VyEllipsePolyline.h"

#include "OdGe.h"
#include "OdGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.141592653589793;

// Builds a whole ellipse from its major half-axis. The minor direction is normal x major, so major
// (4,0,0) with ratio 0.5 gives the minor (0,2,0). The major vector must be non-zero and
// perpendicular to the normal.
OdGeEllipArc3d ellipse(const OdGePoint3d& center, const OdGeVector3d& major, double ratio,
                       const OdGeVector3d& normal = OdGeVector3d::kZAxis)
{
  const OdGeVector3d minor = normal.crossProduct(major).normal() * (major.length() * ratio);
  return OdGeEllipArc3d(center, major.normal(), minor.normal(), major.length(), minor.length(), 0.0, Oda2PI);
}

// The same ellipse cut to the parameters from s to e.
OdGeEllipArc3d arc(OdGeEllipArc3d e, double s, double t)
{
  // The cut is set in angles, so the parameters are converted first; with a ratio other than 1 the
  // two differ between the axis ends. The ellipse is passed by value, so the caller's stays whole
  // and can serve as the reference.
  e.setAngles(e.angleFromParam(s), e.angleFromParam(t));
  return e;
}

// The farthest the polyline strays from the ellipse: each arc segment is sampled finely and
// every sample's distance to the ellipse is measured.
double worstDeviation(const VyEllipsePolyline& poly, const OdGeEllipArc3d& e)
{
  // Vertices are 2D points in the polyline's own plane; this matrix, with the elevation as z,
  // brings them back to world space for the comparison.
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(poly.normal);
  const size_t n = poly.vertices.size();
  // A closed polyline has one more segment, from the last vertex back to the first, which the
  // modulo below picks up.
  const size_t segments = poly.closed ? n : n - 1;
  double worst = 0.0;
  for (size_t i = 0; i < segments; ++i)
  {
    const OdGePoint2d a = poly.vertices[i], b = poly.vertices[(i + 1) % n];
    const double bulge = poly.bulges[i];
    // A bulge is the tangent of a quarter of the included angle.
    const double included = 4.0 * std::atan(bulge);
    const double chord = a.distanceTo(b);
    const OdGeVector2d along = (b - a) / chord;
    const OdGeVector2d left(-along.y, along.x);
    // Needs a non-zero bulge and two distinct end points, as it divides by the sine and the chord
    // was a divisor above. For (1,0) to (0,1) with a quarter arc, the chord is sqrt(2) and the
    // radius 1; the centre then lies 0.707 to the left of the chord's middle, at (0,0). A negative
    // bulge makes the radius negative and puts the centre on the other side.
    const double radius = chord / (2.0 * std::sin(included / 2.0));
    const OdGePoint2d mid = a + (b - a) * 0.5;
    const OdGePoint2d centre = mid + left * (radius * std::cos(included / 2.0));
    const OdGeVector2d from = a - centre;
    // Turns the vector from centre to start through the included angle in 16 steps, so both end
    // points are measured as well.
    for (int k = 0; k <= 16; ++k)
    {
      const double t = included * k / 16.0;
      const OdGePoint2d p(centre.x + from.x * std::cos(t) - from.y * std::sin(t),
                          centre.y + from.x * std::sin(t) + from.y * std::cos(t));
      const OdGePoint3d world = toWorld * OdGePoint3d(p.x, p.y, poly.elevation);
      worst = std::max(worst, world.distanceTo(e.closestPointTo(world)));
    }
  }
  return worst;
}
} // namespace

TEST(EllipsePolyline, FullEllipseIsClosedAndFollowsTheEllipse)
{
  struct Case
  {
    const char* name;
    OdGePoint3d center;
    OdGeVector3d major;
    double ratio;
    OdGeVector3d normal;
  } cases[] = {
    {"world plane", {5, 0, 0}, {5, 0, 0}, 0.4, OdGeVector3d::kZAxis},
    {"tiny", {0.001, 0.002, 0}, {0, 0.003, 0}, 0.9, OdGeVector3d::kZAxis},
    {"large and turned", {1000, -2000, 0}, {300, 400, 0}, 0.1, OdGeVector3d::kZAxis},
    {"raised tilted plane", {1, 2, 7}, {3, 0, 0}, 0.5, OdGeVector3d(0, 1, 1).normal()},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdGeVector3d major = c.major;
    // In a tilted plane the direction comes from the normal, so that it surely lies in the plane;
    // the row then supplies just the length.
    if (c.normal != OdGeVector3d::kZAxis)
      major = c.normal.perpVector() * c.major.length();
    const OdGeEllipArc3d e = ellipse(c.center, major, c.ratio, c.normal);
    VyEllipsePolyline poly;
    ASSERT_TRUE(VyEllipsePolyline::Build(e, poly));
    EXPECT_TRUE(poly.closed);
    EXPECT_GE(poly.vertices.size(), 4u);
    EXPECT_EQ(poly.bulges.size(), poly.vertices.size());
    // Scales with the ellipse, so the tiny and the large case are judged alike: radii 5 and 2
    // allow 0.007.
    const double tolerance = (e.majorRadius() + e.minorRadius()) * 0.001;
    EXPECT_LE(worstDeviation(poly, e), tolerance);
    // No vertex repeats the first one at the end.
    EXPECT_GT(poly.vertices.front().distanceTo(poly.vertices.back()), tolerance);
    // Positive bulges mean the segments all run counterclockwise about the polyline's normal.
    for (double b : poly.bulges)
      EXPECT_GT(b, 0.0);
    // The polyline's plane is the ellipse's: its elevation carries the centre there.
    const OdGePoint3d centreInPlane = OdGeMatrix3d::worldToPlane(poly.normal) * c.center;
    EXPECT_NEAR(poly.elevation, centreInPlane.z, 1e-9);
  }
}

TEST(EllipsePolyline, FullEllipseIsSampledInQuarters)
{
  const OdGeEllipArc3d e = ellipse({0, 0, 0}, {4, 0, 0}, 0.5);
  OdGePoint3dArray points;
  VyEllipsePolyline::SamplePoints(e, 0.0, Oda2PI, points);
  // The ends of both axes are sample points, each once.
  for (const OdGePoint3d& axisEnd : {OdGePoint3d(4, 0, 0), OdGePoint3d(0, 2, 0), OdGePoint3d(-4, 0, 0),
                                     OdGePoint3d(0, -2, 0)})
  {
    int found = 0;
    // Leaves out the last point, which repeats the first on a full turn and would make (4,0,0)
    // count twice.
    for (size_t i = 0; i + 1 < points.size(); ++i)
      found += points[i].isEqualTo(axisEnd, OdGeTol(1e-9)) ? 1 : 0;
    EXPECT_EQ(found, 1) << axisEnd.x << "," << axisEnd.y;
  }
  EXPECT_TRUE(points.back().isEqualTo(points.front(), OdGeTol(1e-9)));
}

TEST(EllipsePolyline, ArcIsOpenAndEndsOnItsLastPoint)
{
  const OdGeEllipArc3d e = ellipse({0, 0, 0}, {4, 0, 0}, 0.5);
  VyEllipsePolyline poly;
  ASSERT_TRUE(VyEllipsePolyline::Build(arc(e, 0.3, 2.0), poly));
  EXPECT_FALSE(poly.closed);
  const OdGePoint3d start = e.evalPoint(0.3), end = e.evalPoint(2.0);
  EXPECT_NEAR(poly.vertices.front().x, start.x, 1e-12);
  EXPECT_NEAR(poly.vertices.front().y, start.y, 1e-12);
  EXPECT_NEAR(poly.vertices.back().x, end.x, 1e-12);
  EXPECT_NEAR(poly.vertices.back().y, end.y, 1e-12);
  // Measured against the whole ellipse, with the same allowance as above: (4 + 2) * 0.001.
  EXPECT_LE(worstDeviation(poly, e), 0.006);
  // The axis end between 0.3 and 2.0 is one of the samples.
  OdGePoint3dArray points;
  VyEllipsePolyline::SamplePoints(e, 0.3, 2.0, points);
  bool onAxis = false;
  for (const OdGePoint3d& p : points)
    onAxis = onAxis || p.isEqualTo(OdGePoint3d(0, 2, 0), OdGeTol(1e-9));
  EXPECT_TRUE(onAxis);
}

TEST(EllipsePolyline, ArcAcrossTheZeroParameter)
{
  const OdGeEllipArc3d e = ellipse({0, 0, 0}, {4, 0, 0}, 0.5);
  VyEllipsePolyline poly;
  // The end lies a turn further on so that it stays greater than the start: the arc sweeps 0.5 + 2
  // pi - 5.5, about 1.28. Its last point is still that of parameter 0.5.
  ASSERT_TRUE(VyEllipsePolyline::Build(arc(e, 5.5, 0.5 + Oda2PI), poly));
  EXPECT_FALSE(poly.closed);
  EXPECT_NEAR(poly.vertices.front().x, e.evalPoint(5.5).x, 1e-12);
  EXPECT_NEAR(poly.vertices.back().y, e.evalPoint(0.5).y, 1e-12);
  EXPECT_LE(worstDeviation(poly, e), 0.006);
}

TEST(EllipsePolyline, EmptyRangeGivesNoPolyline)
{
  const OdGeEllipArc3d e = ellipse({0, 0, 0}, {4, 0, 0}, 0.5);
  VyEllipsePolyline poly;
  // A sweep of 1e-12 counts as empty: Build reports failure and leaves no vertices behind.
  EXPECT_FALSE(VyEllipsePolyline::Build(arc(e, 1.0, 1.0 + 1e-12), poly));
  EXPECT_TRUE(poly.vertices.empty());
}

TEST(EllipsePolyline, BulgeOfThreePoints)
{
  const double s = std::sqrt(0.5);
  // The middle argument is a point on the arc between its ends. A quarter circle gives tan(90 / 4
  // degrees), about 0.414, negative when run clockwise; a half circle gives 1, and three points on
  // a line give 0.
  EXPECT_NEAR(VyEllipsePolyline::Bulge({1, 0}, {s, s}, {0, 1}), std::tan(kPi / 8), 1e-12);
  EXPECT_NEAR(VyEllipsePolyline::Bulge({0, 1}, {s, s}, {1, 0}), -std::tan(kPi / 8), 1e-12);
  EXPECT_NEAR(VyEllipsePolyline::Bulge({1, 0}, {0, 1}, {-1, 0}), 1.0, 1e-12);
  EXPECT_EQ(VyEllipsePolyline::Bulge({0, 0}, {1, 1}, {2, 2}), 0.0);
}
