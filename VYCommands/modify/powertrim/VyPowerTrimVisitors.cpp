/*
 * Takes in points one at a time and reduces or forwards them. The distance finders keep only the
 * best point so far, so on equal distances the first one wins, while the filters pass what they
 * accept to m_next. This lets a filter sit in front of a finder without either storing the whole
 * list.
 */
#include "VyPowerTrimVisitors.h"

#include <algorithm>

// A point off the curve is judged by the parameter of its closest point, and dropped if that fails
// too.
void ParametricPointFinder::add(const OdGePoint3d& point)
{
  double t = 0;
  if (m_curve->getParamAtPoint(point, t) != eOk)
  {
    OdGePoint3d closest;
    if (m_curve->getClosestPointTo(point, closest, false) != eOk || m_curve->getParamAtPoint(closest, t) != eOk)
      return;
  }
  add(point, t);
}

// With reference 5, the parameters 1, 3 and 7 give farthestBefore 1, closestBefore 3 and
// closestAfter 7. A value within 1e-10 below the reference counts as after it and is raised to it.
void ParametricPointFinder::add(const OdGePoint3d&, double p)
{
  if (p < referenceParam - 1e-10)
  {
    closestBefore = std::max(closestBefore, p);
    farthestBefore = std::min(farthestBefore, p);
    return;
  }
  const double v = std::max(referenceParam, p);
  closestAfter = std::min(closestAfter, v);
  farthestAfter = std::max(farthestAfter, v);
}

bool SkipPointFilter::skipped(const OdGePoint3d& point) const
{
  return std::any_of(m_skip.begin(), m_skip.end(), [&](const OdGePoint3d& s) { return point.isEqualTo(s, m_tol); });
}

void SkipPointFilter::add(const OdGePoint3d& point)
{
  if (!skipped(point))
    m_next.add(point);
}

void SkipPointFilter::add(const OdGePoint3d& point, double param)
{
  if (!skipped(point))
    m_next.add(point, param);
}

void NearestPointFilterFinder::add(const OdGePoint3d& point)
{
  const double d = point.distanceTo(m_reference);
  if (d <= m_tol.equalPoint() || (m_hasSkip && point.isEqualTo(m_skip, m_tol)))
    return;
  if (d < m_best)
  {
    m_best = d;
    m_found = point;
  }
}

void NearestPointFinder::add(const OdGePoint3d& point)
{
  const double d = point.distanceTo(m_reference);
  if (d < m_best)
  {
    m_best = d;
    m_found = point;
  }
}

void Nearest2PointFinder::add(const OdGePoint3d& point)
{
  const double s = point.distanceTo(m_first) + point.distanceTo(m_second);
  if (s < m_best)
  {
    m_best = s;
    m_found = point;
  }
}

// Without a curve the point passes unchanged; with one, a point that has no closest point is
// dropped.
void PointOnCurveFilter::add(const OdGePoint3d& point)
{
  if (!m_curve)
    return m_next.add(point);
  OdGePoint3d closest;
  if (m_curve->getClosestPointTo(point, closest, false) == eOk)
    m_next.add(closest);
}

void PointOnCurveFilter::add(const OdGePoint3d& point, double param)
{
  if (!m_curve)
    return m_next.add(point, param);
  OdGePoint3d closest;
  if (m_curve->getClosestPointTo(point, closest, false) == eOk)
    m_next.add(point, param);
}
