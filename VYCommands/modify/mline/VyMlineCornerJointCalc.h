#pragma once
#include "VyMlineTeeCalc.h"

// The corner joint of two multilines: both trimmed or extended to the crossing of their axes,
// each element to its crossing with the matching element of the other, matched from the
// inside of the corner outwards; no caps at the corner.
class CVyMlineCornerJointCalc : public CVyMlineTeeCalc
{
public:
  void MakeCornerJoint();
  // The crossing of the outer elements that face the kept parts: the inside corner.
  bool FindMainCornerPt(bool keepStartFirst, bool keepStartSecond, CVyMLineIntersectionPoint& out) const;
  void FindCornerPoints(const CVyMLineIntersectionPoint& corner);
  // Appends the crossing of the two lists closest to the picks, when there is one.
  void CollectClosestIntPt(const std::list<Piece>& listA, const std::list<Piece>& listB,
                           std::vector<CVyMLineIntersectionPoint>& points) const;

  const std::vector<CVyPointOnMline>& FirstCornerPoints() const { return m_firstCornerPts; }
  const std::vector<CVyPointOnMline>& SecondCornerPoints() const { return m_secondCornerPts; }

private:
  bool Relocate();

  std::vector<CVyPointOnMline> m_firstCornerPts;
  std::vector<CVyPointOnMline> m_secondCornerPts;
};

struct FirstMlinePtGetter
{
  const CVyPointOnMline& operator()(const CVyMLineIntersectionPoint& p) const { return p.m_onFirst; }
};
struct SecondMlinePtGetter
{
  const CVyPointOnMline& operator()(const CVyMLineIntersectionPoint& p) const { return p.m_onSecond; }
};

// Of the points, the first of the earliest along the getter's multiline with keepStart, the
// last of the latest without. points must not be empty.
template <class Getter>
CVyMLineIntersectionPoint ChooseCornerPt(const std::vector<CVyMLineIntersectionPoint>& points, bool keepStart)
{
  const Getter get;
  const CVyMLineIntersectionPoint* choice = &points.front();
  for (const CVyMLineIntersectionPoint& p : points)
  {
    const bool before = get(p) < get(*choice);
    if (before == keepStart)
      choice = &p;
  }
  return *choice;
}
