/*
 * Opens gaps in the elements of two crossing multilines. MakeCross collects the pieces of both and
 * takes the crossing of their elements 0 closest to the picks as the reference point on each. The
 * mode then selects the closed and open variant or the merged one, and both use these references
 * to pick the right crossing when two elements meet more than once. The pieces are collected
 * before the first cut and not refreshed, so later crossings do not depend on gaps already made.
 */
#include "VyMlineCrossFinder.h"

#include "CVyUserIO.h"
#include "VyMlineEdit.h"
#include "VyMlineExt.h"
#include "VyMlineTeeCalc.h"
#include "VyMlineVect.h"

#include <QCoreApplication>

namespace
{
typedef CVyMLineElementCollector Collector;

CVyMlineCrossFinder::ElementList listOf(const Collector& collector, int element)
{
  return Collector::GetElementList(collector.GetElements(), element);
}
} // namespace

bool CVyMlineCrossFinder::MakeCross(CVyCommandMLedit::Mode mode, CVyPointOnMline first,
                                    const CVyPointOnMline& second, CVyUserIO* userIO)
{
  Collector a, b;
  a.Collect(first.m_mline, true);
  b.Collect(second.m_mline, true);
  const std::vector<CVyMLineIntersectionPoint> crossings =
    VyMlineVect::IntersectElements(listOf(a, 0), listOf(b, 0), true, true);
  bool result = false;
  if (!crossings.empty())
  {
    const CVyMLineIntersectionPoint r = CVyMlineTeeCalc::FindClosestPt(crossings, first, second);
    if (mode == CVyCommandMLedit::eClosed || mode == CVyCommandMLedit::eOpen)
      result = MakeClosedCross(mode, a, b, r.m_onFirst, r.m_onSecond);
    else if (mode == CVyCommandMLedit::eMerged)
      result = MakeMergedCross(a, b, r.m_onFirst, r.m_onSecond);
  }
  if (!result && userIO)
    userIO->PrintMessage(CVyString(QCoreApplication::translate("CVyCommandMLedit", "RichLines do not intersect.")));
  return result;
}

bool CVyMlineCrossFinder::MakeClosedCross(CVyCommandMLedit::Mode mode, const CVyMLineElementCollector& first,
                                          const CVyMLineElementCollector& second, const CVyPointOnMline& refFirst,
                                          const CVyPointOnMline& refSecond)
{
  if (mode != CVyCommandMLedit::eClosed && mode != CVyCommandMLedit::eOpen)
    return false;
  const int n1 = CVyMlineExt(refFirst.m_mline).GetElementCount();
  const int n2 = CVyMlineExt(refSecond.m_mline).GetElementCount();
  const ElementList b0 = listOf(second, 0);
  const ElementList bn = listOf(second, n2 - 1);
  CVyMLineIntersectionPoint first0, firstN, last0, lastN;
  bool firstKept = false, lastKept = false;
  for (int i = 0; i < n1; ++i)
  {
    const ElementList ai = listOf(first, i);
    const std::vector<CVyMLineIntersectionPoint> with0 = VyMlineVect::IntersectElements(ai, b0, true, true);
    const std::vector<CVyMLineIntersectionPoint> withN = VyMlineVect::IntersectElements(ai, bn, true, true);
    // An element needs a crossing with both outer elements of the second to bound its gap;
    // otherwise it stays as it is and the loop goes on.
    if (with0.empty() || withN.empty())
      continue;
    const CVyMLineIntersectionPoint p0 = CVyMlineTeeCalc::FindClosestPt(with0, refFirst, refSecond);
    const CVyMLineIntersectionPoint pn = CVyMlineTeeCalc::FindClosestPt(withN, refFirst, refSecond);
    VyMlineEdit::CutMLine(p0.m_onFirst, pn.m_onFirst, false, false);
    // The crossings of the first's outer elements are kept because their points on the second
    // bound the gaps of the open cross. With a single element both branches run for it.
    if (i == 0)
    {
      first0 = p0;
      firstN = pn;
      firstKept = true;
    }
    if (i == n1 - 1)
    {
      last0 = p0;
      lastN = pn;
      lastKept = true;
    }
  }
  // Without both outer elements there is only one bound, so the second stays uncut. The last
  // argument extends each cut to the elements GetDuplicateElements returns for the one named.
  if (mode == CVyCommandMLedit::eOpen && firstKept && lastKept)
  {
    VyMlineEdit::CutMLineShortest(first0.m_onSecond, last0.m_onSecond, false, true);
    VyMlineEdit::CutMLineShortest(firstN.m_onSecond, lastN.m_onSecond, false, true);
  }
  return true;
}

bool CVyMlineCrossFinder::MakeMergedCross(const CVyMLineElementCollector& first, const CVyMLineElementCollector& second,
                                          const CVyPointOnMline& refFirst, const CVyPointOnMline& refSecond)
{
  const int n1 = CVyMlineExt(refFirst.m_mline).GetElementCount();
  const int n2 = CVyMlineExt(refSecond.m_mline).GetElementCount();
  // Index of the innermost pair, counting a middle element as its own partner: 4 elements give 1,
  // 5 give 2, 1 gives 0. No elements give -1, which ends the loop after one pass.
  const int last1 = n1 / 2 + n1 % 2 - 1;
  const int last2 = n2 / 2 + n2 % 2 - 1;
  for (int i = 0, j = 0;;)
  {
    const ElementList ai = listOf(first, i), ai2 = listOf(first, n1 - 1 - i);
    const ElementList bj = listOf(second, j), bj2 = listOf(second, n2 - 1 - j);
    // In an odd count the innermost index pairs an element with itself, as 1 does in 3 elements (3
    // - 1 - 1 = 1). Such a pair encloses no span, so it bounds no cut.
    if (j != n2 - 1 - j)
    {
      CutElements(refFirst, refSecond, ai, bj, bj2);
      CutElements(refFirst, refSecond, ai2, bj, bj2);
    }
    if (i != n1 - 1 - i)
    {
      // The references are swapped along with the lists, since CutElements expects refA on the
      // multiline being cut.
      CutElements(refSecond, refFirst, bj, ai, ai2);
      CutElements(refSecond, refFirst, bj2, ai, ai2);
    }
    if ((i >= last1 && j >= last2) || last1 < 0 || last2 < 0)
      break;
    // The multiline with fewer pairs stays at its innermost one while the other advances: 4 and 2
    // elements give the passes (0,0) and (1,0).
    if (i < last1)
      ++i;
    if (j < last2)
      ++j;
  }
  return true;
}

void CVyMlineCrossFinder::CutElements(const CVyPointOnMline& refA, const CVyPointOnMline& refB, const ElementList& cut,
                                      const ElementList& bound1, const ElementList& bound2)
{
  const std::vector<CVyMLineIntersectionPoint> with1 = VyMlineVect::IntersectElements(cut, bound1, true, true);
  const std::vector<CVyMLineIntersectionPoint> with2 = VyMlineVect::IntersectElements(cut, bound2, true, true);
  if (with1.empty() || with2.empty())
    return;
  // The cut list is the first argument of IntersectElements, so m_onFirst lies on the element to
  // be cut. On a closed multiline the gap takes the shorter way between the two points, which may
  // pass the closing vertex.
  const CVyPointOnMline c1 = CVyMlineTeeCalc::FindClosestPt(with1, refA, refB).m_onFirst;
  const CVyPointOnMline c2 = CVyMlineTeeCalc::FindClosestPt(with2, refA, refB).m_onFirst;
  VyMlineEdit::CutMLineShortest(c1, c2, false, false);
}
