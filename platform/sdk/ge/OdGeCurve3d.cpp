/*
 * Supplies the numeric defaults that a curve kind inherits when it has no closed form, built on
 * getInterval and evalPoint alone. paramOf samples the interval and refines with Newton steps, and
 * closestPointTo, distanceTo and isOn rest on it, so overriding paramOf changes them too.
 * paramAtLength inverts length by bisection, and getGeomExtents refines the points that the
 * adaptive appendSamplePoints delivers. No state is kept between calls. Derivative arrays start at
 * the first derivative, so d[0] is C' and d[1] is C''.
 */
#include "OdGeCurve3d.h"

#include "OdGeMatrix3d.h"
#include "OdGePlane.h"

#include <algorithm>
#include <cmath>

namespace
{
// Five-point Gauss-Legendre nodes and weights on [-1, 1].
const double kGaussX[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                           0.9061798459386640};
// Entry k belongs to node k of kGaussX, so the two tables must keep the same order. The weights
// sum to 2, the width of [-1, 1], hence the factor h / 2 for a panel of width h.
const double kGaussW[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                           0.2369268850561891};

// Takes the place of a missing interval end in paramOf and paramAtLength, so their answers on
// unbounded curves stay within this parameter distance of 0.
const double kUnboundedReach = 1.0e6;
}

// A point is written just for a bounded side; on an unbounded side the caller's value stays, which
// OdGeCurve2d::getInterval relies on.
void OdGeCurve3d::getInterval(OdGeInterval& interval, OdGePoint3d& start, OdGePoint3d& end) const
{
  getInterval(interval);
  if (interval.isBoundedBelow())
  {
    start = evalPoint(interval.lowerBound());
  }
  if (interval.isBoundedAbove())
  {
    end = evalPoint(interval.upperBound());
  }
}

// Evaluates samples + 1 evenly spaced points, takes the nearest as the start and polishes it with
// Newton. samples must be at least 1, because it divides the range. A nearer dip that lies wholly
// between two samples can be missed, so a wavier curve needs a larger count.
double OdGeCurve3d::numericParamOf(const OdGePoint3d& p, double lo, double hi, int samples) const
{
  double best = lo, bestDist = p.distanceSqrdTo(evalPoint(lo));
  const double step = (hi - lo) / samples;
  for (int i = 1; i <= samples; ++i)
  {
    // The last sample is hi itself, so rounding in lo + step * i cannot shift the end of the
    // range.
    const double t = i == samples ? hi : lo + step * i;
    const double d = p.distanceSqrdTo(evalPoint(t));
    if (d < bestDist)
    {
      bestDist = d;
      best = t;
    }
  }
  // Newton on f(t) = C'(t).(C(t) - p), kept inside the sampling cell around the best sample.
  const double a = std::max(lo, best - step), b = std::min(hi, best + step);
  double t = best;
  OdGeVector3dArray d;
  for (int iter = 0; iter < 50; ++iter)
  {
    const OdGePoint3d c = evalPoint(t, 2, d);
    const OdGeVector3d r = c - p;
    const double f = d[0].dotProduct(r);
    const double df = d[1].dotProduct(r) + d[0].lengthSqrd();
    // Written as a negated comparison so that NaN stops the loop as well as zero does.
    if (!(std::fabs(df) > 0.0))
    {
      break;
    }
    double next = std::clamp(t - f / df, a, b);
    if (!std::isfinite(next))
    {
      break;
    }
    if (std::fabs(next - t) <= 1.0e-15 * std::max(1.0, std::fabs(t)))
    {
      t = next;
      break;
    }
    t = next;
  }
  // Newton finds a stationary distance, which may be a maximum; the refined parameter is taken
  // only if it is no farther from p than the best sample.
  if (p.distanceSqrdTo(evalPoint(t)) <= bestDist)
  {
    best = t;
  }
  return best;
}

