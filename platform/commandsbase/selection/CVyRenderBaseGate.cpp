/*
 * Finds entities through the document's spatial index and adds them to a selection set. Both ways
 * of selecting reach the index through the set's document, narrow the candidates with a box, skip
 * hidden layers, and then test the real shape of each entity. What was added is also stored in the
 * set as a selection record with its method, points and ids. The gate has no state of its own, so
 * one shared instance serves all callers.
 */
#include "CVyRenderBaseGate.h"
#include "CVyDocument.h"
#include "CVyEntityIndex.h"
#include "CVySelectionSet.h"
#include "OdDbEntity.h"
#include "OdGeExtents2d.h"
#include "VyEntityGeometry.h"
#include "VyLayerStates.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
bool isShown(const OdDbEntity* entity)
{
  return !VyLayerStates::IsOnFrozenLayer(entity) && !VyLayerStates::IsOnOffLayer(entity);
}

CVyEntityIndex* indexOf(const CVySelectionSet* set)
{
  CVyDocument* document = set ? set->GetDocument() : nullptr;
  return document ? document->GetEntityIndex() : nullptr;
}
} // namespace

CVySelectionSet* CVyRenderBaseGate::CreateSelectionSet(CVyDocument* document) const
{
  CVySelectionSet* set = new CVySelectionSet();
  // The link to the document is what lets Pick and SelectWindow find an index; a set without one
  // selects nothing.
  set->SetDocument(document);
  return set;
}

bool CVyRenderBaseGate::Pick(CVySelectionSet* set, const OdGePoint3d& point, double radius, CVyView*) const
{
  CVyEntityIndex* index = indexOf(set);
  if (!index)
    return false;
  // A zero or negative radius still gives a tiny box instead of an empty or inverted one.
  const double r = std::max(radius, 1e-9);
  const OdGePoint2d p(point.x, point.y);
  const OdGeExtents2d box(OdGePoint2d(p.x - r, p.y - r), OdGePoint2d(p.x + r, p.y + r));
  OdDbObjectId best;
  double bestDistance = std::numeric_limits<double>::infinity();
  index->visit(box, [&](OdDbObjectId id) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity || !isShown(entity.get()) || !set->Passes(entity.get()))
      return true;
    const double d = VyEntityGeometry::PickDistance(VyEntityGeometry::ShapeOf(entity.get(), 0.25 * r), p, r);
    // Of two at the same distance the newer one is drawn on top.
    if (d <= r && (d < bestDistance || (d == bestDistance && best < id)))
    {
      bestDistance = d;
      best = id;
    }
    return true;
  });
  // When the set does not take the entity, no record is written and the pick counts as failed.
  if (best.isNull() || !set->Add(best))
    return false;
  set->AddRecord({CVySelectionRecord::kPick, {point}, {best}});
  return true;
}

int CVyRenderBaseGate::SelectWindow(CVySelectionSet* set, const OdGePoint3d& first, const OdGePoint3d& second,
                                    CVyView*) const
{
  CVyEntityIndex* index = indexOf(set);
  if (!index)
    return 0;
  // Only the direction in x decides: from (10,0) to (2,5) is crossing, while equal x values make a
  // window. The box below puts the corners in order, so the direction must be read from the points
  // themselves.
  const bool crossing = second.x < first.x;
  OdGeExtents2d box;
  box.addPoint(OdGePoint2d(first.x, first.y));
  box.addPoint(OdGePoint2d(second.x, second.y));
  // The deviation allowed for shapes grows with the window: 300 by 400 has a diagonal of 500 and
  // gives 0.5. The lower bound covers two equal corners.
  const double deviation =
    std::max(1e-9, 1e-3 * std::hypot(box.maxPoint().x - box.minPoint().x, box.maxPoint().y - box.minPoint().y));
  std::vector<OdDbObjectId> found;
  index->visit(box, [&](OdDbObjectId id) {
    found.push_back(id);
    return true;
  });
  // Sorting makes the order in the set and in the record follow the ids, not the layout of the
  // index.
  std::sort(found.begin(), found.end());
  CVySelectionRecord record;
  record.method = crossing ? CVySelectionRecord::kCrossing : CVySelectionRecord::kWindow;
  record.points = {first, OdGePoint3d(second.x, first.y, first.z), OdGePoint3d(second.x, second.y, first.z),
                   OdGePoint3d(first.x, second.y, first.z)};
  for (OdDbObjectId id : found)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity || !isShown(entity.get()))
      continue;
    const VyEntityGeometry::Shape shape = VyEntityGeometry::ShapeOf(entity.get(), deviation);
    const bool inside = crossing ? VyEntityGeometry::CrossesBox(shape, box) : VyEntityGeometry::InsideBox(shape, box);
    if (inside && set->Add(id))
      record.ids.push_back(id);
  }
  // The count is taken before the record is moved away. The record is stored even when nothing was
  // added.
  const int added = static_cast<int>(record.ids.size());
  set->AddRecord(std::move(record));
  return added;
}

CVyRenderBaseGate* GetVyRenderBaseGate()
{
  // The instance lives until the program ends; callers must not delete it.
  static CVyRenderBaseGate gate;
  return &gate;
}

CVyView* GetVyViewForZoomPan(CVyDocument* document)
{
  return document ? document->GetActiveView() : nullptr;
}
