/*
 * Implements an arc as a circle plus two angles, measured in the plane of the circle's normal.
 * Parameters are angles that start at the start angle and grow by totalAngle(), so they may pass a
 * full turn, while the stored angles are normalized by the setters. Most queries let the circle
 * answer first and then test whether the result lies within the sweep. Edits that change the plane
 * or the circle take the end points first and work the angles out again afterwards.
 */
#include "OdDbArc.h"
#include "OdDbCurveGeometry.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGeUtils.h"
#include "OdGiWorldDraw.h"

#include <algorithm>

VYRX_DEFINE_MEMBERS2(OdDbArc, OdDbCircle, L"ARC", L"");

namespace
{
const double kTwoPi = 2 * M_PI;
} // namespace

double OdDbArc::startAngle() const { assertReadEnabled(); return m_start; }
void OdDbArc::setStartAngle(double a) { odDbCheckFinite(a); assertWriteEnabled(); m_start = geNormalizeAngle(a); }
double OdDbArc::endAngle() const { assertReadEnabled(); return m_end; }
void OdDbArc::setEndAngle(double a) { odDbCheckFinite(a); assertWriteEnabled(); m_end = geNormalizeAngle(a); }
double OdDbArc::totalAngle() const
{
  assertReadEnabled();
  // Normalizing the difference handles arcs that cross angle zero: from 270 to 90 degrees the
  // difference is -180, which becomes 180. Equal angles count as a full turn, not as an empty arc.
  const double s = geNormalizeAngle(m_end - m_start);
  return s == 0.0 ? kTwoPi : s;
}

OdResult OdDbArc::getStartParam(double& t) const { t = m_start; return eOk; }
// Not normalized, so the end parameter stays above the start: an arc from 3π/2 to π/2 ends at
// 5π/2.
OdResult OdDbArc::getEndParam(double& t) const { t = m_start + totalAngle(); return eOk; }

OdResult OdDbArc::getParamAtPoint(const OdGePoint3d& p, double& t) const
{
  double a;
  const OdResult r = OdDbCircle::getParamAtPoint(p, a);
  if (r != eOk)
    return r;
  // The circle's angle is made relative to the start, so the returned parameter falls in the arc's
  // own range even beyond 2π.
  double rel = geNormalizeAngle(a - m_start);
  if (rel > totalAngle() + 1e-9)
  {
    // A point a hair before the start wraps to almost a full turn; it is rounding, and counts as
    // the start.
    if (kTwoPi - rel < 1e-9)
      rel = 0;
    else
      return eInvalidInput;
  }
  t = m_start + rel;
  return eOk;
}

OdResult OdDbArc::getDistAtParam(double t, double& d) const
{
  // The distance is written even when the parameter is refused, so callers must look at the result
  // first.
  d = (t - m_start) * m_radius;
  return d < -1e-10 || t > m_start + totalAngle() + 1e-10 ? eInvalidInput : eOk;
}

OdResult OdDbArc::getParamAtDist(double d, double& t) const
{
  if (d < 0 || d > length() + 1e-10)
    return eInvalidInput;
  t = m_start + d / m_radius;
  return eOk;
}

// Takes the nearest point of the whole circle and, unless extending, falls back to the nearer end
// when that point is off the arc. An equal distance to both ends gives the start.
OdResult OdDbArc::getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool extend) const
{
  OdDbCircle::getClosestPointTo(given, closest);
  if (extend)
    return eOk;
  const double rel = geNormalizeAngle(angleOf(closest) - m_start);
  if (rel <= totalAngle())
    return eOk;
  const OdGePoint3d s = pointAt(m_start), e = pointAt(m_start + totalAngle());
  closest = given.distanceTo(s) <= given.distanceTo(e) ? s : e;
  return eOk;
}

OdResult OdDbArc::getArea(double& area) const
{
  // The area between the arc and its chord.
  const double a = totalAngle();
  area = 0.5 * m_radius * m_radius * (a - std::sin(a));
  return eOk;
}

