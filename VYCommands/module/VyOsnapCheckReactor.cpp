/*
 * Listens to one input point manager and notes, as each point prompt ends, whether the snap hit an
 * entity. Attach leaves any earlier manager first, and the destructor detaches, so at most one
 * registration exists at a time.
 */
#include "VyOsnapCheckReactor.h"

#include "CVyInputPointManager.h"

namespace VyCommandUtils
{
OsnapCheckReactor::~OsnapCheckReactor()
{
  Detach();
}

void OsnapCheckReactor::Attach(CVyInputPointManager* manager)
{
  Detach();
  m_manager = manager;
  if (m_manager)
    m_manager->AddReactor(this);
}

void OsnapCheckReactor::Detach()
{
  if (m_manager)
    m_manager->RemoveReactor(this);
  m_manager = nullptr;
}

void OsnapCheckReactor::EndGetPoint(int, CVyUserIO*, const OdGePoint3d&)
{
  // Cleared before the checks, so each early return reports no snap.
  m_snapped = false;
  if (!m_manager)
    return;
  const CVySnapInfo* snap = m_manager->GetSnapInfo(0);
  if (!snap || !snap->entity)
    return;
  // These modes name no entity of their own.
  if (snap->mode == -1 || snap->mode == 0 || snap->mode == 15)
    return;
  m_path = OdDbFullSubentPath(OdDbObjectId(snap->entity));
  m_snapped = true;
}
} // namespace VyCommandUtils
