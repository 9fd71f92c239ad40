#include "OdDbDatabase.h"
#include "OdGePoint3d.h"

// Files and cloning arrive in their own sources; until then they say so.
void OdDbDatabase::deepCloneObjects(const OdDbObjectIdArray&, OdDbObjectId, OdDbIdMapping&, bool) { throw OdError(eNotImplemented); }
void OdDbDatabase::wblockCloneObjects(const OdDbObjectIdArray&, OdDbObjectId, OdDbIdMapping&, OdDb::DuplicateRecordCloning, bool) { throw OdError(eNotImplemented); }
OdDbDatabasePtr OdDbDatabase::wblock(const OdDbObjectIdArray&, const OdGePoint3d&) { throw OdError(eNotImplemented); }
OdDbDatabasePtr OdDbDatabase::wblock() { throw OdError(eNotImplemented); }
OdDbObjectId OdDbDatabase::insert(const OdString&, OdDbDatabase*, bool) { throw OdError(eNotImplemented); }
void OdDbDatabase::updateExt(bool) {}
OdDbObjectPtr OdDbObject::deepClone(OdDbIdMapping&, OdDbObject*, bool) const { throw OdError(eNotImplemented); }
OdDbObjectPtr OdDbObject::wblockClone(OdDbIdMapping&, OdDbObject*, bool) const { throw OdError(eNotImplemented); }
