/*
 * Keeps a B-spline curve in two matching forms: its own degree, knots, control points and weights,
 * and an OpenCASCADE curve in m_occ that does the evaluation. Data flows in one of two directions:
 * set stores new members and rebuild makes the OpenCASCADE curve from them, while edits such as
 * knot insertion change a copy of the OpenCASCADE curve and readBack refills the members. Each
 * change must end with both forms in step. Fit points and tangents are a separate record of how a
 * curve was made, and edits such as moving a control point, joining or trimming drop it.
 */
#include "OdGeNurbCurve3d.h"

#include "OdError.h"
#include "OdGeEllipArc3d.h"
#include "OdGeLineSeg3d.h"
#include "OdGeMatrix3d.h"
#include "OdGeOcc.h"
#include "OdGePlane.h"

#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <gp_Ax2.hxx>

#include <algorithm>
#include <cmath>

using namespace OdGeOcc;

namespace
{
// The const applies to the holder, not to the geometry behind the handle. Copies of a curve share
// this holder, which is why the editing methods duplicate the OpenCASCADE curve before they change
// it.
std::shared_ptr<const OdGeNurbCurve3d::Occ> wrap(const Handle(Geom_BSplineCurve)& curve)
{
  auto occ = std::make_shared<OdGeNurbCurve3d::Occ>();
  occ->curve = curve;
  return occ;
}

// Parameters of the fit points spaced by the chosen rule.
std::vector<double> fitParameters(const OdGePoint3dArray& pts, OdGe::OdGeKnotParameterization rule)
{
  // The first parameter is 0 and the others add up the steps. For points (0,0,0), (4,0,0), (4,9,0)
  // the chord rule gives 0, 4, 13, the square-root rule 0, 2, 5 and the uniform rule 0, 1, 2.
  std::vector<double> t(pts.size(), 0.0);
  for (size_t i = 1; i < pts.size(); ++i)
  {
    const double d = pts[i].distanceTo(pts[i - 1]);
    double step = d;
    if (rule == OdGe::kSqrtChord)
    {
      step = std::sqrt(d);
    }
    else if (rule == OdGe::kUniform)
    {
      step = 1.0;
    }
    t[i] = t[i - 1] + step;
  }
  return t;
}

// Runs f and turns an OpenCASCADE failure into OdError(eInvalidInput), so callers meet one
// exception type. Only Standard_Failure is caught; an exception of another type thrown inside f
// passes through unchanged.
template <class F>
auto guarded(F&& f) -> decltype(f())
{
  try
  {
    return f();
  }
  catch (const Standard_Failure&)
  {
    throw OdError(eInvalidInput);
  }
}
}

OdGeNurbCurve3d OdGeOcc::fromOcc(const Handle(Geom_BSplineCurve)& curve)
{
  // The result shares the given handle instead of duplicating the geometry, so a caller that
  // changes its curve afterwards would put the members read here out of step.
  OdGeNurbCurve3d result;
  OdGeNurbCurve3d::Occ occ;
  occ.curve = curve;
  result.setFromOcc(occ);
  return result;
}