double OdGeCurve3d::paramOf(const OdGePoint3d& p, const OdGeTol& tol) const
{
  OdGeInterval iv;
  getInterval(iv);
  const double lo = iv.isBoundedBelow() ? iv.lowerBound() : -kUnboundedReach;
  const double hi = iv.isBoundedAbove() ? iv.upperBound() : kUnboundedReach;
  // For a curve unbounded both ways the 64 cells are 2.0e6 / 64 = 31250 wide, so there the result
  // depends heavily on the Newton steps.
  return numericParamOf(p, lo, hi, 64);
}

OdGePoint3d OdGeCurve3d::closestPointTo(const OdGePoint3d& p, const OdGeTol& tol) const
{
  return evalPoint(paramOf(p, tol));
}

double OdGeCurve3d::distanceTo(const OdGePoint3d& p, const OdGeTol& tol) const
{
  return p.distanceTo(closestPointTo(p, tol));
}

bool OdGeCurve3d::isOn(const OdGePoint3d& p, const OdGeTol& tol) const
{
  return distanceTo(p, tol) <= tol.equalPoint();
}

bool OdGeCurve3d::isOn(const OdGePoint3d& p, double& param, const OdGeTol& tol) const
{
  // Calls paramOf directly instead of distanceTo, so that the parameter found can be returned;
  // param stays untouched when p is off the curve.
  const double t = paramOf(p, tol);
  if (p.distanceTo(evalPoint(t)) <= tol.equalPoint())
  {
    param = t;
    return true;
  }
  return false;
}

bool OdGeCurve3d::isOn(double param, const OdGeTol& tol) const
{
  OdGeInterval iv;
  getInterval(iv);
  return iv.contains(param);
}

double OdGeCurve3d::length(double fromParam, double toParam, double tol) const
{
  // Ordering the ends makes the result non-negative for either direction; paramAtLength needs this
  // when it walks backwards.
  if (fromParam > toParam)
  {
    std::swap(fromParam, toParam);
  }
  if (!(toParam > fromParam))
  {
    return 0.0;
  }
  // Composite Gauss rule, doubling the panels until two estimates agree.
  OdGeVector3dArray d;
  auto integrate = [&](int panels) {
    const double h = (toParam - fromParam) / panels;
    double sum = 0.0;
    for (int i = 0; i < panels; ++i)
    {
      // At unit speed over [0, 4] with 8 panels, h is 0.5 and the five weighted terms add up to 2
      // * 0.5 / 2 = 0.5 per panel, 4 in total.
      const double mid = fromParam + h * (i + 0.5);
      for (int k = 0; k < 5; ++k)
      {
        evalPoint(mid + kGaussX[k] * h / 2.0, 1, d);
        sum += kGaussW[k] * d[0].length() * h / 2.0;
      }
    }
    return sum;
  };
  int panels = 8;
  double prev = integrate(panels);
  // Up to ten doublings take the panels from 8 to 8192. The relative term 1.0e-14 * cur lets very
  // long curves finish, where rounding alone exceeds tol. If no two estimates agree, the finest
  // one is returned.
  for (int round = 0; round < 10; ++round)
  {
    panels *= 2;
    const double cur = integrate(panels);
    if (std::fabs(cur - prev) <= std::max(tol, 1.0e-14 * cur))
    {
      return cur;
    }
    prev = cur;
  }
  return prev;
}

double OdGeCurve3d::length() const
{
  OdGeInterval iv;
  getInterval(iv);
  if (!iv.isBounded())
  {
    return 0.0;
  }
  return length(iv.lowerBound(), iv.upperBound());
}

