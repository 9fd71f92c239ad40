#pragma once
#include "CVyDraggingPreview.h"
#include "CVyEdInputTracker.h"

#include <vector>

// The preview of STRETCH: each entity as it would be with its chosen stretch points moved by
// the vector from the base point to the cursor; an entity whose points are all chosen moves
// whole. It works on copies only: the drawing is never changed. The index lists belong to
// the caller, who keeps them alive and unchanged while the tracker lives.
class CVyStretchTracker : public CVyEdInputTracker
{
public:
  CVyStretchTracker(const std::vector<OdDbObjectId>& ids, const std::vector<std::vector<int>>& indices,
                    OdGePoint3d basePoint);
  ~CVyStretchTracker() override;

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  // What the preview shows, in the order of the ids.
  std::vector<OdDbEntityPtr> ShownEntities() const;

private:
  OdDbEntityPtr WorkingEntity(OdDbObjectId id) const;

  std::vector<OdDbObjectId> m_ids;
  std::vector<OdDbEntityPtr> m_entities;
  const std::vector<std::vector<int>>& m_indices;
  std::vector<int> m_counts;
  OdGePoint3d m_basePoint;
  OdSmartPtr<CVyDraggingPreview> m_preview;
};
