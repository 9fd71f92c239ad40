/*
 * Provides shared numeric helpers: fitting a normal to a list of points, bringing angles and arc
 * bounds into a standard range, scaling a tolerance to the size of the geometry, and making unit
 * vectors. Failures are reported in different ways: the normal calculation returns a result code,
 * geUnitVector and geArcRange throw, and the angle normalisers fall back to a plain value or leave
 * their input alone.
 */
#include "OdGeUtils.h"

#include "OdError.h"
#include "OdGeExtents3d.h"

#include <algorithm>
#include <cmath>

OdResult geCalculateNormal(const OdGePoint3d* points, int count, OdGeVector3d* normal, const OdGeTol& tol)
{
  if (!points || count < 3)
  {
    return eDegenerateGeometry;
  }
  // The farthest point from the first, then the farthest from that chord, span the plane;
  // choosing extremes keeps the normal accurate when many points lie close together.
  const OdGePoint3d& p0 = points[0];
  // If every point coincides with the first, this stays 0 and the zero-length chord is refused
  // below.
  int i1 = 0;
  for (int i = 1; i < count; ++i)
  {
    if (p0.distanceSqrdTo(points[i]) > p0.distanceSqrdTo(points[i1]))
    {
      i1 = i;
    }
  }
  const OdGeVector3d chord = points[i1] - p0;
  if (chord.length() <= tol.equalPoint())
  {
    return eDegenerateGeometry;
  }
  const OdGeVector3d unitChord = chord / chord.length();
  int i2 = -1;
  double best = tol.equalPoint();
  for (int i = 1; i < count; ++i)
  {
    const OdGeVector3d d = points[i] - p0;
    // Removing the part of d along the chord leaves its perpendicular offset, whose length is the
    // distance from the chord's line.
    const double off = (d - unitChord * d.dotProduct(unitChord)).length();
    if (off > best)
    {
      best = off;
      i2 = i;
    }
  }
  // No point lay farther from the line than the tolerance, so the points are collinear.
  if (i2 < 0)
  {
    return eDegenerateGeometry;
  }
  OdGeVector3d n = chord.crossProduct(points[i2] - p0);
  n /= n.length();
  for (int i = 0; i < count; ++i)
  {
    // This is the distance of each point from the plane through the first point.
    if (std::fabs(n.dotProduct(points[i] - p0)) > tol.equalPoint())
    {
      return eNonPlanarEntity;
    }
  }
  // Orient along the points: the area vector of the closed polygon through them.
  OdGeVector3d area;
  for (int i = 0; i < count; ++i)
  {
    const OdGeVector3d a = points[i] - p0;
    const OdGeVector3d b = points[(i + 1) % count] - p0;
    // The sum is twice the area vector, so inward corners are outweighed by the overall turning
    // direction. The modulo closes the polygon from the last point to the first.
    area += a.crossProduct(b);
  }
  if (area.dotProduct(n) < 0.0)
  {
    n = -n;
  }
  if (normal)
  {
    *normal = n;
  }
  return eOk;
}

OdResult geCalculateNormal(const OdGePoint3dArray& points, OdGeVector3d* normal, const OdGeTol& tol)
{
  return geCalculateNormal(points.data(), static_cast<int>(points.size()), normal, tol);
}

void geNormalizeArcBounds(double& start, double& end, int rangeType, int rangeOrder, double tol,
                          double* sweep, double period)
{
  if (!std::isfinite(start) || !std::isfinite(end))
  {
    // The bounds and *sweep are all left as they were.
    return;
  }
  if (period <= 0.0)
  {
    period = Oda2PI;
  }
  const double span = end - start;
  double s = std::fmod(start, period);
  if (s < 0.0)
  {
    s += period;
  }
  // The upper half of the period moves down by one period, which gives [-period/2, period/2).
  if (rangeType == 0 && s >= period / 2.0)
  {
    s -= period;
  }
  // The distance is measured in the requested direction. With period 10, bounds 12 and 5 give
  // start 2; order 1 yields d = 3 and end 5, order -1 yields d = 7 and end -5.
  double d = std::fmod(rangeOrder < 0 ? -span : span, period);
  if (d < 0.0)
  {
    d += period;
  }
  // Bounds whole periods apart reduce to about zero and would lose the full circle: with period
  // 10, 0 and 20 become 0 and 10. Equal bounds stay empty.
  if (d <= tol && std::fabs(span) > tol)
  {
    d = period;
  }
  start = s;
  end = rangeOrder < 0 ? s - d : s + d;
  if (sweep)
  {
    *sweep = end - start;
  }
}

double geNormalizeAngle(double angle)
{
  if (!std::isfinite(angle))
  {
    return 0.0;
  }
  double a = std::fmod(angle, Oda2PI);
  if (a < 0.0)
  {
    a += Oda2PI;
  }
  // Adding a full turn to a tiny negative remainder can round to exactly 2pi, which is outside the
  // half-open range.
  return a >= Oda2PI ? 0.0 : a;
}

double geAngleAbove(double angle, double low)
{
  if (!std::isfinite(angle) || !std::isfinite(low))
  {
    return angle;
  }
  // Each reduced on its own first, so that bounds far apart cannot overflow the difference.
  double a = std::fmod(std::fmod(angle, Oda2PI) - std::fmod(low, Oda2PI), Oda2PI);
  if (a < 0.0)
  {
    a += Oda2PI;
  }
  return a >= Oda2PI ? low : low + a;
}

OdGeTol geNormalizeGeometricTolerance(const OdGeTol& tol, const OdGeExtents3d& extents)
{
  if (!extents.isValidExtents())
  {
    return tol;
  }
  const double reach = geConvertToSymmetricExtents(extents).maxPoint().asVector().length();
  // With the farthest corner 1e4 from the origin, the point tolerance becomes at least 1e-7.
  return OdGeTol(std::max(tol.equalPoint(), reach * 1.0e-11), tol.equalVector());
}

OdGeVector3d geUnitVector(const OdGeVector3d& v)
{
  OdGe::ErrorCondition flag;
  OdGeVector3d n(v);
  // The near-zero tolerance lets very short vectors through, so small geometry is not mistaken for
  // degenerate.
  n.normalize(OdGeContext::gZeroTol, flag);
  if (flag != OdGe::kOk)
  {
    throw OdError(eDegenerateGeometry);
  }
  return n;
}

void geArcRange(double startAngle, double endAngle, double& start, double& end)
{
  if (!std::isfinite(startAngle) || !std::isfinite(endAngle))
  {
    throw OdError(eInvalidInput);
  }
  double s = startAngle, e = endAngle;
  // Longer sweeps are cut to exactly one turn. An end already within a turn above the start passes
  // through unchanged, and equal angles give an empty range.
  if (e - s >= Oda2PI)
  {
    e = s + Oda2PI;
  }
  else if (e < s)
  {
    geNormalizeArcBounds(s, e, 1, 1, 0.0, nullptr, -1.0);
    // Normalising moved the start into [0, 2pi), so both bounds are shifted back to the caller's
    // start. In degrees, 370 to 10 becomes 10 to 370, then 370 to 730.
    const double shift = startAngle - s;
    s += shift;
    e += shift;
  }
  start = s;
  end = e;
}
