#pragma once
#include "OdDb.h"
#include "OdDbObjectId.h"
#include "OdRxObject.h"
#include "OdRxClass.h"

#include <memory>
#include <unordered_map>
#include <vector>

class OdDbDatabase;
struct OdDbClonePending;

// One source id and what a clone made of it.
class OdDbIdPair
{
public:
  OdDbIdPair() = default;
  explicit OdDbIdPair(OdDbObjectId key) : m_key(key) {}
  OdDbIdPair(OdDbObjectId key, OdDbObjectId value, bool isCloned, bool isPrimary = false,
             bool isOwnerXlated = true)
    : m_key(key), m_value(value), m_cloned(isCloned), m_primary(isPrimary), m_ownerXlated(isOwnerXlated)
  {
  }
  OdDbObjectId key() const { return m_key; }
  OdDbObjectId value() const { return m_value; }
  // false when the value is an object the destination had already (a record mapped by name).
  bool isCloned() const { return m_cloned; }
  // true for the objects the caller asked for, false for those they took along.
  bool isPrimary() const { return m_primary; }
  bool isOwnerXlated() const { return m_ownerXlated; }
  void setKey(OdDbObjectId id) { m_key = id; }
  void setValue(OdDbObjectId id) { m_value = id; }
  void setIsCloned(bool v) { m_cloned = v; }
  void setIsPrimary(bool v) { m_primary = v; }
  void setIsOwnerXlated(bool v) { m_ownerXlated = v; }

private:
  OdDbObjectId m_key;
  OdDbObjectId m_value;
  bool m_cloned = false;
  bool m_primary = false;
  bool m_ownerXlated = true;
};

class OdDbIdMapping;
typedef OdSmartPtr<OdDbIdMapping> OdDbIdMappingPtr;

// The pairs of a clone, in the order they were made.
class OdDbIdMappingIter : public OdRxObject
{
public:
  explicit OdDbIdMappingIter(std::vector<OdDbIdPair> pairs) : m_pairs(std::move(pairs)) {}
  void start() { m_pos = 0; }
  bool done() const { return m_pos >= m_pairs.size(); }
  void next() { ++m_pos; }
  bool getMap(OdDbIdPair& pair) const;

private:
  std::vector<OdDbIdPair> m_pairs;
  size_t m_pos = 0;
};
typedef OdSmartPtr<OdDbIdMappingIter> OdDbIdMappingIterPtr;

// Source ids and their clones for one clone operation: deepCloneObjects, wblockCloneObjects,
// wblock or insert. A caller may assign pairs before the clone to send references to objects
// of its choice; a key deleted before the clone is cloned as any other.
class OdDbIdMapping : public OdRxObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbIdMapping);
  OdDbIdMapping();
  ~OdDbIdMapping() override;
  static OdDbIdMappingPtr createObject(OdDb::DeepCloneType context, OdDbDatabase* destDb = nullptr);

  void assign(const OdDbIdPair& pair);
  // Fills the pair whose key is pair.key(); false when there is none.
  bool compute(OdDbIdPair& pair) const;
  bool del(OdDbObjectId key);
  // The clone of `key`, or null.
  OdDbObjectId lookup(OdDbObjectId key) const;
  OdDbIdMappingIterPtr newIterator() const;
  std::vector<OdDbIdPair> pairs() const { return m_pairs; }
  size_t size() const { return m_index.size(); }

  OdDbDatabase* destDb() const { return m_destDb; }
  void setDestDb(OdDbDatabase* db) { m_destDb = db; }
  OdDbDatabase* origDb() const { return m_origDb; }
  void setOrigDb(OdDbDatabase* db) { m_origDb = db; }
  OdDb::DeepCloneType deepCloneContext() const { return m_context; }
  void setDeepCloneContext(OdDb::DeepCloneType context) { m_context = context; }
  OdDb::DuplicateRecordCloning duplicateRecordCloning() const { return m_drc; }
  void setDuplicateRecordCloning(OdDb::DuplicateRecordCloning drc) { m_drc = drc; }

  // Internal: clones whose references wait for translation (deferred translation).
  std::vector<OdDbClonePending>& pending();
  // Internal: the origin stays alive while translation waits.
  void holdOrigin(OdRxObject* db) { m_heldOrigin = db; }

private:
  std::vector<OdDbIdPair> m_pairs;
  std::unordered_map<OdDbObjectId, size_t> m_index;
  OdDbDatabase* m_destDb = nullptr;
  OdDbDatabase* m_origDb = nullptr;
  OdDb::DeepCloneType m_context = OdDb::kDcCopy;
  OdDb::DuplicateRecordCloning m_drc = OdDb::kDrcIgnore;
  std::unique_ptr<std::vector<OdDbClonePending>> m_pending;
  OdRxObjectPtr m_heldOrigin;
};
