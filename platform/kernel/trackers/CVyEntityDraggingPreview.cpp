/*
 * Builds changed clones of entities for a preview, and keeps a flag for the whole process that
 * tells of a pending abort. Modify does not read the flag itself; it asks the test its caller
 * passes in.
 */
#include "CVyEntityDraggingPreview.h"

#include <atomic>

namespace
{
// Atomic, so one thread may set it while another reads it during a calculation.
std::atomic<bool> g_abortPending{false};
} // namespace

bool Vy::IsCalculationAbortEvent()
{
  return g_abortPending.load();
}

void Vy::SetCalculationAbortEvent(bool pending)
{
  g_abortPending.store(pending);
}

OdSmartPtr<CVyEntityDraggingPreview> CVyEntityDraggingPreview::Create()
{
  return OdSmartPtr<CVyEntityDraggingPreview>(new CVyEntityDraggingPreview());
}

void CVyEntityDraggingPreview::Prepare()
{
  m_entities.clear();
}

void CVyEntityDraggingPreview::Modify(const std::vector<OdDbObjectId>& ids, const Transform& transform,
                                      const AbortTest& abort, const OdGePoint3d*, double)
{
  m_entities.clear();
  for (OdDbObjectId id : ids)
  {
    if (abort && abort())
      break;
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity)
      continue;
    OdDbEntityPtr copy = OdDbEntity::cast(entity->clone().get());
    // Without a transform, the plain clone is shown.
    if (copy && transform)
      copy = transform(copy);
    if (copy)
      m_entities.push_back(copy);
  }
}

bool CVyEntityDraggingPreview::Draw(OdGiWorldDraw*) const
{
  return false;
}
