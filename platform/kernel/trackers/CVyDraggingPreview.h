#pragma once
#include "OdDbEntity.h"

#include <map>
#include <vector>

// Working copies of a list of entities that a preview changes while a point is dragged. Each
// update starts from the entities as the drawing holds them: BeginUpdate and ResetEntities
// before the copies are changed, EndUpdate and Flush after. The entities of the drawing are
// never changed.
class CVyDraggingPreview : public OdRxObject
{
public:
  // Kind 1: the copies keep the changes of earlier updates; kind 2: each update starts again
  // from the drawing. Null for an empty list.
  static OdSmartPtr<CVyDraggingPreview> Create(const std::vector<OdDbObjectId>& ids, int transformKind);

  void BeginUpdate();
  // The copies back to the drawing's state (kind 2).
  void ResetEntities();
  // The working copy of an entity, null when it has none (not in the list, or unreadable).
  OdDbEntityPtr GetWorkingEntity(OdDbObjectId id) const;
  // The copy to show for the entity after the change.
  OdDbEntityPtr GetResultEntity(OdDbObjectId id) const { return GetWorkingEntity(id); }
  void EndUpdate();
  // Hands the changed copies to the list that is drawn.
  void Flush();
  // What the preview draws, in the order of the ids.
  const std::vector<OdDbEntityPtr>& GetEntities() const { return m_shown; }
  bool IsUpdating() const { return m_updating; }

private:
  CVyDraggingPreview(const std::vector<OdDbObjectId>& ids, int transformKind);
  void Load();

  std::vector<OdDbObjectId> m_ids;
  int m_kind;
  std::map<OdDbObjectId, OdDbEntityPtr> m_working;
  std::vector<OdDbEntityPtr> m_shown;
  bool m_updating = false;
};