// Cuts the arc into pieces ordered from start to end. Parameters outside the arc, at its ends or
// repeated within the tolerance are dropped, so no piece is empty; with no usable parameter the
// result is one copy of the whole arc.
OdResult OdDbArc::getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const
{
  const double total = totalAngle();
  std::vector<double> cuts{0.0};
  std::vector<double> rel;
  for (double t : params)
  {
    // Sorting offsets from the start instead of angles keeps the order right across angle zero.
    const double r = t - m_start;
    if (r > 1e-10 && r < total - 1e-10)
      rel.push_back(r);
  }
  std::sort(rel.begin(), rel.end());
  for (double r : rel)
    if (r > cuts.back() + 1e-10)
      cuts.push_back(r);
  cuts.push_back(total);
  for (size_t i = 0; i + 1 < cuts.size(); ++i)
  {
    // Cloning carries over the circle and the other properties, so just the angles need setting.
    OdDbArcPtr piece = OdDbArcPtr(clone());
    piece->m_start = geNormalizeAngle(m_start + cuts[i]);
    piece->m_end = geNormalizeAngle(m_start + cuts[i + 1]);
    curves.push_back(OdRxObjectPtr(piece.get()));
  }
  return eOk;
}

// Lengthens the arc to a parameter beyond one of its ends; a parameter within the arc is refused.
OdResult OdDbArc::extend(double t)
{
  assertWriteEnabled();
  const double total = totalAngle();
  if (t < m_start)
  {
    // The new sweep must stay under a full turn, as two angles cannot record more. For an arc from
    // 0 to π/2, t = -π/4 gives a sweep of 3π/4 and stores the start as 7π/4.
    if (m_start - t + total >= kTwoPi)
      return eInvalidInput;
    m_start = geNormalizeAngle(t);
  }
  else if (t > m_start + total)
  {
    if (t - m_start >= kTwoPi)
      return eInvalidInput;
    m_end = geNormalizeAngle(t);
  }
  else
    return eInvalidInput;
  return eOk;
}

// Moves the chosen end to the point's angle on the circle; if the circle finds no parameter for
// the point, both angles stay as they were.
OdResult OdDbArc::extend(bool extendStart, const OdGePoint3d& toPoint)
{
  assertWriteEnabled();
  double a;
  if (OdDbCircle::getParamAtPoint(toPoint, a) != eOk)
    return eInvalidInput;
  (extendStart ? m_start : m_end) = a;
  return eOk;
}

OdResult OdDbArc::reverseCurve()
{
  assertWriteEnabled();
  // The same points, run the other way: flip the plane and mirror the angles in it.
  const OdGePoint3d s = pointAt(m_start), e = pointAt(m_start + totalAngle());
  // The end points had to be taken before this line, because angles are measured from axes that
  // depend on the normal.
  m_normal = -m_normal;
  m_start = angleOf(e);
  m_end = angleOf(s);
  return eOk;
}

OdResult OdDbArc::subTransformBy(const OdGeMatrix3d& x)
{
  // A scale that differs by direction would turn the arc into an ellipse, which this class cannot
  // hold.
  if (!x.isUniScaledOrtho())
    return eNotApplicable;
  // The ends are taken as points before the circle changes; their angles are then measured again
  // in the new plane.
  OdGePoint3d s = pointAt(m_start), e = pointAt(m_start + totalAngle());
  const OdResult r = OdDbCircle::subTransformBy(x);
  if (r != eOk)
    return r;
  s.transformBy(x);
  e.transformBy(x);
  // A mirror turns the direction of travel round: the arc now runs from the old end.
  if (x.det() < 0)
    std::swap(s, e);
  m_start = angleOf(s);
  m_end = angleOf(e);
  return eOk;
}

// Bounds the ends plus those extreme points of the full circle that lie on the arc. A half circle
// above its diameter thus gets its top point, which the ends alone would miss.
OdResult OdDbArc::subGetGeomExtents(OdGeExtents3d& ext) const
{
  ext = OdGeExtents3d();
  const double total = totalAngle();
  ext.addPoint(pointAt(m_start));
  ext.addPoint(pointAt(m_start + total));
  // The extreme points of each world axis that fall on the arc.
  const OdGeVector3d x = odDbOcsXAxis(m_normal), y = m_normal.crossProduct(x);
  for (unsigned i = 0; i < 3; ++i)
  {
    // Along world axis i the circle varies as x[i]·cos(a) + y[i]·sin(a), which peaks at this angle
    // and is lowest half a turn further on.
    const double a = std::atan2(y[i], x[i]);
    for (double c : {a, a + M_PI})
      if (geNormalizeAngle(c - m_start) <= total)
        ext.addPoint(pointAt(c));
  }
  addThickness(ext);
  return eOk;
}

// The order is start, middle, end, center; subMoveGripPointsAt() relies on these indices.
OdResult OdDbArc::subGetGripPoints(OdGePoint3dArray& points) const
{
  points.push_back(pointAt(m_start));
  points.push_back(pointAt(m_start + totalAngle() / 2));
  points.push_back(pointAt(m_start + totalAngle()));
  points.push_back(m_center);
  return eOk;
}

