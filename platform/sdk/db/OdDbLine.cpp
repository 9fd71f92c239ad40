/*
 * Implements a segment stored as two end points, a normal and a thickness along that normal. The
 * curve parameter is the distance from the start, so conversions between parameter and distance
 * pass the value through. getPointAtParam and getClosestPointTo do the geometric work that
 * splitting, extending and parameter lookup build on. The property setters check the value first,
 * then assert write access, then store, so a refused value leaves the line unchanged. Methods that
 * would divide by the length test for coincident ends first.
 */
#include "OdDbLine.h"
#include "OdDbCurveGeometry.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGiWorldDraw.h"

#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDbLine, OdDbCurve, L"LINE", L"");

OdGePoint3d OdDbLine::startPoint() const { assertReadEnabled(); return m_start; }
void OdDbLine::setStartPoint(const OdGePoint3d& p) { odDbCheckFinite(p); assertWriteEnabled(); m_start = p; }
OdGePoint3d OdDbLine::endPoint() const { assertReadEnabled(); return m_end; }
void OdDbLine::setEndPoint(const OdGePoint3d& p) { odDbCheckFinite(p); assertWriteEnabled(); m_end = p; }
double OdDbLine::thickness() const { assertReadEnabled(); return m_thickness; }
void OdDbLine::setThickness(double t) { odDbCheckFinite(t); assertWriteEnabled(); m_thickness = t; }
OdGeVector3d OdDbLine::normal() const { assertReadEnabled(); return m_normal; }
// The direction is stored at unit length: (0,0,5) becomes (0,0,1). The extents multiply this
// vector by the thickness and rely on that length.
void OdDbLine::setNormal(const OdGeVector3d& n)
{
  odDbCheckFinite(n);
  if (n.isZeroLength())
    throw OdError(eInvalidInput, L"Zero normal");
  assertWriteEnabled();
  m_normal = n.normal();
}

OdResult OdDbLine::getStartParam(double& t) const { t = 0; return eOk; }
OdResult OdDbLine::getEndParam(double& t) const { t = m_start.distanceTo(m_end); return eOk; }
OdResult OdDbLine::getStartPoint(OdGePoint3d& p) const { p = m_start; return eOk; }
OdResult OdDbLine::getEndPoint(OdGePoint3d& p) const { p = m_end; return eOk; }

// Interpolates without clamping, so a parameter outside the segment gives a point on its
// extension, which extend(double) depends on. From (0,0,0) to (10,0,0), t = 12 gives (12,0,0).
OdResult OdDbLine::getPointAtParam(double t, OdGePoint3d& p) const
{
  const double len = m_start.distanceTo(m_end);
  // With coincident ends t / len has no meaning, so every parameter maps to the start point.
  if (len == 0.0)
  {
    p = m_start;
    return eOk;
  }
  p = m_start + (m_end - m_start) * (t / len);
  return eOk;
}

// Projects onto the segment without extending it and then demands that the projection match the
// given point. A point beyond either end is therefore refused even when it lies on the infinite
// line.
OdResult OdDbLine::getParamAtPoint(const OdGePoint3d& p, double& t) const
{
  OdGePoint3d c;
  getClosestPointTo(p, c, false);
  if (!c.isEqualTo(p, OdGeTol(1e-8)))
    return eInvalidInput;
  t = m_start.distanceTo(c);
  return eOk;
}

OdResult OdDbLine::getDistAtParam(double t, double& d) const { d = t; return eOk; }
OdResult OdDbLine::getParamAtDist(double d, double& t) const
{
  // The slack of 1e-10 at the far end accepts a length that rounding has pushed slightly past the
  // end. A negative distance gets no such slack.
  if (d < 0 || d > m_start.distanceTo(m_end) + 1e-10)
    return eInvalidInput;
  t = d;
  return eOk;
}

OdResult OdDbLine::getFirstDeriv(double, OdGeVector3d& v) const
{
  // The parameter is a distance, so the derivative has unit length. Coincident ends give a zero
  // vector with eOk.
  v = m_end - m_start;
  if (!v.isZeroLength())
    v.normalize();
  return eOk;
}

OdResult OdDbLine::getSecondDeriv(double, OdGeVector3d& v) const { v = OdGeVector3d(); return eOk; }

