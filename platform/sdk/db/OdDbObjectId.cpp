/*
 * Leads from an id to its object through the stub, which also answers for database, handle and
 * erased state without opening anything. The throwing and the pointer-returning forms of opening
 * both rest on the one that gives a result code.
 */
#include "OdDbObjectId.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbObject.h"
#include "OdDbStub.h"

const OdDbObjectId OdDbObjectId::kNull;

bool OdDbObjectId::isValid() const
{
  return m_stub && m_stub->database && m_stub->object && !(m_stub->flags & OdDbStub::kNeverAdded);
}

bool OdDbObjectId::isErased() const
{
  return m_stub && (m_stub->flags & (OdDbStub::kErased | OdDbStub::kNeverAdded));
}

OdDbDatabase* OdDbObjectId::database() const
{
  return m_stub ? m_stub->database : nullptr;
}

OdDbHandle OdDbObjectId::getHandle() const
{
  return m_stub ? OdDbHandle(m_stub->handle) : OdDbHandle();
}

OdResult OdDbObjectId::openObject(OdDbObjectPtr& result, OdDb::OpenMode mode, bool openErased) const
{
  result = nullptr;
  if (!m_stub)
    return eNullObjectId;
  OdDbObject* object = m_stub->object;
  if (!object || (m_stub->flags & OdDbStub::kNeverAdded))
    return ePermanentlyErased;
  if ((m_stub->flags & OdDbStub::kErased) && !openErased)
    return eWasErased;
  // The mode belongs to the object, not to the pointer. A read or notify open therefore sets it
  // just on a closed object and doesn't take write access from another holder.
  if (mode == OdDb::kForWrite)
  {
    if (m_stub->database)
      m_stub->database->impl()->recordWrite(object);
    object->setOpenMode(OdDb::kForWrite);
  }
  else if (object->openMode() == OdDb::kNotOpen)
    object->setOpenMode(mode);
  result = object;
  return eOk;
}

OdDbObjectPtr OdDbObjectId::openObject(OdDb::OpenMode mode, bool openErased) const
{
  OdDbObjectPtr p;
  openObject(p, mode, openErased);
  return p;
}

OdDbObjectPtr OdDbObjectId::safeOpenObject(OdDb::OpenMode mode, bool openErased) const
{
  OdDbObjectPtr p;
  const OdResult res = openObject(p, mode, openErased);
  if (res != eOk)
    throw OdError(res);
  return p;
}

// Ids of one database sort by handle, those of different databases by the database's address, and
// null ids are compared by pointer, since they have no stub to look into.
bool operator<(OdDbObjectId a, OdDbObjectId b)
{
  if (!a.m_stub || !b.m_stub)
    return a.m_stub < b.m_stub;
  if (a.m_stub->database != b.m_stub->database)
    return a.m_stub->database < b.m_stub->database;
  return a.m_stub->handle < b.m_stub->handle;
}
