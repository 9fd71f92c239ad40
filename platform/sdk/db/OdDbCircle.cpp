/*
 * Models a circle held as a centre, a radius, a unit normal and a thickness along that normal. The
 * curve parameter is the angle in radians, counter-clockwise about the normal from the X axis that
 * odDbOcsXAxis derives from it, and angleOf and pointAt convert between points and that angle.
 * Snaps, grips, offsets, splits and transforms build on those two or on the same pair of axes, so
 * the axes must be chosen alike throughout. Arcs derive from this class and pass through some of
 * the same code. Results that cannot stay a circle come back as new arcs or ellipses.
 */
#include "OdDbCircle.h"
#include "OdDbArc.h"
#include "OdDbCurveGeometry.h"
#include "OdDbEllipse.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGeUtils.h"
#include "OdGePlane.h"
#include "OdGiWorldDraw.h"

#include <algorithm>
#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDbCircle, OdDbCurve, L"CIRCLE", L"");

namespace
{
const double kTwoPi = 2 * M_PI;
} // namespace

OdGePoint3d OdDbCircle::center() const { assertReadEnabled(); return m_center; }
void OdDbCircle::setCenter(const OdGePoint3d& c) { odDbCheckFinite(c); assertWriteEnabled(); m_center = c; }
double OdDbCircle::radius() const { assertReadEnabled(); return m_radius; }
void OdDbCircle::setRadius(double r)
{
  odDbCheckFinite(r);
  // The negated comparison also refuses NaN, for which every ordering test is false. Other methods
  // divide by the radius, so zero must not get in. The checks run before the object is opened to
  // change.
  if (!(r > 0.0) || !std::isfinite(r))
    throw OdError(eInvalidInput, L"A radius must be positive");
  assertWriteEnabled();
  m_radius = r;
}
double OdDbCircle::thickness() const { assertReadEnabled(); return m_thickness; }
void OdDbCircle::setThickness(double t) { odDbCheckFinite(t); assertWriteEnabled(); m_thickness = t; }
OdGeVector3d OdDbCircle::normal() const { assertReadEnabled(); return m_normal; }
void OdDbCircle::setNormal(const OdGeVector3d& n)
{
  odDbCheckFinite(n);
  if (n.isZeroLength())
    throw OdError(eInvalidInput, L"Zero normal");
  assertWriteEnabled();
  // Kept at unit length because the plane's Y axis is taken as normal cross X and heights above
  // the plane as plain dot products; a longer normal would scale both.
  m_normal = n.normal();
}
double OdDbCircle::circumference() const { assertReadEnabled(); return kTwoPi * m_radius; }

// The point need not lie on the circle: its height above the plane drops out of both dot products
// and its distance from the centre does not affect atan2. With axes X and Y, a point at centre +
// (0, 5, 0) gives pi/2.
double OdDbCircle::angleOf(const OdGePoint3d& p) const
{
  const OdGeVector3d x = odDbOcsXAxis(m_normal);
  const OdGeVector3d y = m_normal.crossProduct(x);
  const OdGeVector3d d = p - m_center;
  return geNormalizeAngle(std::atan2(d.dotProduct(y), d.dotProduct(x)));
}

OdGePoint3d OdDbCircle::pointAt(double a) const
{
  const OdGeVector3d x = odDbOcsXAxis(m_normal);
  const OdGeVector3d y = m_normal.crossProduct(x);
  return m_center + x * (m_radius * std::cos(a)) + y * (m_radius * std::sin(a));
}

OdResult OdDbCircle::getStartParam(double& t) const { t = 0; return eOk; }
OdResult OdDbCircle::getEndParam(double& t) const { t = kTwoPi; return eOk; }
OdResult OdDbCircle::getPointAtParam(double t, OdGePoint3d& p) const { p = pointAt(t); return eOk; }

OdResult OdDbCircle::getParamAtPoint(const OdGePoint3d& p, double& t) const
{
  const OdGeVector3d d = p - m_center;
  // The first test is the height above the plane, the second the distance from the centre, both in
  // drawing units. Without them angleOf would return an angle for a point far off the curve.
  if (std::fabs(d.dotProduct(m_normal)) > 1e-8 || std::fabs(d.length() - m_radius) > 1e-8)
    return eInvalidInput;
  t = angleOf(p);
  return eOk;
}

