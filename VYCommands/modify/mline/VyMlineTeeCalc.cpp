/*
 * Joins a first multiline, the stem, to a second one, the bar. Init stores the mode and picks and
 * must come before MakeTee, which runs the whole edit. MakeTee finds the crossing of the main
 * elements nearest the picks, moves an end of the stem there and collects the elements again, as
 * the stem has changed shape. FindTeeCutPoints or MakeMergedTee then finds where the stem elements
 * end, and AdjustElements cuts or welds them to those points. The flag keepStart, passed through
 * these steps, tells which end of the stem survives.
 */
#include "VyMlineTeeCalc.h"

#include "CVyDatabase.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbRay.h"
#include "VyMlineCalc.h"
#include "VyMlineEdit.h"
#include "VyMlineVect.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

namespace
{
typedef CVyMLineElementCollector Collector;

// Gives null without a multiline or when its database is not a CVyDatabase; DrawCircle and DrawRay
// then draw nothing.
CVyDatabase* drawingOf(const OdDbMlinePtr& mline)
{
  return mline ? dynamic_cast<CVyDatabase*>(mline->database()) : nullptr;
}

void append(CVyDatabase* db, OdDbEntity* entity)
{
  OdDbBlockTableRecordPtr space = db->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
  space->appendOdDbEntity(entity);
}

// The index -1 marks a slot for which no crossing was found.
bool isSet(const CVyPointOnMline& p)
{
  return p.m_seg != -1;
}
} // namespace

void DrawCircle(CVyDatabase* db, const OdGePoint3d& centre, double radius, unsigned short colour)
{
  if (!db)
    return;
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setDatabaseDefaults(db, true);
  circle->setThickness(db->getTHICKNESS());
  circle->setCenter(centre);
  circle->setRadius(radius);
  circle->setNormal(OdGeVector3d::kZAxis);
  circle->setColorIndex(colour);
  append(db, circle);
}

// A ray without a direction cannot be given a unit vector, so it is skipped.
void DrawRay(CVyDatabase* db, const OdGeRay3d& ray, unsigned short colour)
{
  if (!db || ray.direction().isZeroLength())
    return;
  OdDbRayPtr entity = OdDbRay::createObject();
  entity->setDatabaseDefaults(db, true);
  entity->setBasePoint(ray.pointOnLine());
  entity->setUnitDir(ray.direction());
  entity->setColorIndex(colour);
  append(db, entity);
}

void DrawExtensionRays(CVyDatabase* db, const std::list<CVyMLineElementCollector::ElementInfo>& elements)
{
  for (const CVyMLineElementCollector::ElementInfo& piece : elements)
    for (const OdGeRay3d& ray : piece.m_extensionRays)
      DrawRay(db, ray, 4);
}

void CVyMlineTeeCalc::Init(CVyCommandMLedit::Mode mode, const CVyPointOnMline& first, const CVyPointOnMline& second,
                           CVyUserIO* userIO)
{
  m_mode = mode;
  m_userIO = userIO;
  m_firstPick = first;
  m_secondPick = second;
  m_firstExt = CVyMlineExt(first.m_mline);
  m_secondExt = CVyMlineExt(second.m_mline);
}

// Texts are looked up under the command's translation context, so they must be listed there.
// Without a user interface object the message is dropped.
void CVyMlineTeeCalc::Message(const char* text) const
{
  if (m_userIO)
    m_userIO->PrintMessage(CVyString(QCoreApplication::translate("CVyCommandMLedit", text)));
}

