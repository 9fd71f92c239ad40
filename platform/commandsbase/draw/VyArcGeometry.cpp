/*
 * Solves circular arcs from different sets of givens, such as three points, a centre with an angle
 * or chord, or two ends with a radius. Each solver checks the normal, flattens its points into an
 * ArcPlane anchored at the start point, finds a centre there and lets ArcPlane::arc lift it back
 * into world space. The stored angles run counter-clockwise about the normal, and the clockwise
 * flag says that travel goes from the end angle to the start angle. When a solver returns false,
 * the caller's arc is unchanged.
 */
#include "VyArcGeometry.h"

#include "OdGeMatrix3d.h"
#include "OdGeUtils.h"
#include "OdGePoint2d.h"
#include "OdGeVector2d.h"

#include <cmath>
#include <utility>

namespace
{
const double kSlack = 1.0e-10;
const double kTwoPi = 6.283185307179586;

// The plane of an arc: its own x and y, and the elevation of the point the construction starts from.
class ArcPlane
{
public:
  ArcPlane(const OdGeVector3d& normal, const OdGePoint3d& anchor)
    : m_normal(normal.normal()), m_toPlane(OdGeMatrix3d::worldToPlane(m_normal)), m_toWorld(m_toPlane.inverse())
  {
    m_elevation = (m_toPlane * anchor).z;
  }
  OdGePoint2d operator()(const OdGePoint3d& p) const
  {
    OdGePoint3d q = m_toPlane * p;
    return OdGePoint2d(q.x, q.y);
  }
  OdGeVector2d operator()(const OdGeVector3d& v) const
  {
    OdGeVector3d w = m_toPlane * v;
    return OdGeVector2d(w.x, w.y);
  }
  // The arc with the given centre through `from`, counter-clockwise to the direction of `to`.
  VyArcData arc(const OdGePoint2d& center, const OdGePoint2d& from, const OdGePoint2d& to, bool clockwise) const
  {
    VyArcData arc;
    // The centre takes the height of the anchor, so points given at other heights count only by
    // their projection onto the plane.
    arc.center = m_toWorld * OdGePoint3d(center.x, center.y, m_elevation);
    arc.radius = (from - center).length();
    arc.normal = m_normal;
    arc.startAngle = angle(from - center);
    arc.endAngle = angle(to - center);
    arc.clockwise = false;
    // Swapping the angles keeps them counter-clockwise while the flag records that travel starts
    // at `from`.
    if (clockwise)
      arc.reverse();
    return arc;
  }
  static double angle(const OdGeVector2d& v) { return geNormalizeAngle(std::atan2(v.y, v.x)); }

private:
  // Members are initialised in the order of declaration, so the normal has to stay ahead of the
  // two matrices built from it.
  OdGeVector3d m_normal;
  OdGeMatrix3d m_toPlane;
  OdGeMatrix3d m_toWorld;
  double m_elevation = 0.0;
};

double cross(const OdGeVector2d& a, const OdGeVector2d& b)
{
  // Positive when b points to the left of a, negative when it points to the right.
  return a.x * b.y - a.y * b.x;
}

bool usableNormal(const OdGeVector3d& normal)
{
  return normal.length() > kSlack;
}
}  // namespace

OdGePoint3d VyArcData::pointAt(double angle) const
{
  const OdGeMatrix3d toWorld = OdGeMatrix3d::worldToPlane(normal).inverse();
  return center + toWorld * OdGeVector3d(radius * std::cos(angle), radius * std::sin(angle), 0.0);
}

double VyArcData::includedAngle() const
{
  double swept = geNormalizeAngle(endAngle - startAngle);
  // Equal angles count as a full circle here; sweepsNothing is the test that tells this case
  // apart.
  return swept <= kSlack ? kTwoPi : swept;
}

bool VyArcData::sweepsNothing() const
{
  const double swept = geNormalizeAngle(endAngle - startAngle);
  // Rounding can put the difference of two equal angles just above zero or just below a full turn,
  // so both ends are checked.
  return swept <= kSlack || swept >= kTwoPi - kSlack;
}

OdGeVector3d VyArcData::travelEndDirection() const
{
  const OdGeVector3d radial = travelEnd() - center;
  // The tangent is the radius turned a quarter in the direction of travel. For radial (1,0,0) and
  // normal Z it is (0,1,0) counter-clockwise and (0,-1,0) clockwise. Its length is not 1 but grows
  // with the radius.
  return clockwise ? radial.crossProduct(normal) : normal.crossProduct(radial);
}

void VyArcData::reverse()
{
  // The curve stays the same and only the direction of travel changes.
  std::swap(startAngle, endAngle);
  clockwise = !clockwise;
}

