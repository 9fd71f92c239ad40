/*
 * Treats a ray, and a line infinite both ways, as a base point plus a unit direction times a
 * parameter. Because the direction has length 1, a parameter is also the signed distance from the
 * base, and projections, distance queries, splits and extension rely on that. Every path that
 * changes the direction must therefore normalize it. OdDbXline reuses the ray's fields and
 * overrides the places where parameters below zero count or where no start exists.
 */
#include "OdDbRay.h"
#include "OdDbCurveGeometry.h"
#include "OdDbFiler.h"
#include "OdDbLine.h"
#include "OdDbValueChecks.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGiWorldDraw.h"

#include <algorithm>
#include <cmath>
#include <limits>

VYRX_DEFINE_MEMBERS2(OdDbRay, OdDbCurve, L"RAY", L"");
VYRX_DEFINE_MEMBERS2(OdDbXline, OdDbRay, L"XLINE", L"");

OdGePoint3d OdDbRay::basePoint() const { assertReadEnabled(); return m_base; }
void OdDbRay::setBasePoint(const OdGePoint3d& p) { odDbCheckFinite(p); assertWriteEnabled(); m_base = p; }
OdGeVector3d OdDbRay::unitDir() const { assertReadEnabled(); return m_dir; }
void OdDbRay::setUnitDir(const OdGeVector3d& v)
{
  odDbCheckFinite(v);
  if (v.isZeroLength())
    throw OdError(eInvalidInput, L"Zero direction");
  assertWriteEnabled();
  m_dir = v.normal();
}

OdResult OdDbRay::getStartParam(double& t) const { t = 0; return eOk; }
// The open end of an infinite curve is no parameter: the answer is "not applicable" (4), and t
// is set to the infinity it runs to for callers that go on with it.
OdResult OdDbRay::getEndParam(double& t) const { t = std::numeric_limits<double>::infinity(); return eNotApplicable; }
OdResult OdDbXline::getStartParam(double& t) const { t = -std::numeric_limits<double>::infinity(); return eNotApplicable; }
OdResult OdDbRay::getPointAtParam(double t, OdGePoint3d& p) const { p = m_base + m_dir * t; return eOk; }

OdResult OdDbRay::getParamAtPoint(const OdGePoint3d& p, double& t) const
{
  // The projection gives the parameter, and the point rebuilt from it must match p. From the
  // origin along X, (3,0,0) gives 3 while (3,1,0) lies 1 off and is refused. A point behind the
  // base fails too, beyond a small tolerance.
  const double s = (p - m_base).dotProduct(m_dir);
  if ((m_base + m_dir * s).distanceTo(p) > 1e-8 || s < -1e-10)
    return eInvalidInput;
  t = s;
  return eOk;
}

OdResult OdDbXline::getParamAtPoint(const OdGePoint3d& p, double& t) const
{
  // No lower bound here: a point behind the base gets a negative parameter.
  const double s = (p - m_base).dotProduct(m_dir);
  if ((m_base + m_dir * s).distanceTo(p) > 1e-8)
    return eInvalidInput;
  t = s;
  return eOk;
}

// Parameter and distance are the same number because m_dir is a unit vector.
OdResult OdDbRay::getDistAtParam(double t, double& d) const { d = t; return eOk; }
OdResult OdDbRay::getParamAtDist(double d, double& t) const { t = d; return eOk; }
OdResult OdDbRay::getFirstDeriv(double, OdGeVector3d& v) const { v = m_dir; return eOk; }
OdResult OdDbRay::getSecondDeriv(double, OdGeVector3d& v) const { v = OdGeVector3d(); return eOk; }

OdResult OdDbRay::getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool extend) const
{
  double s = (given - m_base).dotProduct(m_dir);
  // Without extension, the closest point for anything behind the base is the base itself.
  if (!extend && s < 0)
    s = 0;
  closest = m_base + m_dir * s;
  return eOk;
}

OdResult OdDbXline::getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool) const
{
  closest = m_base + m_dir * (given - m_base).dotProduct(m_dir);
  return eOk;
}

