// The nested pick of the user-input service: a pick that looks into block references.
#include "CVyInputPointManager.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdGeMatrix3d.h"
#include "VyEntityGeometry.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The entity of the block nearest to the block point within half (block units); null for none.
OdDbObjectId nearestInBlock(OdDbObjectId blockId, const OdGePoint3d& at, double half)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
  if (!block)
    return OdDbObjectId();
  const OdGePoint2d p(at.x, at.y);
  OdDbObjectId best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (OdDbObjectId id : block->entityIds())
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity)
      continue;
    const double d = VyEntityGeometry::PickDistance(VyEntityGeometry::ShapeOf(entity.get(), 0.25 * half), p, half);
    if (d <= half * std::sqrt(2.0) && d <= bestDistance)
    {
      bestDistance = d;
      best = id;
    }
  }
  return best;
}

// The smallest stretch of the transform, so that the pick box never grows inside a block.
double smallestScale(const OdGeMatrix3d& m)
{
  return std::min({m.getCsXAxis().length(), m.getCsYAxis().length(), m.getCsZAxis().length()});
}
} // namespace

int CVyUserIO::GetNestedEntity(const CVyString& prompt, CVySelectionSet* set, OdGePoint3d& pickPoint,
                               OdGeMatrix3d& xform, std::vector<OdDbObjectId>& containers)
{
  const int result = GetEntity(prompt, set, pickPoint);
  xform.setToIdentity();
  containers.clear();
  if (result != kVyNormal || set->IsEmpty())
    return result;
  const OdDbObjectId top = set->FirstId();
  std::vector<OdDbObjectId> path{top};
  const double half = std::max(m_manager ? m_manager->PickBoxUnits() : 0.0, 1e-9);
  OdDbObjectId current = top;
  // Down through the references under the point, each one's block seen through all above it.
  while (OdDbBlockReferencePtr reference = OdDbBlockReference::cast(current.openObject().get()))
  {
    const OdGeMatrix3d through = xform * reference->blockTransform();
    const double scale = smallestScale(through);
    if (!(scale > 0.0))
      break;
    const OdDbObjectId inner = nearestInBlock(reference->blockTableRecord(), through.inverse() * pickPoint, half / scale);
    if (inner.isNull())
      break;
    containers.push_back(current);
    xform = through;
    path.push_back(inner);
    current = inner;
  }
  set->SetSelectionPath(top, path);
  return kVyNormal;
}
