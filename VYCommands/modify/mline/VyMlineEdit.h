#pragma once
#include "VyPointOnMline.h"

// Cutting and welding multiline elements between two points. weld false cuts, true welds;
// allAtOffset acts on every element at the offset of the first point's element. The edits act
// on the multiline of the first point, which the caller has opened for write.
namespace VyMlineEdit
{
void CutMLine(const CVyPointOnMline& p1, const CVyPointOnMline& p2, bool weld, bool allAtOffset);
// From the element's start to the point met first and from the other point to the element's
// end: on a closed multiline the way round through the closing vertex.
void CutMLineBackwards(const CVyPointOnMline& p1, const CVyPointOnMline& p2, bool weld, bool allAtOffset);
void CutMLineInDirection(const CVyPointOnMline& p1, const CVyPointOnMline& p2, bool forward, bool weld,
                         bool allAtOffset);
void CutMLineShortest(const CVyPointOnMline& p1, const CVyPointOnMline& p2, bool weld, bool allAtOffset);
// Makes p1's element visible between the points.
void WeldMLineElement(const CVyPointOnMline& p1, const CVyPointOnMline& p2);
} // namespace VyMlineEdit