double VyArcGeometry::ocsAngle(const OdGeVector3d& v, const OdGeVector3d& normal)
{
  OdGeVector3d w = OdGeMatrix3d::worldToPlane(normal) * v;
  return geNormalizeAngle(std::atan2(w.y, w.x));
}

bool VyArcGeometry::threePoints(const OdGePoint3d& start, const OdGePoint3d& second, const OdGePoint3d& end,
                                const OdGeVector3d& normal, VyArcData& arc)
{
  if (!usableNormal(normal))
    return false;
  ArcPlane plane(normal, start);
  const OdGePoint2d s = plane(start), m = plane(second), e = plane(end);
  const OdGeVector2d sm = m - s, se = e - s;
  // The sign of d tells the turn: positive when the three points run counter-clockwise. It is an
  // area, so the test for points in a line scales with the square of the size.
  const double d = 2.0 * cross(sm, se);
  const double size = std::max(sm.length(), se.length());
  if (std::fabs(d) <= kSlack * std::max(1.0, size * size) || (e - m).length() <= kSlack)
    return false;
  // The offset from the start to the centre of the circle through all three points. For (0,0),
  // (1,1) and (2,0), d is -4 and the offset is (1,0), giving radius 1 and a clockwise arc.
  const OdGeVector2d offset((se.y * sm.lengthSqrd() - sm.y * se.lengthSqrd()) / d,
                            (sm.x * se.lengthSqrd() - se.x * sm.lengthSqrd()) / d);
  arc = plane.arc(s + offset, s, e, d < 0.0);
  return true;
}

bool VyArcGeometry::startCenterEnd(const OdGePoint3d& start, const OdGePoint3d& center, const OdGePoint3d& end,
                                   const OdGeVector3d& normal, bool clockwise, VyArcData& arc)
{
  if (!usableNormal(normal))
    return false;
  ArcPlane plane(normal, start);
  const OdGePoint2d s = plane(start), c = plane(center), e = plane(end);
  if ((s - c).length() <= kSlack || (e - c).length() <= kSlack)
    return false;
  // The radius comes from the start point; the end point gives only a direction and may lie at
  // another distance from the centre.
  arc = plane.arc(c, s, e, clockwise);
  return true;
}

bool VyArcGeometry::startCenterAngle(const OdGePoint3d& start, const OdGePoint3d& center, double angle,
                                     const OdGeVector3d& normal, VyArcData& arc)
{
  // A full turn is accepted: both ends then have the same direction, which includedAngle reads as
  // a circle.
  if (!usableNormal(normal) || std::fabs(angle) <= kSlack || std::fabs(angle) > kTwoPi + kSlack)
    return false;
  ArcPlane plane(normal, start);
  const OdGePoint2d s = plane(start), c = plane(center);
  if ((s - c).length() <= kSlack)
    return false;
  OdGeVector2d towardsEnd = s - c;
  towardsEnd.rotateBy(angle);
  arc = plane.arc(c, s, c + towardsEnd, angle < 0.0);
  return true;
}

bool VyArcGeometry::startCenterChord(const OdGePoint3d& start, const OdGePoint3d& center, double chord,
                                     const OdGeVector3d& normal, VyArcData& arc)
{
  if (!usableNormal(normal))
    return false;
  ArcPlane plane(normal, start);
  const OdGePoint2d s = plane(start), c = plane(center);
  const double r = (s - c).length();
  const double diameter = 2.0 * r;
  // A chord within tolerance of the diameter is set to it exactly, so that the ratio below cannot
  // slip past 1 through rounding.
  if (std::fabs(std::fabs(chord) - diameter) <= r * OdGeContext::gTol.equalPoint())
    chord = chord < 0.0 ? -diameter : diameter;
  const double k = chord / diameter;
  // When start and centre coincide the ratio is infinite or NaN, and the negated comparison
  // refuses both.
  if (!(std::fabs(k) <= 1.0) || std::fabs(chord) <= kSlack)
    return false;
  OdGeVector2d towardsEnd = s - c;
  // A chord is 2r times the sine of half the angle, so a chord equal to the radius turns 60
  // degrees. A negative chord puts the end on the other side, and the counter-clockwise arc to it
  // takes the long way, 300 degrees.
  towardsEnd.rotateBy(2.0 * std::asin(k));
  arc = plane.arc(c, s, c + towardsEnd, false);
  return true;
}

