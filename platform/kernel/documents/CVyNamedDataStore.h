#pragma once
#include "CVyString.h"
#include "OdRxObject.h"

#include <QString>
#include <map>

// One entry of a drawing's named data: empty, or a record of its owner's kind.
class CVyNamedDataEntry
{
public:
  bool IsEmpty() const { return !m_record; }
  OdRxObjectPtr Get() const { return m_record; }
  void Clear() { m_record = nullptr; }
  void Store(const OdRxObjectPtr& record) { m_record = record; }

private:
  OdRxObjectPtr m_record;
};

// The records that services keep with a drawing by name while it is open (never written to its
// file). Entries live as long as the store; their addresses stay.
class CVyNamedDataStore
{
public:
  // The entry of the name, or null when there is none.
  CVyNamedDataEntry* Find(const CVyString& name)
  {
    const auto it = m_entries.find(name.toQString());
    return it == m_entries.end() ? nullptr : &it->second;
  }
  // The entry of the name, made empty when there was none.
  CVyNamedDataEntry& Add(const CVyString& name) { return m_entries[name.toQString()]; }

private:
  std::map<QString, CVyNamedDataEntry> m_entries;
};