OdGeNurbCurve3d::OdGeNurbCurve3d()
{
  // A straight unit segment along X, so that a new curve evaluates like any other.
  OdGeKnotVector k;
  // Degree 1 with two points needs 2 + 1 + 1 = 4 knots, and doubling each end knot makes the curve
  // start and end on its control points.
  k.append(0.0).append(0.0).append(1.0).append(1.0);
  set(1, k, {OdGePoint3d::kOrigin, OdGePoint3d(1, 0, 0)}, {}, false);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                                 bool isPeriodic)
{
  set(degree, knots, controlPoints, {}, isPeriodic);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool isPeriodic)
{
  set(degree, knots, controlPoints, weights, isPeriodic);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                                 const OdGeVector3d& endTangent, bool startTangentDefined, bool endTangentDefined,
                                 OdGe::OdGeKnotParameterization knotParam, const OdGeTol& fitTol)
{
  setFitData(fitPoints, startTangent, endTangent, startTangentDefined, endTangentDefined, knotParam, fitTol);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeTol& fitTol)
{
  // With both tangent flags false the two vectors are ignored, and the parameters follow chord
  // length.
  setFitData(fitPoints, OdGeVector3d::kIdentity, OdGeVector3d::kIdentity, false, false, OdGe::kChord, fitTol);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeEllipArc3d& e)
{
  OdGeInterval iv;
  e.getInterval(iv);
  const OdGeVector3d n = e.normal();
  // The major axis becomes the X direction, from which OpenCASCADE counts the angle parameter, so
  // the arc's interval can be used below as the trimming range.
  const gp_Ax2 axes(toOcc(e.center()), gp_Dir(n.x, n.y, n.z), gp_Dir(toOcc(e.majorAxis())));
  Handle(Geom_Curve) basis;
  // Nearly equal radii are treated as a circle. The ellipse branch then requires a major radius
  // strictly above a positive minor one, so an arc flattened to a minor radius of 0 ends in the
  // exception.
  if (e.isCircular(OdGeContext::gZeroTol))
  {
    basis = new Geom_Circle(axes, e.majorRadius());
  }
  else if (e.majorRadius() > e.minorRadius() && e.minorRadius() > 0.0)
  {
    basis = new Geom_Ellipse(axes, e.majorRadius(), e.minorRadius());
  }
  else
  {
    throw OdError(eDegenerateGeometry);
  }
  guarded([&] {
    Handle(Geom_TrimmedCurve) trimmed = new Geom_TrimmedCurve(basis, iv.lowerBound(), iv.upperBound());
    OdGeNurbCurve3d::Occ occ;
    // The conversion represents the arc exactly, which needs a rational B-spline; setFromOcc then
    // reads its weights into the members.
    occ.curve = GeomConvert::CurveToBSplineCurve(trimmed);
    setFromOcc(occ);
    return 0;
  });
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeLineSeg3d& segment)
{
  OdGeKnotVector k;
  k.append(0.0).append(0.0).append(1.0).append(1.0);
  set(1, k, {segment.startPoint(), segment.endPoint()}, {}, false);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeNurbCurve3d& other) = default;
OdGeNurbCurve3d& OdGeNurbCurve3d::operator=(const OdGeNurbCurve3d& other) = default;
OdGeNurbCurve3d::~OdGeNurbCurve3d() = default;

// Replaces the whole definition or throws and changes nothing: the new data goes into a copy,
// which is assigned back only after rebuild succeeds. This also lets callers pass this curve's own
// members as arguments, as setWeightAt does. Fit data is left alone, so callers that make it
// outdated must purge it.
OdGeNurbCurve3d& OdGeNurbCurve3d::set(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool isPeriodic)
{
  const int n = static_cast<int>(controlPoints.size());
  // The knot count includes repeats, so a cubic with 4 points needs 4 + 3 + 1 = 8 knots. The span
  // test is written as a negated comparison so that a NaN bound is rejected too. Weights may be
  // absent, otherwise there must be one for each control point.
  if (degree < 1 || degree > 25 || n < degree + 1 || knots.length() != n + degree + 1 || !knots.isValid() ||
      !(knots.endParam() - knots.startParam() > knots.tolerance()) ||
      (!weights.empty() && static_cast<int>(weights.size()) != n))
  {
    throw OdError(eInvalidInput);
  }
  // A zero or negative weight could make the denominator of the rational form vanish. The negated
  // test catches NaN, and isfinite catches infinity.
  for (double w : weights)
  {
    if (!(w > 0.0) || !std::isfinite(w))
    {
      throw OdError(eInvalidInput);
    }
  }
  for (const OdGePoint3d& p : controlPoints)
  {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
    {
      throw OdError(eInvalidInput);
    }
  }
  // The copy constructor is defaulted and does not call set, so this works even while a
  // constructor is still filling the object.
  OdGeNurbCurve3d next(*this);
  next.m_degree = degree;
  next.m_periodic = isPeriodic;
  next.m_knots = knots;
  next.m_points = controlPoints;
  next.m_weights = weights;
  next.rebuild();
  *this = next;
  return *this;
}

