/*
 * Decides which curves under the cursor the circle command may take as deferred tangent targets.
 */
#include "VyCmdCircleTracker.h"

#include "CVyInputPointManager.h"
#include "OdDbArc.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"

CVyCmdCircleTracker::CVyCmdCircleTracker(CVyDocument* document, int mode)
  : CVyDeferredTracker(document), m_mode(mode)
{
}

bool CVyCmdCircleTracker::IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d& transform, int& iconType,
                                  int modes, const OdGePoint3d&)
{
  // Uneven scaling would turn a circle into an ellipse, so paths with such a transform are
  // refused.
  if (!transform.isUniScaledOrtho(OdGeContext::gTol) || path.objectIds().empty())
    return false;
  // The last id is the innermost object, so a curve nested in a block is judged by its own type.
  OdDbObjectPtr object = path.objectIds().back().openObject();
  if (!object)
    return false;
  const bool tangentTarget = object->isKindOf(OdDbLine::desc()) || object->isKindOf(OdDbRay::desc()) ||
                             object->isKindOf(OdDbCircle::desc()) || object->isKindOf(OdDbPolyline::desc());
  if (!tangentTarget)
    return false;
  // The modes are tested as bits, so either construction bit is enough to skip the snap test.
  const bool construction = (m_mode & (kTangentRadius | kTangentTangentTangent)) != 0;
  if (!construction && !(modes & (CVyInputPointManager::kTan | CVyInputPointManager::kPerp)))
    return false;
  iconType = kIconTangent;
  return true;
}