// Both messages come before the stem is altered. From AdjustVerticesAndPickPoint on, the multiline
// itself changes, and picks and collected elements have to be renewed before they are used again.
void CVyMlineTeeCalc::MakeTee()
{
  m_firstCollector.Collect(m_firstPick.m_mline, true);
  m_secondCollector.Collect(m_secondPick.m_mline, true);
  CVyMLineIntersectionPoint main;
  // The stem may be prolonged to reach the bar, but the bar has to be met without prolonging it.
  if (!FindMainTeePoint(true, false, main))
  {
    Message("RichLines do not intersect.");
    return;
  }
  bool keepStart = false;
  if (!AdjustVerticesAndPickPoint(main.m_onFirst, m_firstPick, m_secondPick, keepStart))
  {
    Message("Invalid operation on a self-intersecting RichLine.");
    return;
  }
  m_firstCollector.Collect(m_firstPick.m_mline, true);
  // Trimming may have renumbered the segments, so the pick is located afresh from its point.
  const bool found = VyMlineVect::FindPointOnMLine(m_firstPick.m_mline, m_firstPick.m_point, m_firstPick);
  // When a multiline is joined to itself, the bar's elements and pick are out of date as well.
  if (m_firstPick.m_mline.get() == m_secondPick.m_mline.get())
  {
    m_secondCollector.Collect(m_secondPick.m_mline, true);
    if (found)
      VyMlineVect::FindPointOnMLine(m_secondPick.m_mline, m_secondPick.m_point, m_secondPick);
  }
  if (m_mode == CVyCommandMLedit::eMerged)
  {
    MakeMergedTee(m_firstCollector, m_secondCollector, m_firstPick, m_secondPick, keepStart);
    return;
  }
  const std::vector<CVyMLineIntersectionPoint> cuts =
    FindTeeCutPoints(m_firstCollector, m_secondCollector, m_firstPick, m_secondPick, keepStart);
  if (cuts.empty())
    return;
  // The first and last slots belong to the first and last stem elements, and both crossings lie on
  // the same bar element. The bar is opened between them, together with its other elements at that
  // offset. A slot stays unset if its stem element met nothing.
  if (m_mode == CVyCommandMLedit::eOpen)
  {
    const CVyPointOnMline& a = cuts.front().m_onSecond;
    const CVyPointOnMline& b = cuts.back().m_onSecond;
    if (isSet(a) && isSet(b))
      VyMlineEdit::CutMLineShortest(a, b, false, true);
  }
  std::vector<CVyPointOnMline> points;
  for (const CVyMLineIntersectionPoint& cut : cuts)
    points.push_back(cut.m_onFirst);
  AdjustElements(points, keepStart);
}

bool CVyMlineTeeCalc::FindMainTeePoint(bool extendFirst, bool extendSecond, CVyMLineIntersectionPoint& out)
{
  const std::list<Piece> first = m_firstCollector.GetMainElementList();
  const std::list<Piece> second = m_secondCollector.GetMainElementList();
  const bool debug = CVyCommandMLedit::IsDebugHelpersEnabled();
  if (debug)
    DrawExtensionRays(drawingOf(m_firstPick.m_mline), first);
  const std::vector<CVyMLineIntersectionPoint> crossings =
    VyMlineVect::IntersectElements(first, second, extendFirst, extendSecond);
  if (crossings.empty())
    return false;
  out = FindClosestPt(crossings, m_firstPick, m_secondPick);
  if (debug)
    DrawCircle(drawingOf(m_firstPick.m_mline), out.GetPoint(), 0.1, 5);
  return true;
}

// The list must not be empty. The result refers into it, so the list has to outlive the reference;
// on a tie the earlier point wins.
const CVyMLineIntersectionPoint& CVyMlineTeeCalc::FindClosestPt(const std::vector<CVyMLineIntersectionPoint>& points,
                                                                const CVyPointOnMline& refFirst,
                                                                const CVyPointOnMline& refSecond)
{
  const CVyMLineIntersectionPoint* best = &points.front();
  double bestDistance = std::numeric_limits<double>::max();
  for (const CVyMLineIntersectionPoint& point : points)
  {
    const double d = VyMlineCalc::CalcDistByPickPoints(point, refFirst, refSecond);
    if (d < bestDistance)
    {
      bestDistance = d;
      best = &point;
    }
  }
  return *best;
}

// True when the pick lies before the joint, so that the part from the start to the joint is kept.
// A pick on another element is first carried over to the joint's element, so that both distances
// run along the same line. The points are taken by value because of that change.
bool CVyMlineTeeCalc::GetAdjustDirection(CVyPointOnMline pick, CVyPointOnMline joint)
{
  const CVyPointOnMline start = CVyMlineExt(pick.m_mline).GetStartPoint(joint.m_elem);
  if (pick.m_elem != joint.m_elem)
    pick = VyMlineCalc::CalculateCutPointAtElement(pick, joint.m_elem);
  return VyMlineCalc::CalcDistAlongMline(start, pick) < VyMlineCalc::CalcDistAlongMline(start, joint);
}

