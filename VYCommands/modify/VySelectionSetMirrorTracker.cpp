/*
 * Shows the selection mirrored while the cursor moves. Each new cursor point gives setValue a
 * mirror matrix, which it hands to the base class and applies to fresh copies of the selected
 * entities, either through the dragging preview or in its own list. TransformCopy is the shared
 * step for one copy in both cases. subWorldDraw then draws the first source that has something to
 * show and falls back to the unchanged selection.
 */
#include "VySelectionSetMirrorTracker.h"

#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVySystemServices.h"
#include "OdDbDimension.h"
#include "OdDbMline.h"
#include "OdError.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"
#include "VyHatchTransform.h"

namespace
{
CVyDatabase* activeDatabase()
{
  CVyDocument* document = GetVySystemServices()->GetDocumentManager()->GetActiveDocument();
  return document ? document->GetDatabase() : nullptr;
}
} // namespace

CVySelectionSetMirrorTracker::CVySelectionSetMirrorTracker(CVyDocument* document, const std::vector<OdDbObjectId>& ids,
                                                           const OdGePoint3d& start)
  : CVySelectionSetTransformTracker(document, ids, start, false, 1)
{
  if (CVyDatabase* database = activeDatabase())
    m_metric = database->getMEASUREMENT() == 1;
}

bool CVySelectionSetMirrorTracker::MirrorMatrix(const OdGePlane& plane, const OdGePoint3d& start, const OdGePoint3d& end,
                                                OdGeMatrix3d& matrix)
{
  matrix.setToIdentity();
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(plane);
  // The direction is flattened in plane coordinates, so a cursor above or below the working plane
  // does not tilt the mirror.
  OdGeVector3d d = toPlane * (end - start);
  d.z = 0.0;
  if (d.length() <= 1e-10)
    return false;
  d.normalize(OdGeContext::gTol);
  // A quarter turn in the plane gives the mirror's normal. From the origin to (5,0,0) on the XY
  // plane, d is (1,0,0) and n is (0,-1,0), so the point (2,3,0) lands on (2,-3,0).
  OdGeVector3d n(d.y, -d.x, 0.0);
  n.transformBy(toPlane.inverse());
  matrix = OdGeMatrix3d::mirroring(OdGePlane(start, n));
  return true;
}

OdDbEntityPtr CVySelectionSetMirrorTracker::TransformCopy(OdDbEntityPtr copy, const OdGeMatrix3d& matrix,
                                                          bool mirrorPattern)
{
  try
  {
    if (OdDbDimension* dimension = dynamic_cast<OdDbDimension*>(copy.get()))
    {
      // The transform may change the horizontal rotation, so it is saved and put back, and the
      // block is rebuilt last to show the restored value.
      const double rotation = dimension->horizontalRotation();
      dimension->transformBy(matrix);
      dimension->setHorizontalRotation(rotation);
      dimension->recomputeDimBlock(true);
    }
    else if (OdSmartPtr<OdDbHatch> hatch = OdDbHatch::cast(copy.get()))
      ApplyHatchTransform(hatch, matrix, mirrorPattern);
    else if (copy->transformBy(matrix) != eOk)
      return OdDbEntityPtr();
    else if (OdDbMline* mline = OdDbMline::cast(copy.get()).get())
      for (int i = 0; i < mline->numVertices(); ++i)
        mline->moveVertexAt(i, mline->vertexAt(i)); // recomputes the miters in the new plane
  }
  catch (const OdError&)
  {
    return OdDbEntityPtr();
  }
  return copy;
}

void CVySelectionSetMirrorTracker::setValue(const OdGePoint3d& point)
{
  CVyEntityDraggingPreview* preview = GetEntityDraggingPreview();
  if (preview)
    preview->Prepare();
  m_previewEntities.clear();
  OdGeMatrix3d matrix;
  const bool apart = point.distanceTo(GetBasePoint()) > 1e-10;
  // When the points coincide, or differ only in height above the plane, the matrix stays the
  // identity.
  if (apart)
    MirrorMatrix(GetWorkingPlane(), GetBasePoint(), point, matrix);
  SetTransform(matrix, 0);
  CVyDatabase* database = activeDatabase();
  const bool mirrorPattern = database && database->getMIRRHATCH() != 0;
  // The functions are given the matrix and the flag by value: a preview may keep them.
  auto transform = [matrix, mirrorPattern](OdDbEntityPtr copy) { return TransformCopy(copy, matrix, mirrorPattern); };
  if (preview)
  {
    // The dragging preview is updated even with the identity, so that it does not go on showing
    // the last mirrored state.
    preview->Modify(GetIds(), transform, [] { return Vy::IsCalculationAbortEvent(); }, nullptr, 1.0);
    return;
  }
  if (!apart)
    return;
  // Copies are cloned from the drawing's entities on each move, so mirrors do not pile up.
  // Entities that refuse the transform are left out.
  for (OdDbObjectId id : GetIds())
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity)
      continue;
    if (OdDbEntityPtr shown = transform(OdDbEntity::cast(entity->clone().get())))
      m_previewEntities.push_back(shown);
  }
}

bool CVySelectionSetMirrorTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (const CVyEntityDraggingPreview* preview = GetEntityDraggingPreview())
  {
    if (preview->Draw(worldDraw))
      return true;
    // TransformCopy may give null, so these entries are tested; the tracker's own list takes in no
    // null.
    for (const OdDbEntityPtr& entity : preview->GetEntities())
      if (entity)
        worldDraw->geometry().draw(entity.get());
    return true;
  }
  if (!m_previewEntities.empty())
  {
    for (const OdDbEntityPtr& entity : m_previewEntities)
      worldDraw->geometry().draw(entity.get());
    return true;
  }
  // Nothing is mirrored yet, for instance while the cursor is on the start point, so the selection
  // is drawn as it stands.
  for (OdDbObjectId id : GetIds())
    if (OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get()))
      worldDraw->geometry().draw(entity.get());
  return true;
}
