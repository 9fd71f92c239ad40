#pragma once
#include "CVyFilterChain.h"
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CVyCommandContext;
class CVyDocument;
class CVyHighlighter;
class CVySelectionSetFilter;
class CVyView;
class OdResBuf;
class OdDbEntity;
class OdRxClass;

// How entities came into a selection set: by which method, with which defining points (world
// coordinates), and which entities that one step selected. Windows and polygons carry their
// vertices (a window its four corners); picks and the other methods carry none.
struct CVySelectionRecord
{
  enum Method
  {
    kPick = 0,     // picked one by one, taken from a current selection, All, Last, Previous
    kWindow = 1,   // entities inside a window: they move whole
    kCrossing = 2, // entities inside or crossing a window
    kCPolygon = 3, // entities inside or crossing a polygon
    kWPolygon = 4, // entities inside a polygon: they move whole
    kFence = 5     // entities crossing a fence
  };
  int method = kPick;
  std::vector<OdGePoint3d> points;
  std::vector<OdDbObjectId> ids;
};

// The entities a command works on: ids in the order they were selected, each once, and the
// class filters that decide which entities may enter (none: all).
class CVySelectionSet
{
public:
  // How a selection merges into another (the current selection).
  struct MergeOptions
  {
    // The entities replace what the target held; otherwise they join it.
    bool replace = false;
  };
  // Bits of the selection flags that select-all reads.
  enum SelectionFlags
  {
    kSelectOffLayers = 0x04,    // entities on layers that are off are taken too
    kSelectLockedLayers = 0x08, // entities on locked layers are taken too (never refused)
    kSelectAllFlags = 0x3C
  };

  CVySelectionSet();
  virtual ~CVySelectionSet();

  // Entities of the class pass. A class of an entity type (OdDbCircle) takes entities of that
  // type, not of the types derived from it (OdDbArc); an abstract family (OdDbCurve) takes
  // every entity of its kinds.
  void AddClassFilter(OdRxClass* cls);
  void ClearClassFilters() { m_filters.clear(); }
  const std::vector<OdRxClass*>& ClassFilters() const { return m_filters; }
  bool Passes(const OdDbEntity* entity) const;
  // A filter chain as the selection functions take it (see CVyFilterChain): only entities
  // that pass it may enter. Null clears it.
  void SetFilterList(const OdResBuf* filter);
  void SetFilterChain(const vyt_resbufW* chain);
  // An object filter that entities must pass too; not owned, null for none.
  void SetSelectionFilter(const CVySelectionSetFilter* filter) { m_selectionFilter = filter; }
  bool Passes(OdDbObjectId id) const;

  // The set is for a command that changes or erases what it holds, so entities on locked
  // layers are refused (and counted) unless they are allowed, as for a command that only reads
  // or copies them.
  void SetLockedLayersAllowed(bool allowed) { m_lockedAllowed = allowed; }
  bool LockedLayersAllowed() const { return m_lockedAllowed; }
  // The entities Add refused for lying on locked layers, since the count was last reset.
  int LockedRefusals() const { return m_lockedRefusals; }
  void ResetLockedRefusals() { m_lockedRefusals = 0; }

  // False when the id is null, erased, filtered out, on a refused locked layer or already in
  // the set.
  bool Add(OdDbObjectId id);
  bool Remove(OdDbObjectId id);
  bool Contains(OdDbObjectId id) const;
  // Empties the entries and their records; the class filters stay.
  void Clear()
  {
    m_ids.clear();
    m_members.clear();
    m_records.clear();
    m_paths.clear();
  }
  int Count() const { return static_cast<int>(m_ids.size()); }
  bool IsEmpty() const { return m_ids.empty(); }
  OdDbObjectId At(int index) const;
  OdDbObjectId FirstId() const { return At(0); }
  const std::vector<OdDbObjectId>& Ids() const { return m_ids; }
  // The ids from an entry down to the entity picked inside it (a nested pick); empty for
  // entries selected otherwise.
  void SetSelectionPath(OdDbObjectId id, const std::vector<OdDbObjectId>& path) { m_paths[id.stub()] = path; }
  std::vector<OdDbObjectId> SelectionPath(OdDbObjectId id) const;
  // Hands the set a new id list: its entries become those of the list that Add takes, in one
  // pick record. The flags (highlight, replace) are the host's; the list always replaces.
  void SetIdList(const std::vector<OdDbObjectId>& ids, bool highlight = false, bool replace = true);

  // The records of the selection steps, in the order they were made. A step that added
  // nothing leaves no record.
  void AddRecord(CVySelectionRecord record);
  int NumRecords() const { return static_cast<int>(m_records.size()); }
  const CVySelectionRecord& Record(int index) const { return m_records.at(index); }
  const std::vector<CVySelectionRecord>& Records() const { return m_records; }
  // The document whose current space the queries below search (the command's document).
  void SetDocument(CVyDocument* document) { m_document = document; }
  CVyDocument* GetDocument() const { return m_document; }
  // Adds the shown entities inside or crossing the box of the two world corners; the number
  // added. The view and the mode are for the kinds of boxes to come.
  int SelectCrossing(const OdGePoint3d& first, const OdGePoint3d& second, CVyView* view, int mode);
  // Adds every entity of the current space, shown or not (frozen ones left out).
  int SelectAll(int mode);
  // Adds every entity of the current space that passes the chain (null: all): those on
  // layers that are off or locked only with the selection flags' bits; never frozen ones.
  int SelectAll(const vyt_resbufW* chain);

  int GetSelectionFlags() const { return m_selectionFlags; }
  void SetSelectionFlags(int flags) { m_selectionFlags = flags; }

  // The entities of `other` join this set, or replace what it held; the number added.
  int Merge(const CVySelectionSet& other, const MergeOptions& options);
  int Merge(const CVySelectionSet& other, bool replace);
  // The ids join the set (those that may enter and are not in it yet); the number added.
  int AddIds(const std::vector<OdDbObjectId>& ids);
  // Shows the entities of the set highlighted, or no more; Merge, AddIds, SelectAll and
  // ClearAndUnhighlight keep what is shown up to date.
  void Highlight(bool on);
  bool IsHighlighted() const { return m_highlighted; }
  // Empties the set and ends its highlighting.
  void ClearAndUnhighlight();

  // Replaces the records (restoring a selection).
  void SetRecords(std::vector<CVySelectionRecord> records) { m_records = std::move(records); }

private:
  void RefreshHighlight();

  std::vector<OdDbObjectId> m_ids;
  std::unordered_set<OdDbStub*> m_members;
  std::vector<OdRxClass*> m_filters;
  CVyFilterChain m_chain;
  const CVySelectionSetFilter* m_selectionFilter = nullptr;
  std::vector<CVySelectionRecord> m_records;
  std::unordered_map<OdDbStub*, std::vector<OdDbObjectId>> m_paths;
  std::unique_ptr<CVyHighlighter> m_highlighter;
  bool m_highlighted = false;
  int m_selectionFlags = 0;
  bool m_lockedAllowed = false;
  CVyDocument* m_document = nullptr;
  int m_lockedRefusals = 0;
};

// A new empty set for a command run; the caller deletes it.
CVySelectionSet* CreateVySelectionSet(CVyCommandContext* context);
