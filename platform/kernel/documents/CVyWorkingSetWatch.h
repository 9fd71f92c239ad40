#pragma once
#include "OdDbDatabase.h"
#include "OdDbObjectId.h"

class CVySelectionSet;

// While an editing session is open, the entities the user adds to the session's space become
// part of the working set, so that the close saves them with the rest or throws them away.
class CVyWorkingSetWatch : public OdDbDatabaseReactor
{
public:
  CVyWorkingSetWatch(OdDbDatabase* database, const OdDbObjectId& space, CVySelectionSet* workingSet);
  ~CVyWorkingSetWatch() override;
  CVyWorkingSetWatch(const CVyWorkingSetWatch&) = delete;
  CVyWorkingSetWatch& operator=(const CVyWorkingSetWatch&) = delete;

  const OdDbObjectId& space() const { return m_space; }
  void objectAppended(const OdDbDatabase* db, const OdDbObject* object) override;

private:
  OdDbDatabase* m_database;
  OdDbObjectId m_space;
  CVySelectionSet* m_workingSet;
};
