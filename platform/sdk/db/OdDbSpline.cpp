/*
 * Holds a spline as a NURBS curve in m_curve and, in fit form, also the points, tangents and
 * tolerance it was fitted from. Edits of the fit data go through refit, which builds a new curve
 * and stores it only on success, while edits of control points, weights or degree call
 * toControlForm and give up the fit data. Changes that can move control points end in
 * updateNormal, which refreshes m_planar and m_normal for the area, offset and drawing code.
 * m_hasCurve tells whether m_curve may be used, and the curve queries test it first.
 */
#include "OdDbSpline.h"
#include "OdDbEntityPieces.h"
#include "OdDbFiler.h"
#include "OdDbLine.h"
#include "OdDbValueChecks.h"
#include "OdGeExtents3d.h"
#include "OdGeInterval.h"
#include "OdGeLineSeg3d.h"
#include "OdGeMatrix3d.h"
#include "OdGeOffsetCurve.h"
#include "OdGePlane.h"
#include "OdGiWorldDraw.h"

#include <algorithm>
#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDbSpline, OdDbCurve, L"SPLINE", L"");

namespace
{
// Slack on parameters at the ends of the curve's range, so that a value outside by a rounding
// error is still taken.
const double kParamTol = 1e-9;
// Points nearer than this count as one: it decides whether a spline is closed and whether
// neighbouring fit points are too close to fit.
const double kPointTol = 1e-8;

bool finite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The normal of the plane the points lie in; false when they leave every plane.
bool planeOf(const OdGePoint3dArray& pts, OdGeVector3d& normal)
{
  // Fewer than three points lie in many planes, so the caller's normal stays and the answer is
  // true.
  if (pts.size() < 3)
    return true;
  OdGeVector3d n;
  const OdGePoint3d& o = pts.front();
  for (size_t i = 1; i + 1 < pts.size(); ++i)
    n += (pts[i] - o).crossProduct(pts[i + 1] - o);
  // The largest distance from the first point scales both tests, since cross products grow with
  // its square and distances to the plane with the size itself. Points within one unit may stray
  // 1e-9 from the plane, those 1000 units apart 1e-6.
  double size = 0;
  for (const OdGePoint3d& p : pts)
    size = std::max(size, p.distanceTo(o));
  if (n.length() <= 1e-12 * std::max(1.0, size * size))
    return true; // collinear: any plane through the line, keep the one we had
  n.normalize();
  for (const OdGePoint3d& p : pts)
    if (std::fabs((p - o).dotProduct(n)) > 1e-9 * std::max(1.0, size))
      return false;
  normal = n;
  return true;
}
} // namespace

// Throws where most of the curve queries return eDegenerateGeometry. After it returns, m_curve can
// be used without a further test.
void OdDbSpline::requireCurve() const
{
  assertReadEnabled();
  if (!m_hasCurve)
    throw OdError(eDegenerateGeometry);
}

OdDbSpline::SplineType OdDbSpline::type() const
{
  assertReadEnabled();
  return m_type;
}

// Going to control form only drops the fit data and leaves the shape alone. Going to fit form
// samples the present curve and fits a new one, so the shape may change a little.
OdResult OdDbSpline::setType(SplineType t)
{
  assertWriteEnabled();
  if (t == m_type)
    return eOk;
  if (t == kControlPoints)
  {
    toControlForm();
    return eOk;
  }
  if (!m_hasCurve)
    return eDegenerateGeometry;
  // Fit points at the distinct knots (or evenly in parameter for few spans), and the end
  // derivatives as tangents: the curve through them is close to the one we had.
  OdGeDoubleArray knots;
  m_curve.knots().getDistinctKnots(knots);
  // At least four points are taken, and no fewer than there are control points. A clamped cubic
  // with 6 control points has 4 distinct knots, so want is 6 and the points are spread evenly, at
  // fifths of the range. The minimum of four also keeps want - 1 from being zero.
  const int want = std::max(int(knots.size()), std::max(4, numControlPoints()));
  OdGeInterval iv;
  m_curve.getInterval(iv);
  OdGePoint3dArray pts;
  if (int(knots.size()) >= want)
    for (double k : knots)
      pts.push_back(m_curve.evalPoint(k));
  else
    for (int i = 0; i < want; ++i)
      pts.push_back(m_curve.evalPoint(iv.lowerBound() + (iv.upperBound() - iv.lowerBound()) * i / (want - 1)));
  OdGeVector3dArray d;
  m_curve.evalPoint(iv.lowerBound(), 1, d);
  const OdGeVector3d s = d[0];
  m_curve.evalPoint(iv.upperBound(), 1, d);
  const OdGeVector3d e = d[0];
  const bool closed = isClosed();
  // refit reads the tangents from the members, so they are set before the call and put back if the
  // fit fails.
  const OdGeVector3d oldStart = m_startTangent, oldEnd = m_endTangent;
  // A closed curve is fitted with free ends, so the zero vector stands for no tangent here.
  m_startTangent = closed ? OdGeVector3d() : s;
  m_endTangent = closed ? OdGeVector3d() : e;
  if (!refit(pts))
  {
    m_startTangent = oldStart;
    m_endTangent = oldEnd;
    return eDegenerateGeometry;
  }
  return eOk;
}

bool OdDbSpline::isNull() const
{
  assertReadEnabled();
  return !m_hasCurve;
}

bool OdDbSpline::isRational() const
{
  assertReadEnabled();
  return m_hasCurve && m_curve.isRational();
}

// A fit spline without a curve still answers 3, the one degree setFitData accepts.
int OdDbSpline::degree() const
{
  assertReadEnabled();
  return m_hasCurve ? m_curve.degree() : (m_type == kFitPoints ? 3 : 0);
}

// The degree can only be kept or raised, up to 25. Asking for the present degree succeeds and
// leaves any fit data in place.
OdResult OdDbSpline::elevateDegree(int newDegree)
{
  requireCurve();
  if (newDegree < m_curve.degree() || newDegree > 25)
    return eInvalidInput;
  assertWriteEnabled();
  if (newDegree == m_curve.degree())
    return eOk;
  // The work is done on a copy, so an error from the geometry leaves both the curve and the fit
  // data as they were.
  OdGeNurbCurve3d c(m_curve);
  try
  {
    c.elevateDegree(newDegree - m_curve.degree());
  }
  catch (const OdError& e)
  {
    return e.code();
  }
  toControlForm();
  // The copy was taken before toControlForm ran, so it may still carry fit data of its own, which
  // has to go as well.
  c.purgeFitData();
  m_curve = c;
  return eOk;
}

// Closed is measured on the end points, not read from m_closedFlag, so it stays right after edits
// that do not touch the flag.
bool OdDbSpline::isClosed() const
{
  assertReadEnabled();
  if (!m_hasCurve)
    return false;
  OdGeInterval iv;
  m_curve.getInterval(iv);
  return m_curve.evalPoint(iv.lowerBound()).isEqualTo(m_curve.evalPoint(iv.upperBound()), OdGeTol(kPointTol));
}

