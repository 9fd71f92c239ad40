#pragma once
#include "VyPointOnMline.h"

#include <vector>

// Distances along a multiline element and points moved onto another element.
namespace VyMlineCalc
{
// Through increasing segment indices, never through the closing vertex.
double CalcDistAlongMline(CVyPointOnMline a, CVyPointOnMline b);
// The other way round: from the element's start to the first point and from the second to its end.
double CalcBackwardDistAlongMline(CVyPointOnMline a, CVyPointOnMline b);
// True when the forward way is to be taken (always on an open multiline); the shorter
// distance goes to distance when given. On a tie the backward way is reported.
bool CalcMinDistAlongMline(const CVyPointOnMline& a, const CVyPointOnMline& b, double* distance);
// The smallest forward distance from p to the points on p's element; the largest finite
// double when there is none.
double GetMinDistance(const CVyPointOnMline& p, const std::vector<CVyPointOnMline>& points);
double CalcDistByPickPoints(const CVyMLineIntersectionPoint& point, CVyPointOnMline pick1, CVyPointOnMline pick2);
// The point of the element (-2: the axis) closest to p's point in p's segment.
CVyPointOnMline CalculateCutPointAtElement(const CVyPointOnMline& p, int element);
// The element indices from p's element to the far side of the multiline.
void GetIterateParams(CVyPointOnMline p, int& first, int& last, int& step);

// Orders points by their distance along the multiline from the base point.
class DistLessAlong2
{
public:
  explicit DistLessAlong2(const CVyPointOnMline& base) : m_base(base) {}
  bool isCloser(const CVyPointOnMline& a, const CVyPointOnMline& b) const;
  bool operator()(const CVyMLineIntersectionPoint& a, const CVyMLineIntersectionPoint& b) const
  {
    return isCloser(a.GetOnSecondMLine(), b.GetOnSecondMLine());
  }

private:
  const CVyPointOnMline& m_base;
};
} // namespace VyMlineCalc
