/*
 * Draws a cross of two lines through a stored point, along the axes of the working plane. Its arms
 * are a fixed number of pixels long when there is an active view, and one drawing unit otherwise.
 */
#include "CVyBasePointTracker.h"

#include "CVyDocument.h"
#include "CVyTrackerContext.h"
#include "CVyView.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

CVyBasePointTracker::CVyBasePointTracker(const OdGePoint3d& point, CVyDocument* document)
  : CVyEdInputTracker(document), m_point(point)
{
}

bool CVyBasePointTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  // Five pixels each way where the view is known.
  double half = 1.0;
  if (GetVyDocument() && GetVyDocument()->GetActiveView())
    half = GetVyDocument()->GetActiveView()->PixelsToUnits(5.0);
  const OdGePlane& plane = GetWorkingPlane();
  OdGePoint3d origin;
  OdGeVector3d u, v;
  plane.get(origin, u, v);
  // Unit axes make the arms exactly half long; an axis without length cannot be normalised, so
  // world X or Y stands in.
  u = u.isZeroLength() ? OdGeVector3d::kXAxis : u.normal();
  v = v.isZeroLength() ? OdGeVector3d::kYAxis : v.normal();
  const OdGePoint3d across[2] = {m_point - u * half, m_point + u * half};
  const OdGePoint3d up[2] = {m_point - v * half, m_point + v * half};
  worldDraw->geometry().polyline(2, across);
  worldDraw->geometry().polyline(2, up);
  return true;
}

void CVyBasePointTracker::DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo*) const
{
  if (context)
    context->Draw(this);
}
