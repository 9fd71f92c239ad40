// The box and select-all queries of a selection set over its document's current space.
#include "CVyDocument.h"
#include "CVyEntityIndex.h"
#include "CVySelectionSet.h"
#include "OdDbBlockTable.h"
#include "OdDbEntity.h"
#include "VyEntityGeometry.h"
#include "VyLayerStates.h"

#include <algorithm>

// The corners may come in any order, since the box grows around both points. Adds no record and
// leaves the highlighting as it is.
int CVySelectionSet::SelectCrossing(const OdGePoint3d& first, const OdGePoint3d& second, CVyView*, int)
{
  CVyEntityIndex* index = m_document ? m_document->GetEntityIndex() : nullptr;
  if (!index)
    return 0;
  OdGeExtents2d box;
  box.addPoint(OdGePoint2d(first.x, first.y));
  box.addPoint(OdGePoint2d(second.x, second.y));
  std::vector<OdDbObjectId> ids;
  index->query(box, ids);
  // Add keeps the order of arrival, so sorting makes the selection order follow the ids and not
  // the index.
  std::sort(ids.begin(), ids.end());
  int added = 0;
  for (OdDbObjectId id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity || VyLayerStates::IsOnFrozenLayer(entity.get()) || VyLayerStates::IsOnOffLayer(entity.get()))
      continue;
    // The index only supplies candidates; the drawn shape decides. Add must come second, or
    // entities outside the box would enter the set or be counted as locked refusals.
    if (VyEntityGeometry::CrossesBox(VyEntityGeometry::ShapeOf(entity.get(), 1e-6), box) && Add(id))
      ++added;
  }
  return added;
}

int CVySelectionSet::SelectAll(int)
{
  CVyEntityIndex* index = m_document ? m_document->GetEntityIndex() : nullptr;
  if (!index || !index->database())
    return 0;
  // Without a space set in the index, model space is searched.
  OdDbObjectId spaceId = index->space().isNull() ? index->database()->getModelSpaceId() : index->space();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceId.openObject().get());
  if (!space)
    return 0;
  int added = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr entity = it->entity();
    // Entities on layers that are off are taken here, and locked ones follow the set's own
    // setting.
    if (entity && !VyLayerStates::IsOnFrozenLayer(entity.get()) && Add(entity->objectId()))
      ++added;
  }
  return added;
}

int CVySelectionSet::SelectAll(const vyt_resbufW* chain)
{
  CVyEntityIndex* index = m_document ? m_document->GetEntityIndex() : nullptr;
  if (!index || !index->database())
    return 0;
  OdDbObjectId spaceId = index->space().isNull() ? index->database()->getModelSpaceId() : index->space();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceId.openObject().get());
  if (!space)
    return 0;
  const CVyFilterChain filter = CVyFilterChain::FromNodes(chain);
  // Add reads this member, so the flag raises it for the length of the loop only. The flag can
  // widen the setting but not narrow it: without the bit, a set that already allows locked layers
  // still takes them.
  const bool lockedAllowed = m_lockedAllowed;
  if (m_selectionFlags & kSelectLockedLayers)
    m_lockedAllowed = true;
  CVySelectionRecord record;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr entity = it->entity();
    if (!entity || VyLayerStates::IsOnFrozenLayer(entity.get()))
      continue;
    if (!(m_selectionFlags & kSelectOffLayers) && VyLayerStates::IsOnOffLayer(entity.get()))
      continue;
    // This chain comes on top of the set's own filters, which Add applies afterwards.
    if (chain && !filter.Passes(entity.get()))
      continue;
    if (Add(entity->objectId()))
      record.ids.push_back(entity->objectId());
  }
  m_lockedAllowed = lockedAllowed;
  const int added = static_cast<int>(record.ids.size());
  AddRecord(std::move(record));
  RefreshHighlight();
  return added;
}
