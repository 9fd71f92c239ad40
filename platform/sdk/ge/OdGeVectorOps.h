#pragma once
#include "OdGe.h"
#include "OdGeTol.h"

#include <cmath>

// The length and direction rules OdGeVector2d and OdGeVector3d share; V is either of them.
// Only their .cpp files include this.
namespace OdGeVectorOps
{
template <class V> V& normalize(V& v, const OdGeTol& tol, OdGe::ErrorCondition& flag)
{
  const double len = v.length();
  if (len <= tol.equalVector() || !std::isfinite(len))
  {
    flag = OdGe::k0This;
    return v;
  }
  flag = OdGe::kOk;
  return v /= len;
}

template <class V> V& setLength(V& v, double len)
{
  const double cur = v.length();
  if (cur > 0.0)
  {
    v *= len / cur;
  }
  return v;
}

// Compares the unit directions of a and b by measure(aUnit, bUnit) <= tolerance; a zero-length
// vector has no direction, so the answer is then false.
template <class V, class Measure>
bool directionsWithin(const V& a, const V& b, const OdGeTol& tol, Measure measure)
{
  if (a.isZeroLength(tol) || b.isZeroLength(tol))
  {
    return false;
  }
  return measure(a.normal(), b.normal()) <= tol.equalVector();
}

template <class V> bool isCodirectional(const V& a, const V& b, const OdGeTol& tol)
{
  return directionsWithin(a, b, tol, [](const V& u, const V& w) { return (u - w).length(); });
}

template <class V> bool isPerpendicular(const V& a, const V& b, const OdGeTol& tol)
{
  return directionsWithin(a, b, tol,
                          [](const V& u, const V& w) { return std::fabs(u.dotProduct(w)); });
}
} // namespace OdGeVectorOps
