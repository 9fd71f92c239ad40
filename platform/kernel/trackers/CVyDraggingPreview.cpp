/*
 * Holds clones of drawing entities for a caller to change and a second list of those to draw.
 * Flush shares the clones with that list instead of copying them again. After a reload the list
 * therefore still shows the previous clones until the next Flush.
 */
#include "CVyDraggingPreview.h"

#include "OdError.h"

OdSmartPtr<CVyDraggingPreview> CVyDraggingPreview::Create(const std::vector<OdDbObjectId>& ids, int transformKind)
{
  if (ids.empty())
    return OdSmartPtr<CVyDraggingPreview>();
  return OdSmartPtr<CVyDraggingPreview>(new CVyDraggingPreview(ids, transformKind));
}

CVyDraggingPreview::CVyDraggingPreview(const std::vector<OdDbObjectId>& ids, int transformKind)
  : m_ids(ids), m_kind(transformKind)
{
  Load();
  Flush();
}

void CVyDraggingPreview::Load()
{
  m_working.clear();
  for (OdDbObjectId id : m_ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    // An id that does not open as an entity gets no clone, and Flush later passes over it.
    if (!entity)
      continue;
    m_working[id] = OdDbEntity::cast(entity->clone().get());
  }
}

void CVyDraggingPreview::BeginUpdate()
{
  m_updating = true;
}

void CVyDraggingPreview::ResetEntities()
{
  if (m_kind == 2)
    Load();
}

OdDbEntityPtr CVyDraggingPreview::GetWorkingEntity(OdDbObjectId id) const
{
  auto it = m_working.find(id);
  return it == m_working.end() ? OdDbEntityPtr() : it->second;
}

void CVyDraggingPreview::EndUpdate()
{
  // Ending an update that was not begun is an error for the caller to handle.
  if (!m_updating)
    throw OdError(eInvalidInput);
  m_updating = false;
}

void CVyDraggingPreview::Flush()
{
  m_shown.clear();
  for (OdDbObjectId id : m_ids)
    if (OdDbEntityPtr entity = GetWorkingEntity(id))
      m_shown.push_back(entity);
}
