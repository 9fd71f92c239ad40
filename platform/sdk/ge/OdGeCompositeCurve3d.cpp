/*
 * Joins curves end to end into one curve whose parameter runs from 0 to the number of pieces,
 * piece i taking the stretch from i to i + 1. Within a stretch the parameter maps linearly to the
 * piece's own interval, and evaluation, length and sampling build on that mapping. setCurveList
 * checks that the pieces connect. Copying the object copies only pointers to the pieces, so code
 * that alters pieces in place has to call deepCopy first.
 */
#include "OdGeCompositeCurve3d.h"

#include "OdError.h"

#include <algorithm>
#include <cmath>

OdGeCompositeCurve3d::OdGeCompositeCurve3d(const std::vector<const OdGeCurve3d*>& curves, const OdGeTol& tol)
{
  setCurveList(curves, tol);
}

OdGeCompositeCurve3d& OdGeCompositeCurve3d::setCurveList(const std::vector<const OdGeCurve3d*>& curves,
                                                         const OdGeTol& tol)
{
  if (curves.empty())
  {
    throw OdError(eInvalidInput);
  }
  // The new list is built aside, so a rejected curve leaves the present chain as it was.
  CurveList list;
  OdGePoint3d prevEnd;
  for (size_t i = 0; i < curves.size(); ++i)
  {
    const OdGeCurve3d* c = curves[i];
    OdGePoint3d s, e;
    // Each piece needs both ends and must start within tol of the previous end; the first has no
    // predecessor to meet.
    if (!c || !c->hasStartPoint(s) || !c->hasEndPoint(e) || (i > 0 && !s.isEqualTo(prevEnd, tol)))
    {
      throw OdError(eInvalidInput);
    }
    prevEnd = e;
    list.emplace_back(static_cast<OdGeCurve3d*>(c->copy()));
  }
  m_curves = std::move(list);
  return *this;
}

const OdGeCurve3d& OdGeCompositeCurve3d::curveAt(int index) const
{
  if (index < 0 || index >= numCurves())
  {
    throw OdError(eInvalidIndex);
  }
  return *m_curves[static_cast<size_t>(index)];
}

void OdGeCompositeCurve3d::getCurveList(std::vector<const OdGeCurve3d*>& curves) const
{
  curves.clear();
  for (const auto& c : m_curves)
  {
    curves.push_back(c.get());
  }
}

double OdGeCompositeCurve3d::globalToLocalParam(double param, int& index) const
{
  if (m_curves.empty())
  {
    index = -1;
    return 0.0;
  }
  // With three pieces, 1.25 lies a quarter into piece 1. The end value 3 would give index 3 and is
  // clamped to piece 2, where the fraction 1 yields the upper bound. Values outside the range
  // extend the first or last piece.
  index = std::clamp(static_cast<int>(std::floor(param)), 0, numCurves() - 1);
  OdGeInterval iv;
  m_curves[static_cast<size_t>(index)]->getInterval(iv);
  return iv.lowerBound() + (param - index) * iv.length();
}

double OdGeCompositeCurve3d::localToGlobalParam(double param, int index) const
{
  OdGeInterval iv;
  curveAt(index).getInterval(iv);
  const double len = iv.length();
  // An interval of zero length maps to the start of its stretch instead of dividing by zero.
  return index + (len > 0.0 ? (param - iv.lowerBound()) / len : 0.0);
}

// Gives this chain clones of its own, so that changes in place do not show in other chains holding
// the same pieces.
void OdGeCompositeCurve3d::deepCopy()
{
  for (auto& c : m_curves)
  {
    c.reset(static_cast<OdGeCurve3d*>(c->copy()));
  }
}

OdGeEntity3d* OdGeCompositeCurve3d::copy() const
{
  auto* result = new OdGeCompositeCurve3d(*this);
  result->deepCopy();
  return result;
}

OdGeEntity3d& OdGeCompositeCurve3d::transformBy(const OdGeMatrix3d& m)
{
  // Transform copies first, so that a curve refusing the matrix leaves the chain unchanged.
  OdGeCompositeCurve3d next(*this);
  next.deepCopy();
  for (auto& c : next.m_curves)
  {
    c->transformBy(m);
  }
  m_curves = std::move(next.m_curves);
  return *this;
}

void OdGeCompositeCurve3d::getInterval(OdGeInterval& interval) const
{
  interval.set(0.0, static_cast<double>(m_curves.size()));
}

OdGePoint3d OdGeCompositeCurve3d::evalPoint(double param) const
{
  int i;
  const double local = globalToLocalParam(param, i);
  return i < 0 ? OdGePoint3d::kOrigin : m_curves[static_cast<size_t>(i)]->evalPoint(local);
}

