/*
 * Measures lengths along one element as a sum of straight pieces between its vertices, and moves
 * points from one element to another. CalcDistAlongMline is the base on which the backward length,
 * the shorter-way test, the nearest-point search and the ordering in DistLessAlong2 are built. Its
 * two points are expected on the same element, so CalcDistByPickPoints first moves each pick onto
 * the element of the crossing.
 */
#include "VyMlineCalc.h"
#include "VyMlineExt.h"

#include "OdGeRay3d.h"

#include <limits>
#include <utility>

double VyMlineCalc::CalcDistAlongMline(CVyPointOnMline a, CVyPointOnMline b)
{
  const int e = a.m_elem;
  if (a.m_seg > b.m_seg)
    std::swap(a, b);
  if (a.m_seg == b.m_seg)
    return a.m_point.distanceTo(b.m_point);
  const CVyMlineExt ext(a.m_mline);
  // Points in segments 1 and 4 add up a to vertex 2, vertex 2 to 3, 3 to 4, and vertex 4 to b. The
  // order of the arguments does not matter because the swap above puts the lower segment first.
  double sum = a.m_point.distanceTo(ext.GetElementStart(a.m_seg + 1, a.m_elem));
  for (int s = a.m_seg + 1; s < b.m_seg; ++s)
    sum += ext.GetElementStart(s, e).distanceTo(ext.GetElementStart(s + 1, e));
  sum += ext.GetElementStart(b.m_seg, e).distanceTo(b.m_point);
  return sum;
}

double VyMlineCalc::CalcBackwardDistAlongMline(CVyPointOnMline a, CVyPointOnMline b)
{
  const int e = a.m_elem;
  if (b.m_seg < a.m_seg)
    std::swap(a, b);
  const CVyMlineExt ext(a.m_mline);
  return CalcDistAlongMline(ext.GetStartPoint(e), a) + CalcDistAlongMline(b, ext.GetEndPoint(e));
}

bool VyMlineCalc::CalcMinDistAlongMline(const CVyPointOnMline& a, const CVyPointOnMline& b, double* distance)
{
  bool forward = true;
  double d = 0.0;
  if (!a.m_mline || !a.m_mline->closedMline())
    d = CalcDistAlongMline(a, b);
  else
  {
    const double f = CalcDistAlongMline(a, b);
    const double g = CalcBackwardDistAlongMline(a, b);
    // A forward way shorter by less than 1e-10 still counts as backward, while d keeps the smaller
    // length.
    forward = f < g - 1e-10;
    d = g <= f ? g : f;
  }
  if (distance)
    *distance = d;
  return forward;
}

double VyMlineCalc::GetMinDistance(const CVyPointOnMline& p, const std::vector<CVyPointOnMline>& points)
{
  double best = std::numeric_limits<double>::max();
  for (const CVyPointOnMline& q : points)
  {
    if (q.m_elem != p.m_elem)
      continue;
    const double d = CalcDistAlongMline(p, q);
    if (d < best - 1e-10)
      best = d;
  }
  return best;
}

double VyMlineCalc::CalcDistByPickPoints(const CVyMLineIntersectionPoint& point, CVyPointOnMline pick1,
                                         CVyPointOnMline pick2)
{
  if (pick1.m_elem != point.GetOnFirstMLine().m_elem)
    pick1 = CalculateCutPointAtElement(pick1, point.GetOnFirstMLine().m_elem);
  if (pick2.m_elem != point.GetOnSecondMLine().m_elem)
    pick2 = CalculateCutPointAtElement(pick2, point.GetOnSecondMLine().m_elem);
  double first = 0.0, second = 0.0;
  CalcMinDistAlongMline(pick1, point.GetOnFirstMLine(), &first);
  CalcMinDistAlongMline(pick2, point.GetOnSecondMLine(), &second);
  return first + second;
}

CVyPointOnMline VyMlineCalc::CalculateCutPointAtElement(const CVyPointOnMline& p, int element)
{
  CVyPointOnMline result;
  result.m_mline = p.m_mline;
  result.m_seg = p.m_seg;
  result.m_elem = element;
  result.m_point = p.m_point;
  if (!p.m_mline)
    return result;
  const CVyMlineExt ext(p.m_mline);
  const int n = p.m_mline->numVertices();
  // The last vertex of an open multiline starts no segment, so the element is continued there as a
  // ray along the axis. A point lying behind the ray's origin lands on the origin.
  if (!p.m_mline->closedMline() && p.m_seg == n - 1)
  {
    const OdGeRay3d beyond(ext.GetElementStart(n - 1, element), p.m_mline->axisAt(n - 1));
    result.m_point = beyond.closestPointTo(p.m_point);
  }
  else
    result.m_point = ext.GetElementSeg(p.m_seg, element).closestPointTo(p.m_point);
  return result;
}

void VyMlineCalc::GetIterateParams(CVyPointOnMline p, int& first, int& last, int& step)
{
  first = p.m_elem;
  // Expects an outer element: of 4 elements, 0 gives 0 to 3 and 3 gives 3 down to 0, but starting
  // from 1 would never reach 2 and 3.
  if (first == 0)
  {
    last = CVyMlineExt(p.m_mline).GetElementCount() - 1;
    step = 1;
  }
  else
  {
    last = 0;
    step = -1;
  }
}

bool VyMlineCalc::DistLessAlong2::isCloser(const CVyPointOnMline& a, const CVyPointOnMline& b) const
{
  return CalcDistAlongMline(m_base, a) < CalcDistAlongMline(m_base, b);
}