OdResult OdDbRay::getOffsetCurves(double distance, OdRxObjectPtrArray& curves) const
{
  // The offset runs across the direction in the XY plane, to the right seen from above: a ray
  // along X with distance 2 moves to y = -2. A direction along Z has no such side.
  OdGeVector3d side = m_dir.crossProduct(OdGeVector3d::kZAxis);
  if (side.isZeroLength())
    return eNonPlanarEntity;
  // The clone keeps class, direction and properties, so just the base needs moving.
  OdDbRayPtr c = OdDbRayPtr(clone());
  c->m_base = m_base + side.normal() * distance;
  curves.push_back(OdRxObjectPtr(c.get()));
  return eOk;
}

OdResult OdDbXline::getOffsetCurves(double distance, OdRxObjectPtrArray& curves) const
{
  // The shared code clones this object, so the offset of an xline is an xline too.
  return OdDbRay::getOffsetCurves(distance, curves);
}

OdResult OdDbRay::subTransformBy(const OdGeMatrix3d& x)
{
  m_base.transformBy(x);
  OdGeVector3d d = m_dir;
  d.transformBy(x);
  if (d.isZeroLength())
    return eInvalidInput;
  // Normalizing drops any scale: a transform that doubles lengths leaves a unit direction.
  m_dir = d.normal();
  return eOk;
}

// A curve that runs to infinity has no finite box.
OdResult OdDbRay::subGetGeomExtents(OdGeExtents3d&) const { return eInvalidExtents; }

OdResult OdDbRay::subGetGripPoints(OdGePoint3dArray& points) const
{
  points.push_back(m_base);
  // The second grip sits one unit along the direction and serves to turn it.
  points.push_back(m_base + m_dir);
  return eOk;
}

OdResult OdDbRay::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  for (int i : indices)
  {
    if (i == 0)
      m_base += offset;
    else if (i == 1)
    {
      // The offset moves the tip of the unit direction: X with offset (-1,1,0) becomes Y. An
      // offset that would bring the tip onto the base is ignored, as no direction would be left.
      const OdGeVector3d d = m_dir + offset;
      if (!d.isZeroLength())
        m_dir = d.normal();
    }
  }
  return eOk;
}

OdResult OdDbRay::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pick, const OdGePoint3d& last,
                                    const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
  switch (mode)
  {
  // A ray offers its base as an end; a line infinite both ways has no end and offers its base as
  // the middle instead.
  case OdDb::kOsModeEnd:
    if (!isInfiniteBothWays())
      points.push_back(m_base);
    break;
  case OdDb::kOsModeMid:
    if (isInfiniteBothWays())
      points.push_back(m_base);
    break;
  case OdDb::kOsModeNear: appendClosestPoint(pick, false, points); break;
  case OdDb::kOsModePerp: appendClosestPoint(last, true, points); break;
  default: break;
  }
  return eOk;
}

OdResult OdDbRay::subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                                   OdGsMarker, OdGsMarker) const
{
  return OdDbCurveGeometry::intersect(this, false, other, odDbExtendsArg(type), points);
}

bool OdDbRay::subWorldDraw(OdGiWorldDraw* wd) const
{
  wd->geometry().ray(m_base, m_base + m_dir);
  return true;
}

bool OdDbXline::subWorldDraw(OdGiWorldDraw* wd) const
{
  wd->geometry().xline(m_base, m_base + m_dir);
  return true;
}

void OdDbRay::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbCurve::dxfOutFields(f);
  f->wrSubclassMarker(subclassMarker());
  f->wrPoint3d(10, m_base);
  f->wrVector3d(11, m_dir);
}

OdResult OdDbRay::dxfInFields(OdDbDxfFiler* f)
{
  OdDbCurve::dxfInFields(f);
  // An entity of a file that gave none of its own fields is left out, not made up.
  if (!f->atClassFields(subclassMarker()))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 10: m_base = f->rdPoint3d(); break;
    case 11: m_dir = f->rdVector3d(); break;
    default: break;
    }
  }
  // The record may give a direction of any length, such as (0,3,0), which becomes (0,1,0). A zero
  // one must be caught before normalizing.
  if (m_dir.isZeroLength())
    return eBadDxfFile;
  m_dir.normalize();
  return eOk;
}

