#pragma once
#include "OdDbObject.h"

#include <vector>

namespace OdRx
{
// The order of a dictionary walk: as the entries were added, or by name.
enum DictIterType
{
  kDictCollated = 0,
  kDictSorted = 1
};
} // namespace OdRx

class OdDbDictionaryIterator;
typedef OdSmartPtr<OdDbDictionaryIterator> OdDbDictionaryIteratorPtr;

// Walks a dictionary's entries in the order they were added.
class OdDbDictionaryIterator : public OdRxObject
{
public:
  OdDbDictionaryIterator(std::vector<std::pair<OdString, OdDbObjectId>> entries);
  bool done() const { return m_pos >= m_entries.size(); }
  bool next();
  OdString name() const;
  OdDbObjectId objectId() const;
  OdDbObjectPtr getObject(OdDb::OpenMode mode = OdDb::kForRead) const;

private:
  void skipErased();
  std::vector<std::pair<OdString, OdDbObjectId>> m_entries;
  size_t m_pos = 0;
};

// Objects by name (case-insensitive), owned by the dictionary unless it is told otherwise.
class OdDbDictionary : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbDictionary);

  OdDbObjectId getAt(const OdString& name) const;
  OdDbObjectPtr getAt(const OdString& name, OdDb::OpenMode mode) const;
  bool has(const OdString& name) const;
  bool has(OdDbObjectId id) const;
  OdString nameAt(OdDbObjectId id) const;
  // Adds or replaces the entry; an object not yet in the database is added with the
  // dictionary as owner. Gives the object's id.
  OdDbObjectId setAt(const OdString& name, OdDbObject* object);
  OdResult remove(const OdString& name);
  OdResult remove(OdDbObjectId id);
  bool setName(const OdString& oldName, const OdString& newName);
  int numEntries() const;
  // Sorted walks go by name without regard to case.
  OdDbDictionaryIteratorPtr newIterator(OdRx::DictIterType type = OdRx::kDictCollated) const;
  bool isHardOwner() const { return m_hardOwner; }
  void setHardOwner(bool hard);

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void ownedObjects(std::vector<OdDbObjectId>& ids) const override;

protected:
  long find(const OdString& name) const;
  std::vector<std::pair<OdString, OdDbObjectId>> m_entries;
  bool m_hardOwner = false;
  OdInt16 m_cloning = 1;
};
typedef OdSmartPtr<OdDbDictionary> OdDbDictionaryPtr;
