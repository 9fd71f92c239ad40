#include "CVyFilletEngine.h"

#include "CVySystemServices.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbCurveGeometry.h"
#include "OdDbEllipse.h"
#include "OdDbSpline.h"
#include "OdGeNurbCurve3d.h"
#include "VyCornerGeometry.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>

// The fillet between a spline or an ellipse and another curve of its plane. Such curves have no
// closed form for the arcs that touch them, so the touching points are found by Newton's method
// on the two curve parameters, started from the best of a grid of samples.
using namespace VyCornerGeometry;

namespace
{
constexpr double kTwoPi = 6.283185307179586;
constexpr int kSamples = 48;

QString tr(const char* text)
{
  return QCoreApplication::translate("CVyFilletEngine", text);
}

// One curve of the pair in the plane, by its parameter.
struct PlaneCurve
{
  enum Kind
  {
    kKnown, // a line, ray, construction line, arc or circle: `known` holds it
    kEllipse,
    kSpline
  };
  Kind kind = kKnown;
  Curve known;
  const OdDbSpline* spline = nullptr;
  OdGePoint2d centre;
  OdGeVector2d major, minor;
  double lo = 0, hi = 0; // the curve's own parameter range
  bool closed = false;
  const Frame* frame = nullptr;

  bool periodic() const { return kind == kEllipse || (kind == kKnown && !known.isLinear()); }
  bool unbounded() const { return kind == kKnown && known.isLinear(); }

  OdGePoint2d point(double t) const
  {
    if (kind == kEllipse)
      return centre + major * std::cos(t) + minor * std::sin(t);
    if (kind == kSpline)
    {
      OdGePoint3d p;
      spline->getPointAtParam(std::min(hi, std::max(lo, t)), p);
      return frame->toPlane(p);
    }
    if (known.isLinear())
      return known.start + known.direction * t;
    return known.center + OdGeVector2d(std::cos(t), std::sin(t)) * known.radius;
  }

  OdGeVector2d derivative(double t) const
  {
    if (kind == kEllipse)
      return -major * std::sin(t) + minor * std::cos(t);
    if (kind == kSpline)
    {
      OdGeVector3d d;
      spline->getFirstDeriv(std::min(hi, std::max(lo, t)), d);
      return OdGeVector2d(d.dotProduct(frame->x), d.dotProduct(frame->y));
    }
    if (known.isLinear())
      return known.direction;
    return OdGeVector2d(-std::sin(t), std::cos(t)) * known.radius;
  }

  // The unit normal to the left of the direction of travel.
  OdGeVector2d normal(double t) const
  {
    const OdGeVector2d d = derivative(t);
    const double l = d.length();
    return l > 0 ? OdGeVector2d(-d.y / l, d.x / l) : OdGeVector2d();
  }

  double clamp(double t) const { return kind == kSpline && !closed ? std::min(hi, std::max(lo, t)) : t; }

  // The parameter of the curve's point nearest to p, by sampling and refining.
  double paramNear(const OdGePoint2d& p) const
  {
    double best = lo, bestDistance = std::numeric_limits<double>::max();
    const std::vector<double> ts = samples();
    for (double t : ts)
      if ((point(t) - p).length() < bestDistance)
      {
        bestDistance = (point(t) - p).length();
        best = t;
      }
    for (int i = 0; i < 30; ++i)
    {
      const OdGeVector2d d = derivative(best);
      const double dd = d.dotProduct(d);
      if (dd <= 0)
        break;
      best = clamp(best + (p - point(best)).dotProduct(d) / dd);
    }
    return best;
  }