// The flag alone is not enough: a spline whose ends have come apart is reported as not periodic.
bool OdDbSpline::isPeriodic() const
{
  assertReadEnabled();
  return m_periodicFlag && isClosed();
}

OdGeVector3d OdDbSpline::normal() const
{
  assertReadEnabled();
  return m_normal;
}

void OdDbSpline::getNurbsData(int& deg, bool& rational, bool& closed, bool& periodic, OdGePoint3dArray& pts,
                              OdGeDoubleArray& knots, OdGeDoubleArray& weights, double& ctrlTol,
                              double& knotTol) const
{
  OdGeKnotVector kv;
  getNurbsData(deg, rational, closed, periodic, pts, kv, weights, ctrlTol);
  knots = kv.getArray();
  knotTol = m_knotTol;
}

// With no curve the outputs are emptied and the degree is 0, not the 3 that degree() may give. For
// a curve that is not rational the weights come back empty instead of as a list of ones.
void OdDbSpline::getNurbsData(int& deg, bool& rational, bool& closed, bool& periodic, OdGePoint3dArray& pts,
                              OdGeKnotVector& knots, OdGeDoubleArray& weights, double& ctrlTol) const
{
  assertReadEnabled();
  ctrlTol = m_ctrlTol;
  if (!m_hasCurve)
  {
    deg = 0;
    rational = closed = periodic = false;
    pts.clear();
    knots = OdGeKnotVector(m_knotTol);
    weights.clear();
    return;
  }
  bool per;
  m_curve.getDefinitionData(deg, rational, per, knots, pts, weights);
  knots.setTolerance(m_knotTol);
  if (!rational)
    weights.clear();
  closed = isClosed();
  periodic = isPeriodic();
}

void OdDbSpline::setNurbsData(int deg, bool rational, bool closed, bool periodic, const OdGePoint3dArray& pts,
                              const OdGeDoubleArray& knots, const OdGeDoubleArray& weights, double ctrlTol,
                              double knotTol)
{
  odDbCheckFinite(knotTol);
  if (!(knotTol > 0))
    knotTol = 1e-9;
  m_knotTol = knotTol;
  setNurbsData(deg, rational, closed, periodic, pts, OdGeKnotVector(knots, knotTol), weights, ctrlTol);
}

void OdDbSpline::setNurbsData(int deg, bool rational, bool closed, bool periodic, const OdGePoint3dArray& pts,
                              const OdGeKnotVector& knots, const OdGeDoubleArray& weights, double ctrlTol)
{
  odDbCheckFinite(ctrlTol);
  assertWriteEnabled();
  for (const OdGePoint3d& p : pts)
    if (!finite(p))
      throw OdError(eInvalidInput);
  // Weights count only when rational is set, and a rational curve given none gets 1 for each
  // control point.
  OdGeDoubleArray w = rational ? weights : OdGeDoubleArray();
  if (rational && w.empty())
    w.assign(pts.size(), 1.0);
  // The curve is built in a local first, so data that makes no curve throws before m_curve is
  // replaced.
  OdGeNurbCurve3d c;
  c.set(deg, knots, pts, w, periodic); // throws for data that makes no curve
  OdGeInterval iv;
  c.getInterval(iv);
  const OdGePoint3d s = c.evalPoint(iv.lowerBound()), e = c.evalPoint(iv.upperBound());
  if (closed && !s.isEqualTo(e, OdGeTol(kPointTol)))
  {
    // A straight span back to the start: degree-1 inner points on the chord, the old end
    // knot kept with multiplicity deg so the curve passes through its old end unchanged.
    OdGePoint3dArray np;
    OdGeDoubleArray nw;
    OdGeKnotVector nk;
    bool rat, per;
    int d;
    c.getDefinitionData(d, rat, per, nk, np, nw);
    // The closing span gets the average parameter length of the spans already there: a curve over
    // 0 to 6 with 3 intervals gets 2 more, so the closed curve runs to 8.
    const double span = (iv.upperBound() - iv.lowerBound()) / std::max(1, nk.numIntervals());
    const OdGePoint3d from = np.back();
    for (int i = 1; i <= d; ++i)
    {
      // The added points are spaced evenly from the old end to the start. A cubic gets points at
      // one third, two thirds and the whole of the way, the last one falling on the first control
      // point.
      np.push_back(from + (np.front() - from) * (double(i) / d));
      if (rat)
        nw.push_back(i == d ? nw.front() : 1.0);
    }
    // A clamped cubic with knots 0 0 0 0 1 1 1 1 and a span of 1 becomes 0 0 0 0 1 1 1 2 2 2 2.
    // That is 11 knots for the 7 control points, which fits the rule of points plus degree plus
    // one.
    OdGeDoubleArray k = nk.getArray();
    k.pop_back();
    for (int i = 0; i <= d; ++i)
      k.push_back(iv.upperBound() + span);
    c.set(d, OdGeKnotVector(k, knots.tolerance()), np, rat ? nw : OdGeDoubleArray(), periodic);
  }
  // From here on nothing is refused. The old fit data goes first, since it describes the curve
  // that is being replaced.
  toControlForm();
  m_curve = c;
  m_hasCurve = true;
  m_closedFlag = closed;
  m_periodicFlag = periodic;
  m_ctrlTol = ctrlTol > 0 ? ctrlTol : 1e-10;
  m_knotTol = knots.tolerance();
  updateNormal();
}

int OdDbSpline::numControlPoints() const
{
  assertReadEnabled();
  return m_hasCurve ? m_curve.numControlPoints() : 0;
}

// Throws for a bad index instead of returning a code. Without a curve the count is 0, so every
// index fails and the callers never reach m_curve.
void OdDbSpline::checkControlIndex(int index) const
{
  if (index < 0 || index >= numControlPoints())
    throw OdError(eInvalidIndex);
}

OdResult OdDbSpline::getControlPointAt(int index, OdGePoint3d& point) const
{
  checkControlIndex(index);
  point = m_curve.controlPointAt(index);
  return eOk;
}

// Moving a control point takes the curve off its fit points, so the spline goes over to control
// form for good. The plane is worked out again because the point may have left it.
OdResult OdDbSpline::setControlPointAt(int index, const OdGePoint3d& point)
{
  odDbCheckFinite(point);
  checkControlIndex(index);
  if (!finite(point))
    return eInvalidInput;
  assertWriteEnabled();
  toControlForm();
  m_curve.setControlPointAt(index, point);
  updateNormal();
  return eOk;
}

int OdDbSpline::numKnots() const
{
  assertReadEnabled();
  return m_hasCurve ? m_curve.numKnots() : 0;
}

double OdDbSpline::weightAt(int index) const
{
  checkControlIndex(index);
  return m_curve.weightAt(index);
}

