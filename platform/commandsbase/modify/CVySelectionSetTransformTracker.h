#pragma once
#include "CVyEdInputTracker.h"
#include "CVyEntityDraggingPreview.h"
#include "OdDbEntity.h"
#include "OdGeMatrix3d.h"

#include <vector>

// The preview of a transform of a selection: `count` copies of the selected entities, copy i
// transformed by its own matrix. Derived trackers set the matrices on each cursor move
// (SetTransform); the entities of the drawing are never changed.
class CVySelectionSetTransformTracker : public CVyEdInputTracker
{
public:
  // drawInAllViewports: the preview is shown in every viewport of the document.
  CVySelectionSetTransformTracker(CVyDocument* document, const std::vector<OdDbObjectId>& ids,
                                  const OdGePoint3d& basePoint, bool drawInAllViewports, int count);

  void SetTransform(const OdGeMatrix3d& matrix, int index);
  // The identity until set; an index out of range gives the identity.
  OdGeMatrix3d GetTransformMatrix(int index) const;
  int GetCount() const { return static_cast<int>(m_transforms.size()); }
  const std::vector<OdDbObjectId>& GetIds() const { return m_ids; }
  const OdGePoint3d& GetBasePoint() const { return m_basePoint; }

  // The entities as the preview shows them: each selected entity once per copy, in copy
  // order, transformed. An entity that cannot take its transform is left out.
  std::vector<OdDbEntityPtr> PreviewEntities() const;

  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  bool IsDrawInAllViewports() const override { return m_drawInAllViewports; }

  // The host's dragging preview that derived trackers may hand their copies to; none by
  // default.
  void SetEntityDraggingPreview(OdSmartPtr<CVyEntityDraggingPreview> preview) { m_draggingPreview = preview; }
  CVyEntityDraggingPreview* GetEntityDraggingPreview() const { return m_draggingPreview.get(); }

private:
  std::vector<OdDbObjectId> m_ids;
  OdGePoint3d m_basePoint;
  bool m_drawInAllViewports;
  std::vector<OdGeMatrix3d> m_transforms;
  OdSmartPtr<CVyEntityDraggingPreview> m_draggingPreview;
};
