/*
 * Answers the questions about straight 2D curves by passing them to the 3D entity behind linear()
 * and converting the results back to the plane. The setters of the line, segment and ray classes
 * go the other way, lifting their input to z = 0 before storing it. Both directions rely on the
 * wrapped entity staying in that plane.
 */
#include "OdGeLinearEnt2d.h"

#include "OdGeLine2d.h"
#include "OdGeLineSeg2d.h"
#include "OdGeRay2d.h"

namespace
{
OdGePoint3d lift(const OdGePoint2d& p)
{
  return {p.x, p.y, 0.0};
}

OdGeVector3d lift(const OdGeVector2d& v)
{
  return {v.x, v.y, 0.0};
}
}

OdGePoint2d OdGeLinearEnt2d::pointOnLine() const
{
  return linear().pointOnLine().convert2d();
}

OdGeVector2d OdGeLinearEnt2d::direction() const
{
  return linear().direction().convert2d();
}

void OdGeLinearEnt2d::getLine(OdGeLine2d& line) const
{
  // The first derivative is the full vector, whereas direction() is normalised. A segment from
  // (0,0) to (4,0) gives (4,0), so the line keeps the segment's parameters.
  OdGeVector3dArray d;
  linear().evalPoint(0.0, 1, d);
  line.set(pointOnLine(), d[0].convert2d());
}

bool OdGeLinearEnt2d::isParallelTo(const OdGeLinearEnt2d& line, const OdGeTol& tol) const
{
  return linear().isParallelTo(line.linear(), tol);
}

bool OdGeLinearEnt2d::isPerpendicularTo(const OdGeLinearEnt2d& line, const OdGeTol& tol) const
{
  return linear().isPerpendicularTo(line.linear(), tol);
}

bool OdGeLinearEnt2d::isColinearTo(const OdGeLinearEnt2d& line, const OdGeTol& tol) const
{
  return linear().isColinearTo(line.linear(), tol);
}

bool OdGeLinearEnt2d::intersectWith(const OdGeLinearEnt2d& line, OdGePoint2d& point, const OdGeTol& tol) const
{
  // A local receives the result, so the caller's point changes only on success.
  OdGePoint3d p;
  if (!linear().intersectWith(line.linear(), p, tol))
  {
    return false;
  }
  point = p.convert2d();
  return true;
}

OdGeLine2d& OdGeLine2d::set(const OdGePoint2d& point, const OdGeVector2d& direction)
{
  m_line.set(lift(point), lift(direction));
  return *this;
}

OdGeLine2d& OdGeLine2d::set(const OdGePoint2d& point1, const OdGePoint2d& point2)
{
  return set(point1, point2 - point1);
}

OdGeLineSeg2d& OdGeLineSeg2d::set(const OdGePoint2d& start, const OdGePoint2d& end)
{
  m_seg.set(lift(start), lift(end));
  return *this;
}

OdGePoint2d OdGeLineSeg2d::startPoint() const
{
  return m_seg.startPoint().convert2d();
}

OdGePoint2d OdGeLineSeg2d::endPoint() const
{
  return m_seg.endPoint().convert2d();
}

OdGePoint2d OdGeLineSeg2d::midPoint() const
{
  return m_seg.midPoint().convert2d();
}

OdGeRay2d& OdGeRay2d::set(const OdGePoint2d& point, const OdGeVector2d& direction)
{
  m_ray.set(lift(point), lift(direction));
  return *this;
}