// Zero, negative and NaN weights are refused, the last because it fails the comparison. The plane
// is not worked out again, as it rests on the control points and a weight does not move them.
OdResult OdDbSpline::setWeightAt(int index, double weight)
{
  odDbCheckFinite(weight);
  checkControlIndex(index);
  if (!(weight > 0) || !std::isfinite(weight))
    return eInvalidInput;
  assertWriteEnabled();
  toControlForm();
  m_curve.setWeightAt(index, weight);
  return eOk;
}

// A new knot leaves the shape as it is, so the fit data and the plane stay valid. A later refit
// builds the curve from the fit points alone and does not keep the knot.
OdResult OdDbSpline::insertKnot(double param)
{
  requireCurve();
  OdGeInterval iv;
  m_curve.getInterval(iv);
  if (param < iv.lowerBound() - kParamTol || param > iv.upperBound() + kParamTol)
    return eInvalidInput;
  assertWriteEnabled();
  // The knot goes into a copy, so an error leaves the stored curve whole.
  OdGeNurbCurve3d c(m_curve);
  try
  {
    c.insertKnot(param);
  }
  catch (const OdError& e)
  {
    return e.code();
  }
  m_curve = c;
  return eOk;
}

bool OdDbSpline::hasFitData() const
{
  assertReadEnabled();
  return m_type == kFitPoints && !m_fitPoints.empty();
}

int OdDbSpline::numFitPoints() const
{
  assertReadEnabled();
  return m_type == kFitPoints ? int(m_fitPoints.size()) : 0;
}

// In control form numFitPoints is 0, so this throws for every index and its callers only go on
// with a fit spline.
void OdDbSpline::checkFitIndex(int index) const
{
  if (index < 0 || index >= numFitPoints())
    throw OdError(eInvalidIndex);
}

OdResult OdDbSpline::getFitPointAt(int index, OdGePoint3d& point) const
{
  checkFitIndex(index);
  point = m_fitPoints[size_t(index)];
  return eOk;
}

// The change is tried on a copy of the points. If refit refuses it, as when the point lands on its
// neighbour, the spline stays as it was.
OdResult OdDbSpline::setFitPointAt(int index, const OdGePoint3d& point)
{
  odDbCheckFinite(point);
  checkFitIndex(index);
  assertWriteEnabled();
  OdGePoint3dArray pts = m_fitPoints;
  pts[size_t(index)] = point;
  return refit(pts) ? eOk : eInvalidInput;
}

OdResult OdDbSpline::insertFitPointAt(int index, const OdGePoint3d& point)
{
  odDbCheckFinite(point);
  assertReadEnabled();
  if (m_type != kFitPoints)
    return eNotApplicable;
  // An index equal to the number of points is allowed and appends the new one at the end.
  if (index < 0 || index > int(m_fitPoints.size()))
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  OdGePoint3dArray pts = m_fitPoints;
  pts.insert(pts.begin() + index, point);
  return refit(pts) ? eOk : eInvalidInput;
}

OdResult OdDbSpline::removeFitPointAt(int index)
{
  checkFitIndex(index);
  // refit needs two points, so the last two cannot be removed.
  if (m_fitPoints.size() <= 2)
    return eDegenerateGeometry;
  assertWriteEnabled();
  OdGePoint3dArray pts = m_fitPoints;
  pts.erase(pts.begin() + index);
  return refit(pts) ? eOk : eDegenerateGeometry;
}

OdResult OdDbSpline::getFitData(OdGePoint3dArray& pts, int& deg, double& tol, bool& tangentsExist,
                                OdGeVector3d& start, OdGeVector3d& end) const
{
  OdGe::OdGeKnotParameterization k;
  return getFitData(pts, deg, tol, tangentsExist, start, end, k);
}

OdResult OdDbSpline::getFitData(OdGePoint3dArray& pts, int& deg, double& tol, bool& tangentsExist,
                                OdGeVector3d& start, OdGeVector3d& end,
                                OdGe::OdGeKnotParameterization& knotParam) const
{
  assertReadEnabled();
  if (m_type != kFitPoints)
    return eNotApplicable;
  pts = m_fitPoints;
  deg = 3;
  tol = m_fitTol;
  start = m_startTangent;
  end = m_endTangent;
  // One tangent is enough to make this true, so the caller has to test each vector; a zero one
  // means that end is free.
  tangentsExist = !start.isZeroLength() || !end.isZeroLength();
  knotParam = m_knotParam;
  return eOk;
}

void OdDbSpline::setFitData(const OdGePoint3dArray& pts, int deg, double tol, const OdGeVector3d& start,
                            const OdGeVector3d& end)
{
  setFitData(pts, deg, tol, start, end, OdGe::kChord);
}

// Replaces all fit data at once and turns a control spline into a fit spline. Unlike the smaller
// setters it throws when the fit fails, after putting every member it changed back.
void OdDbSpline::setFitData(const OdGePoint3dArray& pts, int deg, double tol, const OdGeVector3d& start,
                            const OdGeVector3d& end, OdGe::OdGeKnotParameterization knotParam)
{
  odDbCheckFinite(tol);
  odDbCheckFinite(start);
  odDbCheckFinite(end);
  assertWriteEnabled();
  // Only cubic fits are made. Written as a negated comparison, the tolerance test also refuses
  // NaN.
  if (deg != 3 || !(tol >= 0) || !std::isfinite(tol))
    throw OdError(eInvalidInput);
  const SplineType oldType = m_type;
  const OdGeVector3d s = m_startTangent, e = m_endTangent;
  const double oldTol = m_fitTol;
  const OdGe::OdGeKnotParameterization oldParam = m_knotParam;
  // The new values have to be in the members before refit is called, because it takes only the
  // points as an argument and reads the rest from the spline.
  m_type = kFitPoints;
  m_startTangent = start;
  m_endTangent = end;
  m_fitTol = tol;
  m_knotParam = knotParam;
  if (!refit(pts))
  {
    m_type = oldType;
    m_startTangent = s;
    m_endTangent = e;
    m_fitTol = oldTol;
    m_knotParam = oldParam;
    throw OdError(eDegenerateGeometry);
  }
}

double OdDbSpline::fitTolerance() const
{
  assertReadEnabled();
  return m_type == kFitPoints ? m_fitTol : 0.0;
}

OdResult OdDbSpline::setFitTol(double tol)
{
  odDbCheckFinite(tol);
  assertReadEnabled();
  if (m_type != kFitPoints)
    return eNotApplicable;
  if (!(tol >= 0) || !std::isfinite(tol))
    return eInvalidInput;
  assertWriteEnabled();
  // The old tolerance is kept aside because refit reads the new one from the member and does not
  // restore it on failure.
  const double old = m_fitTol;
  m_fitTol = tol;
  if (!refit(m_fitPoints))
  {
    m_fitTol = old;
    return eInvalidInput;
  }
  return eOk;
}

OdResult OdDbSpline::getFitTangents(OdGeVector3d& start, OdGeVector3d& end) const
{
  assertReadEnabled();
  if (m_type != kFitPoints)
    return eNotApplicable;
  start = m_startTangent;
  end = m_endTangent;
  return eOk;
}

