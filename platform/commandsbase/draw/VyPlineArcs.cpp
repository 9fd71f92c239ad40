/*
 * Computes polyline arc segments as bulges, end points or included angles from the different ways
 * of giving an arc. The tangent and three-point forms work the bulge out directly from angles,
 * while the radius and centre forms build a VyArcData through VyArcGeometry and read the answer
 * from it. No state is kept between calls, and an output argument is written only once the arc has
 * been accepted.
 */
#include "VyPlineArcs.h"

#include "OdGeMatrix3d.h"
#include "OdGeVector2d.h"
#include "VyArcGeometry.h"

#include <cmath>

namespace
{
const double kTwoPi = 6.283185307179586;
const double kSlack = 1e-10;
} // namespace

bool VyPlineArcs::TangentBulge(const OdGePoint3d& start, const OdGeVector3d& tangent, const OdGePoint3d& end,
                               const OdGeVector3d& normal, double& bulge)
{
  // As seen along the normal: an end off the polyline's plane is taken where it appears.
  if (normal.isZeroLength() || tangent.isZeroLength())
    return false;
  const OdGeVector3d chord = (end - start).orthoProject(normal);
  if (chord.isZeroLength())
    return false;
  const double tol = OdGeContext::gTol.equalPoint();
  // For an end straight behind the start the angle below would be pi, where the tangent of its
  // half has no finite value.
  if ((-chord).isCodirectionalTo(tangent, OdGeTol(tol, tol)))
    return false;
  // An arc sweeps twice the angle between its tangent and its chord, so a quarter of the sweep is
  // half that angle. A chord 90 degrees to the left gives tan(45) = 1, a half circle; one to the
  // right measures 270 and gives -1, clockwise.
  bulge = std::tan(0.5 * tangent.angleTo(chord, normal));
  return true;
}

double VyPlineArcs::AngleBulge(double angle)
{
  return std::tan(0.25 * angle);
}

OdGePoint3d VyPlineArcs::Rotated(const OdGePoint3d& point, const OdGePoint3d& center, double angle,
                                 const OdGeVector3d& normal)
{
  OdGeVector3d radius = point - center;
  radius.rotateBy(angle, normal);
  return center + radius;
}

OdGePoint3d VyPlineArcs::ChordEnd(const OdGePoint3d& start, double angle, double radius, double direction,
                                  const OdGeVector3d& xAxis, const OdGeVector3d& normal)
{
  OdGeVector3d along = xAxis.normal();
  along.rotateBy(direction, normal);
  // The chord of radius 5 over 90 degrees is about 7.07 long. The absolute value keeps the end
  // ahead along the direction for a negative angle too.
  return start + along * (2.0 * radius * std::fabs(std::sin(0.5 * angle)));
}

bool VyPlineArcs::RadiusBulge(const OdGePoint3d& start, const OdGePoint3d& end, double radius,
                              const OdGeVector3d& normal, double& bulge)
{
  VyArcData arc;
  if (!VyArcGeometry::startEndRadius(start, end, radius, normal, arc))
    return false;
  bulge = VyArcGeometry::bulge(arc, normal);
  return true;
}

bool VyPlineArcs::EndAngleArc(const OdGePoint3d& start, const OdGePoint3d& center, const OdGePoint3d& cursor,
                              const OdGeVector3d& normal, OdGePoint3d& end, double& angle)
{
  VyArcData arc;
  if (!VyArcGeometry::startCenterEnd(start, center, cursor, normal, false, arc))
    return false;
  angle = arc.includedAngle();
  // A cursor in the start's own direction comes back as a whole turn, whose end would fall on the
  // start.
  if (angle >= kTwoPi - kSlack)
    return false;
  end = arc.endPoint();
  return true;
}

bool VyPlineArcs::ThreePointBulge(const OdGePoint3d& start, const OdGePoint3d& through, const OdGePoint3d& end,
                                  const OdGeVector3d& normal, double& bulge)
{
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  const OdGePoint3d a = toPlane * start, p = toPlane * through, b = toPlane * end;
  const OdGeVector2d chord(b.x - a.x, b.y - a.y), toThrough(p.x - a.x, p.y - a.y);
  const OdGeVector2d fromA(a.x - p.x, a.y - p.y), fromB(b.x - p.x, b.y - p.y);
  const double turn = chord.x * toThrough.y - chord.y * toThrough.x;
  // The turn is the product of both lengths and the sine of the angle between them, so this limit
  // applies to the sine and works at any drawing scale.
  if (chord.isZeroLength() || fromA.isZeroLength() || fromB.isZeroLength() ||
      std::fabs(turn) <= 1e-12 * chord.length() * toThrough.length())
    return false;
  // The angle at the point subtends the other arc; the arc through it sweeps the rest.
  const double inscribed = std::fabs(fromA.angleTo(fromB));
  // From (0,0) through (1,-1) to (2,0) the inscribed angle is 90 degrees, so the sweep is 180; the
  // turn is -2, and the bulge becomes +1.
  const double sweep = 2.0 * (M_PI - inscribed);
  // The point on the right of the chord: counter-clockwise.
  bulge = (turn < 0.0 ? 1.0 : -1.0) * std::tan(sweep / 4.0);
  return true;
}
