#pragma once
#include "VyCommandMLedit.h"
#include "VyMLineElementCollector.h"

#include <list>

class CVyUserIO;

// The crosses of two multilines: only which pieces of the elements are visible changes.
class CVyMlineCrossFinder
{
public:
  typedef std::list<CVyMLineElementCollector::ElementInfo> ElementList;

  // False, with "RichLines do not intersect.", when the elements 0 of the two never cross.
  static bool MakeCross(CVyCommandMLedit::Mode mode, CVyPointOnMline first, const CVyPointOnMline& second,
                        CVyUserIO* userIO);
  // Closed: every element of the first opens across the second. Open: the outer elements of
  // the second open across the first as well.
  static bool MakeClosedCross(CVyCommandMLedit::Mode mode, const CVyMLineElementCollector& first,
                              const CVyMLineElementCollector& second, const CVyPointOnMline& refFirst,
                              const CVyPointOnMline& refSecond);
  // Pair k of each multiline opens between pair k of the other; middle elements run through.
  static bool MakeMergedCross(const CVyMLineElementCollector& first, const CVyMLineElementCollector& second,
                              const CVyPointOnMline& refFirst, const CVyPointOnMline& refSecond);
  // Cuts the element of `cut` between its crossings with the two bounds.
  static void CutElements(const CVyPointOnMline& refA, const CVyPointOnMline& refB, const ElementList& cut,
                          const ElementList& bound1, const ElementList& bound2);
};