OdResult OdDbLine::getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool extend) const
{
  const OdGeVector3d d = m_end - m_start;
  const double len2 = d.lengthSqrd();
  if (len2 == 0.0)
  {
    closest = m_start;
    return eOk;
  }
  // Here s is a fraction of the segment, not a distance. For (0,0,0) to (10,0,0) and the given
  // point (15,3,0), s = 150 / 100 = 1.5; extended this yields (15,0,0), otherwise s is clamped to
  // 1 and yields (10,0,0).
  double s = (given - m_start).dotProduct(d) / len2;
  if (!extend)
    s = s < 0 ? 0 : s > 1 ? 1 : s;
  closest = m_start + d * s;
  return eOk;
}

// Parameters are expected in ascending order, because one that does not exceed the last accepted
// cut is skipped. On a length of 10, {3, 3, 7} gives the pieces 0-3, 3-7 and 7-10. Values at or
// outside the ends are ignored too, so with no usable parameter the result is one full copy.
OdResult OdDbLine::getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const
{
  const double len = m_start.distanceTo(m_end);
  std::vector<double> cuts{0.0};
  for (double t : params)
    if (t > 1e-10 && t < len - 1e-10 && t > cuts.back() + 1e-10)
      cuts.push_back(t);
  cuts.push_back(len);
  for (size_t i = 0; i + 1 < cuts.size(); ++i)
  {
    // Cloning carries over the normal, thickness and inherited properties. Both ends are then
    // overwritten with points computed from this line, which stays unchanged.
    OdDbLinePtr piece = OdDbLinePtr(clone());
    getPointAtParam(cuts[i], piece->m_start);
    getPointAtParam(cuts[i + 1], piece->m_end);
    curves.push_back(OdRxObjectPtr(piece.get()));
  }
  return eOk;
}

// A negative parameter moves the start and one above the length moves the end. On a line from
// (0,0,0) to (10,0,0), t = -2 puts the start at (-2,0,0). A parameter within the segment is
// refused, so this overload cannot shorten the line.
OdResult OdDbLine::extend(double t)
{
  assertWriteEnabled();
  const double len = m_start.distanceTo(m_end);
  if (len == 0.0)
    return eDegenerateGeometry;
  OdGePoint3d p;
  getPointAtParam(t, p);
  if (t < 0)
    m_start = p;
  else if (t > len)
    m_end = p;
  else
    return eInvalidInput;
  return eOk;
}

// The point must lie on the infinite line within 1e-8, but may be anywhere along it, so this
// overload can also shorten the segment. The chosen end takes the given point itself, not its
// projection.
OdResult OdDbLine::extend(bool extendStart, const OdGePoint3d& toPoint)
{
  assertWriteEnabled();
  OdGePoint3d onLine;
  getClosestPointTo(toPoint, onLine, true);
  if (!onLine.isEqualTo(toPoint, OdGeTol(1e-8)))
    return eInvalidInput;
  (extendStart ? m_start : m_end) = toPoint;
  return eOk;
}

OdResult OdDbLine::reverseCurve()
{
  assertWriteEnabled();
  std::swap(m_start, m_end);
  return eOk;
}

OdResult OdDbLine::getOffsetCurves(double distance, OdRxObjectPtrArray& curves) const
{
  OdGeVector3d d = m_end - m_start;
  if (d.isZeroLength())
    return eDegenerateGeometry;
  // To the right of the direction seen along the normal.
  OdGeVector3d side = d.crossProduct(m_normal);
  // A line that runs along its normal has no sideways direction, so no offset can be built.
  if (side.isZeroLength())
    return eNonPlanarEntity;
  // Unit length makes the distance a true offset. With direction (1,0,0) and normal (0,0,1) the
  // side is (0,-1,0), so a distance of 2 moves the copy to y = -2 and a negative distance moves it
  // the other way.
  side.normalize();
  OdDbLinePtr c = OdDbLinePtr(clone());
  c->m_start = m_start + side * distance;
  c->m_end = m_end + side * distance;
  curves.push_back(OdRxObjectPtr(c.get()));
  return eOk;
}

OdResult OdDbLine::subTransformBy(const OdGeMatrix3d& x)
{
  m_start.transformBy(x);
  m_end.transformBy(x);
  OdGeVector3d n = m_normal;
  n.transformBy(x);
  // A transform that flattens the normal to zero leaves the previous one in place, so a usable
  // direction remains.
  if (!n.isZeroLength())
    m_normal = n.normal();
  m_thickness *= x.det() < 0 ? -1.0 : 1.0;
  return eOk;
}

