/*
 * Both functions work on the element pieces a collector gathers: one tests a point against each
 * stored line and stops at the first hit, the other pairs two lists and keeps the pairs that meet.
 */
#include "VyMlineVect.h"

bool VyMlineVect::FindPointOnMLine(OdDbMlinePtr mline, const OdGePoint3d& point, CVyPointOnMline& result)
{
  CVyMLineElementCollector collector;
  collector.Collect(mline, true);
  for (const auto& entry : collector.GetElements())
  {
    const CVyMLineElementCollector::ElementInfo& info = entry.second;
    if (!info.m_line.isOn(point))
      continue;
    result.m_mline = mline;
    result.m_seg = info.m_seg;
    result.m_elem = info.m_elem;
    // The point was found on the element's own line, not on an extension, so the direction is 0.
    result.m_extensionDir = 0;
    result.m_point = point;
    return true;
  }
  return false;
}

std::vector<CVyMLineIntersectionPoint> VyMlineVect::IntersectElements(
  std::list<CVyMLineElementCollector::ElementInfo> listA, std::list<CVyMLineElementCollector::ElementInfo> listB,
  bool extendA, bool extendB)
{
  std::vector<CVyMLineIntersectionPoint> out;
  for (const CVyMLineElementCollector::ElementInfo& a : listA)
    for (const CVyMLineElementCollector::ElementInfo& b : listB)
    {
      CVyMLineIntersectionPoint point;
      if (CVyMLineElementCollector::ElementInfo::Intersect(a, b, extendA, extendB, point))
        out.push_back(point);
    }
  return out;
}
