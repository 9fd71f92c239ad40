// The selection gesture of the prompts that pick pieces of entities (TRIM, EXTEND).
#include "CVyCommandContext.h"
#include "CVyEntityIndex.h"
#include "CVyUserIO.h"
#include "OdDbCurve.h"
#include "OdDbLine.h"
#include "VyEntityGeometry.h"
#include "VyLayerStates.h"
#include "VySelectionSetHelper.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace
{
// The context name is the key under which these prompts are looked up in the translations, so
// changing it would lose them.
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("VySelectionSetHelper", text));
}

// What one Select call shares with its helpers. The pointers are borrowed, and the filter is
// deleted when Select returns, so a Gesture must not outlive that call.
struct Gesture
{
  CVyUserIO* io;
  int method;
  VySelectionSetHelper::SelectionCallback callback;
  void* data;
  CVySelectionSetFilter* filter;
};

OdGePoint2d plan(const OdGePoint3d& p)
{
  return OdGePoint2d(p.x, p.y);
}

// Whether the gesture may take the entity: shown, passed by the filter and the callback.
bool takes(const Gesture& g, const OdDbEntity* entity)
{
  // Layer state is tested before the filter and the callback, so neither hears of an entity that
  // is not shown. Locked layers are not tested here.
  if (!entity || VyLayerStates::IsOnFrozenLayer(entity) || VyLayerStates::IsOnOffLayer(entity))
    return false;
  CVySelectionData selection;
  // The filter is told the method that Select was given, even when a pick in empty space has
  // turned into a window.
  selection.method = static_cast<CVySelectionData::SelectionMethod>(g.method);
  if (g.filter)
  {
    OdDbFullSubentPath path;
    path.objectIds().push_back(entity->objectId());
    if (!g.filter->IsValid(path, OdGeMatrix3d::kIdentity, selection))
      return false;
  }
  VySelectionSetHelper::CallbackItem item;
  item.entity = entity;
  return !g.callback || g.callback(1, &item, g.data);
}

// The point of the entity nearest to p: on a curve its closest point, on anything else the
// nearest point of what it draws.
OdGePoint3d nearestOn(const OdDbEntity* entity, const OdGePoint3d& p)
{
  if (const OdDbCurve* curve = OdDbCurve::cast(entity).get())
  {
    OdGePoint3d closest;
    if (curve->getClosestPointTo(p, closest) == eOk)
      return closest;
  }
  const VyEntityGeometry::Shape shape = VyEntityGeometry::ShapeOf(entity, 1e-6);
  // When the shape has no segment to measure, p itself comes back unchanged.
  OdGePoint3d best = p;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const std::vector<OdGePoint2d>& chain : shape.chains)
    for (size_t i = 0; i + 1 < chain.size(); ++i)
    {
      const OdGeVector2d d = chain[i + 1] - chain[i];
      const double l2 = d.dotProduct(d);
      // Projects p on the segment and clamps to its ends: for (0,0) to (10,0) and p (12,3) the raw
      // value 1.2 becomes 1, so q is (10,0). A segment of no length uses 0, which avoids dividing
      // by zero.
      const double t = l2 > 0 ? std::clamp((plan(p) - chain[i]).dotProduct(d) / l2, 0.0, 1.0) : 0.0;
      const OdGePoint2d q = chain[i] + d * t;
      const double dist = q.distanceTo(plan(p));
      if (dist < bestDistance)
      {
        bestDistance = dist;
        // Shapes are flat, so the height is taken from p and not from the entity.
        best = OdGePoint3d(q.x, q.y, p.z);
      }
    }
  return best;
}

CVySelectionPoint pickOf(const OdDbEntity* entity, const OdGePoint3d& point)
{
  return {CVySubentPath::of(entity->objectId()), point};
}

