/*
 * Finds where two curves meet, as separate points and as coinciding stretches. compute extends the
 * curves if asked, then intersect takes composites apart and sends each pair of simple curves to
 * closedForm or, when that has no formula, to numeric. numeric gathers start values from nearby
 * chords and from Open CASCADE extrema, and refine polishes them. Points pass through addHit,
 * which merges duplicates. Finally compute drops points covered by a stretch, folds neighbours
 * into tangencies and sorts by the first curve's parameter, which fixes the index order the
 * accessors use.
 */
#include "OdGeCurveCurveInt3d.h"

#include "OdError.h"
#include "OdGeCircArc3d.h"
#include "OdGeClosedForm.h"
#include "OdGeCompositeCurve3d.h"
#include "OdGeEllipArc3d.h"
#include "OdGeLine3d.h"
#include "OdGeLineSeg3d.h"
#include "OdGeNurbCurve3d.h"
#include "OdGeOcc.h"
#include "OdGeUtils.h"

#include <GeomAPI_ExtremaCurveCurve.hxx>

#include <algorithm>
#include <cmath>

namespace
{
// Hits are filled by position: point, param1, param2, tangential. param1 belongs to the first
// curve throughout, so helpers must keep the order of their two curves.
typedef OdGeCurveCurveInt3d::Hit Hit;
typedef OdGeCurveCurveInt3d::Overlap Overlap;

// The curve as the intersection sees it: extended when asked.
std::unique_ptr<OdGeCurve3d> extended(const OdGeCurve3d& c, bool extend)
{
  if (extend && c.isKindOf(OdGe::kLinearEnt3d))
  {
    const auto& l = static_cast<const OdGeLinearEnt3d&>(c);
    OdGeVector3dArray d;
    // The derivative at 0 serves as the direction of the infinite line.
    l.evalPoint(0.0, 1, d);
    return std::make_unique<OdGeLine3d>(l.pointOnLine(), d[0]);
  }
  if (extend && c.type() == OdGe::kCircArc3d)
  {
    auto full = std::make_unique<OdGeCircArc3d>(static_cast<const OdGeCircArc3d&>(c));
    // The full turn begins at the arc's own start angle, so parameters on the original arc keep
    // their values and the added part follows its end.
    full->setAngles(full->startAng(), full->startAng() + Oda2PI);
    return full;
  }
  if (extend && c.type() == OdGe::kEllipArc3d)
  {
    auto full = std::make_unique<OdGeEllipArc3d>(static_cast<const OdGeEllipArc3d&>(c));
    full->setAngles(full->startAng(), full->startAng() + Oda2PI);
    return full;
  }
  // Other kinds, splines and composites among them, are copied as they are even when extension is
  // requested.
  return std::unique_ptr<OdGeCurve3d>(static_cast<OdGeCurve3d*>(c.copy()));
}

OdGeVector3d tangentAt(const OdGeCurve3d& c, double t)
{
  OdGeVector3dArray d;
  c.evalPoint(t, 1, d);
  return d[0];
}

// Records a meeting point unless one already stands for the same contact. A tangency replaces a
// plain hit nearby, so the contact keeps its flag; otherwise the earlier entry stays.
void addHit(std::vector<Hit>& hits, const OdGeCurve3d& a, const OdGeCurve3d& b, const OdGePoint3d& p, double ta,
            double tb, const OdGeTol& tol)
{
  const OdGeVector3d da = tangentAt(a, ta), db = tangentAt(b, tb);
  // A zero derivative gives no direction to compare, so such a point counts as tangential and gets
  // the wider merging distance.
  const bool tangential = da.isParallelTo(db, OdGeTol(1.0e-8)) || da.isZeroLength() || db.isZeroLength();
  // Where curves touch, every point within sqrt(tol / curvature) of the contact is within tol
  // of both: such neighbours are one tangency.
  const double near = tol.equalPoint() * 10.0;
  // With a point tolerance of 1.0e-10, near is 1.0e-9 but touching is 1.0e-5 * 10 = 1.0e-4.
  const double touching = std::max(near, std::sqrt(tol.equalPoint()) * 10.0);
  for (Hit& h : hits)
  {
    const double d = h.point.distanceTo(p);
    if (d <= near || ((tangential || h.tangential) && d <= touching))
    {
      if (tangential && !h.tangential)
      {
        h = {p, ta, tb, true};
      }
      return;
    }
  }
  hits.push_back({p, ta, tb, tangential});
}

// Keeps candidate points that lie on both curves.
void addCandidates(std::vector<Hit>& hits, const OdGeCurve3d& a, const OdGeCurve3d& b, const OdGePoint3d* pts,
                   int n, const OdGeTol& tol)
{
  for (int i = 0; i < n; ++i)
  {
    double ta, tb;
    // Candidates come from whole lines and circles, so isOn is what limits them to the bounded
    // curves. It sets ta and tb only on success, and both are read only after both calls succeed.
    if (a.isOn(pts[i], ta, tol) && b.isOn(pts[i], tb, tol))
    {
      addHit(hits, a, b, pts[i], ta, tb, tol);
    }
  }
}

void linearLinear(const OdGeLinearEnt3d& a, const OdGeLinearEnt3d& b, const OdGeTol& tol, std::vector<Hit>& hits,
                  std::vector<Overlap>& overlaps)
{
  OdGeLinearEnt3d* common = nullptr;
  if (a.overlap(b, common, tol))
  {
    // The common part is handed over by pointer; owning it here frees it on each way out.
    std::unique_ptr<OdGeLinearEnt3d> owned(common);
    OdGeInterval iv;
    common->getInterval(iv);
    if (iv.isBounded())
    {
      const OdGePoint3d s = common->evalPoint(iv.lowerBound()), e = common->evalPoint(iv.upperBound());
      // Both ranges are built from s and then e, so the first values describe one shared point and
      // the second values the other, even if the lines run in opposite directions.
      overlaps.push_back({OdGeInterval(a.paramOf(s), a.paramOf(e)), OdGeInterval(b.paramOf(s), b.paramOf(e))});
    }
    else
    {
      // Unbounded common part: give the ranges through the curves' own bounds.
      OdGeInterval r1, r2;
      a.getInterval(r1);
      b.getInterval(r2);
      overlaps.push_back({r1, r2});
    }
    return;
  }
  if (a.isColinearTo(b, tol))
  {
    // Colinear, meeting only at a shared end.
    OdGePoint3d ends[4];
    int n = 0;
    // n advances only when an end exists, so a missing end leaves its slot for the next call.
    // Segments from 0 to 1 and from 1 to 2 give four candidates; the two at 1 lie on both, and
    // addHit merges them into one.
    n += a.hasStartPoint(ends[n]) ? 1 : 0;
    n += a.hasEndPoint(ends[n]) ? 1 : 0;
    n += b.hasStartPoint(ends[n]) ? 1 : 0;
    n += b.hasEndPoint(ends[n]) ? 1 : 0;
    addCandidates(hits, a, b, ends, n, tol);
    return;
  }
  OdGePoint3d p;
  if (a.intersectWith(b, p, tol))
  {
    addHit(hits, a, b, p, a.paramOf(p), b.paramOf(p), tol);
  }
}

// Common stretches of two arcs of one circle, in the first arc's angles.
void arcOverlaps(const OdGeCircArc3d& a, const OdGeCircArc3d& b, const OdGeTol& tol, std::vector<Hit>& hits,
                 std::vector<Overlap>& overlaps)
{
  const auto angleOn = [&](const OdGePoint3d& p) {
    // With a negative radius the arc's points lie opposite their angle, so the vector is turned
    // round before it is measured.
    const OdGeVector3d v = (p - a.center()) * (a.radius() < 0.0 ? -1.0 : 1.0);
    return a.refVec().angleTo(v, a.normal());
  };
  const double sweepB = b.endAng() - b.startAng();
  // b's points in a's angles: start at b's first point in its own sense of travel.
  const bool same = a.normal().dotProduct(b.normal()) > 0.0;
  // If the normals are opposed, b runs backwards in a's angles, and its end point is then the
  // lower limit.
  double lo = angleOn(same ? b.startPoint() : b.endPoint());
  const double r = std::fabs(a.radius());
  // An angle times the radius is a distance along the arc, so the point tolerance becomes an
  // angle: 1.0e-6 at radius 100 gives 1.0e-8.
  const double angTol = r > 0.0 ? tol.equalPoint() / r : 0.0;
  // The measured angle may be whole turns away from a's range, so shifted copies of b are tried.
  // With a over 0 to 180 degrees and b starting at 270 with a sweep of 180, k = -1 gives -90 to 90
  // and the common part 0 to 90.
  for (int k = -2; k <= 2; ++k)
  {
    const double s = std::max(a.startAng(), lo + k * Oda2PI);
    const double e = std::min(a.endAng(), lo + k * Oda2PI + sweepB);
    if (e - s > angTol)
    {
      const OdGePoint3d ps = a.evalPoint(s), pe = a.evalPoint(e);
      overlaps.push_back({OdGeInterval(s, e), OdGeInterval(b.paramOf(ps), b.paramOf(pe))});
    }
    else if (e - s >= -angTol)
    {
      const OdGePoint3d p = a.evalPoint((s + e) / 2.0);
      addCandidates(hits, a, b, &p, 1, tol);
    }
  }
}

bool isCircular(const OdGeCurve3d& c)
{
  return c.type() == OdGe::kCircArc3d;
}

// Returns true when the pair of kinds has a formula, even if the curves do not meet, so that
// numeric is not run in vain; false means that nothing was tried.
bool closedForm(const OdGeCurve3d& a, const OdGeCurve3d& b, const OdGeTol& tol, std::vector<Hit>& hits,
                std::vector<Overlap>& overlaps)
{
  const bool la = a.isKindOf(OdGe::kLinearEnt3d), lb = b.isKindOf(OdGe::kLinearEnt3d);
  if (la && lb)
  {
    linearLinear(static_cast<const OdGeLinearEnt3d&>(a), static_cast<const OdGeLinearEnt3d&>(b), tol, hits,
                 overlaps);
    return true;
  }
  OdGePoint3d pts[2];
  if ((la && isCircular(b)) || (isCircular(a) && lb))
  {
    const auto& line = static_cast<const OdGeLinearEnt3d&>(la ? a : b);
    // Line and arc are picked out in whichever order they came, but addCandidates still gets a and
    // b, which keeps param1 with the first curve.
    const auto& arc = static_cast<const OdGeCircArc3d&>(la ? b : a);
    const int n = OdGeClosedForm::lineCircle(line.pointOnLine(), tangentAt(line, 0.0), arc.center(), arc.normal(),
                                             arc.radius(), tol.equalPoint(), pts);
    addCandidates(hits, a, b, pts, n, tol);
    return true;
  }
  if (isCircular(a) && isCircular(b))
  {
    const auto& ca = static_cast<const OdGeCircArc3d&>(a);
    const auto& cb = static_cast<const OdGeCircArc3d&>(b);
    const int n = OdGeClosedForm::circleCircle(ca.center(), ca.normal(), ca.radius(), cb.center(), cb.normal(),
                                               cb.radius(), tol.equalPoint(), pts);
    // A negative count marks circles that coincide, where there are no separate points to list.
    if (n < 0)
    {
      arcOverlaps(ca, cb, tol, hits, overlaps);
    }
    else
    {
      addCandidates(hits, a, b, pts, n, tol);
    }
    return true;
  }
  return false;
}

// A finite parameter range to search: the curve's own, or for unbounded lines the stretch that
// faces the other curve's box.
bool searchRange(const OdGeCurve3d& c, const OdGeExtents3d& other, double& lo, double& hi)
{
  OdGeInterval iv;
  c.getInterval(iv);
  if (iv.isBounded())
  {
    lo = iv.lowerBound();
    hi = iv.upperBound();
    return true;
  }
  // Without a box to face, or for an unbounded curve that is not linear, no finite range can be
  // given.
  if (!other.isValidExtents() || !c.isKindOf(OdGe::kLinearEnt3d))
  {
    return false;
  }
  lo = 1.0e300;
  hi = -1.0e300;
  const OdGePoint3d& a = other.minPoint();
  const OdGePoint3d& b = other.maxPoint();
  const auto& line = static_cast<const OdGeLinearEnt3d&>(c);
  OdGeLine3d inf;
  line.getLine(inf);
  for (int i = 0; i < 8; ++i)
  {
    // The bits of i choose the larger x, y and z: i = 5 takes b.x, a.y and b.z. Here a and b are
    // box corners, not curves.
    const OdGePoint3d corner((i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z);
    const double t = inf.paramOf(corner);
    lo = std::min(lo, t);
    hi = std::max(hi, t);
  }
  // Corner parameters from 10 to 30 give a margin of about 0.2 and the range 9.8 to 30.2. A ray
  // bounded below at 15 searches 15 to 30.2; one starting at 40 faces away and gives false.
  const double margin = (hi - lo) * 0.01 + 1.0e-6;
  lo = iv.isBoundedBelow() ? std::max(iv.lowerBound(), lo - margin) : lo - margin;
  hi = iv.isBoundedAbove() ? std::min(iv.upperBound(), hi + margin) : hi + margin;
  return hi > lo;
}

// Gauss-Newton on C1(s) - C2(t) = 0 within the ranges.
bool refine(const OdGeCurve3d& a, const OdGeCurve3d& b, double& s, double& t, double sLo, double sHi, double tLo,
            double tHi)
{
  OdGeVector3dArray da, db;
  for (int iter = 0; iter < 40; ++iter)
  {
    const OdGePoint3d pa = a.evalPoint(s, 1, da), pb = b.evalPoint(t, 1, db);
    const OdGeVector3d f = pa - pb;
    // The second derivative vector is negated because the gap is C1 - C2, so a step in t changes
    // it by -C2'.
    const OdGeVector3d ja = da[0], jb = -db[0];
    const double a11 = ja.dotProduct(ja), a12 = ja.dotProduct(jb), a22 = jb.dotProduct(jb);
    const double g1 = ja.dotProduct(f), g2 = jb.dotProduct(f);
    const double det = a11 * a22 - a12 * a12;
    double ds, dt;
    // det / (a11 * a22) is the squared sine of the angle between the tangents, so angles below
    // about 1.0e-7 count as parallel and would make the division unstable. The tiny constant
    // catches zero derivatives.
    if (std::fabs(det) > 1.0e-14 * (a11 * a22 + 1.0e-300))
    {
      // For C1 = (s, 0) and C2 = (2, t) started at s = 0, t = 1, the gap is (-2, -1), g1 = -2 and
      // g2 = 1, so ds = 2 and dt = -1 land on the meeting point (2, 0).
      ds = -(a22 * g1 - a12 * g2) / det;
      dt = -(a11 * g2 - a12 * g1) / det;
    }
    else
    {
      // Parallel tangents: move along the gradient of one parameter only.
      ds = a11 > 0.0 ? -g1 / a11 : 0.0;
      dt = 0.0;
    }
    const double ns = std::clamp(s + ds, sLo, sHi), nt = std::clamp(t + dt, tLo, tHi);
    if (!std::isfinite(ns) || !std::isfinite(nt))
    {
      return false;
    }
    const bool done = std::fabs(ns - s) <= 1.0e-15 * (1.0 + std::fabs(s)) &&
                      std::fabs(nt - t) <= 1.0e-15 * (1.0 + std::fabs(t));
    s = ns;
    t = nt;
    if (done)
    {
      break;
    }
  }
  return true;
}

// Adds the nearest-point pairs found by Open CASCADE as further start points. Kinds that the
// lambda does not convert, such as unbounded lines, give a null handle and no seeds.
void addOccSeeds(const OdGeCurve3d& a, const OdGeCurve3d& b, std::vector<OdGePoint3d>& seeds)
{
  const auto toOccCurve = [](const OdGeCurve3d& c) -> Handle(Geom_BSplineCurve) {
    if (c.type() == OdGe::kNurbCurve3d)
    {
      return static_cast<const OdGeNurbCurve3d&>(c).occ().curve;
    }
    if (c.type() == OdGe::kEllipArc3d)
    {
      // The handle is reference counted, so the spline outlives the temporary curve it came from.
      return OdGeNurbCurve3d(static_cast<const OdGeEllipArc3d&>(c)).occ().curve;
    }
    if (c.type() == OdGe::kCircArc3d)
    {
      return OdGeNurbCurve3d(OdGeEllipArc3d(static_cast<const OdGeCircArc3d&>(c))).occ().curve;
    }
    if (c.type() == OdGe::kLineSeg3d)
    {
      return OdGeNurbCurve3d(static_cast<const OdGeLineSeg3d&>(c)).occ().curve;
    }
    return Handle(Geom_BSplineCurve)();
  };
  try
  {
    Handle(Geom_BSplineCurve) ca = toOccCurve(a), cb = toOccCurve(b);
    if (ca.IsNull() || cb.IsNull())
    {
      return;
    }
    GeomAPI_ExtremaCurveCurve extrema(ca, cb);
    // Parallel curves have no distinct nearest pairs to read.
    if (extrema.Extrema().IsParallel())
    {
      return;
    }
    // Open CASCADE counts extrema from 1. The point on the first curve is enough, as numeric
    // projects it onto both curves.
    for (int i = 1; i <= extrema.NbExtrema(); ++i)
    {
      gp_Pnt p1, p2;
      extrema.Points(i, p1, p2);
      seeds.push_back(OdGeOcc::fromOcc(p1));
    }
  }
  catch (const Standard_Failure&)
  {
  }
  catch (const OdError&)
  {
  }
}

void numeric(const OdGeCurve3d& a, const OdGeCurve3d& b, const OdGeTol& tol, std::vector<Hit>& hits)
{
  double aLo, aHi, bLo, bHi;
  OdGeExtents3d ea = a.getGeomExtents(), eb = b.getGeomExtents();
  if (!ea.isValidExtents() && !eb.isValidExtents())
  {
    return;
  }
  // An unbounded curve is searched over the stretch facing the other one.
  if (!searchRange(a, eb, aLo, aHi))
  {
    return;
  }
  // a's box has to be completed before b is ranged, because an unbounded b is cut to the stretch
  // facing it. An unbounded curve that got this far is linear, so its two ends span the box.
  if (!ea.isValidExtents())
  {
    ea.addPoint(a.evalPoint(aLo));
    ea.addPoint(a.evalPoint(aHi));
  }
  if (!searchRange(b, ea, bLo, bHi))
  {
    return;
  }
  if (!eb.isValidExtents())
  {
    eb.addPoint(b.evalPoint(bLo));
    eb.addPoint(b.evalPoint(bHi));
  }
  OdGePoint3dArray pa, pb;
  OdGeDoubleArray ta, tb;
  const double size = std::max({ea.diagonal().length(), eb.diagonal().length(), 1.0e-6});
  const double eps = size * 1.0e-3;
  a.appendSamplePoints(aLo, aHi, eps, pa, &ta);
  b.appendSamplePoints(bLo, bHi, eps, pb, &tb);
  std::vector<std::pair<double, double>> starts;
  // Each curve may stray from its chord by about eps, so chords of meeting curves can be 2 * eps
  // apart, plus the tolerance. A size of 100 gives eps = 0.1 and a reach just over 0.2. Widening
  // one box by the full amount covers both curves.
  const double reach = 2.0 * eps + tol.equalPoint();
  for (size_t i = 0; i + 1 < pa.size(); ++i)
  {
    OdGeExtents3d si;
    si.addPoint(pa[i]);
    si.addPoint(pa[i + 1]);
    si.expandBy(OdGeVector3d(reach, reach, reach));
    for (size_t j = 0; j + 1 < pb.size(); ++j)
    {
      OdGeExtents3d sj;
      sj.addPoint(pb[j]);
      sj.addPoint(pb[j + 1]);
      if (si.isDisjoint(sj, OdGeContext::gZeroTol))
      {
        continue;
      }
      // Closest points of the two chords give the start values.
      const OdGeVector3d u = pa[i + 1] - pa[i], v = pb[j + 1] - pb[j], w = pa[i] - pb[j];
      const double A = u.dotProduct(u), B = u.dotProduct(v), C = v.dotProduct(v), D = u.dotProduct(w),
                   E = v.dotProduct(w);
      const double den = A * C - B * B;
      // Chords (0, 0)-(2, 0) and (1, -1)-(1, 1) give A = 4, B = 0, C = 4, D = -2, E = 2 and den =
      // 16, so s = t = 0.5, where they cross. Parallel chords start from s = 0. s is computed
      // again because clamping t may have moved its nearest point.
      double s = den > 1.0e-300 ? std::clamp((B * E - C * D) / den, 0.0, 1.0) : 0.0;
      double t = C > 0.0 ? std::clamp((B * s + E) / C, 0.0, 1.0) : 0.0;
      s = A > 0.0 ? std::clamp((B * t - D) / A, 0.0, 1.0) : 0.0;
      starts.emplace_back(ta[i] + (ta[i + 1] - ta[i]) * s, tb[j] + (tb[j + 1] - tb[j]) * t);
    }
  }
  std::vector<OdGePoint3d> seeds;
  addOccSeeds(a, b, seeds);
  for (const OdGePoint3d& p : seeds)
  {
    starts.emplace_back(a.paramOf(p), b.paramOf(p));
  }
  // The pair is copied, so refine may change s and t freely. Many starts reach the same root, and
  // addHit merges them.
  for (auto [s, t] : starts)
  {
    if (!refine(a, b, s, t, aLo, aHi, bLo, bHi))
    {
      continue;
    }
    const OdGePoint3d p1 = a.evalPoint(s), p2 = b.evalPoint(t);
    if (p1.distanceTo(p2) <= tol.equalPoint())
    {
      // The midpoint treats both curves alike and is at most half the tolerance from either.
      addHit(hits, a, b, p1 + (p2 - p1) * 0.5, s, t, tol);
    }
  }
}

// With two composites, the first is split here and the recursive call splits the second. Each
// level converts just the parameter of the curve it split.
void intersect(const OdGeCurve3d& a, const OdGeCurve3d& b, const OdGeTol& tol, std::vector<Hit>& hits,
               std::vector<Overlap>& overlaps)
{
  if (a.type() == OdGe::kCompositeCrv3d || b.type() == OdGe::kCompositeCrv3d)
  {
    const bool splitA = a.type() == OdGe::kCompositeCrv3d;
    const auto& comp = static_cast<const OdGeCompositeCurve3d&>(splitA ? a : b);
    for (int i = 0; i < comp.numCurves(); ++i)
    {
      std::vector<Hit> h;
      std::vector<Overlap> o;
      if (splitA)
      {
        intersect(comp.curveAt(i), b, tol, h, o);
      }
      else
      {
        intersect(a, comp.curveAt(i), tol, h, o);
      }
      // Results for piece i are in that curve's own parameter: on a curve over [0, 10] at index 2,
      // local 5 becomes 2.5.
      const auto global = [&](double t) { return comp.localToGlobalParam(t, i); };
      for (Hit& x : h)
      {
        (splitA ? x.param1 : x.param2) = global(splitA ? x.param1 : x.param2);
        // A point at a joint is found on both neighbouring curves, so the repeat is dropped.
        // Stretches are not joined: one that runs across a joint is stored once per curve.
        bool seen = false;
        for (const Hit& y : hits)
        {
          seen = seen || y.point.isEqualTo(x.point, OdGeTol(tol.equalPoint() * 10.0));
        }
        if (!seen)
        {
          hits.push_back(x);
        }
      }
      for (Overlap& x : o)
      {
        OdGeInterval& r = splitA ? x.range1 : x.range2;
        r = OdGeInterval(global(r.lowerBound()), global(r.upperBound()));
        overlaps.push_back(x);
      }
    }
    return;
  }
  if (!closedForm(a, b, tol, hits, overlaps))
  {
    numeric(a, b, tol, hits);
  }
}
}

OdGeCurveCurveInt3d::OdGeCurveCurveInt3d() = default;

OdGeCurveCurveInt3d::OdGeCurveCurveInt3d(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, const OdGeTol& tol,
                                         int extend)
{
  set(curve1, curve2, tol, extend);
}

OdGeCurveCurveInt3d::OdGeCurveCurveInt3d(const OdGeCurveCurveInt3d& other) = default;
OdGeCurveCurveInt3d& OdGeCurveCurveInt3d::operator=(const OdGeCurveCurveInt3d& other) = default;
OdGeCurveCurveInt3d::~OdGeCurveCurveInt3d() = default;

OdGeCurveCurveInt3d& OdGeCurveCurveInt3d::set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                                              const OdGeTol& tol, int extend)
{
  // The copies free the caller from keeping the arguments alive.
  m_curve1.reset(static_cast<OdGeCurve3d*>(curve1.copy()));
  m_curve2.reset(static_cast<OdGeCurve3d*>(curve2.copy()));
  m_tol = tol;
  compute(extend);
  return *this;
}

