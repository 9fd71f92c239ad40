/*
 * Fits the active viewport to a box in eye coordinates, either the caller's world box carried over
 * or the view's own extents, and hands it to zoomExtents.
 */
#include "VyCommandUtils.h"

#include "OdDbDatabase.h"
#include "OdDbOtherTables.h"
#include "OdAbstractViewPE.h"
#include "OdGeBoundBlock3d.h"

void VyCommandUtils::ZoomActiveView(OdDbDatabase* database, const OdGeBoundBlock3d* worldBox, double margin)
{
  if (!database)
    return;
  OdDbViewportTablePtr viewports = database->getViewportTableId().safeOpenObject();
  OdDbObjectPtr viewport = viewports->getAt(L"*Active").openObject(OdDb::kForWrite);
  if (!viewport)
    return;
  OdAbstractViewPEPtr view = viewport->x(OdAbstractViewPE::desc());
  OdGeBoundBlock3d extents;
  // The transform works on a copy, so the caller's box keeps its world coordinates.
  if (worldBox)
    extents = OdGeBoundBlock3d(*worldBox).transformBy(view->worldToEye(viewport));
  else if (!view->viewExtents(viewport, extents))
    return;
  view->zoomExtents(viewport, &extents, margin);
}
