#pragma once
#include "OdDb.h"
#include "OdDbHandle.h"
#include "OdSmartPtr.h"

#include <functional>

class OdDbDatabase;
class OdDbObject;
struct OdDbStub;
typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;

// A reference to an object of a database that stays valid while the database lives, also
// after the object is erased. Ids compare and order by their handle's record.
class OdDbObjectId
{
public:
  OdDbObjectId() = default;
  OdDbObjectId(OdDbStub* stub) : m_stub(stub) {}

  static const OdDbObjectId kNull;

  bool isNull() const { return m_stub == nullptr; }
  void setNull() { m_stub = nullptr; }
  // Not null, in a database and not permanently gone.
  bool isValid() const;
  bool isErased() const;
  bool isEffectivelyErased() const { return isErased(); }
  OdDbDatabase* database() const;
  OdDbHandle getHandle() const;

  // Opens the object; null when it is erased (unless openErased) or the id is null.
  OdDbObjectPtr openObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
  OdResult openObject(OdDbObjectPtr& object, OdDb::OpenMode mode = OdDb::kForRead,
                      bool openErased = false) const;
  // Like openObject, but raises OdError (eNullObjectId, eWasErased) instead of giving null.
  OdDbObjectPtr safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;

  OdDbStub* stub() const { return m_stub; }
  explicit operator bool() const { return m_stub != nullptr; }

  friend bool operator==(OdDbObjectId a, OdDbObjectId b) { return a.m_stub == b.m_stub; }
  friend bool operator!=(OdDbObjectId a, OdDbObjectId b) { return a.m_stub != b.m_stub; }
  friend bool operator<(OdDbObjectId a, OdDbObjectId b);

private:
  OdDbStub* m_stub = nullptr;
};

namespace std
{
template <>
struct hash<OdDbObjectId>
{
  size_t operator()(OdDbObjectId id) const { return std::hash<const void*>()(id.stub()); }
};
} // namespace std