OdResult OdDbCircle::getDistAtParam(double t, double& d) const { d = t * m_radius; return eOk; }
OdResult OdDbCircle::getParamAtDist(double d, double& t) const
{
  if (d < 0 || d > kTwoPi * m_radius + 1e-10)
    return eInvalidInput;
  t = d / m_radius;
  return eOk;
}

OdResult OdDbCircle::getFirstDeriv(double t, OdGeVector3d& v) const
{
  const OdGeVector3d x = odDbOcsXAxis(m_normal), y = m_normal.crossProduct(x);
  v = x * (-m_radius * std::sin(t)) + y * (m_radius * std::cos(t));
  return eOk;
}

OdResult OdDbCircle::getSecondDeriv(double t, OdGeVector3d& v) const
{
  const OdGeVector3d x = odDbOcsXAxis(m_normal), y = m_normal.crossProduct(x);
  v = x * (-m_radius * std::cos(t)) + y * (-m_radius * std::sin(t));
  return eOk;
}

OdResult OdDbCircle::getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool) const
{
  OdGeVector3d d = given - m_center;
  // Drops the point into the circle's plane first. A point on the axis is equally far from the
  // whole circle and has no direction to normalise, so the point at parameter 0 stands in.
  d -= m_normal * d.dotProduct(m_normal);
  closest = d.isZeroLength() ? pointAt(0) : m_center + d.normal() * m_radius;
  return eOk;
}

OdResult OdDbCircle::getArea(double& area) const { area = M_PI * m_radius * m_radius; return eOk; }

OdResult OdDbCircle::getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const
{
  std::vector<double> cuts;
  for (double t : params)
    cuts.push_back(geNormalizeAngle(t));
  std::sort(cuts.begin(), cuts.end());
  // Must follow the sort: unique compares neighbours only, and the test takes b to be no smaller
  // than a. Merging near-equal cuts avoids arcs of almost no sweep.
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return b - a < 1e-10; }), cuts.end());
  if (cuts.size() < 2)
    return cuts.empty() ? eOk : eInvalidInput; // one cut leaves a closed circle
  for (size_t i = 0; i < cuts.size(); ++i)
  {
    OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
    arc->setPropertiesFrom(this);
    arc->setCenter(m_center);
    arc->setRadius(m_radius);
    arc->setNormal(m_normal);
    arc->setThickness(m_thickness);
    arc->setStartAngle(cuts[i]);
    // The modulo closes the ring: cuts 0, pi/2 and pi give arcs 0 to pi/2, pi/2 to pi, and pi back
    // to 0. The arcs come in order of angle, not in the order of the given parameters.
    arc->setEndAngle(cuts[(i + 1) % cuts.size()]);
    curves.push_back(OdRxObjectPtr(arc.get()));
  }
  return eOk;
}

OdResult OdDbCircle::reverseCurve()
{
  assertWriteEnabled();
  // Parameters run counter-clockwise about the normal, so turning it over reverses the travel. The
  // X axis is derived from the normal too, so an angle taken before this call need not name the
  // same point afterwards.
  m_normal = -m_normal;
  return eOk;
}

OdResult OdDbCircle::getOffsetCurves(double distance, OdRxObjectPtrArray& curves) const
{
  // Positive offsets go outwards. The clone keeps the class, so arcs offset here as well.
  const double r = m_radius + distance;
  // An inward offset must leave some radius: with radius 5, a distance of -3 gives 2, while -5 is
  // refused.
  if (r <= 1e-10)
    return eInvalidInput;
  OdDbCirclePtr c = OdDbCirclePtr(clone());
  c->m_radius = r;
  curves.push_back(OdRxObjectPtr(c.get()));
  return eOk;
}