  // Parameters spread over the curve; a line's reach beyond its ends too.
  std::vector<double> samples() const
  {
    std::vector<double> ts;
    double from = lo, to = hi;
    if (periodic())
      from = 0, to = kTwoPi;
    else if (unbounded())
    {
      const double l = std::max(1.0, hi - lo);
      from = lo - 2 * l;
      to = hi + 2 * l;
    }
    for (int i = 0; i <= kSamples; ++i)
      ts.push_back(from + (to - from) * i / kSamples);
    return ts;
  }
};

bool readFree(const OdDbEntity* entity, const Frame& frame, PlaneCurve& curve, QString& error)
{
  curve.frame = &frame;
  if (const OdDbEllipse* ellipse = OdDbEllipse::cast(entity).get())
  {
    if (!ellipse->normal().isParallelTo(frame.normal) ||
        std::abs((ellipse->center() - frame.origin).dotProduct(frame.normal)) > 1e-9 * (1 + ellipse->majorRadius()))
    {
      error = tr("The entities are not in one plane.");
      return false;
    }
    curve.kind = PlaneCurve::kEllipse;
    curve.centre = frame.toPlane(ellipse->center());
    const OdGeVector3d major = ellipse->majorAxis(), minor = ellipse->minorAxis();
    curve.major = OdGeVector2d(major.dotProduct(frame.x), major.dotProduct(frame.y));
    curve.minor = OdGeVector2d(minor.dotProduct(frame.x), minor.dotProduct(frame.y));
    ellipse->getStartParam(curve.lo);
    ellipse->getEndParam(curve.hi);
    curve.closed = ellipse->isClosed();
    return true;
  }
  if (const OdDbSpline* spline = OdDbSpline::cast(entity).get())
  {
    curve.kind = PlaneCurve::kSpline;
    curve.spline = spline;
    if (spline->isNull() || spline->getStartParam(curve.lo) != eOk || spline->getEndParam(curve.hi) != eOk)
    {
      error = tr("Cannot fillet between these two entities.");
      return false;
    }
    curve.closed = spline->isClosed();
    for (double t : curve.samples())
    {
      OdGePoint3d p;
      spline->getPointAtParam(t, p);
      if (std::abs((p - frame.origin).dotProduct(frame.normal)) > 1e-7 * (1 + (p - frame.origin).length()))
      {
        error = tr("The entities are not in one plane.");
        return false;
      }
    }
    return true;
  }
  curve.kind = PlaneCurve::kKnown;
  if (!ReadCurve(entity, frame, curve.known, error))
    return false;
  if (curve.known.kind == Curve::kSegment)
    curve.hi = (curve.known.end - curve.known.start).length();
  return true;
}

// The plane of the pair: that of the spline or the ellipse, else of the other curve.
bool pairFrame(const OdDbEntity* first, const OdDbEntity* second, Frame& frame)
{
  OdGeVector3d n;
  OdGePoint3d origin;
  for (const OdDbEntity* e : {first, second})
  {
    if (const OdDbEllipse* ellipse = OdDbEllipse::cast(e).get())
    {
      n = ellipse->normal();
      origin = ellipse->center();
      break;
    }
    if (const OdDbSpline* spline = OdDbSpline::cast(e).get())
    {
      n = spline->normal();
      if (spline->getStartPoint(origin) == eOk && !n.isZeroLength())
        break;
    }
  }
  if (n.isZeroLength())
    return false;
  n.normalize();
  if (n.z < 0)
    n = -n;
  frame.normal = n;
  frame.origin = origin;
  frame.x = odDbOcsXAxis(n);
  frame.y = n.crossProduct(frame.x);
  return true;
}

struct Touch
{
  bool found = false;
  double t1 = 0, t2 = 0;
  OdGePoint2d centre, p1, p2;
};

// The centre reached from each curve: the point `radius` off it on the side given by the sign.
OdGeVector2d residual(const PlaneCurve& a, const PlaneCurve& b, double t1, double t2, double r1, double r2)
{
  return (a.point(t1) + a.normal(t1) * r1) - (b.point(t2) + b.normal(t2) * r2);
}

// Newton's method on the two parameters; false when it does not settle on a solution.
bool settle(const PlaneCurve& a, const PlaneCurve& b, double r1, double r2, double scale, double& t1, double& t2)
{
  for (int i = 0; i < 60; ++i)
  {
    const OdGeVector2d f = residual(a, b, t1, t2, r1, r2);
    if (f.length() <= 1e-13 * scale)
      return true;
    const double h1 = 1e-7 * (1 + std::abs(t1)), h2 = 1e-7 * (1 + std::abs(t2));
    const OdGeVector2d j1 = (residual(a, b, t1 + h1, t2, r1, r2) - f) / h1;
    const OdGeVector2d j2 = (residual(a, b, t1, t2 + h2, r1, r2) - f) / h2;
    const double det = j1.x * j2.y - j1.y * j2.x;
    if (std::abs(det) < 1e-300 || !std::isfinite(det))
      return false;
    const double d1 = (f.x * j2.y - f.y * j2.x) / det, d2 = (j1.x * f.y - j1.y * f.x) / det;
    t1 = a.clamp(t1 - d1);
    t2 = b.clamp(t2 - d2);
    if (!std::isfinite(t1) || !std::isfinite(t2))
      return false;
  }
  return residual(a, b, t1, t2, r1, r2).length() <= 1e-8 * scale;
}

// Of the arcs of the radius that touch both curves (the crossings for radius 0), the one whose
// touching points lie nearest the picks and least beyond curves that cannot grow.
Touch touchNear(const PlaneCurve& a, const PlaneCurve& b, double radius, const OdGePoint2d& pick1,
                const OdGePoint2d& pick2, double scale)
{
  Touch best;
  double bestScore = std::numeric_limits<double>::max();
  const std::vector<double> s1 = a.samples(), s2 = b.samples();
  std::vector<OdGePoint2d> p1, p2;
  std::vector<OdGeVector2d> n1, n2;
  for (double t : s1)
    p1.push_back(a.point(t)), n1.push_back(a.normal(t));
  for (double t : s2)
    p2.push_back(b.point(t)), n2.push_back(b.normal(t));
  const double signs[] = {1.0, -1.0};
  for (double g1 : signs)
    for (double g2 : signs)
    {
      if (radius == 0 && (g1 < 0 || g2 < 0))
        continue;
      const double r1 = g1 * radius, r2 = g2 * radius;
      // The closest sample pairs are where Newton's method starts.
      std::vector<std::pair<double, std::pair<size_t, size_t>>> seeds;
      for (size_t i = 0; i < s1.size(); ++i)
        for (size_t j = 0; j < s2.size(); ++j)
          seeds.push_back({((p1[i] + n1[i] * r1) - (p2[j] + n2[j] * r2)).length(), {i, j}});
      const size_t keep = std::min<size_t>(8, seeds.size());
      std::partial_sort(seeds.begin(), seeds.begin() + keep, seeds.end());
      for (size_t k = 0; k < keep; ++k)
      {
        double t1 = s1[seeds[k].second.first], t2 = s2[seeds[k].second.second];
        if (!settle(a, b, r1, r2, scale, t1, t2))
          continue;
        Touch t{true, t1, t2, a.point(t1) + a.normal(t1) * r1, a.point(t1), b.point(t2)};
        double score = (t.p1 - pick1).length() + (t.p2 - pick2).length();
        if (a.kind == PlaneCurve::kKnown)
          score += OffCurve(a.known, t.p1);
        if (b.kind == PlaneCurve::kKnown)
          score += OffCurve(b.known, t.p2);
        if (score < bestScore)
        {
          bestScore = score;
          best = t;
        }
      }
    }
  return best;
}

// Trims the spline or ellipse to the parameter, keeping the side of the pick seen from the corner.
// False when nothing would be left.
bool trimFree(const PlaneCurve& curve, double at, double pick, double corner, double& lo, double& hi)
{
  lo = curve.lo;
  hi = curve.hi;
  if (curve.closed)
    return true;
  if (curve.kind == PlaneCurve::kSpline)
  {
    if (pick >= corner)
      lo = at;
    else
      hi = at;
    return hi - lo > 1e-9 * (1 + std::abs(curve.hi - curve.lo));
  }
  // An elliptical arc: its parameters are angles of a turn, trimmed as an arc is.
  Curve turn;
  turn.kind = Curve::kArc;
  turn.radius = 1;
  turn.startAngle = std::fmod(curve.lo, kTwoPi);
  turn.endAngle = std::fmod(curve.hi, kTwoPi);
  auto onTurn = [](double t) { return OdGePoint2d(std::cos(t), std::sin(t)); };
  if (!TrimTo(turn, onTurn(at), onTurn(pick), onTurn(corner)))
    return false;
  lo = turn.startAngle;
  hi = turn.endAngle;
  return true;
}

void writeFree(const PlaneCurve& curve, OdDbObjectId id, double lo, double hi)
{
  if (curve.kind == PlaneCurve::kEllipse)
  {
    OdSmartPtr<OdDbEllipse> ellipse = id.openObject(OdDb::kForWrite);
    ellipse->setStartParam(lo);
    ellipse->setEndParam(hi);
    return;
  }
  OdSmartPtr<OdDbSpline> spline = id.openObject(OdDb::kForWrite);
  OdGeNurbCurve3d piece(spline->geCurve());
  piece.purgeFitData();
  piece.hardTrimByParams(lo, hi);
  spline->setFromGeCurve(piece);
}
} // namespace