void OdGeCurveCurveInt3d::compute(int extend)
{
  // Cleared first so that set can be called again on the same object.
  m_points.clear();
  m_overlaps.clear();
  const std::unique_ptr<OdGeCurve3d> a = extended(*m_curve1, (extend & kExtendFirst) != 0);
  const std::unique_ptr<OdGeCurve3d> b = extended(*m_curve2, (extend & kExtendSecond) != 0);
  intersect(*a, *b, m_tol, m_points, m_overlaps);
  // A point inside a coinciding stretch belongs to the stretch.
  m_points.erase(std::remove_if(m_points.begin(), m_points.end(),
                                [&](const Hit& h) {
                                  for (const Overlap& o : m_overlaps)
                                  {
                                    if (o.range1.contains(h.param1))
                                    {
                                      return true;
                                    }
                                  }
                                  return false;
                                }),
                 m_points.end());
  // Neighbours of a tangency found before it are the same contact.
  const double touching = std::max(m_tol.equalPoint() * 10.0, std::sqrt(m_tol.equalPoint()) * 10.0);
  // Kept hits are gathered apart because the test reads the whole of m_points, later entries
  // included. addHit replaces just the first neighbour of a new tangency, so others can still be
  // here.
  std::vector<Hit> kept;
  for (const Hit& h : m_points)
  {
    const bool absorbed = !h.tangential && std::any_of(m_points.begin(), m_points.end(), [&](const Hit& t) {
      return t.tangential && t.point.distanceTo(h.point) <= touching;
    });
    if (!absorbed)
    {
      kept.push_back(h);
    }
  }
  m_points.swap(kept);
  std::sort(m_points.begin(), m_points.end(), [](const Hit& x, const Hit& y) { return x.param1 < y.param1; });
}

// The single index check for the point accessors, which throws instead of reading outside the
// list.
const OdGeCurveCurveInt3d::Hit& OdGeCurveCurveInt3d::hitAt(int index) const
{
  if (index < 0 || index >= numIntPoints())
  {
    throw OdError(eInvalidIndex);
  }
  return m_points[static_cast<size_t>(index)];
}

OdGePoint3d OdGeCurveCurveInt3d::intPoint(int index) const
{
  return hitAt(index).point;
}

void OdGeCurveCurveInt3d::getIntParams(int index, double& param1, double& param2) const
{
  const Hit& hit = hitAt(index);
  param1 = hit.param1;
  param2 = hit.param2;
}

bool OdGeCurveCurveInt3d::isTangential(int index) const
{
  return hitAt(index).tangential;
}

void OdGeCurveCurveInt3d::getOverlapRanges(int index, OdGeInterval& range1, OdGeInterval& range2) const
{
  if (index < 0 || index >= overlapCount())
  {
    throw OdError(eInvalidIndex);
  }
  range1 = m_overlaps[static_cast<size_t>(index)].range1;
  range2 = m_overlaps[static_cast<size_t>(index)].range2;
}