// Matters when stem and bar are one multiline: the part to be trimmed away must not hold the bar's
// pick. With the joint on segment 2 and the start kept, a bar pick on segment 1 is accepted and
// one on segment 4 refused.
bool CVyMlineTeeCalc::IsAdjustVerticesAllowed(const CVyPointOnMline& joint, CVyPointOnMline& pick,
                                              const CVyPointOnMline& otherPick)
{
  if (pick.m_mline.get() != otherPick.m_mline.get())
    return true;
  if (GetAdjustDirection(pick, joint))
    return otherPick.m_seg <= joint.m_seg;
  return joint.m_seg <= otherPick.m_seg;
}

// Removes the vertices beyond the joint's segment and returns the index of the one to be moved
// onto the joint. With 6 vertices and the joint on segment 2, keeping the start removes 5 and 4
// and returns 3. Keeping the end removes vertex 0 twice, so old vertex 2 becomes 0.
int CVyMlineTeeCalc::TrimVertices(const CVyPointOnMline& joint, bool keepStart, CVyPointOnMline& pick)
{
  CVyMlineExt ext(pick.m_mline);
  if (keepStart)
  {
    const int last = pick.m_mline->numVertices() - 1;
    // On the closing segment of a closed multiline there is no vertex with the next number, so the
    // last one is taken.
    const int keep = std::min(joint.m_seg + 1, last);
    // Going from the end downwards keeps the indices still to be removed valid.
    for (int v = last; v > keep; --v)
      ext.RemoveVertex(v);
    return keep;
  }
  // Each vertex taken from the front lowers the segment numbers by one, and the pick has to
  // follow.
  pick.m_seg -= joint.m_seg;
  for (int i = 0; i < joint.m_seg; ++i)
    ext.RemoveVertex(0);
  return 0;
}

bool CVyMlineTeeCalc::AdjustVerticesAndPickPoint(const CVyPointOnMline& joint, CVyPointOnMline& pick,
                                                 const CVyPointOnMline& otherPick, bool& keepStart)
{
  int vertex = 0;
  // A crossing on an extension lies outside the stem, so no vertex is removed: the first or last
  // one is just moved out to it.
  if (joint.m_extensionDir < 0)
  {
    keepStart = false;
    vertex = 0;
  }
  else if (joint.m_extensionDir > 0)
  {
    keepStart = true;
    vertex = pick.m_mline->numVertices() - 1;
  }
  else
  {
    keepStart = GetAdjustDirection(pick, joint);
    // Refused before the first vertex is removed, so a failed call leaves the multiline as it was.
    if (!IsAdjustVerticesAllowed(joint, pick, otherPick))
      return false;
    vertex = TrimVertices(joint, keepStart, pick);
  }
  pick.m_mline->moveVertexAt(vertex, joint.m_point);
  return true;
}

// Finds the side of the bar that the kept part of the stem reaches first, by crossing stem element
// 0 with the first and last bar elements. If it meets bar element 0 at 40 along the stem and the
// last one at 45, keeping the start picks the crossing at 40 and keeping the end the one at 45.
bool CVyMlineTeeCalc::FindTeeStartPt(const CVyMLineElementCollector& first, const CVyMLineElementCollector& second,
                                     const CVyPointOnMline& firstPick, const CVyPointOnMline& secondPick,
                                     bool keepStart, CVyMLineIntersectionPoint& out)
{
  const int n2 = CVyMlineExt(secondPick.m_mline).GetElementCount();
  const std::list<Piece> a0 = Collector::GetElementList(first.GetElements(), 0);
  const std::vector<CVyMLineIntersectionPoint> near =
    VyMlineVect::IntersectElements(a0, Collector::GetElementList(second.GetElements(), 0), true, true);
  const std::vector<CVyMLineIntersectionPoint> far =
    VyMlineVect::IntersectElements(a0, Collector::GetElementList(second.GetElements(), n2 - 1), true, true);
  if (near.empty() || far.empty())
    return false;
  const CVyMLineIntersectionPoint& p0 = FindClosestPt(near, firstPick, secondPick);
  const CVyMLineIntersectionPoint& pn = FindClosestPt(far, firstPick, secondPick);
  const bool before = p0.m_onFirst < pn.m_onFirst;
  out = before != keepStart ? pn : p0;
  return true;
}

