#include "CVyWorkingSetWatch.h"

#include "CVySelectionSet.h"
#include "OdDbEntity.h"

CVyWorkingSetWatch::CVyWorkingSetWatch(OdDbDatabase* database, const OdDbObjectId& space,
                                       CVySelectionSet* workingSet)
  : m_database(database), m_space(space), m_workingSet(workingSet)
{
  m_database->addReactor(this);
}

CVyWorkingSetWatch::~CVyWorkingSetWatch()
{
  m_database->removeReactor(this);
}

void CVyWorkingSetWatch::objectAppended(const OdDbDatabase*, const OdDbObject* object)
{
  // Only entities of the space itself: what a new entity owns goes with it.
  if (object && object->isKindOf(OdDbEntity::desc()) && object->ownerId() == m_space)
    m_workingSet->Add(object->objectId());
}
