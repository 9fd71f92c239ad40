#pragma once
#include "OdDbFullSubentPath.h"
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"
#include "OdRxObject.h"
#include "OdSmartPtr.h"

#include <utility>
#include <vector>

class OdDbEntity;
class OdGeTol;

// A curve that stands for part of an entity reached through a path (a nested entity in world
// coordinates); the edge set keeps them beside the path they belong to.
class CVySubentRxPath : public OdRxObject
{
public:
  OdDbObjectId id;
  OdSmartPtr<OdDbEntity> curve;
};
typedef OdSmartPtr<CVySubentRxPath> CVySubentRxPathPtr;

// An entity as a selection reached it: the object ids from the outermost block reference down
// to the entity, the part of it, and which id of the list the path selects (the top-level one
// unless set otherwise).
class CVySubentPath : public OdRxObject
{
public:
  static OdSmartPtr<CVySubentPath> createObject();
  static OdSmartPtr<CVySubentPath> of(const OdDbObjectId& id);

  OdDbFullSubentPath& subentPath() { return m_path; }
  const OdDbFullSubentPath& subentPath() const { return m_path; }
  const std::vector<OdDbObjectId>& objectIds() const { return m_path.objectIds(); }
  int index() const { return m_index; }
  void setIndex(int index) { m_index = index; }
  // The id the path selects; null when the list is empty. eInvalidIndex outside the list.
  OdDbObjectId selectedId() const;
  OdDbObjectId lastId() const;

  // Type 1: the entity the path selects (for a nested pick the top-level block reference);
  // type 2: the nested entity at the end of the path. Null when it does not open.
  OdSmartPtr<OdDbEntity> subentPtr(int type, OdGeMatrix3d* xform = nullptr, const OdGeTol* tol = nullptr,
                                   bool = false, bool* = nullptr, bool* = nullptr) const;

private:
  OdDbFullSubentPath m_path;
  int m_index = 0;
};
typedef OdSmartPtr<CVySubentPath> CVySubentPathPtr;

// A path with what the pick found on it (nothing further is kept here).
struct CVyDetailedSubentPath
{
  CVySubentPathPtr path;
};

// One pick of a selection: the path of the entity and the point on it.
struct CVySelectionPoint
{
  CVySubentPathPtr path;
  OdGePoint3d point;
};

// Edge sets: paths in insertion order, each with the curves attached to it, and a running
// count in which every entry weighs its number of curves, or 1 when it has none.
class CVySubentPaths
{
public:
  typedef std::vector<CVySubentRxPathPtr> Value;
  typedef std::pair<CVySubentPathPtr, Value> Entry;
  typedef std::vector<Entry>::const_iterator CVySubentPathsIterator;
  typedef CVySubentPathsIterator const_iterator;

  // Appends without looking for an equal entry.
  std::pair<CVySubentPathsIterator, bool> insert(const std::pair<CVySubentPathPtr, Value>& entry);
  CVySubentPathsIterator erase(CVySubentPathsIterator position);
  void clear();

  CVySubentPathsIterator begin() const { return m_entries.begin(); }
  CVySubentPathsIterator end() const { return m_entries.end(); }
  int size() const { return static_cast<int>(m_entries.size()); }
  bool empty() const { return m_entries.empty(); }
  int count() const { return m_count; }

private:
  static int weight(const Entry& entry) { return entry.second.empty() ? 1 : static_cast<int>(entry.second.size()); }
  std::vector<Entry> m_entries;
  int m_count = 0;
};
typedef CVySubentPaths::CVySubentPathsIterator CVySubentPathsIterator;