// Entities whose extents meet the box, in drawing order.
std::vector<OdDbObjectId> candidates(const CVyUserIO* io, const OdGeExtents2d& box)
{
  std::vector<OdDbObjectId> ids;
  // Without an index the list stays empty, and a window or fence then finds nothing.
  if (io->GetEntityIndex())
    io->GetEntityIndex()->query(box, ids);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Where the chain of points crosses the entity, in order along the chain.
std::vector<OdGePoint3d> crossings(const OdDbEntity* entity, const std::vector<OdGePoint3d>& chain)
{
  std::vector<std::pair<double, OdGePoint3d>> found;
  for (size_t i = 0; i + 1 < chain.size(); ++i)
  {
    // A temporary line stands for one side of the chain, so that the entity's own intersection
    // code does the work; a side whose intersection fails is skipped and the others still count.
    OdSmartPtr<OdDbLine> side = OdDbLine::createObject();
    side->setStartPoint(chain[i]);
    side->setEndPoint(chain[i + 1]);
    OdGePoint3dArray points;
    if (entity->intersectWith(side.get(), OdDb::kOnBothOperands, points) != eOk)
      continue;
    const double length = chain[i].distanceTo(chain[i + 1]);
    // The sort key is the side's index plus the fraction of the way along it: a crossing 2.5 along
    // the second side, of length 10, gets 1 + 0.25 = 1.25. A side of no length adds no fraction.
    for (const OdGePoint3d& p : points)
      found.push_back({double(i) + (length > 0 ? chain[i].distanceTo(p) / length : 0.0), p});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<OdGePoint3d> points;
  for (const auto& f : found)
    points.push_back(f.second);
  return points;
}

// Gathers the crossings of all accepted entities before making any pick, because the order along
// the fence runs across entities: one entity's picks may lie between two picks of another.
void fencePicks(const Gesture& g, const std::vector<OdGePoint3d>& fence, std::vector<CVySelectionPoint>& picks)
{
  OdGeExtents2d box;
  // The box around the fence only narrows the candidates; whether an entity is really crossed is
  // settled by crossings.
  for (const OdGePoint3d& p : fence)
    box.addPoint(plan(p));
  std::vector<std::tuple<double, OdDbObjectId, OdGePoint3d>> found;
  for (OdDbObjectId id : candidates(g.io, box))
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!takes(g, entity.get()))
      continue;
    for (const OdGePoint3d& p : crossings(entity.get(), fence))
    {
      // Ordered by where along the fence the crossing lies.
      double along = 0;
      // The crossings come back as bare points, so the position is worked out again on the same
      // scale of side index plus fraction. The first side within 1e-9 of the point wins, which
      // settles a corner shared by two sides or a fence that crosses itself.
      for (size_t i = 0; i + 1 < fence.size(); ++i)
      {
        OdSmartPtr<OdDbLine> side = OdDbLine::createObject();
        side->setStartPoint(fence[i]);
        side->setEndPoint(fence[i + 1]);
        OdGePoint3d q;
        if (side->getClosestPointTo(p, q) == eOk && q.distanceTo(p) < 1e-9)
        {
          along = double(i) + fence[i].distanceTo(p) / std::max(1e-300, fence[i].distanceTo(fence[i + 1]));
          break;
        }
      }
      found.emplace_back(along, id, p);
    }
  }
  // The stable sort keeps crossings at equal positions in candidate order, so the result is
  // repeatable.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
  for (const auto& f : found)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(std::get<1>(f).openObject().get());
    picks.push_back(pickOf(entity.get(), std::get<2>(f)));
  }
}

// Makes the picks of a crossing window: an entity that crosses the outline gives a pick at each
// crossing, so it may appear several times, and one without crossings gives a single pick.
void windowPicks(const Gesture& g, const OdGePoint3d& a, const OdGePoint3d& b, std::vector<CVySelectionPoint>& picks)
{
  OdGeExtents2d box;
  box.addPoint(plan(a));
  box.addPoint(plan(b));
  // The corners may be given in any order. For a (8,6) and b (2,1), c1 is (2,1), c3 is (8,6) and
  // the centre is (5,3.5). The whole outline lies at the height of a.
  const OdGePoint3d c1(box.minPoint().x, box.minPoint().y, a.z), c3(box.maxPoint().x, box.maxPoint().y, a.z);
  // The first corner is repeated at the end so that the fourth side is tested too.
  const std::vector<OdGePoint3d> outline{c1, OdGePoint3d(c3.x, c1.y, a.z), c3, OdGePoint3d(c1.x, c3.y, a.z), c1};
  const OdGePoint3d centre((c1.x + c3.x) / 2, (c1.y + c3.y) / 2, a.z);
  for (OdDbObjectId id : candidates(g.io, box))
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    // The extents query is only a coarse test, so the drawn shape is checked as well. It comes
    // before takes, so the callback is not told of entities that the window misses.
    if (!entity || !VyEntityGeometry::CrossesBox(VyEntityGeometry::ShapeOf(entity.get(), 1e-6), box) ||
        !takes(g, entity.get()))
      continue;
    std::vector<OdGePoint3d> points = crossings(entity.get(), outline);
    if (points.empty())
      points.push_back(nearestOn(entity.get(), centre));
    for (const OdGePoint3d& p : points)
      picks.push_back(pickOf(entity.get(), p));
  }
}