// A zero vector frees its end of a set direction; refit passes it on as not given.
OdResult OdDbSpline::setFitTangents(const OdGeVector3d& start, const OdGeVector3d& end)
{
  odDbCheckFinite(start);
  odDbCheckFinite(end);
  assertReadEnabled();
  if (m_type != kFitPoints)
    return eNotApplicable;
  assertWriteEnabled();
  const OdGeVector3d s = m_startTangent, e = m_endTangent;
  m_startTangent = start;
  m_endTangent = end;
  if (!refit(m_fitPoints))
  {
    m_startTangent = s;
    m_endTangent = e;
    return eInvalidInput;
  }
  return eOk;
}

OdGe::OdGeKnotParameterization OdDbSpline::knotParameterization() const
{
  assertReadEnabled();
  return m_knotParam;
}

// The value is stored as given, even where fitKnotParam makes the fitting use chord length
// instead.
OdResult OdDbSpline::setKnotParameterization(OdGe::OdGeKnotParameterization knotParam)
{
  assertReadEnabled();
  if (m_type != kFitPoints)
    return eNotApplicable;
  assertWriteEnabled();
  const OdGe::OdGeKnotParameterization old = m_knotParam;
  m_knotParam = knotParam;
  if (!refit(m_fitPoints))
  {
    m_knotParam = old;
    return eInvalidInput;
  }
  return eOk;
}

// The curve keeps its shape and only the record of how it was fitted goes. False means there was
// no fit form to leave.
bool OdDbSpline::purgeFitData()
{
  assertReadEnabled();
  if (m_type != kFitPoints)
    return false;
  assertWriteEnabled();
  toControlForm();
  return true;
}

// The fitting knows three spacings here; any other stored value is fitted by chord length while
// m_knotParam keeps what was set.
OdGe::OdGeKnotParameterization OdDbSpline::fitKnotParam() const
{
  switch (m_knotParam)
  {
  case OdGe::kSqrtChord:
  case OdGe::kUniform: return m_knotParam;
  default: return OdGe::kChord;
  }
}

// Builds the curve through the points with the tangents, tolerance and knot spacing held in the
// members. Nothing is stored until the fit has worked, so false leaves the old curve and points in
// place, but a caller that changed other members first must restore them.
bool OdDbSpline::refit(const OdGePoint3dArray& pts)
{
  for (const OdGePoint3d& p : pts)
    if (!finite(p))
      return false;
  // Consecutive points on top of each other would be skipped by the fitting; we refuse them
  // so that fit point indices keep meaning what the caller sees.
  for (size_t i = 1; i < pts.size(); ++i)
    if (pts[i].isEqualTo(pts[i - 1], OdGeTol(kPointTol)))
      return false;
  if (pts.size() < 2)
    return false;
  OdGeNurbCurve3d c;
  try
  {
    const bool s = !m_startTangent.isZeroLength(), e = !m_endTangent.isZeroLength();
    // An end without a tangent gets the X axis only to fill the argument; the flag beside it says
    // that the vector is not to be used.
    c.setFitData(pts, s ? m_startTangent : OdGeVector3d::kXAxis, e ? m_endTangent : OdGeVector3d::kXAxis, s, e,
                 fitKnotParam(), OdGeTol(m_fitTol, m_fitTol));
  }
  catch (const OdError&)
  {
    return false;
  }
  m_type = kFitPoints;
  m_fitPoints = pts;
  m_curve = c;
  m_hasCurve = true;
  // Two points cannot close, so at least three are asked for. A closed fit spline is also marked
  // periodic.
  m_closedFlag = pts.size() > 2 && pts.front().isEqualTo(pts.back(), OdGeTol(kPointTol));
  m_periodicFlag = m_closedFlag;
  updateNormal();
  return true;
}

// Drops the fit data from the members and from the curve itself, leaving the shape alone.
// m_knotParam and the closed and periodic flags are kept. It is harmless to call in control form,
// where it returns at once.
void OdDbSpline::toControlForm()
{
  if (m_type == kControlPoints)
    return;
  m_type = kControlPoints;
  m_fitPoints.clear();
  m_startTangent = m_endTangent = OdGeVector3d();
  m_fitTol = 0;
  if (m_hasCurve)
    m_curve.purgeFitData();
}

// A NURBS curve with positive weights stays within the hull of its control points, so testing
// those is enough to know its plane. When they are collinear or lie in no common plane, m_normal
// keeps its last value.
void OdDbSpline::updateNormal()
{
  if (!m_hasCurve)
    return;
  OdGePoint3dArray pts;
  for (int i = 0; i < m_curve.numControlPoints(); ++i)
    pts.push_back(m_curve.controlPointAt(i));
  OdGeVector3d n = m_normal;
  m_planar = planeOf(pts, n);
  if (m_planar)
    m_normal = n;
}

const OdGeNurbCurve3d& OdDbSpline::geCurve() const
{
  requireCurve();
  return m_curve;
}

// Takes the curve over and picks up its fit data if it has at least two points; otherwise the
// result is a control spline.
void OdDbSpline::setFromGeCurve(const OdGeNurbCurve3d& curve)
{
  assertWriteEnabled();
  OdGePoint3dArray fit;
  OdGeTol tol;
  bool tangents;
  OdGeVector3d s, e;
  OdGe::OdGeKnotParameterization k;
  // The old data has to go before the new curve comes in, as this call would strip the fit data
  // from whatever curve is stored.
  toControlForm();
  m_curve = curve;
  m_hasCurve = true;
  double period;
  m_periodicFlag = curve.isPeriodic(period);
  m_closedFlag = isClosed();
  if (curve.getFitData(fit, tol, tangents, s, e, k) && fit.size() >= 2)
  {
    m_type = kFitPoints;
    m_fitPoints = fit;
    // A tolerance of 1e-6 or less is taken as an exact fit and stored as 0.
    m_fitTol = tol.equalPoint() > 1e-6 ? tol.equalPoint() : 0.0;
    m_startTangent = tangents ? s : OdGeVector3d();
    m_endTangent = tangents ? e : OdGeVector3d();
    m_knotParam = k;
  }
  updateNormal();
}

// Adds to the array without clearing it. A smaller chord height gives more points.
void OdDbSpline::samplePoints(double chordHeight, OdGePoint3dArray& points) const
{
  requireCurve();
  OdGeInterval iv;
  m_curve.getInterval(iv);
  m_curve.appendSamplePoints(iv.lowerBound(), iv.upperBound(), chordHeight, points);
}

// The curve interface.

OdResult OdDbSpline::getStartParam(double& t) const
{
  assertReadEnabled();
  if (!m_hasCurve)
    return eDegenerateGeometry;
  OdGeInterval iv;
  m_curve.getInterval(iv);
  t = iv.lowerBound();
  return eOk;
}