// Moving the center shifts the whole arc once, whatever other grips are listed. Otherwise the
// first index alone is used, and the arc is rebuilt through its start, middle and end points.
OdResult OdDbArc::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  if (indices.empty())
    return eOk;
  if (std::find(indices.begin(), indices.end(), 3) != indices.end())
  {
    m_center += offset;
    return eOk;
  }
  // Through the three points with the moved one.
  OdGePoint3d p[3] = {pointAt(m_start), pointAt(m_start + totalAngle() / 2), pointAt(m_start + totalAngle())};
  const int i = indices.front();
  if (i < 0 || i > 2)
    return eInvalidIndex;
  p[i] += offset;
  // In plane coordinates the circle through three points needs only x and y.
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  OdGePoint3d q[3];
  for (int k = 0; k < 3; ++k)
    q[k] = OdGePoint3d(p[k]).transformBy(toPlane);
  const double ax = q[0].x, ay = q[0].y, bx = q[1].x, by = q[1].y, cx = q[2].x, cy = q[2].y;
  // The sign tells the turning direction and zero means the points lie on one line, which has no
  // circle. For (1,0), (0,1), (-1,0) it is 4, counter-clockwise, and the center comes out as
  // (0,0).
  const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  if (std::fabs(d) < 1e-12)
    return eDegenerateGeometry;
  const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d;
  const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d;
  OdGePoint3d c(ux, uy, q[0].z);
  c.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
  m_center = c;
  m_radius = c.distanceTo(p[0]);
  // Counter-clockwise from the first point through the second to the third.
  const bool ccw = d > 0;
  // Arcs run counter-clockwise, so points that turn clockwise swap their ends to keep the middle
  // point on the arc.
  if (!ccw)
    std::swap(p[0], p[2]);
  m_start = angleOf(p[0]);
  m_end = angleOf(p[2]);
  return eOk;
}

// Ends, middle, quadrants and nearest point are worked out on the arc itself. Other modes take the
// circle's points and keep those within the sweep, except the center, which is not on the curve.
OdResult OdDbArc::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pick,
                                    const OdGePoint3d& last, const OdGeMatrix3d& w2e, OdGePoint3dArray& points) const
{
  switch (mode)
  {
  case OdDb::kOsModeEnd:
    points.push_back(pointAt(m_start));
    points.push_back(pointAt(m_start + totalAngle()));
    return eOk;
  case OdDb::kOsModeMid: points.push_back(pointAt(m_start + totalAngle() / 2)); return eOk;
  case OdDb::kOsModeQuad:
    for (int i = 0; i < 4; ++i)
      if (geNormalizeAngle(i * M_PI / 2 - m_start) <= totalAngle())
        points.push_back(pointAt(i * M_PI / 2));
    return eOk;
  case OdDb::kOsModeNear: appendClosestPoint(pick, false, points); return eOk;
  default:
  {
    OdGePoint3dArray all;
    OdDbCircle::subGetOsnapPoints(mode, marker, pick, last, w2e, all);
    for (const OdGePoint3d& p : all)
      if (mode == OdDb::kOsModeCen || geNormalizeAngle(angleOf(p) - m_start) <= totalAngle() + 1e-10)
        points.push_back(p);
    return eOk;
  }
  }
}

bool OdDbArc::subWorldDraw(OdGiWorldDraw* wd) const
{
  // The sweep is drawn from this vector about the normal, so a sweep across angle zero needs no
  // special case.
  const OdGeVector3d startVec = pointAt(m_start) - m_center;
  wd->geometry().circularArc(m_center, m_radius, m_normal, startVec, totalAngle());
  return true;
}

void OdDbArc::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbCircle::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbArc");
  f->wrAngle(50, m_start);
  f->wrAngle(51, m_end);
}

OdResult OdDbArc::dxfInFields(OdDbDxfFiler* f)
{
  const OdResult r = OdDbCircle::dxfInFields(f);
  if (r != eOk)
    return r;
  // An entity of a file that gave none of its own fields is left out, not made up.
  if (!f->atClassFields(L"AcDbArc"))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 50: m_start = f->rdAngle(); break;
    case 51: m_end = f->rdAngle(); break;
    default: break;
    }
  }
  // Angles in a file may lie outside one turn; those from other filers are kept exactly as read.
  if (f->filerType() == OdDbDxfFiler::kFileFiler)
  {
    m_start = geNormalizeAngle(m_start);
    m_end = geNormalizeAngle(m_end);
  }
  return eOk;
}