OdResult OdDbLine::subGetGeomExtents(OdGeExtents3d& ext) const
{
  ext = OdGeExtents3d();
  ext.addPoint(m_start);
  ext.addPoint(m_end);
  // Thickness sweeps the segment along its normal, so the far edge of the swept face has to be in
  // the box as well.
  if (m_thickness != 0)
  {
    ext.addPoint(m_start + m_normal * m_thickness);
    ext.addPoint(m_end + m_normal * m_thickness);
  }
  return eOk;
}

OdResult OdDbLine::subGetGripPoints(OdGePoint3dArray& points) const
{
  points.push_back(m_start);
  points.push_back(m_start + (m_end - m_start) * 0.5);
  points.push_back(m_end);
  return eOk;
}

// Indices follow the order of subGetGripPoints: 0 start, 1 middle, 2 end. The flags are collected
// first so that each end moves at most once; with 0 and 1 both selected, the start still shifts by
// a single offset.
OdResult OdDbLine::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  bool start = false, end = false;
  for (int i : indices)
  {
    start |= i == 0 || i == 1;
    end |= i == 2 || i == 1;
  }
  if (start)
    m_start += offset;
  if (end)
    m_end += offset;
  return eOk;
}

OdResult OdDbLine::subGetStretchPoints(OdGePoint3dArray& points) const
{
  points.push_back(m_start);
  points.push_back(m_end);
  return eOk;
}

// Index 1 is the end here, unlike the grip points, where it is the middle.
OdResult OdDbLine::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  for (int i : indices)
  {
    if (i == 0)
      m_start += offset;
    else if (i == 1)
      m_end += offset;
  }
  return eOk;
}

OdResult OdDbLine::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pick, const OdGePoint3d& last,
                                     const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
  switch (mode)
  {
  case OdDb::kOsModeEnd:
    points.push_back(m_start);
    points.push_back(m_end);
    break;
  case OdDb::kOsModeMid: points.push_back(m_start + (m_end - m_start) * 0.5); break;
  case OdDb::kOsModeNear: appendClosestPoint(pick, false, points); break;
  case OdDb::kOsModePerp: appendClosestPoint(last, true, points); break;
  default: break;
  }
  return eOk;
}

OdResult OdDbLine::subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                                    OdGsMarker, OdGsMarker) const
{
  return OdDbCurveGeometry::intersect(this, odDbExtendsThis(type), other, odDbExtendsArg(type), points);
}

OdResult OdDbLine::subGetPlane(OdGePlane& plane, bool& planar) const
{
  planar = true;
  OdGeVector3d d = m_end - m_start;
  // Many planes contain a line; this picks the one closest to the stored normal by removing the
  // normal's component along the line. For d = (1,0,1) and normal (0,0,1) the double product is
  // (-1,0,1), which is perpendicular to d. A degenerate line, or one parallel to the normal, falls
  // back to the normal itself.
  OdGeVector3d n = d.isZeroLength() || d.isParallelTo(m_normal) ? m_normal : d.crossProduct(m_normal).crossProduct(d);
  plane = OdGePlane(m_start, n.isZeroLength() ? m_normal : n.normal());
  return eOk;
}

bool OdDbLine::subWorldDraw(OdGiWorldDraw* wd) const
{
  const OdGePoint3d pts[2] = {m_start, m_end};
  wd->geometry().polyline(2, pts, &m_normal);
  return true;
}

void OdDbLine::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbCurve::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbLine");
  // Files omit a zero thickness, which is the member's default; other filers receive it every
  // time.
  if (f->filerType() != OdDbDxfFiler::kFileFiler || m_thickness != 0)
    f->wrDouble(39, m_thickness);
  f->wrPoint3d(10, m_start);
  f->wrPoint3d(11, m_end);
  f->wrNormal(210, m_normal);
}

OdResult OdDbLine::dxfInFields(OdDbDxfFiler* f)
{
  OdDbCurve::dxfInFields(f);
  // An entity of a file that gave none of its own fields is left out, not made up.
  if (!f->atClassFields(L"AcDbLine"))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 39: m_thickness = f->rdDouble(); break;
    case 10: m_start = f->rdPoint3d(); break;
    case 11: m_end = f->rdPoint3d(); break;
    case 210: m_normal = f->rdVector3d(); break;
    default: break;
    }
  }
  // A zero normal in the input would leave the plane and the thickness without a direction, so the
  // Z axis replaces it.
  if (m_normal.isZeroLength())
    m_normal = OdGeVector3d::kZAxis;
  return eOk;
}