OdResult OdDbSpline::getEndParam(double& t) const
{
  assertReadEnabled();
  if (!m_hasCurve)
    return eDegenerateGeometry;
  OdGeInterval iv;
  m_curve.getInterval(iv);
  t = iv.upperBound();
  return eOk;
}

OdResult OdDbSpline::getStartPoint(OdGePoint3d& p) const
{
  double t;
  if (getStartParam(t) != eOk)
    return eDegenerateGeometry;
  p = m_curve.evalPoint(t);
  return eOk;
}

OdResult OdDbSpline::getEndPoint(OdGePoint3d& p) const
{
  double t;
  if (getEndParam(t) != eOk)
    return eDegenerateGeometry;
  p = m_curve.evalPoint(t);
  return eOk;
}

OdResult OdDbSpline::getPointAtParam(double t, OdGePoint3d& p) const
{
  double s, e;
  if (getStartParam(s) != eOk || getEndParam(e) != eOk)
    return eDegenerateGeometry;
  if (t < s - kParamTol || t > e + kParamTol)
    return eInvalidInput;
  // Parameters within the slack are pulled to the nearest end, so the curve is never evaluated
  // outside its range.
  p = m_curve.evalPoint(std::min(e, std::max(s, t)));
  return eOk;
}

OdResult OdDbSpline::getParamAtPoint(const OdGePoint3d& p, double& t) const
{
  assertReadEnabled();
  if (!m_hasCurve)
    return eDegenerateGeometry;
  t = m_curve.paramOf(p);
  // The nearest parameter is accepted only if the curve really passes by the point. The allowance
  // grows with the extents: a curve with a diagonal of 500 takes points up to 0.0005 away, a small
  // one up to 0.000001.
  if (m_curve.evalPoint(t).distanceTo(p) > 1e-6 * std::max(1.0, m_curve.getGeomExtents().diagonal().length()))
    return eInvalidInput;
  // The seam of a closed curve is its start.
  double s;
  getStartParam(s);
  if (isClosed() && p.isEqualTo(m_curve.evalPoint(s), OdGeTol(kPointTol)))
    t = s;
  return eOk;
}

OdResult OdDbSpline::getDistAtParam(double t, double& d) const
{
  double s, e;
  if (getStartParam(s) != eOk || getEndParam(e) != eOk)
    return eDegenerateGeometry;
  if (t < s - kParamTol || t > e + kParamTol)
    return eInvalidInput;
  d = m_curve.length(s, std::min(e, std::max(s, t)));
  return eOk;
}

OdResult OdDbSpline::getParamAtDist(double d, double& t) const
{
  double s, e;
  if (getStartParam(s) != eOk || getEndParam(e) != eOk)
    return eDegenerateGeometry;
  const double len = m_curve.length(s, e);
  // The slack at the far end grows with the length: a curve 200 long accepts distances up to
  // 200.00002, and the value is then cut to the length.
  if (d < -kPointTol || d > len + 1e-7 * std::max(1.0, len))
    return eInvalidInput;
  t = m_curve.paramAtLength(s, std::min(len, std::max(0.0, d)));
  return eOk;
}

OdResult OdDbSpline::getFirstDeriv(double t, OdGeVector3d& v) const
{
  OdGePoint3d p;
  // The point itself is not needed; the call is there for its tests of the curve and the range.
  const OdResult r = getPointAtParam(t, p);
  if (r != eOk)
    return r;
  OdGeVector3dArray d;
  m_curve.evalPoint(t, 1, d);
  v = d[0];
  return eOk;
}

OdResult OdDbSpline::getSecondDeriv(double t, OdGeVector3d& v) const
{
  OdGePoint3d p;
  const OdResult r = getPointAtParam(t, p);
  if (r != eOk)
    return r;
  OdGeVector3dArray d;
  m_curve.evalPoint(t, 2, d);
  // The list starts with the first derivative, so the second one is at index 1.
  v = d[1];
  return eOk;
}

OdResult OdDbSpline::getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool) const
{
  assertReadEnabled();
  if (!m_hasCurve)
    return eDegenerateGeometry;
  closest = m_curve.closestPointTo(given);
  return eOk;
}

OdResult OdDbSpline::getArea(double& area) const
{
  assertReadEnabled();
  if (!m_hasCurve)
    return eDegenerateGeometry;
  if (!m_planar)
    return eNotApplicable;
  // The area of the closed outline through fine samples, measured in the curve's plane.
  OdGePoint3dArray pts;
  samplePoints(m_curve.getGeomExtents().diagonal().length() * 1e-6, pts);
  OdGeVector3d sum;
  // Triangles fanned out from the first sample add up to twice the area, a unit square giving a
  // sum of length 2. The modulo joins the last sample to the first, so an open curve is closed by
  // its chord. Loops turning opposite ways cancel each other.
  for (size_t i = 0; i < pts.size(); ++i)
    sum += (pts[i] - pts.front()).crossProduct(pts[(i + 1) % pts.size()] - pts.front());
  area = std::fabs(sum.dotProduct(m_normal)) / 2;
  return eOk;
}

// Cuts the curve into control splines without changing this one. Parameters may come in any order
// and more than once. The pieces are all made before the first is handed over, so an error in the
// cutting adds nothing to the output.
OdResult OdDbSpline::getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const
{
  double s, e;
  if (getStartParam(s) != eOk || getEndParam(e) != eOk)
    return eDegenerateGeometry;
  const bool closed = isClosed();
  std::vector<double> cuts;
  for (double u : params)
  {
    if (u < s - kParamTol || u > e + kParamTol)
      return eInvalidInput;
    u = std::min(e, std::max(s, u));
    // The end of a closed curve is the same place as its start, so both are counted as one cut.
    if (closed && u >= e - kParamTol)
      u = s;
    cuts.push_back(u);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return std::fabs(a - b) < kParamTol; }),
             cuts.end());
  auto piece = [&](double a, double b) {
    OdGeNurbCurve3d c(m_curve);
    // The fit points belong to the whole curve and would not describe a part of it.
    c.purgeFitData();
    if (a > s + kParamTol || b < e - kParamTol)
      c.hardTrimByParams(a, b);
    return c;
  };
  std::vector<OdGeNurbCurve3d> pieces;
  try
  {
    if (!closed)
    {
      double from = s;
      // Cuts at the ends of an open curve are passed over, as they would leave pieces without
      // length.
      for (double u : cuts)
        if (u > s + kParamTol && u < e - kParamTol)
        {
          pieces.push_back(piece(from, u));
          from = u;
        }
      pieces.push_back(piece(from, e));
    }
    else
    {
      // A closed curve with no cuts comes back whole, as if it had been cut at its seam.
      if (cuts.empty())
        cuts.push_back(s);
      for (size_t i = 0; i + 1 < cuts.size(); ++i)
        pieces.push_back(piece(cuts[i], cuts[i + 1]));
      // The last piece runs over the seam.
      if (cuts.back() <= s + kParamTol)
        pieces.push_back(piece(s, e));
      else
      {
        // A closed curve over 0 to 10 cut at 3 and 7 gives the piece from 3 to 7, then the one
        // from 7 to 10 joined with 0 to 3. With cuts at 0 and 5 the last piece ends at the seam
        // and needs no join.
        OdGeNurbCurve3d c = piece(cuts.back(), e);
        if (cuts.front() > s + kParamTol)
          c.joinWith(piece(s, cuts.front()));
        pieces.push_back(c);
      }
    }
  }
  catch (const OdError& err)
  {
    return err.code();
  }
  for (const OdGeNurbCurve3d& c : pieces)
  {
    // Each piece starts as a clone, which carries the entity's properties over, and then gets its
    // own curve and plane.
    OdDbSplinePtr sp = OdDbSplinePtr(clone());
    sp->toControlForm();
    sp->m_curve = c;
    sp->m_periodicFlag = false;
    sp->updateNormal();
    curves.push_back(OdRxObjectPtr(sp.get()));
  }
  return eOk;
}