double OdGeCurve3d::paramAtLength(double datumParam, double len, bool posParamDir, double tol) const
{
  OdGeInterval iv;
  getInterval(iv);
  const double lo = iv.isBoundedBelow() ? iv.lowerBound() : -kUnboundedReach;
  const double hi = iv.isBoundedAbove() ? iv.upperBound() : kUnboundedReach;
  const double end = posParamDir ? hi : lo;
  if (len <= 0.0)
  {
    return datumParam;
  }
  // Too little curve left in that direction: the answer is the end itself, and the bisection below
  // may assume that the target lies between datumParam and end.
  if (length(datumParam, end, tol) <= len)
  {
    return end;
  }
  // Bisection keeps the answer inside the range even where the speed varies strongly.
  double a = datumParam, b = end;
  // a stays on the side where the length is too short and b where it suffices, for either
  // direction. On a unit-speed curve over [0, 10] with datum 2 and len 3, the midpoints 6, 4 and 5
  // measure 4, 2 and 3, which closes in on 5.
  for (int i = 0; i < 200 && std::fabs(b - a) > 1.0e-15 * std::max(1.0, std::fabs(a)); ++i)
  {
    const double m = (a + b) / 2.0;
    if (length(datumParam, m, tol) < len)
    {
      a = m;
    }
    else
    {
      b = m;
    }
  }
  return (a + b) / 2.0;
}

bool OdGeCurve3d::isClosed(const OdGeTol& tol) const
{
  OdGeInterval iv;
  getInterval(iv);
  if (!iv.isBounded())
  {
    return false;
  }
  // Compares the end points alone; the tangents there may differ.
  return evalPoint(iv.lowerBound()).isEqualTo(evalPoint(iv.upperBound()), tol);
}

bool OdGeCurve3d::isPeriodic(double& period) const
{
  return false;
}

bool OdGeCurve3d::hasStartPoint(OdGePoint3d& p) const
{
  OdGeInterval iv;
  getInterval(iv);
  if (!iv.isBoundedBelow())
  {
    return false;
  }
  p = evalPoint(iv.lowerBound());
  return true;
}

bool OdGeCurve3d::hasEndPoint(OdGePoint3d& p) const
{
  OdGeInterval iv;
  getInterval(iv);
  if (!iv.isBoundedAbove())
  {
    return false;
  }
  p = evalPoint(iv.upperBound());
  return true;
}

void OdGeCurve3d::appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                                     OdGeDoubleArray* params) const
{
  // An infinite end cannot be subdivided, so nothing is appended.
  if (!std::isfinite(fromParam) || !std::isfinite(toParam))
  {
    return;
  }
  double eps = approxEps;
  if (!(eps > 0.0))
  {
    // A thousandth of the size, from a coarse polygon (integrating the length costs far more).
    double size = 0.0;
    OdGePoint3d prev = evalPoint(fromParam);
    for (int i = 1; i <= 16; ++i)
    {
      const OdGePoint3d p = evalPoint(fromParam + (toParam - fromParam) * i / 16.0);
      size += p.distanceTo(prev);
      prev = p;
    }
    eps = 1.0e-3 * std::max(1.0e-9, size);
  }
  // Start from a fixed subdivision (a chord test alone misses an S-shaped piece), then split each
  // piece while its middle strays from the chord.
  const int start = 8;
  struct Piece
  {
    double a, b;
    int depth;
  };
  std::vector<Piece> stack;
  const double h = (toParam - fromParam) / start;
  // Pushed last to first so that pieces pop in order from fromParam. The final piece ends at
  // toParam itself, free of rounding.
  for (int i = start - 1; i >= 0; --i)
  {
    stack.push_back({fromParam + h * i, i == start - 1 ? toParam : fromParam + h * (i + 1), 0});
  }
  auto push = [&](double t, const OdGePoint3d& p) {
    points.push_back(p);
    if (params)
    {
      params->push_back(t);
    }
  };
  // The start is added once here and each finished piece adds just its end, so joints are not
  // doubled; 8 pieces without a split give 9 points.
  push(fromParam, evalPoint(fromParam));
  while (!stack.empty())
  {
    const Piece piece = stack.back();
    stack.pop_back();
    const OdGePoint3d pa = evalPoint(piece.a), pb = evalPoint(piece.b);
    const double m = (piece.a + piece.b) / 2.0;
    const OdGePoint3d pm = evalPoint(m);
    const OdGeVector3d chord = pb - pa;
    const double len = chord.length();
    // Cross product over chord length is the distance of the middle from the chord's line. A chord
    // of zero length has no line, so the distance to its start is used, which still splits a
    // closed loop.
    const double dev = len > 0.0 ? chord.crossProduct(pm - pa).length() / len : pm.distanceTo(pa);
    // The depth limit ends the splitting where the tolerance cannot be reached, for example at a
    // jump.
    if (dev > eps && piece.depth < 20)
    {
      // The second half goes in first, so the first half is popped next and the points stay in
      // order.
      stack.push_back({m, piece.b, piece.depth + 1});
      stack.push_back({piece.a, m, piece.depth + 1});
      continue;
    }
    push(piece.b, pb);
  }
}