namespace
{
// Returns the finite parameters beyond from, ascending and without near duplicates, so that no
// piece has zero length: 5, 2, 2 with from 0 gives 2, 5. With from at minus infinity, all finite
// values pass.
std::vector<double> sortedCuts(const OdGeDoubleArray& params, double from)
{
  std::vector<double> cuts;
  for (double t : params)
    if (std::isfinite(t) && t > from + 1e-10)
      cuts.push_back(t);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return b - a < 1e-10; }), cuts.end());
  return cuts;
}

OdRxObjectPtr lineBetween(const OdDbRay* ray, const OdGePoint3d& a, const OdGePoint3d& b)
{
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setPropertiesFrom(ray);
  line->setStartPoint(a);
  line->setEndPoint(b);
  return OdRxObjectPtr(line.get());
}

OdRxObjectPtr rayFrom(const OdDbRay* ray, const OdGePoint3d& base, const OdGeVector3d& dir)
{
  OdSmartPtr<OdDbRay> piece = OdDbRay::createObject();
  piece->setPropertiesFrom(ray);
  piece->setBasePoint(base);
  piece->setUnitDir(dir);
  return OdRxObjectPtr(piece.get());
}
} // namespace

OdResult OdDbRay::getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const
{
  assertReadEnabled();
  // One bad parameter refuses the whole call before a piece is added. A cut at the base passes
  // here but is dropped by sortedCuts.
  for (double t : params)
    if (!std::isfinite(t) || t < -1e-10)
      return eInvalidInput;
  // Cuts 2 and 5 give lines from 0 to 2 and from 2 to 5, then a ray from 5. Without cuts the
  // result is one ray equal to this one.
  const std::vector<double> cuts = sortedCuts(params, 0.0);
  OdGePoint3d from = m_base;
  for (double t : cuts)
  {
    curves.push_back(lineBetween(this, from, m_base + m_dir * t));
    from = m_base + m_dir * t;
  }
  curves.push_back(rayFrom(this, from, m_dir));
  return eOk;
}

OdResult OdDbXline::getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const
{
  assertReadEnabled();
  // Parameters that are not finite are skipped here, not refused as for a ray; with no cut left,
  // nothing is added and the result is still eOk.
  const std::vector<double> cuts = sortedCuts(params, -std::numeric_limits<double>::infinity());
  if (cuts.empty())
    return eOk;
  // The first piece runs backwards from the lowest cut. Cuts -1 and 4 give a ray from -1 against
  // the direction, a line from -1 to 4, and a ray onward from 4.
  curves.push_back(rayFrom(this, m_base + m_dir * cuts.front(), -m_dir));
  for (size_t i = 0; i + 1 < cuts.size(); ++i)
    curves.push_back(lineBetween(this, m_base + m_dir * cuts[i], m_base + m_dir * cuts[i + 1]));
  curves.push_back(rayFrom(this, m_base + m_dir * cuts.back(), m_dir));
  return eOk;
}

OdResult OdDbRay::extend(double param)
{
  assertWriteEnabled();
  // Just zero or a negative parameter is accepted, since a positive one would shorten the ray.
  // With -3 the base moves back by 3, so the parameters of points on it grow by 3.
  if (isInfiniteBothWays() || !std::isfinite(param) || param > 0)
    return eInvalidInput;
  m_base = m_base + m_dir * param;
  return eOk;
}

OdResult OdDbRay::extend(bool extendStart, const OdGePoint3d& toPoint)
{
  if (!extendStart)
    return eInvalidInput;
  const double t = (toPoint - m_base).dotProduct(m_dir);
  // The tolerance grows with the distance, as rounding does: at t = 1000 the point may lie 1e-5
  // off the line.
  if ((m_base + m_dir * t).distanceTo(toPoint) > 1e-8 * std::max(1.0, std::fabs(t)))
    return eInvalidInput;
  return extend(t);
}

OdResult OdDbRay::subGetPlane(OdGePlane& plane, bool& planar) const
{
  planar = true;
  // This is the part of Z at right angles to the direction, so a ray along X gets Z as its normal.
  // A direction along Z leaves nothing, and any perpendicular serves.
  OdGeVector3d n = m_dir.crossProduct(OdGeVector3d::kZAxis).crossProduct(m_dir);
  if (n.isZeroLength())
    n = m_dir.perpVector();
  plane = OdGePlane(m_base, n.normal());
  return eOk;
}
