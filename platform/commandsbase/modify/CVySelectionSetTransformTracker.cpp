/*
 * Draws moved copies of the selection while the cursor moves. Derived trackers store matrices
 * through SetTransform, and each draw builds temporary clones from the current matrices, leaving
 * the selected entities themselves unchanged.
 */
#include "CVySelectionSetTransformTracker.h"

#include "OdError.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

CVySelectionSetTransformTracker::CVySelectionSetTransformTracker(CVyDocument* document,
                                                                 const std::vector<OdDbObjectId>& ids,
                                                                 const OdGePoint3d& basePoint,
                                                                 bool drawInAllViewports, int count)
  : CVyEdInputTracker(document), m_ids(ids), m_basePoint(basePoint), m_drawInAllViewports(drawInAllViewports),
    m_transforms(count > 0 ? count : 1)
{
}

// An index past the end grows the list, and the slots between stay identity: index 3 on a single
// slot gives four, with 1 and 2 showing the selection in place. Negative indexes are ignored.
void CVySelectionSetTransformTracker::SetTransform(const OdGeMatrix3d& matrix, int index)
{
  if (index < 0)
    return;
  if (index >= GetCount())
    m_transforms.resize(index + 1);
  m_transforms[index] = matrix;
}

OdGeMatrix3d CVySelectionSetTransformTracker::GetTransformMatrix(int index) const
{
  if (index < 0 || index >= GetCount())
    return OdGeMatrix3d();
  return m_transforms[index];
}

// Every matrix is applied to every entity, so 2 matrices and 3 ids give up to 6 clones.
std::vector<OdDbEntityPtr> CVySelectionSetTransformTracker::PreviewEntities() const
{
  std::vector<OdDbEntityPtr> shown;
  for (const OdGeMatrix3d& matrix : m_transforms)
    for (OdDbObjectId id : m_ids)
    {
      // Ids are reopened on each call, so one that no longer opens as an entity just drops out of
      // the preview.
      OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
      if (!entity)
        continue;
      try
      {
        OdDbEntityPtr copy = OdDbEntity::cast(entity->clone().get());
        // A failed transform can be reported by status or by exception; either way only that clone
        // is left out.
        if (copy && copy->transformBy(matrix) == eOk)
          shown.push_back(copy);
      }
      catch (const OdError&)
      {
        // An entity that refuses the transform is not shown.
      }
    }
  return shown;
}

bool CVySelectionSetTransformTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  for (const OdDbEntityPtr& entity : PreviewEntities())
    worldDraw->geometry().draw(entity.get());
  return true;
}