OdResult OdDbSpline::extend(double t)
{
  double s, e;
  if (getStartParam(s) != eOk || getEndParam(e) != eOk)
    return eDegenerateGeometry;
  if (isClosed())
    return eNotApplicable;
  OdGePoint3d p;
  // A parameter already on the curve extends nothing and is refused.
  if (t >= s && t <= e)
    return eInvalidInput;
  // Beyond the ends the curve carries on along its end tangent, by the parameter's distance
  // at the end speed.
  OdGeVector3d d;
  getFirstDeriv(t < s ? s : e, d);
  getPointAtParam(t < s ? s : e, p);
  // Before the start the difference is negative, so the point lies backwards along the tangent. If
  // a curve over 0 to 1 ends at (1,0,0) with derivative (2,0,0), a parameter of 1.5 gives the
  // point (2,0,0).
  return extend(t < s, p + d * (t < s ? t - s : t - e));
}

// In fit form the point becomes a new first or last fit point and the whole curve is fitted again,
// so its inner part may shift a little. In control form the old part keeps its shape.
OdResult OdDbSpline::extend(bool extendStart, const OdGePoint3d& toPoint)
{
  assertReadEnabled();
  if (!m_hasCurve)
    return eDegenerateGeometry;
  if (isClosed())
    return eNotApplicable;
  assertWriteEnabled();
  if (m_type == kFitPoints)
  {
    OdGePoint3dArray pts = m_fitPoints;
    pts.insert(extendStart ? pts.begin() : pts.end(), toPoint);
    return refit(pts) ? eOk : eInvalidInput;
  }
  // A control spline gets a straight span to the point, joined at its end.
  OdGePoint3d end;
  extendStart ? getStartPoint(end) : getEndPoint(end);
  // A point on the present end would make a span without length.
  if (end.isEqualTo(toPoint, OdGeTol(kPointTol)))
    return eInvalidInput;
  try
  {
    OdGeNurbCurve3d line(OdGeLineSeg3d(extendStart ? toPoint : end, extendStart ? end : toPoint));
    // The straight piece is raised to the curve's degree so that both parts have the same degree
    // when they are joined.
    if (m_curve.degree() > 1)
      line.elevateDegree(m_curve.degree() - 1);
    OdGeNurbCurve3d c = extendStart ? line : m_curve;
    const OdGeNurbCurve3d& tail = extendStart ? m_curve : line;
    // Parameters of the tail carry on from the head's end.
    OdGeInterval hi, ti;
    c.getInterval(hi);
    tail.getInterval(ti);
    int d;
    bool rat, per;
    OdGeKnotVector k;
    OdGePoint3dArray pts;
    OdGeDoubleArray w;
    tail.getDefinitionData(d, rat, per, k, pts, w);
    OdGeDoubleArray shifted = k.getArray();
    // With a head over 0 to 4 and a tail over 0 to 1 the tail's knots move up by 4, to run from 4
    // to 5. When the start is extended the old curve is the tail, so parameters a caller noted
    // earlier no longer name the same points.
    for (double& x : shifted)
      x += hi.upperBound() - ti.lowerBound();
    OdGeNurbCurve3d moved(d, OdGeKnotVector(shifted), pts, w);
    c.joinWith(moved);
    m_curve = c;
  }
  catch (const OdError& err)
  {
    return err.code();
  }
  updateNormal();
  return eOk;
}

OdResult OdDbSpline::reverseCurve()
{
  assertReadEnabled();
  if (!m_hasCurve)
    return eDegenerateGeometry;
  assertWriteEnabled();
  if (m_type == kFitPoints)
  {
    std::reverse(m_fitPoints.begin(), m_fitPoints.end());
    // The ends change places and the directions turn round: tangents (1,0,0) and (0,1,0) become
    // (0,-1,0) at the start and (-1,0,0) at the end.
    std::swap(m_startTangent, m_endTangent);
    m_startTangent = -m_startTangent;
    m_endTangent = -m_endTangent;
    OdGePoint3dArray pts = m_fitPoints;
    if (refit(pts))
      return eOk;
  }
  // Reached in control form, or when the reversed points could not be fitted; turning the curve
  // itself then keeps it in step with them.
  m_curve.reverseParam();
  return eOk;
}

// Gives one control spline with this entity's properties. The offset is measured in the curve's
// plane, so a spline without one is refused.
OdResult OdDbSpline::getOffsetCurves(double distance, OdRxObjectPtrArray& curves) const
{
  assertReadEnabled();
  if (!m_hasCurve)
    return eDegenerateGeometry;
  if (!m_planar)
    return eNonPlanarEntity;
  std::unique_ptr<OdGeCurve3d> off;
  const OdResult r = geOffsetCurve(m_curve, m_normal, distance, off);
  if (r != eOk)
    return r;
  OdDbSplinePtr sp = OdDbSplinePtr(clone());
  // The offset may come back as another kind of curve, which a spline entity cannot hold as it
  // stands.
  if (off->isKindOf(OdGe::kNurbCurve3d))
    sp->setFromGeCurve(*static_cast<OdGeNurbCurve3d*>(off.get()));
  else
    return eNotImplemented;
  sp->toControlForm();
  curves.push_back(OdRxObjectPtr(sp.get()));
  return eOk;
}

OdResult OdDbSpline::subTransformBy(const OdGeMatrix3d& x)
{
  if (!m_hasCurve)
    return eDegenerateGeometry;
  // A transform that flattens space would leave a degenerate curve, so it is refused before
  // anything changes.
  if (std::fabs(x.det()) < 1e-300)
    return eDegenerateGeometry;
  OdGeNurbCurve3d c(m_curve);
  c.transformBy(x);
  // The fit points move with the curve rather than being fitted again, so the curve is exactly the
  // transformed one.
  OdGePoint3dArray fit = m_fitPoints;
  for (OdGePoint3d& p : fit)
    p.transformBy(x);
  m_curve = c;
  m_fitPoints = fit;
  m_startTangent.transformBy(x);
  m_endTangent.transformBy(x);
  // The turned normal matters for a straight spline, whose points give no normal of their own. For
  // other planar ones updateNormal replaces it with one taken from the moved control points, which
  // also holds under uneven scaling.
  OdGeVector3d n = m_normal;
  n.transformBy(x);
  if (!n.isZeroLength())
    m_normal = n.normal();
  updateNormal();
  return eOk;
}

