#pragma once
#include "VyMLineElementCollector.h"

#include <list>
#include <vector>

// Locating points on multilines and intersecting their element pieces.
namespace VyMlineVect
{
// The first element line, by segment and then element, that holds the point; the parts of an
// element that were cut away count too. False leaves the result as it was.
bool FindPointOnMLine(OdDbMlinePtr mline, const OdGePoint3d& point, CVyPointOnMline& result);
// Every intersection of a piece of listA with a piece of listB, in that nested order.
std::vector<CVyMLineIntersectionPoint> IntersectElements(std::list<CVyMLineElementCollector::ElementInfo> listA,
                                                         std::list<CVyMLineElementCollector::ElementInfo> listB,
                                                         bool extendA, bool extendB);
} // namespace VyMlineVect