// Slot i of the result belongs to stem element i. All crossings lie on the bar element chosen by
// FindTeeStartPt; an element that crosses nothing leaves its slot as constructed. The result is
// empty when there is no start point.
std::vector<CVyMLineIntersectionPoint> CVyMlineTeeCalc::FindTeeCutPoints(const CVyMLineElementCollector& first,
                                                                         const CVyMLineElementCollector& second,
                                                                         const CVyPointOnMline& firstPick,
                                                                         const CVyPointOnMline& secondPick,
                                                                         bool keepStart)
{
  CVyMLineIntersectionPoint start;
  if (!FindTeeStartPt(first, second, firstPick, secondPick, keepStart, start))
    return {};
  std::vector<CVyMLineIntersectionPoint> crossings =
    VyMlineVect::IntersectElements(Collector::GetElementList(first.GetElements()),
                                   Collector::GetElementList(second.GetElements(), start.m_onSecond.m_elem), true, true);
  SortByDist(crossings, start);
  const int n1 = CVyMlineExt(firstPick.m_mline).GetElementCount();
  std::vector<CVyMLineIntersectionPoint> result(size_t(std::max(n1, 0)));
  std::vector<bool> has(result.size(), false);
  int missing = n1;
  const bool debug = CVyCommandMLedit::IsDebugHelpersEnabled();
  for (const CVyMLineIntersectionPoint& c : crossings)
  {
    if (missing <= 0)
      break;
    const int e = c.m_onFirst.m_elem;
    // The crossings are sorted, so the first one met for an element is its nearest, and later ones
    // are passed over.
    if (e < 0 || e >= n1 || has[size_t(e)])
      continue;
    result[size_t(e)] = c;
    has[size_t(e)] = true;
    --missing;
    if (debug)
      DrawCircle(drawingOf(firstPick.m_mline), c.GetPoint(), 0.05, 1);
  }
  return result;
}

// The order counts from the reference's point on the bar, not on the stem.
void CVyMlineTeeCalc::SortByDist(std::vector<CVyMLineIntersectionPoint>& points,
                                 const CVyMLineIntersectionPoint& reference)
{
  const VyMlineCalc::DistLessAlong2 closer(reference.m_onSecond);
  std::sort(points.begin(), points.end(), closer);
}

// Brings each stem element to its own point. A point on an extension is reached by welding, since
// the element has to grow; for a point within the element the part beyond it is cut away. Only the
// single element is changed, not others at its offset.
void CVyMlineTeeCalc::AdjustElements(const std::vector<CVyPointOnMline>& points, bool keepStart)
{
  const CVyPointOnMline* any = nullptr;
  for (const CVyPointOnMline& p : points)
  {
    if (!isSet(p) || !p.m_mline)
      continue;
    any = &p;
    const CVyMlineExt ext(p.m_mline);
    const int e = p.m_elem;
    if (p.m_extensionDir < 0)
      VyMlineEdit::CutMLine(p, ext.GetStartPoint(e), true, false);
    else if (p.m_extensionDir > 0)
    {
      // What runs past the end of an open multiline is stored at its last vertex, the one
      // GetEndPoint names. The raised index puts the point there, and with the direction cleared
      // it counts as an ordinary point.
      CVyPointOnMline beyond = p;
      beyond.m_seg += 1;
      beyond.m_extensionDir = 0;
      VyMlineEdit::CutMLine(ext.GetEndPoint(e), beyond, true, false);
    }
    else if (keepStart)
      VyMlineEdit::CutMLine(p, ext.GetEndPoint(e), false, false);
    else
      VyMlineEdit::CutMLine(ext.GetStartPoint(e), p, false, false);
  }
  if (!any)
    return;
  // The joined end runs into the bar, so its cap is turned off.
  if (keepStart)
    any->m_mline->setSupressEndCaps(true);
  else
    any->m_mline->setSupressStartCaps(true);
}

