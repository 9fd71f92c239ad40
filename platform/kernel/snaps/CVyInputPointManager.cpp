/*
 * Turns cursor positions into snapped points and remembers the outcome for later questions.
 * ProcessPoint stores the cursor, settles which modes apply, clears the last snap and lets Search
 * fill the hit information and m_snap. GetSnapInfo and GetEntitiesUnderCursor answer from that
 * stored state, so they describe the latest ProcessPoint call. Pixel sizes become drawing units
 * through m_unitsPerPixel, so the scale has to be set before a point is processed.
 */
#include "CVyInputPointManager.h"
#include "CVyInputContextReactor.h"
#include "CVyEntityIndex.h"
#include "CVySelectionSet.h"
#include "CVyTrackerContext.h"
#include "OdDbEntity.h"
#include "OdGeExtents2d.h"
#include "VyEntityGeometry.h"
#include "VyLayerStates.h"

#include <algorithm>
#include <cmath>
#include <utility>

CVyInputPointManager::CVyInputPointManager() = default;
CVyInputPointManager::~CVyInputPointManager()
{
  // A reactor may point to another manager by now, so its back pointer is cleared only while it
  // still names this one.
  for (CVyInputContextReactor* r : m_reactors.items())
    if (r->GetInputPointManager() == this)
      r->SetInputPointManager(nullptr);
}

void CVyInputPointManager::SetAperture(int pixels)
{
  m_aperture = std::clamp(pixels, 1, 50);
}

void CVyInputPointManager::SetPickBox(int pixels)
{
  m_pickBox = std::clamp(pixels, 0, 50);
}

void CVyInputPointManager::SetUnitsPerPixel(double units)
{
  // Zero, negative, infinite and NaN scales are ignored and the previous scale stays in force.
  if (std::isfinite(units) && units > 0.0)
    m_unitsPerPixel = units;
}

int CVyInputPointManager::ModeFromWord(const QString& typed)
{
  QString w = typed.trimmed().toLower();
  // Scripts name a snap by its global name too: "_end", "_mid".
  if (w.startsWith(QLatin1Char('_')))
    w.remove(0, 1);
  // Two letters could fit several words, as "in" fits both intersection and insertion.
  if (w.size() < 3 || w.size() > 16)
    return 0;
  struct Word
  {
    const char* full;
    int mode;
  };
  static const Word words[] = {
    {"endpoint", kEnd}, {"midpoint", kMid},      {"center", kCen},  {"centre", kCen},
    {"node", kNode},    {"quadrant", kQuad},     {"intersection", kInt},
    {"insertion", kIns}, {"perpendicular", kPerp}, {"tangent", kTan}, {"nearest", kNear},
    {"extension", kExt}, {"none", kOff},         {"non", kOff},
  };
  // The typed text has to be a beginning of the full word: "endp" gives kEnd, while "ends" gives
  // 0.
  for (const Word& word : words)
    if (QString::fromLatin1(word.full).startsWith(w))
      return word.mode;
  return 0;
}

const CVySnapInfo* CVyInputPointManager::GetSnapInfo(int) const
{
  return m_snap.mode > 0 ? &m_snap : nullptr;
}

void CVyInputPointManager::AddReactor(CVyInputContextReactor* reactor)
{
  if (m_reactors.add(reactor))
    reactor->SetInputPointManager(this);
}

void CVyInputPointManager::RemoveReactor(CVyInputContextReactor* reactor)
{
  if (m_reactors.remove(reactor) && reactor->GetInputPointManager() == this)
    reactor->SetInputPointManager(nullptr);
}

void CVyInputPointManager::FireEndGetPoint(int result, CVyUserIO* userIO, const OdGePoint3d& point)
{
  m_reactors.fire([&](CVyInputContextReactor* r) { r->EndGetPoint(result, userIO, point); });
}

OdGePoint3d CVyInputPointManager::ProcessPoint(const OdGePoint3d& cursor, const OdGePoint3d* lastPoint,
                                               int oneShotModes, CVyHitTestInfo& hit)
{
  m_cursor = cursor;
  hit.cursor = cursor;
  hit.point = cursor;
  hit.snapped = false;
  hit.snapMode = 0;
  hit.entities.clear();
  hit.aperture = m_aperture * m_unitsPerPixel;
  // One-shot modes replace the running ones even while those are suspended. Running modes 0x4001
  // give 0, and a one-shot kOff leaves requestedModes at 0, so no search is made.
  const int modes = oneShotModes ? oneShotModes : ((m_modes & kOff) ? 0 : m_modes);
  hit.requestedModes = modes & ~kOff;
  // Cleared before the search, so that a point without a snap does not report the previous one.
  m_snap = CVySnapInfo();
  if (m_index && hit.requestedModes)
    Search(cursor, lastPoint, hit);
  m_current = hit.point;
  return hit.point;
}

int CVyInputPointManager::GetEntitiesUnderCursor(int kind, CVySelectionSet& set) const
{
  if (kind != 2 || !m_index)
    return 0;
  // A pick box of 0 pixels still needs a box with some extent, hence the tiny minimum.
  const double r = std::max(PickBoxUnits(), 1e-9);
  const OdGePoint2d p(m_cursor.x, m_cursor.y);
  const OdGeExtents2d box(OdGePoint2d(p.x - r, p.y - r), OdGePoint2d(p.x + r, p.y + r));
  std::vector<std::pair<double, OdDbObjectId>> near;
  m_index->visit(box, [&](OdDbObjectId id) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity || VyLayerStates::IsOnFrozenLayer(entity.get()) || VyLayerStates::IsOnOffLayer(entity.get()))
      return true;
    const double d = VyEntityGeometry::PickDistance(VyEntityGeometry::ShapeOf(entity.get(), 0.25 * r), p, r);
    if (d <= r)
      near.emplace_back(d, id);
    return true;
  });
  // Of two at the same distance the newer one is drawn on top.
  std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) {
    return a.first < b.first || (a.first == b.first && b.second < a.second);
  });
  int added = 0;
  for (const auto& n : near)
    added += set.Add(n.second) ? 1 : 0;
  return added;
}
