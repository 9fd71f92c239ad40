/*
 * Joins two multilines in two stages: the vertices of each are first adjusted to the crossing of
 * the two, then every element to a crossing of its own. The collectors hold pieces as they were
 * when collected, so Relocate must follow each vertex change before anything is intersected again.
 * The keepStart flags from the vertex stage select the inside corner, and FindCornerPoints pairs
 * the elements from there and fills the two arrays that AdjustElements applies.
 */
#include "VyMlineCornerJointCalc.h"

#include "CVyDatabase.h"
#include "VyMlineCalc.h"
#include "VyMlineVect.h"

namespace
{
typedef CVyMLineElementCollector Collector;
} // namespace

bool CVyMlineCornerJointCalc::Relocate()
{
  // A vertex change can make the segment stored in a pick stale, so each pick is looked up again
  // from its point once the pieces are collected anew.
  m_firstCollector.Collect(m_firstPick.m_mline, true);
  m_secondCollector.Collect(m_secondPick.m_mline, true);
  return VyMlineVect::FindPointOnMLine(m_firstPick.m_mline, m_firstPick.m_point, m_firstPick) &&
         VyMlineVect::FindPointOnMLine(m_secondPick.m_mline, m_secondPick.m_point, m_secondPick);
}

void CVyMlineCornerJointCalc::MakeCornerJoint()
{
  m_firstCollector.Collect(m_firstPick.m_mline, true);
  m_secondCollector.Collect(m_secondPick.m_mline, true);
  CVyMLineIntersectionPoint axes;
  if (!FindMainTeePoint(true, true, axes))
  {
    Message("RichLines do not intersect.");
    return;
  }
  CVyPointOnMline firstPick = m_firstPick, secondPick = m_secondPick;
  // Both multilines are checked, with local copies of the picks, before either is adjusted, so a
  // refusal for the second does not leave the first already changed.
  if (!IsAdjustVerticesAllowed(axes.m_onFirst, firstPick, m_secondPick) ||
      !IsAdjustVerticesAllowed(axes.m_onSecond, secondPick, m_firstPick))
    return;
  bool keepStartFirst = false;
  if (!AdjustVerticesAndPickPoint(axes.m_onFirst, m_firstPick, m_secondPick, keepStartFirst) || !Relocate())
    return;
  // The first multiline has new vertices now, so the earlier crossing no longer describes it; the
  // second is adjusted to a freshly found one.
  CVyMLineIntersectionPoint again;
  if (!FindMainTeePoint(true, true, again))
    return;
  bool keepStartSecond = false;
  if (!AdjustVerticesAndPickPoint(again.m_onSecond, m_secondPick, m_firstPick, keepStartSecond) || !Relocate())
    return;
  CVyMLineIntersectionPoint corner;
  if (!FindMainCornerPt(keepStartFirst, keepStartSecond, corner))
    return;
  if (CVyCommandMLedit::IsDebugHelpersEnabled())
    DrawCircle(dynamic_cast<CVyDatabase*>(m_firstPick.m_mline->database()), corner.GetPoint(), 0.2, 3);
  FindCornerPoints(corner);
  AdjustElements(m_firstCornerPts, keepStartFirst);
  AdjustElements(m_secondCornerPts, keepStartSecond);
}

void CVyMlineCornerJointCalc::CollectClosestIntPt(const std::list<Piece>& listA, const std::list<Piece>& listB,
                                                  std::vector<CVyMLineIntersectionPoint>& points) const
{
  const std::vector<CVyMLineIntersectionPoint> crossings = VyMlineVect::IntersectElements(listA, listB, true, true);
  if (!crossings.empty())
    points.push_back(FindClosestPt(crossings, m_firstPick, m_secondPick));
}

bool CVyMlineCornerJointCalc::FindMainCornerPt(bool keepStartFirst, bool keepStartSecond,
                                               CVyMLineIntersectionPoint& out) const
{
  const int n1 = m_firstExt.GetElementCount();
  const int n2 = m_secondExt.GetElementCount();
  const Collector::ElementMap& a = m_firstCollector.GetElements();
  const Collector::ElementMap& b = m_secondCollector.GetElements();
  std::vector<CVyMLineIntersectionPoint> points;
  // Element 0 of the first is tried against both outer elements of the second. The choice along
  // the first multiline settles which side of the second faces the corner.
  CollectClosestIntPt(Collector::GetElementList(a, 0), Collector::GetElementList(b, 0), points);
  CollectClosestIntPt(Collector::GetElementList(a, 0), Collector::GetElementList(b, n2 - 1), points);
  if (points.empty())
    return false;
  const CVyMLineIntersectionPoint c = ChooseCornerPt<FirstMlinePtGetter>(points, keepStartFirst);
  points.clear();
  // With the second's element fixed, the other outer element of the first competes with c. Adding
  // c also keeps the list non-empty, as ChooseCornerPt requires.
  CollectClosestIntPt(Collector::GetElementList(a, n1 - 1), Collector::GetElementList(b, c.m_onSecond.m_elem), points);
  points.push_back(c);
  out = ChooseCornerPt<SecondMlinePtGetter>(points, keepStartSecond);
  return true;
}

void CVyMlineCornerJointCalc::FindCornerPoints(const CVyMLineIntersectionPoint& corner)
{
  const int n1 = m_firstExt.GetElementCount();
  const int n2 = m_secondExt.GetElementCount();
  // An element that gets no crossing below keeps a default point in its slot.
  m_firstCornerPts.assign(size_t(std::max(n1, 0)), CVyPointOnMline());
  m_secondCornerPts.assign(size_t(std::max(n2, 0)), CVyPointOnMline());
  int i, lastI, stepI, j, lastJ, stepJ;
  VyMlineCalc::GetIterateParams(corner.m_onFirst, i, lastI, stepI);
  VyMlineCalc::GetIterateParams(corner.m_onSecond, j, lastJ, stepJ);
  const bool debug = CVyCommandMLedit::IsDebugHelpersEnabled();
  for (;;)
  {
    const std::vector<CVyMLineIntersectionPoint> crossings =
      VyMlineVect::IntersectElements(Collector::GetElementList(m_firstCollector.GetElements(), i),
                                     Collector::GetElementList(m_secondCollector.GetElements(), j), true, true);
    if (!crossings.empty() && i >= 0 && i < n1 && j >= 0 && j < n2)
    {
      const CVyMLineIntersectionPoint& p = FindClosestPt(crossings, m_firstPick, m_secondPick);
      m_firstCornerPts[size_t(i)] = p.m_onFirst;
      m_secondCornerPts[size_t(j)] = p.m_onSecond;
      if (debug)
        DrawCircle(dynamic_cast<CVyDatabase*>(m_firstPick.m_mline->database()), p.GetPoint(), 0.15,
                   static_cast<unsigned short>(i + 1));
    }
    if (i == lastI && j == lastJ)
      break;
    // The side with fewer elements waits at its last one while the other goes on. With 2 and 4
    // elements and the corner at 1 and 0, the pairs are (1,0), (0,1), (0,2), (0,3); element 0 of
    // the first ends with the latest crossing found.
    if (i != lastI)
      i += stepI;
    if (j != lastJ)
      j += stepJ;
  }
}