void OdGeCurve3d::getSamplePoints(int numSample, OdGePoint3dArray& points) const
{
  points.clear();
  appendSamplePoints(numSample, points);
}

void OdGeCurve3d::appendSamplePoints(int numSample, OdGePoint3dArray& points) const
{
  OdGeInterval iv;
  getInterval(iv);
  if (!iv.isBounded() || numSample < 1)
  {
    return;
  }
  if (numSample == 1)
  {
    points.push_back(evalPoint(iv.lowerBound()));
    return;
  }
  // Five samples over [0, 2] give a step of 0.5; the last one uses the upper bound directly.
  const double step = iv.length() / (numSample - 1);
  for (int i = 0; i < numSample; ++i)
  {
    points.push_back(evalPoint(i == numSample - 1 ? iv.upperBound() : iv.lowerBound() + step * i));
  }
}

OdGeExtents3d OdGeCurve3d::getGeomExtents() const
{
  OdGeInterval iv;
  getInterval(iv);
  OdGeExtents3d ext;
  // An unbounded curve returns the extents as constructed; orthoBoundBlock tests isValidExtents
  // before it reads them.
  if (!iv.isBounded())
  {
    return ext;
  }
  OdGePoint3dArray pts;
  OdGeDoubleArray params;
  // pts and params are read below with the same index, so an override of appendSamplePoints has to
  // fill both in step.
  appendSamplePoints(iv.lowerBound(), iv.upperBound(), 0.0, pts, &params);
  ext.addPoints(pts);
  // Each coordinate extreme lies near a sample: push it onto the curve by a few Newton steps.
  OdGeVector3dArray d;
  for (size_t i = 1; i + 1 < params.size(); ++i)
  {
    for (unsigned axis = 0; axis < 3; ++axis)
    {
      const double prev = pts[i - 1][axis], cur = pts[i][axis], next = pts[i + 1][axis];
      // Coordinates 1, 2, 3 give 1 * 1 > 0 and are skipped as monotone; 1, 3, 2 give 2 * -1 < 0
      // and mark a turn at the middle sample.
      if ((cur - prev) * (next - cur) > 0.0)
      {
        continue;
      }
      double t = params[i];
      for (int k = 0; k < 20; ++k)
      {
        evalPoint(t, 2, d);
        if (!(std::fabs(d[1][axis]) > 0.0))
        {
          break;
        }
        // Newton on the derivative of one coordinate, held between the neighbouring samples.
        // Wherever it stops, the point added is on the curve, so the box cannot grow past the
        // curve.
        t = std::clamp(t - d[0][axis] / d[1][axis], params[i - 1], params[i + 1]);
      }
      ext.addPoint(evalPoint(t));
    }
  }
  return ext;
}

OdGeBoundBlock3d OdGeCurve3d::orthoBoundBlock() const
{
  const OdGeExtents3d ext = getGeomExtents();
  if (!ext.isValidExtents())
  {
    return OdGeBoundBlock3d();
  }
  return OdGeBoundBlock3d(ext.minPoint(), ext.maxPoint());
}

// Base answer for kinds that define no split: both pieces are null, so callers have to test them.
void OdGeCurve3d::getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const
{
  piece1 = nullptr;
  piece2 = nullptr;
}

OdGeCurve3d* OdGeCurve3d::project(const OdGePlane& plane, const OdGeVector3d& direction, const OdGeTol& tol) const
{
  return nullptr;
}

OdGeCurve3d* OdGeCurve3d::orthoProject(const OdGePlane& plane, const OdGeTol& tol) const
{
  return project(plane, plane.normal(), tol);
}