OdResult OdDbCircle::subGetTransformedCopy(const OdGeMatrix3d& x, OdDbEntityPtr& copy) const
{
  if (x.isUniScaledOrtho())
    return OdDbEntity::subGetTransformedCopy(x, copy);
  // The images of two square radii are conjugate semi-diameters of the ellipse; its axes lie
  // where they are square to each other.
  const OdGeVector3d ax = odDbOcsXAxis(m_normal), ay = m_normal.crossProduct(ax);
  OdGeVector3d u = ax * m_radius, v = ay * m_radius;
  u.transformBy(x);
  v.transformBy(x);
  const OdGeVector3d n = u.crossProduct(v);
  // The transform has flattened the circle's plane to a line or a point, so no ellipse exists.
  if (n.isZeroLength())
    return eDegenerateGeometry;
  // The squared length of u cos t + v sin t peaks at this angle. Stretching a unit circle by 2
  // along Y gives u = (1, 0) and v = (0, 2), so t0 = atan2(0, -3) / 2 = pi/2 and the major axis is
  // (0, 2).
  double t0 = 0.5 * std::atan2(2 * u.dotProduct(v), u.dotProduct(u) - v.dotProduct(v));
  OdGeVector3d major = u * std::cos(t0) + v * std::sin(t0);
  OdGeVector3d minor = u * -std::sin(t0) + v * std::cos(t0);
  if (minor.length() > major.length())
  {
    // Moving t0 on by a quarter turn makes the old minor axis the major one, and the new minor
    // axis is then the old major one negated. t0 has to move with them, since the arc's ends are
    // measured from it below.
    t0 += M_PI / 2;
    std::swap(major, minor);
    minor = -minor;
  }
  double start = 0, end = 2 * M_PI;
  if (const OdDbArc* arc = OdDbArc::cast(this).get())
  {
    // A point at angle a on the circle lies at parameter a - t0 on the ellipse, whose parameter
    // starts at the major axis.
    start = arc->startAngle() - t0;
    end = arc->endAngle() - t0;
  }
  // A mirror keeps the normal's side and runs the arc the other way round.
  OdGeVector3d normal = n.normal(), xn = m_normal;
  xn.transformBy(x);
  if (normal.dotProduct(xn) < 0)
  {
    normal = -normal;
    // Turning the normal over negates each parameter, and swapping the ends keeps the run
    // counter-clockwise: 0 to pi/2 becomes -pi/2 to 0.
    const double s0 = start;
    start = -end;
    end = -s0;
  }
  OdDbEllipsePtr e = OdDbEllipse::createObject();
  e->setPropertiesFrom(this, false);
  e->set(x * m_center, normal, major, std::min(1.0, minor.length() / major.length()));
  e->setStartParam(start);
  e->setEndParam(end);
  copy = e;
  return eOk;
}

OdResult OdDbCircle::subTransformBy(const OdGeMatrix3d& x)
{
  // Other transforms would make an ellipse, which this object cannot turn into in place;
  // subGetTransformedCopy builds one instead.
  if (!x.isUniScaledOrtho())
    return eNotApplicable;
  m_center.transformBy(x);
  m_radius *= x.scale();
  OdGeVector3d n = m_normal;
  n.transformBy(x);
  m_normal = n.normal();
  return eOk;
}

OdResult OdDbCircle::subGetGeomExtents(OdGeExtents3d& ext) const
{
  ext = OdGeExtents3d();
  for (int i = 0; i < 3; ++i)
  {
    const double n = m_normal[unsigned(i)];
    // The circle reaches r * sqrt(1 - n * n) along an axis where the unit normal has component n.
    // With radius 10 and normal (0.6, 0, 0.8) that is 8 in X, 10 in Y and 6 in Z. The max guards
    // against a component rounded slightly above 1.
    const double half = m_radius * std::sqrt(std::max(0.0, 1.0 - n * n));
    OdGePoint3d lo = m_center, hi = m_center;
    lo[unsigned(i)] -= half;
    hi[unsigned(i)] += half;
    ext.addPoint(lo);
    ext.addPoint(hi);
  }
  addThickness(ext);
  return eOk;
}

void OdDbCircle::addThickness(OdGeExtents3d& ext) const
{
  if (m_thickness == 0)
    return;
  OdGeExtents3d top = ext;
  top.translate(m_normal * m_thickness);
  ext.addExt(top);
}

OdResult OdDbCircle::subGetGripPoints(OdGePoint3dArray& points) const
{
  // The order is relied on by subMoveGripPointsAt: index 0 is the centre, 1 to 4 the quarter
  // points from angle 0.
  points.push_back(m_center);
  for (int i = 0; i < 4; ++i)
    points.push_back(pointAt(i * M_PI / 2));
  return eOk;
}