void OdGeNurbCurve3d::rebuild()
{
  // OpenCASCADE takes each knot value once with a multiplicity, while m_knots repeats it: 0, 0, 1,
  // 1 becomes the values 0, 1 with multiplicities 2, 2.
  OdGeDoubleArray distinct;
  OdGeIntArray mults;
  m_knots.getDistinctKnots(distinct, &mults);
  // OpenCASCADE caps end multiplicities at degree + 1 and inner ones at the degree.
  for (size_t i = 0; i < mults.size(); ++i)
  {
    // For a cubic, an end knot may occur up to 4 times and an inner one up to 3. A further repeat
    // inside would let the curve break apart there.
    const int cap = (i == 0 || i + 1 == mults.size()) ? m_degree + 1 : m_degree;
    if (mults[i] > cap)
    {
      throw OdError(eInvalidInput);
    }
  }
  // OpenCASCADE arrays here count from 1, hence the i + 1 in each SetValue. m_occ is assigned only
  // when the construction succeeds.
  m_occ = guarded([&] {
    const int n = static_cast<int>(m_points.size());
    TColgp_Array1OfPnt poles(1, n);
    for (int i = 0; i < n; ++i)
    {
      poles.SetValue(i + 1, toOcc(m_points[static_cast<size_t>(i)]));
    }
    TColStd_Array1OfReal knots(1, static_cast<int>(distinct.size()));
    TColStd_Array1OfInteger multiplicities(1, static_cast<int>(mults.size()));
    for (size_t i = 0; i < distinct.size(); ++i)
    {
      knots.SetValue(static_cast<int>(i) + 1, distinct[i]);
      multiplicities.SetValue(static_cast<int>(i) + 1, mults[i]);
    }
    Handle(Geom_BSplineCurve) curve;
    if (m_weights.empty())
    {
      // The curve is built as non-periodic whatever m_periodic says. The flag is only stored and
      // reported, and the knots and control points must already describe the full curve.
      curve = new Geom_BSplineCurve(poles, knots, multiplicities, m_degree, false);
    }
    else
    {
      TColStd_Array1OfReal weights(1, n);
      for (int i = 0; i < n; ++i)
      {
        weights.SetValue(i + 1, m_weights[static_cast<size_t>(i)]);
      }
      curve = new Geom_BSplineCurve(poles, weights, knots, multiplicities, m_degree, false);
    }
    return wrap(curve);
  });
}

void OdGeNurbCurve3d::setFromOcc(const Occ& occ)
{
  // Shares the handle, then overwrites degree, knots, points and weights from it. The fit data is
  // not touched.
  m_occ = wrap(occ.curve);
  readBack();
}

void OdGeNurbCurve3d::readBack()
{
  const Handle(Geom_BSplineCurve)& c = m_occ->curve;
  m_degree = c->Degree();
  // The periodic flag is lost in each edit that goes through here, because the result is described
  // as an ordinary open curve.
  m_periodic = false;
  m_points.clear();
  for (int i = 1; i <= c->NbPoles(); ++i)
  {
    m_points.push_back(fromOcc(c->Pole(i)));
  }
  // Weights stay empty for a non-rational curve, which the other methods read as a weight of 1 for
  // each point.
  m_weights.clear();
  if (c->IsRational())
  {
    for (int i = 1; i <= c->NbPoles(); ++i)
    {
      m_weights.push_back(c->Weight(i));
    }
  }
  // Writes each knot as often as its multiplicity, the reverse of the grouping in rebuild, so that
  // the length is again points + degree + 1.
  m_knots = OdGeKnotVector();
  for (int i = 1; i <= c->NbKnots(); ++i)
  {
    for (int k = 0; k < c->Multiplicity(i); ++k)
    {
      m_knots.append(c->Knot(i));
    }
  }
}

void OdGeNurbCurve3d::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                                        OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const
{
  degree = m_degree;
  rational = isRational();
  periodic = m_periodic;
  knots = m_knots;
  controlPoints = m_points;
  weights = m_weights;
}

bool OdGeNurbCurve3d::isRational() const
{
  // An empty list, or weights that all lie within 1e-12 of 1, counts as non-rational, so a curve
  // can store weights and still return false here.
  return std::any_of(m_weights.begin(), m_weights.end(), [](double w) { return std::fabs(w - 1.0) > 1.0e-12; });
}

