#pragma once
#include "OdDbObjectId.h"

#include <unordered_set>
#include <vector>

class CVyCommandContext;
class OdDbEntity;
class OdRxClass;

// The entities a command works on: ids in the order they were selected, each once, and the
// class filters that decide which entities may enter (none: all).
class CVySelectionSet
{
public:
  CVySelectionSet() = default;
  virtual ~CVySelectionSet() = default;

  // Entities of the class pass. A class of an entity type (OdDbCircle) takes entities of that
  // type, not of the types derived from it (OdDbArc); an abstract family (OdDbCurve) takes
  // every entity of its kinds.
  void AddClassFilter(OdRxClass* cls);
  void ClearClassFilters() { m_filters.clear(); }
  const std::vector<OdRxClass*>& ClassFilters() const { return m_filters; }
  bool Passes(const OdDbEntity* entity) const;
  bool Passes(OdDbObjectId id) const;

  // False when the id is null, erased, filtered out or already in the set.
  bool Add(OdDbObjectId id);
  bool Remove(OdDbObjectId id);
  bool Contains(OdDbObjectId id) const;
  // Empties the entries; the class filters stay.
  void Clear()
  {
    m_ids.clear();
    m_members.clear();
  }
  int Count() const { return static_cast<int>(m_ids.size()); }
  bool IsEmpty() const { return m_ids.empty(); }
  OdDbObjectId At(int index) const;
  OdDbObjectId FirstId() const { return At(0); }
  const std::vector<OdDbObjectId>& Ids() const { return m_ids; }

private:
  std::vector<OdDbObjectId> m_ids;
  std::unordered_set<OdDbStub*> m_members;
  std::vector<OdRxClass*> m_filters;
};

// A new empty set for a command run; the caller deletes it.
CVySelectionSet* CreateVySelectionSet(CVyCommandContext* context);