OdGePoint3d OdGeCompositeCurve3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
  int i;
  const double local = globalToLocalParam(param, i);
  if (i < 0)
  {
    // An empty chain still delivers the requested number of derivatives, all zero.
    derivatives.assign(static_cast<size_t>(std::max(numDeriv, 0)), OdGeVector3d::kIdentity);
    return OdGePoint3d::kOrigin;
  }
  OdGeInterval iv;
  m_curves[static_cast<size_t>(i)]->getInterval(iv);
  const OdGePoint3d p = m_curves[static_cast<size_t>(i)]->evalPoint(local, numDeriv, derivatives);
  // Chain rule for the linear map of the parameter.
  double f = 1.0;
  // f grows by one factor per order: for a piece interval of length 2 the first derivative is
  // multiplied by 2, the second by 4 and the third by 8.
  for (OdGeVector3d& d : derivatives)
  {
    f *= iv.length();
    d *= f;
  }
  return p;
}

OdGeCurve3d& OdGeCompositeCurve3d::reverseParam()
{
  // The pieces are reversed in place below and may be shared, so they are cloned first.
  deepCopy();
  std::reverse(m_curves.begin(), m_curves.end());
  for (auto& c : m_curves)
  {
    c->reverseParam();
  }
  return *this;
}

double OdGeCompositeCurve3d::paramOf(const OdGePoint3d& p, const OdGeTol& tol) const
{
  double best = 0.0, bestDist = -1.0;
  for (int i = 0; i < numCurves(); ++i)
  {
    const OdGeCurve3d& c = *m_curves[static_cast<size_t>(i)];
    const double t = c.paramOf(p, tol);
    const double d = p.distanceTo(c.evalPoint(t));
    // A negative bestDist means no piece has been tried yet. On equal distances the earlier piece
    // wins.
    if (bestDist < 0.0 || d < bestDist)
    {
      bestDist = d;
      best = localToGlobalParam(t, i);
    }
  }
  return best;
}

double OdGeCompositeCurve3d::length(double fromParam, double toParam, double tol) const
{
  if (fromParam > toParam)
  {
    std::swap(fromParam, toParam);
  }
  double sum = 0.0;
  for (int i = 0; i < numCurves(); ++i)
  {
    // Cuts the requested range down to the stretch of piece i; pieces outside it give b <= a and
    // add nothing.
    const double a = std::max(fromParam, static_cast<double>(i));
    const double b = std::min(toParam, static_cast<double>(i + 1));
    if (b > a)
    {
      int ia, ib;
      const double la = globalToLocalParam(a, ia);
      double lb = globalToLocalParam(b, ib);
      // The value i + 1 maps to the start of the next piece, so the upper bound of piece i is
      // taken instead. For 0.5 to 2 on two pieces this happens at b = 1, while b = 2 is clamped to
      // the last piece and needs no correction.
      if (ib != i)
      {
        OdGeInterval iv;
        m_curves[static_cast<size_t>(i)]->getInterval(iv);
        lb = iv.upperBound();
      }
      sum += m_curves[static_cast<size_t>(i)]->length(la, lb, tol);
    }
  }
  return sum;
}

void OdGeCompositeCurve3d::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                              OdGePoint3dArray& points, OdGeDoubleArray* params) const
{
  bool started = false;
  for (int i = 0; i < numCurves(); ++i)
  {
    const double a = std::max(fromParam, static_cast<double>(i));
    const double b = std::min(toParam, static_cast<double>(i + 1));
    if (!(b > a))
    {
      continue;
    }
    const OdGeCurve3d& c = *m_curves[static_cast<size_t>(i)];
    OdGeInterval iv;
    c.getInterval(iv);
    // Computed for piece i directly, because globalToLocalParam would place the end i + 1 on the
    // next piece.
    const double la = iv.lowerBound() + (a - i) * iv.length();
    const double lb = iv.lowerBound() + (b - i) * iv.length();
    OdGePoint3dArray pts;
    OdGeDoubleArray ps;
    // Sampled into temporaries, since the piece reports its own parameters and these must be
    // converted to the chain's.
    c.appendSamplePoints(la, lb, approxEps, pts, &ps);
    // Each piece starts where the last one ended: skip the repeated joint.
    const size_t first = started ? 1 : 0;
    started = true;
    for (size_t k = first; k < pts.size(); ++k)
    {
      points.push_back(pts[k]);
      if (params)
      {
        params->push_back(localToGlobalParam(ps[k], i));
      }
    }
  }
}

OdGeExtents3d OdGeCompositeCurve3d::getGeomExtents() const
{
  OdGeExtents3d ext;
  for (const auto& c : m_curves)
  {
    ext.addExt(c->getGeomExtents());
  }
  return ext;
}

OdGeCurve3d* OdGeCompositeCurve3d::project(const OdGePlane& plane, const OdGeVector3d& direction,
                                           const OdGeTol& tol) const
{
  std::vector<std::unique_ptr<OdGeCurve3d>> images;
  std::vector<const OdGeCurve3d*> list;
  for (const auto& c : m_curves)
  {
    images.emplace_back(c->project(plane, direction, tol));
    // A piece seen end-on vanishes; the chain stays connected without it.
    if (images.back())
    {
      list.push_back(images.back().get());
    }
  }
  // Null tells the caller that no piece left an image.
  if (list.empty())
  {
    return nullptr;
  }
  // The constructor checks the connection again and clones the images, which are freed on return.
  // The caller owns the new chain.
  return new OdGeCompositeCurve3d(list, tol);
}