OdResult OdDbSpline::subGetGeomExtents(OdGeExtents3d& ext) const
{
  if (!m_hasCurve)
    return eInvalidExtents;
  ext = m_curve.getGeomExtents();
  return eOk;
}

OdResult OdDbSpline::subExplode(OdRxObjectPtrArray& entitySet) const
{
  if (!m_hasCurve)
    return eDegenerateGeometry;
  OdGePoint3dArray pts;
  // Lines stay within a thousandth of the extents' diagonal, 0.1 for a spline 100 across. The
  // lower limit keeps the chord height above zero.
  samplePoints(std::max(1e-9, m_curve.getGeomExtents().diagonal().length() * 1e-3), pts);
  for (size_t i = 1; i < pts.size(); ++i)
  {
    if (pts[i].isEqualTo(pts[i - 1], OdGeTol(kPointTol)))
      continue;
    OdDbLinePtr line = OdDbLine::createObject();
    line->setPropertiesFrom(this);
    line->setStartPoint(pts[i - 1]);
    line->setEndPoint(pts[i]);
    entitySet.push_back(OdRxObjectPtr(line.get()));
  }
  return eOk;
}

// The place of a point in this list is the index subMoveGripPointsAt expects, so the two must
// choose between fit and control points alike.
OdResult OdDbSpline::subGetGripPoints(OdGePoint3dArray& points) const
{
  if (m_type == kFitPoints)
    points.insert(points.end(), m_fitPoints.begin(), m_fitPoints.end());
  else
    for (int i = 0; i < numControlPoints(); ++i)
      points.push_back(m_curve.controlPointAt(i));
  return eOk;
}

OdResult OdDbSpline::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  if (!m_hasCurve)
    return eDegenerateGeometry;
  if (m_type == kFitPoints)
  {
    OdGePoint3dArray pts = m_fitPoints;
    // Indices out of range are passed over, and an index listed twice moves its point twice. All
    // points move before the one refit, so a refused result leaves the spline untouched.
    for (int i : indices)
      if (i >= 0 && i < int(pts.size()))
        pts[size_t(i)] += offset;
    return refit(pts) ? eOk : eInvalidInput;
  }
  for (int i : indices)
    if (i >= 0 && i < numControlPoints())
      m_curve.setControlPointAt(i, m_curve.controlPointAt(i) + offset);
  updateNormal();
  return eOk;
}

OdResult OdDbSpline::subGetStretchPoints(OdGePoint3dArray& points) const { return subGetGripPoints(points); }

OdResult OdDbSpline::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  return subMoveGripPointsAt(indices, offset);
}

OdResult OdDbSpline::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pick,
                                       const OdGePoint3d& last, const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
  if (!m_hasCurve)
    return eOk;
  OdGePoint3d p;
  switch (mode)
  {
  case OdDb::kOsModeEnd:
    getStartPoint(p);
    points.push_back(p);
    // The two ends of a closed spline are one point, so it is offered once.
    if (!isClosed())
    {
      getEndPoint(p);
      points.push_back(p);
    }
    break;
  case OdDb::kOsModeMid:
  {
    double s, e, t;
    getStartParam(s);
    getEndParam(e);
    // The middle is taken by length along the curve; half the parameter range can lie somewhere
    // else.
    if (getParamAtDist(m_curve.length(s, e) / 2, t) == eOk && getPointAtParam(t, p) == eOk)
      points.push_back(p);
    break;
  }
  case OdDb::kOsModeNode:
    // Only fit points count as nodes, so a control spline offers none.
    points.insert(points.end(), m_fitPoints.begin(), m_fitPoints.end());
    break;
  case OdDb::kOsModeNear:
    points.push_back(m_curve.closestPointTo(pick));
    break;
  case OdDb::kOsModePerp:
  {
    // The foot nearest the last point: a local minimum of the distance is a perpendicular.
    const OdGePoint3d q = m_curve.closestPointTo(last);
    OdGeVector3dArray d;
    m_curve.evalPoint(m_curve.paramOf(q), 1, d);
    // The nearest point may be an end of the curve, where the line to it need not be
    // perpendicular. The tangent test drops such a point, with an allowance that grows with the
    // distance.
    if (!d[0].isZeroLength() && std::fabs((last - q).dotProduct(d[0].normal())) < 1e-6 * std::max(1.0, last.distanceTo(q)))
      points.push_back(q);
    break;
  }
  default: break;
  }
  return eOk;
}

OdResult OdDbSpline::subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                                      OdGsMarker, OdGsMarker) const
{
  if (!m_hasCurve)
    return eDegenerateGeometry;
  return odDbIntersectByPieces(this, other, type, points);
}

bool OdDbSpline::subIsPlanar() const { return m_planar; }

OdResult OdDbSpline::subGetPlane(OdGePlane& plane, bool& planar) const
{
  if (!m_hasCurve)
    return eDegenerateGeometry;
  planar = m_planar;
  if (!m_planar)
    return eNonPlanarEntity;
  // The control points of a planar spline lie in its plane, so the first serves as the plane's
  // origin.
  plane = OdGePlane(m_curve.controlPointAt(0), m_normal);
  return eOk;
}

bool OdDbSpline::subWorldDraw(OdGiWorldDraw* wd) const
{
  if (!m_hasCurve)
    return true;
  OdGePoint3dArray pts;
  // Drawn ten times finer than it is exploded: within 0.01 for a spline 100 across.
  samplePoints(std::max(1e-9, m_curve.getGeomExtents().diagonal().length() * 1e-4), pts);
  // The normal goes along only for a planar spline; for others m_normal is just the last one
  // known.
  if (!pts.empty())
    wd->geometry().polyline(int(pts.size()), pts.data(), m_planar ? &m_normal : nullptr);
  return true;
}