// Nests the stem into the bar from the outside in: the outermost pair of stem elements ends at the
// near bar element, the next pair one element deeper. With 4 stem and 3 bar elements, starting at
// bar element 0, stem 0 and 3 end at bar 0, and 1 and 2 at bar 1; each of those bar elements is
// cut between its pair.
void CVyMlineTeeCalc::MakeMergedTee(const CVyMLineElementCollector& first, const CVyMLineElementCollector& second,
                                    const CVyPointOnMline& firstPick, const CVyPointOnMline& secondPick, bool keepStart)
{
  CVyMLineIntersectionPoint start;
  if (!FindTeeStartPt(first, second, firstPick, secondPick, keepStart, start))
    return;
  const int n1 = CVyMlineExt(firstPick.m_mline).GetElementCount();
  const int n2 = CVyMlineExt(secondPick.m_mline).GetElementCount();
  std::vector<CVyPointOnMline> cuts(size_t(std::max(n1, 0)));
  std::vector<std::pair<CVyPointOnMline, CVyPointOnMline>> barCuts;
  int j = start.m_onSecond.m_elem;
  // The far bar element is the limit. Stem pairs left over all end there, and it is never cut. If
  // the near side is the last element, the walk goes down to 0.
  const int jEnd = j == 0 ? n2 - 1 : 0;
  const int step = j == 0 ? 1 : -1;
  const bool debug = CVyCommandMLedit::IsDebugHelpersEnabled();
  CVyDatabase* db = drawingOf(firstPick.m_mline);
  // The closest crossing of a stem element with bar element j, or none.
  auto meet = [&](int element, CVyMLineIntersectionPoint& out) {
    const std::vector<CVyMLineIntersectionPoint> crossings =
      VyMlineVect::IntersectElements(Collector::GetElementList(first.GetElements(), element),
                                     Collector::GetElementList(second.GetElements(), j), true, false);
    if (crossings.empty())
      return false;
    out = FindClosestPt(crossings, firstPick, secondPick);
    return true;
  };
  for (int i = 0; n1 > 1 && i < n1 / 2; ++i)
  {
    CVyMLineIntersectionPoint a, b;
    const bool hasA = meet(i, a);
    const bool hasB = meet(n1 - 1 - i, b);
    if (hasA)
      cuts[size_t(i)] = a.m_onFirst;
    if (hasB)
      cuts[size_t(n1 - 1 - i)] = b.m_onFirst;
    // The bar is opened only where both elements of the pair met it, as the cut needs two ends.
    if (hasA && hasB && j != jEnd)
      barCuts.emplace_back(a.m_onSecond, b.m_onSecond);
    if (debug)
    {
      if (hasA)
        DrawCircle(db, a.GetPoint(), 0.12, static_cast<unsigned short>(i + 1));
      if (hasB)
        DrawCircle(db, b.GetPoint(), 0.12, static_cast<unsigned short>(i + 1));
    }
    if (j != jEnd)
      j += step;
  }
  // An odd count leaves a middle element without a partner. It ends at the depth reached after the
  // pairs and makes no cut in the bar: with 3 stem elements and 2 bar elements it runs to the far
  // one.
  if (n1 % 2 == 1)
  {
    const int m = n1 / 2;
    CVyMLineIntersectionPoint c;
    if (meet(m, c))
    {
      cuts[size_t(m)] = c.m_onFirst;
      if (debug)
        DrawCircle(db, c.GetPoint(), 0.12, static_cast<unsigned short>(m + 1));
    }
  }
  // The cuts wait until all crossings are known, so every crossing is worked out before either
  // multiline is cut.
  for (const auto& cut : barCuts)
    VyMlineEdit::CutMLineShortest(cut.first, cut.second, false, false);
  AdjustElements(cuts, keepStart);
}
