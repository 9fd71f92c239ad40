/*
 * Represents a plane by an origin, two axes of any length and angle that are not parallel, and a
 * unit normal derived from them. After construction, setFrame is what changes this state here,
 * transformBy included, so the normal stays in step with the axes. Distance and projection queries
 * work from the normal, while evalPoint and paramOf work from the axes and undo each other for
 * points in the plane.
 */
#include "OdGePlanarEnt.h"

#include "OdError.h"
#include "OdGeLinearEnt3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePoint2d.h"

#include <cmath>

OdGePlanarEnt::OdGePlanarEnt()
    : m_uAxis(OdGeVector3d::kXAxis), m_vAxis(OdGeVector3d::kYAxis), m_normal(OdGeVector3d::kZAxis)
{
}

void OdGePlanarEnt::setFrame(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
{
  OdGeVector3d n = uAxis.crossProduct(vAxis);
  OdGe::ErrorCondition flag;
  const double scale = uAxis.length() * vAxis.length();
  // The cross product's length is the product of the axis lengths times the sine of their angle,
  // so dividing out scale tests the angle alone. The negated comparison also rejects NaN. Throwing
  // before the first assignment leaves the old frame intact.
  if (!(scale > 0.0) || !std::isfinite(scale) || n.length() <= OdGeContext::gTol.equalVector() * scale)
  {
    throw OdError(eDegenerateGeometry);
  }
  n.normalize(OdGeContext::gZeroTol, flag);
  m_origin = origin;
  m_uAxis = uAxis;
  m_vAxis = vAxis;
  m_normal = n;
}

void OdGePlanarEnt::getCoefficients(double& a, double& b, double& c, double& d) const
{
  a = m_normal.x;
  b = m_normal.y;
  c = m_normal.z;
  d = -m_normal.dotProduct(m_origin.asVector());
}

void OdGePlanarEnt::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const
{
  origin = m_origin;
  axis1 = m_uAxis;
  axis2 = m_vAxis;
}

void OdGePlanarEnt::get(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const
{
  getCoordSystem(origin, uAxis, vAxis);
}

double OdGePlanarEnt::signedDistanceTo(const OdGePoint3d& p) const
{
  return m_normal.dotProduct(p - m_origin);
}

bool OdGePlanarEnt::isOn(const OdGePoint3d& p, const OdGeTol& tol) const
{
  return std::fabs(signedDistanceTo(p)) <= tol.equalPoint();
}

bool OdGePlanarEnt::isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const
{
  return m_normal.isParallelTo(plane.normal(), tol);
}

bool OdGePlanarEnt::isCoplanarTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const
{
  return isParallelTo(plane, tol) && isOn(plane.pointOnPlane(), tol);
}

OdGePoint3d OdGePlanarEnt::evalPoint(const OdGePoint2d& param) const
{
  return m_origin + m_uAxis * param.x + m_vAxis * param.y;
}

OdGePoint2d OdGePlanarEnt::paramOf(const OdGePoint3d& p, const OdGeTol& tol) const
{
  // Solve the 2x2 Gram system so that non-orthogonal axes give exact parameters.
  const OdGeVector3d d = p - m_origin;
  const double uu = m_uAxis.dotProduct(m_uAxis), uv = m_uAxis.dotProduct(m_vAxis);
  const double vv = m_vAxis.dotProduct(m_vAxis);
  const double du = d.dotProduct(m_uAxis), dv = d.dotProduct(m_vAxis);
  // This equals the squared length of the axes' cross product, nonzero because setFrame refuses
  // parallel axes. With axes (2,0,0) and (1,1,0) and d = (3,1,0), det is 4 and the result (1, 1).
  const double det = uu * vv - uv * uv;
  return {(du * vv - dv * uv) / det, (dv * uu - du * uv) / det};
}

OdGePoint3d OdGePlanarEnt::closestPointTo(const OdGePoint3d& p, const OdGeTol& tol) const
{
  return p - m_normal * signedDistanceTo(p);
}

bool OdGePlanarEnt::project(const OdGePoint3d& p, OdGePoint3d& projection, const OdGeTol& tol) const
{
  projection = closestPointTo(p, tol);
  return true;
}

bool OdGePlanarEnt::project(const OdGePoint3d& p, const OdGeVector3d& direction, OdGePoint3d& projection,
                            const OdGeTol& tol) const
{
  const double len = direction.length();
  const double dn = direction.dotProduct(m_normal);
  if (!(len > 0.0) || std::fabs(dn) <= tol.equalVector() * len)
  {
    return false;
  }
  // Moving by t times direction changes the signed distance by t * dn, so direction needs no unit
  // length and may point away from the plane.
  projection = p - direction * (signedDistanceTo(p) / dn);
  return true;
}

bool OdGePlanarEnt::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTol& tol) const
{
  return line.intersectWith(*this, point, tol);
}

OdGeEntity3d& OdGePlanarEnt::transformBy(const OdGeMatrix3d& m)
{
  // Recomputing the normal from the transformed axes keeps it perpendicular under uneven scaling;
  // a matrix that flattens the axes makes setFrame throw.
  setFrame(m * m_origin, m * m_uAxis, m * m_vAxis);
  return *this;
}