// The result of a point request that gave no point: a keyword (Enter included) or a cancel.
bool ended(int result, VySelectionSetHelper::SelectionStatus& status)
{
  if (result == kVyNormal)
    return false;
  status.result = result;
  return true;
}

// Adds points to a fence that already holds Select's first point, until Enter. False means there
// is nothing to pick: either fewer than two points were given, which leaves the status as it was,
// or a keyword or cancel came, whose code is then in the status.
bool askFence(const Gesture& g, std::vector<OdGePoint3d>& fence, VySelectionSetHelper::SelectionStatus& status)
{
  for (;;)
  {
    OdGePoint3d p;
    g.io->SetInputFlags(0);
    const CVyString prompt = fence.empty() ? tr("Specify first fence point: ") : tr("Specify next fence point: ");
    const int result = g.io->GetPoint(prompt, fence.empty() ? nullptr : &fence.back(), p);
    // Enter arrives as an empty keyword and must be tested before ended, which would take it for a
    // keyword and drop the fence.
    if (result == kVyKeyword && g.io->GetInputKeyword().isEmpty())
      return fence.size() >= 2;
    if (ended(result, status))
      return false;
    fence.push_back(p);
  }
}
} // namespace

namespace VySelectionSetHelper
{
// Returns false only when the context gives no user input. A cancel, a keyword or a refusal by the
// callback returns true with its code in status.result and no picks, so callers must read the
// status as well.
bool Select(CVyView*, CVyCommandContext* context, int method, int, const CVyString& prompt,
            const CVyKeywordArray& keywords, std::vector<CVySelectionPoint>& picks, SelectionCallback callback,
            void* data, SelectionStatus& status, CVySelectionSetFilter* filter)
{
  // Ownership is taken before anything can return, so the filter is deleted on each way out, the
  // failure below included.
  std::unique_ptr<CVySelectionSetFilter> owned(filter);
  picks.clear();
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
  {
    status.error = 1;
    return false;
  }
  status.error = 0;
  status.result = kVyNormal;
  const Gesture g{io, method, callback, data, filter};
  OdGePoint3d first;
  io->SetInputFlagsAndKeywords(0, keywords);
  if (ended(io->GetPoint(prompt, nullptr, first), status))
    return true;
  CallbackItem item;
  // The callback's stage 0 comes once the first point is in hand; a keyword or cancel at that
  // prompt ends the call before it.
  if (callback && !callback(0, &item, data))
  {
    status.result = item.result;
    return true;
  }
  if (method == CVySelectionData::kFence)
  {
    std::vector<OdGePoint3d> fence{first};
    if (askFence(g, fence, status))
      fencePicks(g, fence, picks);
    return true;
  }
  // The first point decides the kind of gesture. An entity found there ends it even when takes
  // refuses that entity: the picks stay empty and no window is opened.
  const OdDbObjectId id = io->PickEntity(first, nullptr);
  if (!id.isNull())
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (takes(g, entity.get()))
      picks.push_back(pickOf(entity.get(), nearestOn(entity.get(), first)));
    return true;
  }
  // Nothing lies under the first point, so it becomes one corner of a crossing window.
  OdGePoint3d second;
  io->SetInputFlags(0);
  if (ended(io->GetPoint(tr("Specify opposite corner: "), &first, second), status))
    return true;
  windowPicks(g, first, second, picks);
  return true;
}
} // namespace VySelectionSetHelper