bool VyArcGeometry::startEndAngle(const OdGePoint3d& start, const OdGePoint3d& end, double angle, bool clockwise,
                                  const OdGeVector3d& normal, VyArcData& arc)
{
  // No arc of no angle, and no arc of a full turn between two distinct points.
  const double theta = std::fabs(angle);
  if (!usableNormal(normal) || theta <= kSlack || theta >= kTwoPi - kSlack)
    return false;
  // A negative angle means the same arc size in the opposite direction.
  if (angle < 0.0)
    clockwise = !clockwise;
  ArcPlane plane(normal, start);
  OdGePoint2d s = plane(start), e = plane(end);
  if ((e - s).length() <= kSlack)
    return false;
  // A clockwise arc from s to e is the counter-clockwise one from e to s.
  if (clockwise)
    std::swap(s, e);
  const OdGeVector2d chord = e - s;
  const double d = chord.length();
  const OdGeVector2d away(chord.y / d, -chord.x / d);
  // The centre lies on the perpendicular through the middle of the chord. For (0,0) to (2,0) and a
  // quarter turn it is (1,1). Above half a turn the tangent is negative and the centre moves to
  // the other side, which gives the larger arc.
  const OdGePoint2d center = s + chord * 0.5 - away * ((0.5 * d) / std::tan(0.5 * theta));
  arc = plane.arc(center, s, e, false);
  // The ends were swapped before solving, so only the flag is set; reverse() would swap the angles
  // back.
  if (clockwise)
    arc.clockwise = true;
  return true;
}

bool VyArcGeometry::startEndDirection(const OdGePoint3d& start, const OdGeVector3d& tangent, const OdGePoint3d& end,
                                      const OdGeVector3d& normal, VyArcData& arc)
{
  if (!usableNormal(normal))
    return false;
  ArcPlane plane(normal, start);
  const OdGePoint2d s = plane(start), e = plane(end);
  OdGeVector2d t = plane(tangent);
  const OdGeVector2d chord = e - s;
  if (t.length() <= kSlack || chord.length() <= kSlack)
    return false;
  t.normalize();
  // The centre lies on the normal of the tangent at s, as far from s as from e.
  const OdGeVector2d left = t.perpVector();
  const double across = left.dotProduct(chord);
  if (std::fabs(across) <= kSlack * chord.length())
    return false;  // the tangent runs along the chord
  // A signed radius, positive when the end lies left of the tangent. From (0,0) along (1,0) to
  // (1,1) it is 1 and the centre is (0,1); to (1,-1) it is -1 and the arc runs clockwise.
  const double s_ = chord.lengthSqrd() / (2.0 * across);
  const OdGePoint2d center = s + left * s_;
  arc = plane.arc(center, s, e, s_ < 0.0);
  return true;
}

bool VyArcGeometry::startEndRadius(const OdGePoint3d& start, const OdGePoint3d& end, double radius,
                                   const OdGeVector3d& normal, VyArcData& arc)
{
  if (!usableNormal(normal) || !(radius > kSlack))
    return false;
  ArcPlane plane(normal, start);
  const OdGePoint2d s = plane(start), e = plane(end);
  const OdGeVector2d chord = e - s;
  const double d = chord.length();
  // No circle of this radius reaches across a chord longer than its diameter.
  if (d <= kSlack || d > 2.0 * radius * (1.0 + kSlack))
    return false;
  // A chord within tolerance of the diameter is the half circle (acos is too steep there).
  const double half = d / (2.0 * radius);
  const double beta = half >= 1.0 - kSlack ? 0.0 : std::acos(half);
  OdGeVector2d towardsCenter = chord / d;
  // Turning from the chord to the left puts the centre on its left, so the counter-clockwise arc
  // is the smaller one. For a chord of 6 along x and radius 5, the centre is (3,4).
  towardsCenter.rotateBy(beta);
  arc = plane.arc(s + towardsCenter * radius, s, e, false);
  return true;
}

double VyArcGeometry::bulge(const VyArcData& arc, const OdGeVector3d& normal)
{
  // The bulge is the tangent of a quarter of the included angle, so a half circle gives 1.
  const double quarter = std::tan(0.25 * arc.includedAngle());
  // Seen from the opposite side an arc turns the other way, so opposed normals and the clockwise
  // flag cancel each other out.
  const bool counterClockwise = (arc.normal.dotProduct(normal) >= 0.0) != arc.clockwise;
  return counterClockwise ? quarter : -quarter;
}

double VyArcGeometry::lastAngle(const OdGeVector3d& direction, bool anglesClockwise)
{
  // Measured in space: a direction out of the world XY plane is not taken as its shadow on it.
  double a = OdGeVector3d::kXAxis.angleTo(direction, OdGeVector3d::kZAxis);
  if (kTwoPi - a <= kSlack)
    a = 0.0;  // a hair below the X axis is the X axis
  // Measured clockwise, a quarter turn becomes three quarters, and an angle of 0 becomes a full
  // turn.
  return anglesClockwise ? kTwoPi - a : a;
}
