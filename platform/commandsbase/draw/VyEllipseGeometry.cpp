/*
 * Turns distances, rotations and picked directions into the axes and angles of an ellipse or
 * elliptical arc. Axes are built from a major axis and a ratio, with the minor axis derived from
 * both and the normal, and the ellipse angles are then measured from that major axis about the
 * same normal. The functions share no state, and those that can refuse their input answer false
 * before they write to the result.
 */
#include "VyEllipseGeometry.h"

#include "OdGe.h"
#include "OdGeUtils.h"

#include <cmath>

namespace VyEllipseGeometry
{
namespace
{
constexpr double kTwoPi = 6.283185307179586;

OdGeVector3d minorOf(const OdGeVector3d& major, double ratio, const OdGeVector3d& normal)
{
  // A quarter turn counter-clockwise from major about normal; taking the unit vector first keeps
  // the normal's own length out of the result.
  return normal.crossProduct(major).normal() * (ratio * major.length());
}
} // namespace

bool AxesFromDistance(const OdGeVector3d& half, double distance, const OdGeVector3d& normal,
                      OtherAxisRule rule, Axes& axes)
{
  const double length = half.length();
  // Written as negated tests so that a NaN is refused too.
  if (!(distance > 0.0) || !(length > 0.0))
    return false;
  const double q = length / distance;
  // The other way round, a distance so long that the ratio falls below what files hold.
  if (q > kMaxAxisQuotient || q < kMinRatio || !std::isfinite(distance))
    return false;
  // By centre the first axis stays the major one when both are equal; otherwise it turns.
  const bool firstIsMajor = rule == OtherAxisRule::kArcByCenter ? q >= 1.0 : q > 1.0;
  if (firstIsMajor)
  {
    axes.major = half;
    axes.ratio = distance / length;
  }
  else
  {
    // With half along X and normal along Z, the full ellipse gets its major axis along -Y and its
    // minor along +X; the arc rules get +Y and -X. A half of length 2 and a distance of 5 give q =
    // 0.4, a major length of 5 and a minor length of 2.
    const OdGeVector3d across =
      rule == OtherAxisRule::kFullEllipse ? half.crossProduct(normal) : normal.crossProduct(half);
    if (across.isZeroLength())
      return false;
    axes.major = across.normal() * distance;
    axes.ratio = q;
  }
  axes.minor = minorOf(axes.major, axes.ratio, normal);
  return true;
}

bool AxesFromRotation(const OdGeVector3d& half, double rotation, const OdGeVector3d& normal, Axes& axes)
{
  // The absolute value gives 60 and 120 degrees the same ratio, 0.5.
  const double ratio = std::fabs(std::cos(rotation));
  if (ratio <= kMinRatio || half.isZeroLength())
    return false;
  axes.major = half;
  axes.ratio = ratio;
  axes.minor = minorOf(half, ratio, normal);
  return true;
}

Axes IsocircleAxes(int isoPlane, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis, double radius)
{
  OdGeVector3d direction;
  switch (isoPlane)
  {
  case kIsoLeft:
    direction = xAxis * 0.5 - yAxis * 0.8660254037844386;
    break;
  case kIsoRight:
    direction = xAxis * -0.5 - yAxis * 0.8660254037844386;
    break;
  default:
    direction = -xAxis;
    break;
  }
  const OdGeVector3d normal = xAxis.crossProduct(yAxis);
  Axes axes;
  axes.major = direction.normal() * (radius * kIsoMajor);
  axes.minor = (axes.major * kIsoRatio).rotateBy(OdaPI2, normal);
  axes.ratio = kIsoRatio;
  return axes;
}

double NormalizeStartAngle(double angle)
{
  if (angle < 0.0)
    angle = geAngleAbove(angle, 0.0);
  return angle == kTwoPi ? 0.0 : angle;
}

double NormalizeEndAngle(double angle)
{
  if (angle < 0.0 || angle > kTwoPi)
    angle = geAngleAbove(angle, 0.0);
  // An end of 0 becomes a full turn, so an arc from 0 to 0 is the whole ellipse and not an empty
  // one.
  return angle == 0.0 ? kTwoPi : angle;
}

double EndFromTotalAngle(double start, double total)
{
  double end = start + total;
  // From 90 degrees, a total of -90 ends at 360, a sweep of 270. Ends above a full turn are kept:
  // 270 plus 180 stays 450.
  if (total < 0.0)
    end += kTwoPi;
  if (end < 0.0)
    end = geAngleAbove(end, 0.0);
  return end;
}

double AngleFromParameter(const OdGeVector3d& major, const OdGeVector3d& minor, const OdGeVector3d& normal,
                          double parameter)
{
  // At ratio 0.5, a parameter of 45 degrees lies at an angle of about 26.6 degrees.
  const OdGeVector3d p = major * std::cos(parameter) + minor * std::sin(parameter);
  return major.angleTo(p, normal);
}

double DirectionAngle(const OdGeVector3d& v, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
  return std::atan2(v.dotProduct(yAxis.normal()), v.dotProduct(xAxis.normal()));
}

double AngleOfDirection(double direction, const OdGeVector3d& xAxis, const OdGeVector3d& major,
                        const OdGeVector3d& minor, const OdGeVector3d& normal, bool parametric)
{
  const double a = direction - xAxis.angleTo(major, normal);
  return parametric ? AngleFromParameter(major, minor, normal, a) : a;
}

double UserAngleOfDirection(double direction, double angleBase, bool clockwise)
{
  const double relative = clockwise ? angleBase - direction : direction - angleBase;
  double a = std::fmod(relative, kTwoPi);
  // fmod keeps the sign of its first argument: direction 10 and base 30 degrees give -20, then
  // 340.
  if (a < 0.0)
    a += kTwoPi;
  return a;
}

double AngleOfPoint(const OdGePoint3d& center, const OdGeVector3d& major, const OdGeVector3d& normal,
                    const OdGePoint3d& point)
{
  const OdGeVector3d v = point - center;
  // Seen in the plane of the ellipse.
  const OdGeVector3d n = normal.normal();
  return major.angleTo(v - n * v.dotProduct(n), normal);
}
} // namespace VyEllipseGeometry