bool OdGeNurbCurve3d::isPeriodic(double& period) const
{
  // The period is written even when the result is false; it is then simply the length of the knot
  // range.
  period = m_knots.endParam() - m_knots.startParam();
  return m_periodic;
}

OdGePoint3d OdGeNurbCurve3d::controlPointAt(int index) const
{
  if (index < 0 || index >= numControlPoints())
  {
    throw OdError(eInvalidIndex);
  }
  return m_points[static_cast<size_t>(index)];
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setControlPointAt(int index, const OdGePoint3d& point)
{
  OdGePoint3dArray pts = m_points;
  if (index < 0 || index >= numControlPoints())
  {
    throw OdError(eInvalidIndex);
  }
  pts[static_cast<size_t>(index)] = point;
  set(m_degree, m_knots, pts, m_weights, m_periodic);
  // The curve no longer follows from its fit points once a control point has moved. This comes
  // after set, so a rejected point leaves the fit data in place.
  purgeFitData();
  return *this;
}

double OdGeNurbCurve3d::weightAt(int index) const
{
  if (index < 0 || index >= numControlPoints())
  {
    throw OdError(eInvalidIndex);
  }
  // A non-rational curve stores no weights, so each valid index reports 1.
  return m_weights.empty() ? 1.0 : m_weights[static_cast<size_t>(index)];
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setWeightAt(int index, double weight)
{
  if (index < 0 || index >= numControlPoints())
  {
    throw OdError(eInvalidIndex);
  }
  // The first weight given to a non-rational curve creates a full list of ones, since set accepts
  // either no weights or one for each point.
  OdGeDoubleArray w = m_weights.empty() ? OdGeDoubleArray(m_points.size(), 1.0) : m_weights;
  w[static_cast<size_t>(index)] = weight;
  set(m_degree, m_knots, m_points, w, m_periodic);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::makeRational(double weight)
{
  // Does nothing when weights already exist. Otherwise all points get the same weight, which
  // cancels in the rational quotient and leaves the shape as it was.
  if (m_weights.empty())
  {
    set(m_degree, m_knots, m_points, OdGeDoubleArray(m_points.size(), weight), m_periodic);
  }
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                                             const OdGeVector3d& endTangent, bool startTangentDefined,
                                             bool endTangentDefined, OdGe::OdGeKnotParameterization knotParam,
                                             const OdGeTol& fitTol)
{
  // Successive equal points are dropped, because a zero chord would give two points the same
  // parameter and interpolation needs rising ones: A, A, B is fitted as A, B. Only neighbours are
  // compared, so a closed list keeps its repeated end point.
  OdGePoint3dArray pts;
  for (const OdGePoint3d& p : fitPoints)
  {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
    {
      throw OdError(eInvalidInput);
    }
    if (pts.empty() || !p.isEqualTo(pts.back()))
    {
      pts.push_back(p);
    }
  }
  if (pts.size() < 2)
  {
    throw OdError(eDegenerateGeometry);
  }
  // A tangent of zero length has no direction, so it is treated as not given.
  const bool useStart = startTangentDefined && !startTangent.isZeroLength();
  const bool useEnd = endTangentDefined && !endTangent.isZeroLength();
  const std::vector<double> t = fitParameters(pts, knotParam);
  const int n = static_cast<int>(pts.size());
  Handle(Geom_BSplineCurve) curve = guarded([&]() -> Handle(Geom_BSplineCurve) {
    Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, n);
    Handle(TColStd_HArray1OfReal) params = new TColStd_HArray1OfReal(1, n);
    for (int i = 0; i < n; ++i)
    {
      points->SetValue(i + 1, toOcc(pts[static_cast<size_t>(i)]));
      params->SetValue(i + 1, t[static_cast<size_t>(i)]);
    }
    // A loose tolerance permits a curve that passes near the points instead of through them. It is
    // tried only without tangents and with at least three points; if it fails, control falls
    // through to interpolation.
    if (fitTol.equalPoint() > 1.0e-6 && !useStart && !useEnd && n > 2)
    {
      TColgp_Array1OfPnt plain(1, n);
      TColStd_Array1OfReal plainParams(1, n);
      for (int i = 1; i <= n; ++i)
      {
        plain.SetValue(i, points->Value(i));
        plainParams.SetValue(i, params->Value(i));
      }
      // Asks for degree 3 to 8 and continuous second derivatives, with the fit tolerance as the
      // permitted distance.
      GeomAPI_PointsToBSpline approx(plain, plainParams, 3, 8, GeomAbs_C2, fitTol.equalPoint());
      if (approx.IsDone())
      {
        return approx.Curve();
      }
    }
    // Closed fit data without end tangents: a periodic interpolation, no kink at the seam.
    if (n >= 4 && pts.front().isEqualTo(pts.back()) && !useStart && !useEnd)
    {
      // The ring leaves out the repeated last point but keeps all n parameters, because a periodic
      // interpolation needs one more parameter than points to know where it closes. Five points
      // with equal ends give 4 ring points and 5 parameters.
      Handle(TColgp_HArray1OfPnt) ring = new TColgp_HArray1OfPnt(1, n - 1);
      for (int i = 1; i < n; ++i)
      {
        ring->SetValue(i, points->Value(i));
      }
      GeomAPI_Interpolate periodic(ring, params, true, 1.0e-12);
      periodic.Perform();
      if (periodic.IsDone())
      {
        Handle(Geom_BSplineCurve) closed = periodic.Curve();
        // Rewrites the closed curve with an ordinary knot vector and the same shape, so that
        // readBack yields data with the points + degree + 1 knots that set demands.
        closed->SetNotPeriodic();
        return closed;
      }
    }
    GeomAPI_Interpolate interp(points, params, false, 1.0e-12);
    if (useStart || useEnd)
    {
      // A missing end tangent takes the direction of the end chord. The given tangents fix
      // directions only: their size is the mean speed of the parameterisation, so that the
      // curve does not overshoot or kink however long the vectors a caller passes.
      double chordSum = 0.0;
      for (size_t i = 1; i < pts.size(); ++i)
      {
        chordSum += pts[i].distanceTo(pts[i - 1]);
      }
      // For chords of 4 and 9 the speed is 13 / 13 = 1 with the chord rule, 13 / 5 = 2.6 with the
      // square-root rule and 13 / 2 = 6.5 with the uniform rule.
      const double speed = chordSum / (t.back() - t.front());
      const OdGeVector3d s = (useStart ? startTangent : pts[1] - pts[0]).normal() * speed;
      const OdGeVector3d e = (useEnd ? endTangent : pts[pts.size() - 1] - pts[pts.size() - 2]).normal() * speed;
      // The false turns off OpenCASCADE's own scaling of the tangents, so the lengths computed
      // above are used as they are.
      interp.Load(toOcc(s), toOcc(e), false);
    }
    interp.Perform();
    if (!interp.IsDone())
    {
      throw OdError(eDegenerateGeometry);
    }
    return interp.Curve();
  });
  // Works on a copy, so a failure up to the final assignment leaves this curve with its old shape
  // and fit data.
  OdGeNurbCurve3d next(*this);
  Occ occ;
  occ.curve = curve;
  next.setFromOcc(occ);
  // Stores the list as the caller gave it, including repeated points that the fit skipped, so
  // numFitPoints can exceed the number of points interpolated.
  next.m_fitPoints = fitPoints;
  next.m_startTangent = startTangentDefined ? startTangent : OdGeVector3d::kIdentity;
  next.m_endTangent = endTangentDefined ? endTangent : OdGeVector3d::kIdentity;
  next.m_tangentsExist = startTangentDefined || endTangentDefined;
  next.m_fitTol = fitTol;
  next.m_knotParam = knotParam;
  *this = next;
  return *this;
}

bool OdGeNurbCurve3d::getFitData(OdGePoint3dArray& fitPoints, OdGeTol& fitTol, bool& tangentsExist,
                                 OdGeVector3d& startTangent, OdGeVector3d& endTangent) const
{
  OdGe::OdGeKnotParameterization k;
  return getFitData(fitPoints, fitTol, tangentsExist, startTangent, endTangent, k);
}

bool OdGeNurbCurve3d::getFitData(OdGePoint3dArray& fitPoints, OdGeTol& fitTol, bool& tangentsExist,
                                 OdGeVector3d& startTangent, OdGeVector3d& endTangent,
                                 OdGe::OdGeKnotParameterization& knotParam) const
{
  // Stored fit points mark whether fit data exists. Without them the outputs are left untouched.
  if (m_fitPoints.empty())
  {
    return false;
  }
  fitPoints = m_fitPoints;
  fitTol = m_fitTol;
  tangentsExist = m_tangentsExist;
  startTangent = m_startTangent;
  endTangent = m_endTangent;
  knotParam = m_knotParam;
  return true;
}

bool OdGeNurbCurve3d::getFitPointAt(int index, OdGePoint3d& point) const
{
  if (index < 0 || index >= numFitPoints())
  {
    return false;
  }
  point = m_fitPoints[static_cast<size_t>(index)];
  return true;
}

bool OdGeNurbCurve3d::getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent) const
{
  // True as soon as one tangent was given; the other then comes back as OdGeVector3d::kIdentity.
  if (!m_tangentsExist)
  {
    return false;
  }
  startTangent = m_startTangent;
  endTangent = m_endTangent;
  return true;
}

bool OdGeNurbCurve3d::getFitTolerance(OdGeTol& fitTol) const
{
  if (m_fitPoints.empty())
  {
    return false;
  }
  fitTol = m_fitTol;
  return true;
}

bool OdGeNurbCurve3d::purgeFitData()
{
  // The fit tolerance and knot rule keep their old values, but their getters test m_fitPoints
  // first and no longer report them. The return value tells whether there was anything to drop.
  const bool had = !m_fitPoints.empty();
  m_fitPoints.clear();
  m_tangentsExist = false;
  m_startTangent = m_endTangent = OdGeVector3d::kIdentity;
  return had;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::insertKnot(double param)
{
  OdGeInterval iv;
  getInterval(iv);
  if (!iv.contains(param))
  {
    throw OdError(eOutOfRange);
  }
  // The OpenCASCADE curve may be shared with copies of this object, so the change is made on a
  // duplicate. If the insertion throws, m_occ still holds the old curve.
  Handle(Geom_BSplineCurve) c = Handle(Geom_BSplineCurve)::DownCast(m_occ->curve->Copy());
  guarded([&] {
    c->InsertKnot(param, 1, m_knots.tolerance());
    return 0;
  });
  m_occ = wrap(c);
  // Inserting a knot keeps the shape but changes the neighbouring control points, so the members
  // must be read again.
  readBack();
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::elevateDegree(int plusDegree)
{
  // Zero is accepted and leaves the degree as it is. The limit is on the sum, so a curve already
  // at the maximum degree accepts nothing above 0.
  if (plusDegree < 0 || m_degree + plusDegree > Geom_BSplineCurve::MaxDegree())
  {
    throw OdError(eInvalidInput);
  }
  Handle(Geom_BSplineCurve) c = Handle(Geom_BSplineCurve)::DownCast(m_occ->curve->Copy());
  guarded([&] {
    c->IncreaseDegree(m_degree + plusDegree);
    return 0;
  });
  m_occ = wrap(c);
  // Raising the degree keeps the shape but adds control points and knot repeats, which the members
  // pick up here.
  readBack();
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::joinWith(const OdGeNurbCurve3d& curve)
{
  // The other curve must start where this one ends; neither is reversed or moved to make them
  // meet.
  if (!evalPoint(m_knots.endParam()).isEqualTo(curve.evalPoint(curve.m_knots.startParam())))
  {
    throw OdError(eInvalidInput);
  }
  Handle(Geom_BSplineCurve) joined = guarded([&] {
    GeomConvert_CompCurveToBSplineCurve join(m_occ->curve);
    // The final true appends the other curve after this one. The permitted gap is ten times the
    // global point tolerance.
    if (!join.Add(curve.m_occ->curve, OdGeContext::gTol.equalPoint() * 10.0, true))
    {
      throw OdError(eInvalidInput);
    }
    return join.BSplineCurve();
  });
  m_occ = wrap(joined);
  readBack();
  purgeFitData();
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::hardTrimByParams(double newStartParam, double newEndParam)
{
  OdGeInterval iv;
  getInterval(iv);
  // The first test rejects an empty or reversed range, and NaN as well, because a comparison with
  // NaN is false.
  if (!(newEndParam > newStartParam) || !iv.contains(newStartParam) || !iv.contains(newEndParam))
  {
    throw OdError(eInvalidInput);
  }
  Handle(Geom_BSplineCurve) c = Handle(Geom_BSplineCurve)::DownCast(m_occ->curve->Copy());
  guarded([&] {
    // The parameters keep their values: cutting a curve on 0 to 10 down to 2 to 5 leaves one that
    // runs from 2 to 5, not from 0 to 3.
    c->Segment(newStartParam, newEndParam);
    return 0;
  });
  m_occ = wrap(c);
  readBack();
  // The fit points describe the uncut curve, so they are dropped.
  purgeFitData();
  return *this;
}

OdGeEntity3d& OdGeNurbCurve3d::transformBy(const OdGeMatrix3d& m)
{
  if (m.isPerspective())
  {
    throw OdError(eNotApplicable);
  }
  // A B-spline is affinely invariant: transforming its control points transforms the curve.
  OdGePoint3dArray pts = m_points;
  for (OdGePoint3d& p : pts)
  {
    p.transformBy(m);
  }
  // The fit points are transformed in a local copy and stored only after set has accepted the new
  // control points, so a failure there cannot leave the two out of step.
  OdGePoint3dArray fit = m_fitPoints;
  for (OdGePoint3d& p : fit)
  {
    p.transformBy(m);
  }
  set(m_degree, m_knots, pts, m_weights, m_periodic);
  m_fitPoints = fit;
  m_startTangent.transformBy(m);
  m_endTangent.transformBy(m);
  return *this;
}

void OdGeNurbCurve3d::getInterval(OdGeInterval& interval) const
{
  // The range comes from the OpenCASCADE curve, which excludes the outer spans of a knot vector
  // without repeated ends. Degree 2 with 4 points and knots 0, 1, 2, 3, 4, 5, 6 gives 2 to 4.
  interval.set(m_occ->curve->FirstParameter(), m_occ->curve->LastParameter());
}

OdGePoint3d OdGeNurbCurve3d::evalPoint(double param) const
{
  return fromOcc(m_occ->curve->Value(param));
}

OdGePoint3d OdGeNurbCurve3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
  // derivatives[k - 1] receives the derivative of order k, and the list has exactly numDeriv
  // entries, or none when numDeriv is 0 or less.
  derivatives.clear();
  const Handle(Geom_BSplineCurve)& c = m_occ->curve;
  gp_Pnt p;
  gp_Vec d1, d2, d3;
  if (numDeriv <= 0)
  {
    return fromOcc(c->Value(param));
  }
  if (numDeriv == 1)
  {
    c->D1(param, p, d1);
    derivatives.push_back(fromOcc(d1));
    return fromOcc(p);
  }
  // One call covers orders 1 to 3, and the third is dropped when only two were asked for. Higher
  // orders are fetched singly: numDeriv 5 adds DN for 4 and 5.
  c->D3(param, p, d1, d2, d3);
  derivatives.push_back(fromOcc(d1));
  derivatives.push_back(fromOcc(d2));
  if (numDeriv >= 3)
  {
    derivatives.push_back(fromOcc(d3));
  }
  for (int k = 4; k <= numDeriv; ++k)
  {
    derivatives.push_back(fromOcc(c->DN(param, k)));
  }
  return fromOcc(p);
}

OdGeCurve3d& OdGeNurbCurve3d::reverseParam()
{
  Handle(Geom_BSplineCurve) c = Handle(Geom_BSplineCurve)::DownCast(m_occ->curve->Copy());
  // The parameter range stays the same while the direction turns, so on 0 to 4 the point formerly
  // at 1 is found at 3.
  c->Reverse();
  m_occ = wrap(c);
  readBack();
  std::reverse(m_fitPoints.begin(), m_fitPoints.end());
  // The old end is the new start and is passed through the other way, so the tangents change
  // places and then sign.
  std::swap(m_startTangent, m_endTangent);
  m_startTangent = -m_startTangent;
  m_endTangent = -m_endTangent;
  return *this;
}

double OdGeNurbCurve3d::paramOf(const OdGePoint3d& p, const OdGeTol& tol) const
{
  // The global projection finds every local minimum; our own search backs it up where it fails.
  OdGeInterval iv;
  getInterval(iv);
  // The sample count grows with the number of control points: 2 points give 16 * 4 = 64, and 10
  // points give 160.
  double best = numericParamOf(p, iv.lowerBound(), iv.upperBound(), 16 * std::max(4, numControlPoints()));
  // Dense sampling lands in the right basin almost always; the global projection is asked only
  // when the answer is neither an end nor a foot of a perpendicular.
  OdGeVector3dArray d;
  const OdGeVector3d r = p - evalPoint(best, 1, d);
  const bool atEnd = best <= iv.lowerBound() || best >= iv.upperBound();
  // The sampled answer is kept when it is an end of the range, when the point lies on the curve
  // within the tolerance, or when the line to the point is perpendicular to the tangent, which
  // shows as a cosine near 0.
  if (atEnd || r.length() <= tol.equalPoint() ||
      std::fabs(r.normal().dotProduct(d[0].normal())) <= 1.0e-9)
  {
    return best;
  }
  try
  {
    GeomAPI_ProjectPointOnCurve proj(toOcc(p), m_occ->curve);
    // The projection replaces the sampled parameter only if it is strictly closer. If it finds
    // nothing or throws, the sampled one is returned.
    if (proj.NbPoints() > 0 && proj.LowerDistance() < p.distanceTo(evalPoint(best)))
    {
      best = proj.LowerDistanceParameter();
    }
  }
  catch (const Standard_Failure&)
  {
  }
  return best;
}

void OdGeNurbCurve3d::getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const
{
  // The caller owns the pieces. On a range of 0 to 10, a split at 4 gives 0 to 4 and 4 to 10,
  // while a split at 0 leaves piece1 null and makes piece2 the whole curve.
  piece1 = piece2 = nullptr;
  OdGeInterval iv;
  getInterval(iv);
  const double tol = m_knots.tolerance();
  if (param > iv.lowerBound() + tol)
  {
    auto* a = new OdGeNurbCurve3d(*this);
    // The clamp lets a parameter beyond the end yield the whole curve as the first piece, where
    // hardTrimByParams would otherwise throw. The second piece does the same at the start.
    a->hardTrimByParams(iv.lowerBound(), std::min(param, iv.upperBound()));
    piece1 = a;
  }
  if (param < iv.upperBound() - tol)
  {
    auto* b = new OdGeNurbCurve3d(*this);
    b->hardTrimByParams(std::max(param, iv.lowerBound()), iv.upperBound());
    piece2 = b;
  }
}

OdGeCurve3d* OdGeNurbCurve3d::project(const OdGePlane& plane, const OdGeVector3d& direction, const OdGeTol& tol) const
{
  const double len = direction.length();
  // A zero direction, or one almost parallel to the plane, never reaches the plane at a usable
  // point, so the result is null. Multiplying by the length makes the test independent of how long
  // the direction is.
  if (!(len > 0.0) || std::fabs(direction.dotProduct(plane.normal())) <= tol.equalVector() * len)
  {
    return nullptr;
  }
  // A parallel projection is affine, so projecting the control points projects the curve exactly.
  OdGePoint3dArray pts = m_points;
  for (OdGePoint3d& pt : pts)
  {
    pt = pt.project(plane, direction);
  }
  // Starts from a copy and drops its fit data, which describes the unprojected curve. Knots and
  // weights are kept, so a parameter on the result corresponds to the same parameter here. The
  // caller owns the returned curve.
  auto* result = new OdGeNurbCurve3d(*this);
  result->purgeFitData();
  result->set(m_degree, m_knots, pts, m_weights, m_periodic);
  return result;
}

double OdGeNurbCurve3d::knotAt(int index) const
{
  // The index counts repeated knots singly: with knots 0, 0, 1, 1, index 1 gives 0 and index 2
  // gives 1.
  if (index < 0 || index >= m_knots.length())
  {
    throw OdError(eInvalidIndex);
  }
  return m_knots[index];
}