// The counts are written ahead of the lists they belong to. Without a curve the lists are empty
// and degree 3 is written.
void OdDbSpline::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbCurve::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbSpline");
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  int deg = 0;
  bool rat = false, per = false;
  OdGeKnotVector knots;
  OdGePoint3dArray pts;
  OdGeDoubleArray w;
  if (m_hasCurve)
    m_curve.getDefinitionData(deg, rat, per, knots, pts, w);
  const bool closed = m_hasCurve && isClosed();
  f->wrVector3d(210, m_normal);
  // The bits are 1 closed, 2 periodic, 4 rational, 8 planar and 16 linear, so a closed planar
  // cubic without weights or the periodic flag gives 9. Closed is measured afresh here, and
  // periodic is written only together with it.
  f->wrInt16(70, OdInt16((closed ? 1 : 0) | (m_periodicFlag && closed ? 2 : 0) | (rat ? 4 : 0) | (m_planar ? 8 : 0) |
                         (deg == 1 ? 16 : 0)));
  f->wrInt16(71, OdInt16(m_hasCurve ? deg : 3));
  f->wrInt32(72, knots.length());
  f->wrInt32(73, OdInt32(pts.size()));
  f->wrInt32(74, OdInt32(m_type == kFitPoints ? m_fitPoints.size() : 0));
  f->wrDouble(42, m_knotTol);
  f->wrDouble(43, m_ctrlTol);
  if (m_type == kFitPoints)
  {
    f->wrDouble(44, m_fitTol);
    if (!m_startTangent.isZeroLength())
      f->wrVector3d(12, m_startTangent);
    if (!m_endTangent.isZeroLength())
      f->wrVector3d(13, m_endTangent);
  }
  for (int i = 0; i < knots.length(); ++i)
    f->wrDouble(40, knots[i]);
  if (rat)
    for (double x : w)
      f->wrDouble(41, x);
  for (const OdGePoint3d& p : pts)
    f->wrPoint3d(10, p);
  if (m_type == kFitPoints)
    for (const OdGePoint3d& p : m_fitPoints)
      f->wrPoint3d(11, p);
  // These fields go to other filers than files, and carry members the flags above cannot give back
  // exactly, such as the raw periodic flag of an open spline.
  if (!file)
  {
    f->wrInt16(280, OdInt16(m_knotParam));
    f->wrBool(281, m_periodicFlag);
    f->wrBool(282, m_closedFlag);
  }
}

// Collects the fields first and builds the spline after the loop, since the knots, weights and
// points arrive one by one. The counts in the data are not used; the lists themselves tell how
// many there are.
OdResult OdDbSpline::dxfInFields(OdDbDxfFiler* f)
{
  OdDbCurve::dxfInFields(f);
  // A file whose object lacks this marker gives none of its fields, which are needed.
  if (!f->atClassFields(L"AcDbSpline"))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  int flags = 0, deg = 3;
  double knotTol = 1e-9, ctrlTol = 1e-10, fitTol = 0;
  OdGeDoubleArray knots, weights;
  OdGePoint3dArray pts, fit;
  OdGeVector3d normal = OdGeVector3d::kZAxis, start, end;
  int knotParam = -1;
  bool per = false, closedFlag = false, memory = false;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 210: normal = f->rdVector3d(); break;
    case 70: flags = f->rdInt16(); break;
    case 71: deg = f->rdInt16(); break;
    case 42: knotTol = f->rdDouble(); break;
    case 43: ctrlTol = f->rdDouble(); break;
    case 44: fitTol = f->rdDouble(); break;
    case 12: start = f->rdVector3d(); break;
    case 13: end = f->rdVector3d(); break;
    case 40: knots.push_back(f->rdDouble()); break;
    case 41: weights.push_back(f->rdDouble()); break;
    case 10: pts.push_back(f->rdPoint3d()); break;
    case 11: fit.push_back(f->rdPoint3d()); break;
    case 280: knotParam = f->rdInt16(); break;
    // This field is not written to files, so meeting it shows that the stored flags are to be used
    // instead of the bits of group 70.
    case 281: per = f->rdBool(); memory = true; break;
    case 282: closedFlag = f->rdBool(); break;
    default: break;
    }
  }
  m_normal = normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
  m_knotTol = knotTol > 0 ? knotTol : 1e-9;
  m_ctrlTol = ctrlTol > 0 ? ctrlTol : 1e-10;
  m_type = kControlPoints;
  m_hasCurve = false;
  m_fitPoints.clear();
  m_startTangent = m_endTangent = OdGeVector3d();
  m_fitTol = 0;
  m_knotParam = knotParam >= 0 ? OdGe::OdGeKnotParameterization(knotParam) : OdGe::kChord;
  if (!memory)
    per = (flags & 2) != 0;
  // Weights that do not match the points one for one are dropped, and the curve is read as not
  // rational.
  if (weights.size() != pts.size())
    weights.clear();
  if (!pts.empty())
  {
    try
    {
      m_curve.set(deg, OdGeKnotVector(knots, m_knotTol), pts, weights, per);
      m_hasCurve = true;
    }
    catch (const OdError&)
    {
      // A curve that cannot be built is no loss yet if there are two fit points to make one from.
      if (fit.size() < 2)
        return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
    }
  }
  if (fit.size() >= 2)
  {
    if (m_hasCurve)
    {
      // The file's curve is the one to keep; its fit data comes along.
      m_type = kFitPoints;
      m_fitPoints = fit;
      m_startTangent = start;
      m_endTangent = end;
      m_fitTol = fitTol;
    }
    else
    {
      m_startTangent = start;
      m_endTangent = end;
      m_fitTol = std::max(0.0, fitTol);
      // With no usable curve in the data the fit points have to supply it, with the tangents and
      // tolerance set beforehand for refit to read.
      if (!refit(fit))
        return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
    }
  }
  // Set after the fitting, because refit puts its own values into both flags.
  m_periodicFlag = per;
  m_closedFlag = memory ? closedFlag : (flags & 1) != 0;
  updateNormal();
  if (!m_hasCurve && f->filerType() == OdDbDxfFiler::kFileFiler)
    return eBadDxfFile; // a spline without a curve
  return eOk;
}

// Closes an open spline in the form it has. Errors thrown by the setters are turned into result
// codes, and a spline already closed is left as it is.
OdResult oddbSplineMakeClosed(OdDbSpline* spline)
{
  if (!spline || spline->isNull())
    return eDegenerateGeometry;
  if (spline->isClosed())
    return eOk;
  if (spline->type() == OdDbSpline::kFitPoints)
  {
    OdGePoint3dArray pts;
    int deg;
    double tol;
    bool tangents;
    OdGeVector3d s, e;
    OdGe::OdGeKnotParameterization k;
    spline->getFitData(pts, deg, tol, tangents, s, e, k);
    // Going back to the start from only two points would retrace the same line.
    if (pts.size() < 3)
      return eDegenerateGeometry;
    pts.push_back(pts.front());
    try
    {
      // The tangents are given up, as they were meant for free ends that now meet.
      spline->setFitData(pts, 3, tol, OdGeVector3d(), OdGeVector3d(), k);
    }
    catch (const OdError& err)
    {
      return err.code();
    }
    return eOk;
  }
  int deg;
  bool rat, closed, per;
  OdGePoint3dArray pts;
  OdGeKnotVector knots;
  OdGeDoubleArray w;
  double ctrlTol;
  spline->getNurbsData(deg, rat, closed, per, pts, knots, w, ctrlTol);
  try
  {
    // The request to close makes setNurbsData add a straight span back to the start. per is false
    // here, since an open spline is never reported as periodic.
    spline->setNurbsData(deg, rat, true, per, pts, knots, w, ctrlTol);
  }
  catch (const OdError& err)
  {
    return err.code();
  }
  return eOk;
}
