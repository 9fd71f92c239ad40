#include "VyMlineEdit.h"
#include "VyMlineCalc.h"
#include "VyMlineExt.h"

#include <vector>

namespace
{
// Cuts or welds one element from the point met first to the other, segment by segment.
void CutMLineElement(const CVyPointOnMline& p1, const CVyPointOnMline& p2, bool weld)
{
  const int e = p1.m_elem;
  const CVyPointOnMline& a = p2 < p1 ? p2 : p1;
  const CVyPointOnMline& b = p2 < p1 ? p1 : p2;
  CVyMlineExt ext(p1.m_mline);
  for (int s = a.m_seg; s <= b.m_seg; ++s)
  {
    OdGeInterval interval(1e-12);
    interval.setLower(0.0);
    if (s == a.m_seg)
      interval.setLower(a.GetDistToElemStart());
    if (s == b.m_seg)
      interval.setUpper(b.GetDistToElemStart());
    if (interval.isBounded() && interval.upperBound() < interval.lowerBound())
      interval = OdGeInterval(interval.upperBound(), interval.lowerBound(), 1e-12);
    if (weld)
      ext.WeldElement(s, e, interval);
    else
      ext.CutElement(s, e, interval);
  }
}
} // namespace

void VyMlineEdit::CutMLine(const CVyPointOnMline& p1, const CVyPointOnMline& p2, bool weld, bool allAtOffset)
{
  if (!p1.m_mline)
    return;
  if (!allAtOffset)
  {
    CutMLineElement(p1, p2, weld);
    return;
  }
  std::vector<int> elements;
  CVyMlineExt(p1.m_mline).GetDuplicateElements(p1.m_elem, elements);
  for (int d : elements)
    CutMLineElement(VyMlineCalc::CalculateCutPointAtElement(p1, d), VyMlineCalc::CalculateCutPointAtElement(p2, d),
                    weld);
}

void VyMlineEdit::CutMLineBackwards(const CVyPointOnMline& p1, const CVyPointOnMline& p2, bool weld, bool allAtOffset)
{
  if (!p1.m_mline)
    return;
  // The point met first along the element, by segment and then by position in it.
  const CVyPointOnMline& a = p2 < p1 ? p2 : p1;
  const CVyPointOnMline& b = p2 < p1 ? p1 : p2;
  const CVyMlineExt ext(p1.m_mline);
  CutMLine(ext.GetStartPoint(p1.m_elem), a, weld, allAtOffset);
  CutMLine(b, ext.GetEndPoint(p1.m_elem), weld, allAtOffset);
}

void VyMlineEdit::CutMLineInDirection(const CVyPointOnMline& p1, const CVyPointOnMline& p2, bool forward, bool weld,
                                      bool allAtOffset)
{
  if (forward)
    CutMLine(p1, p2, weld, allAtOffset);
  else
    CutMLineBackwards(p1, p2, weld, allAtOffset);
}

void VyMlineEdit::CutMLineShortest(const CVyPointOnMline& p1, const CVyPointOnMline& p2, bool weld, bool allAtOffset)
{
  CutMLineInDirection(p1, p2, VyMlineCalc::CalcMinDistAlongMline(p1, p2, nullptr), weld, allAtOffset);
}

void VyMlineEdit::WeldMLineElement(const CVyPointOnMline& p1, const CVyPointOnMline& p2)
{
  // Welded as a whole interval: taking the stored break values away one by one would shift
  // the pairs when the interval holds only one end of a gap.
  CutMLineElement(p1, p2, true);
}