OdResult OdDbCircle::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  // The centre grip wins wherever it stands in the list and moves the circle with its radius
  // unchanged. Otherwise the first index alone sets the radius.
  for (int i : indices)
  {
    if (i == 0)
    {
      m_center += offset;
      return eOk;
    }
  }
  if (indices.empty())
    return eOk;
  const int i = indices.front();
  if (i < 1 || i > 4)
    return eInvalidIndex;
  const double r = (pointAt((i - 1) * M_PI / 2) + offset).distanceTo(m_center);
  if (r <= 1e-10)
    return eInvalidInput;
  m_radius = r;
  return eOk;
}

OdResult OdDbCircle::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pick, const OdGePoint3d& last,
                                       const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
  switch (mode)
  {
  case OdDb::kOsModeCen: points.push_back(m_center); break;
  case OdDb::kOsModeQuad:
    for (int i = 0; i < 4; ++i)
      points.push_back(pointAt(i * M_PI / 2));
    break;
  case OdDb::kOsModeNear: appendClosestPoint(pick, false, points); break;
  case OdDb::kOsModePerp: appendClosestPoint(last, false, points); break;
  case OdDb::kOsModeTan:
  {
    OdGeVector3d d = last - m_center;
    d -= m_normal * d.dotProduct(m_normal);
    const double len = d.length();
    if (len > m_radius)
    {
      // The radius to a tangent point is square to the tangent line, so cos b = radius / len. With
      // radius 3 and len 5, b is about 53 degrees to either side of the direction to the point.
      // Inside or on the circle no points are given.
      const double a = angleOf(m_center + d), b = std::acos(m_radius / len);
      points.push_back(pointAt(a + b));
      points.push_back(pointAt(a - b));
    }
    break;
  }
  default: break;
  }
  return eOk;
}

OdResult OdDbCircle::subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                                      OdGsMarker, OdGsMarker) const
{
  return OdDbCurveGeometry::intersect(this, odDbExtendsThis(type), other, odDbExtendsArg(type), points);
}

OdResult OdDbCircle::subGetPlane(OdGePlane& plane, bool& planar) const
{
  planar = true;
  plane = OdGePlane(m_center, m_normal);
  return eOk;
}

bool OdDbCircle::subWorldDraw(OdGiWorldDraw* wd) const
{
  wd->geometry().circle(m_center, m_radius, m_normal);
  return true;
}

void OdDbCircle::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbCurve::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbCircle");
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  if (!file || m_thickness != 0)
    f->wrDouble(39, m_thickness);
  // Files give the centre in the coordinates of the circle's plane.
  OdGePoint3d c = m_center;
  if (file && m_normal != OdGeVector3d::kZAxis)
    c.transformBy(OdGeMatrix3d::worldToPlane(m_normal));
  f->wrPoint3d(10, c);
  f->wrDouble(40, m_radius);
  f->wrNormal(210, m_normal);
}

OdResult OdDbCircle::dxfInFields(OdDbDxfFiler* f)
{
  OdDbCurve::dxfInFields(f);
  // A file whose object lacks this marker gives none of its fields, which are needed.
  if (!f->atClassFields(L"AcDbCircle"))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 39: m_thickness = f->rdDouble(); break;
    case 10: m_center = f->rdPoint3d(); break;
    case 40: m_radius = f->rdDouble(); break;
    case 210: m_normal = f->rdVector3d(); break;
    default: break;
    }
  }
  // The plane is settled only after the loop because the normal may be read after the centre, and
  // the conversion of the centre needs the final unit normal. It undoes the worldToPlane step of
  // dxfOutFields, so the two must change together.
  if (m_normal.isZeroLength())
    m_normal = OdGeVector3d::kZAxis;
  m_normal.normalize();
  if (f->filerType() == OdDbDxfFiler::kFileFiler && m_normal != OdGeVector3d::kZAxis)
    m_center.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
  // The fields were read straight into the members, past setRadius, so its rule is applied again
  // here.
  if (!(m_radius > 0.0) || !std::isfinite(m_radius))
    return eBadDxfFile;
  return eOk;
}