bool CVyFilletEngine::IsFreeCurve(const OdDbEntity* entity)
{
  return OdDbEllipse::cast(entity) || OdDbSpline::cast(entity);
}

bool CVyFilletEngine::FilletFreeCurves(const OdDbEntity* first, const OdDbEntity* second,
                                       const PolylinePick (&picks)[2])
{
  Frame frame;
  PlaneCurve curves[2];
  QString error;
  if (!pairFrame(first, second, frame))
  {
    Report(tr("Cannot fillet between these two entities."));
    return false;
  }
  if (!readFree(first, frame, curves[0], error) || !readFree(second, frame, curves[1], error))
  {
    Report(error);
    return false;
  }
  OdGeExtents3d box;
  first->getGeomExtents(box);
  OdGeExtents3d other;
  if (second->getGeomExtents(other) == eOk)
    box.addExt(other);
  const double scale = 1 + (box.isValidExtents() ? (box.maxPoint() - box.minPoint()).length() : 0) + m_radius;
  const OdGePoint2d pick[2] = {frame.toPlane(m_pickPoints[0]), frame.toPlane(m_pickPoints[1])};
  const Touch touch = touchNear(curves[0], curves[1], m_radius, pick[0], pick[1], scale);
  if (!touch.found)
  {
    Report(m_radius > 0 ? tr("The radius is too large.") : tr("The entities do not meet."));
    return false;
  }
  if (!m_trim && m_radius == 0)
    return false;
  // The kept side of each curve is seen from where the curves cross nearest the arc.
  const Touch corner = m_radius > 0 ? touchNear(curves[0], curves[1], 0, touch.p1, touch.p2, scale) : touch;
  const double at[2] = {touch.t1, touch.t2};
  const double cornerAt[2] = {corner.found ? corner.t1 : touch.t1, corner.found ? corner.t2 : touch.t2};
  const OdGePoint2d cornerPoint = corner.found ? corner.p1 : touch.p1;
  const OdGePoint2d touchPoint[2] = {touch.p1, touch.p2};
  double lo[2] = {0, 0}, hi[2] = {0, 0};
  Curve known[2] = {curves[0].known, curves[1].known};
  if (m_trim)
    for (int i = 0; i < 2; ++i)
    {
      bool kept;
      if (curves[i].kind == PlaneCurve::kKnown)
      {
        Segment unused;
        kept = TrimTo(known[i], touchPoint[i], pick[i], cornerPoint) &&
               (!picks[i].isPolyline() || TrimmedSegment(known[i], frame, picks[i], unused));
      }
      else
        kept = trimFree(curves[i], at[i], curves[i].paramNear(pick[i]), cornerAt[i], lo[i], hi[i]);
      if (!kept)
      {
        Report(tr("The radius is too large."));
        return false;
      }
    }

  m_space->database()->startUndoRecord();
  if (m_trim)
    for (int i = 0; i < 2; ++i)
    {
      if (curves[i].kind == PlaneCurve::kKnown)
        WriteBackPick(known[i], frame, m_entities[i], picks[i], m_space);
      else if (!curves[i].closed)
        writeFree(curves[i], m_entities[i], lo[i], hi[i]);
    }
  if (m_radius > 0)
    AppendArc(frame, touch.centre, touch.p1, touch.p2, first);
  return true;
}
