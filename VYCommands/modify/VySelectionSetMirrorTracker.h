#pragma once
#include "CVySelectionSetTransformTracker.h"
#include "OdGePlane.h"

// The preview of MIRROR and FLIP: the selection mirrored about the line from the start point
// to the cursor, in a plane standing upright on the working plane. With the host's dragging
// preview the copies are its own; without, the tracker clones and draws them.
class CVySelectionSetMirrorTracker : public CVySelectionSetTransformTracker
{
public:
  CVySelectionSetMirrorTracker(CVyDocument* document, const std::vector<OdDbObjectId>& ids, const OdGePoint3d& start);

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  // MEASUREMENT was 1 in the active drawing when the tracker was made.
  bool IsMetric() const { return m_metric; }
  const std::vector<OdDbEntityPtr>& PreviewEntities() const { return m_previewEntities; }

  // The mirror about the line from start to end in the plane upright on `plane`; false (and
  // the identity) when the two points give no direction in the plane.
  static bool MirrorMatrix(const OdGePlane& plane, const OdGePoint3d& start, const OdGePoint3d& end,
                           OdGeMatrix3d& matrix);
  // One preview copy brought into its mirrored state: dimensions keep their horizontal
  // rotation, hatches go through ApplyHatchTransform. Null when the SDK refuses.
  static OdDbEntityPtr TransformCopy(OdDbEntityPtr copy, const OdGeMatrix3d& matrix, bool mirrorPattern);

private:
  std::vector<OdDbEntityPtr> m_previewEntities;
  bool m_metric = false;
};
