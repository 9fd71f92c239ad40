#pragma once
#include "VyCommandMLedit.h"
#include "VyMLineElementCollector.h"
#include "VyMlineExt.h"

#include <list>
#include <vector>

class CVyDatabase;
class CVyUserIO;
class OdGeRay3d;

// The tee joints: the first multiline (the stem) is brought up to the second (the bar), its
// vertices trimmed or its end extended onto the bar's axis, then each of its elements trimmed
// or extended to an element of the bar. Also what the corner joint and the crosses share: the
// crossing closest to the picks, the vertex adjustment to a joint point and the trimming and
// extending of the elements to given points.
class CVyMlineTeeCalc
{
public:
  typedef CVyMLineElementCollector::ElementInfo Piece;

  void Init(CVyCommandMLedit::Mode mode, const CVyPointOnMline& first, const CVyPointOnMline& second,
            CVyUserIO* userIO);
  void MakeTee();
  // The crossing of the two axes closest to the picks.
  bool FindMainTeePoint(bool extendFirst, bool extendSecond, CVyMLineIntersectionPoint& out);
  CVyUserIO* GetUserIO() const { return m_userIO; }

  // The crossing with the smallest sum of distances along both multilines from the two
  // references; the first of equals. points must not be empty.
  static const CVyMLineIntersectionPoint& FindClosestPt(const std::vector<CVyMLineIntersectionPoint>& points,
                                                        const CVyPointOnMline& refFirst,
                                                        const CVyPointOnMline& refSecond);
  // True when the pick lies before the joint along its multiline: the start part is kept.
  static bool GetAdjustDirection(CVyPointOnMline pick, CVyPointOnMline joint);
  // Whether the part the adjustment removes holds no other pick of the same multiline.
  static bool IsAdjustVerticesAllowed(const CVyPointOnMline& joint, CVyPointOnMline& pick,
                                      const CVyPointOnMline& otherPick);
  static int TrimVertices(const CVyPointOnMline& joint, bool keepStart, CVyPointOnMline& pick);
  static bool AdjustVerticesAndPickPoint(const CVyPointOnMline& joint, CVyPointOnMline& pick,
                                         const CVyPointOnMline& otherPick, bool& keepStart);
  static bool FindTeeStartPt(const CVyMLineElementCollector& first, const CVyMLineElementCollector& second,
                             const CVyPointOnMline& firstPick, const CVyPointOnMline& secondPick, bool keepStart,
                             CVyMLineIntersectionPoint& out);
  static std::vector<CVyMLineIntersectionPoint> FindTeeCutPoints(const CVyMLineElementCollector& first,
                                                                 const CVyMLineElementCollector& second,
                                                                 const CVyPointOnMline& firstPick,
                                                                 const CVyPointOnMline& secondPick, bool keepStart);
  static void SortByDist(std::vector<CVyMLineIntersectionPoint>& points, const CVyMLineIntersectionPoint& reference);
  // Trims or extends each element to its point and suppresses the caps at the joint end.
  static void AdjustElements(const std::vector<CVyPointOnMline>& points, bool keepStart);
  static void MakeMergedTee(const CVyMLineElementCollector& first, const CVyMLineElementCollector& second,
                            const CVyPointOnMline& firstPick, const CVyPointOnMline& secondPick, bool keepStart);

protected:
  void Message(const char* text) const;

  CVyCommandMLedit::Mode m_mode = CVyCommandMLedit::eCorner;
  CVyMlineExt m_firstExt;
  CVyMlineExt m_secondExt;
  CVyPointOnMline m_firstPick;
  CVyPointOnMline m_secondPick;
  CVyMLineElementCollector m_firstCollector;
  CVyMLineElementCollector m_secondCollector;
  CVyUserIO* m_userIO = nullptr;
};

// Debugging drawings, added to the drawing while the debug helpers are on.
void DrawCircle(CVyDatabase* db, const OdGePoint3d& centre, double radius, unsigned short colour);
void DrawRay(CVyDatabase* db, const OdGeRay3d& ray, unsigned short colour);
void DrawExtensionRays(CVyDatabase* db, const std::list<CVyMLineElementCollector::ElementInfo>& elements);
