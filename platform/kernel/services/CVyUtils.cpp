#include "CVyUtils.h"

#include "CVyView.h"
#include "OdGeExtents2d.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"

#include <QCoreApplication>

CVyString CVyUtils::getBaseString(int type)
{
  switch (type)
  {
  case 0:
    return CVyString(QCoreApplication::translate("CVyUtils", "Impossible in this situation."));
  default:
    return CVyString();
  }
}

bool CVyUtils::GetViewCoords(const CVyView* view, OdGeVector3d& direction, OdGePoint3d& origin, OdGeVector3d& xAxis,
                             OdGeVector3d& yAxis)
{
  if (!view)
    return false;
  OdGeVector3d z;
  view->GetEyeToWorld().getCoordSystem(origin, xAxis, yAxis, z);
  direction = view->GetViewDirection();
  return true;
}

bool CVyUtils::GetViewportExtents(const CVyView* view, OdGeExtents2d* extents2d, OdGeExtents3d& extents)
{
  if (!view || view->GetPixelHeight() <= 0)
    return false;
  const double halfHeight = view->GetHeight() / 2;
  const double halfWidth = halfHeight * view->GetPixelWidth() / view->GetPixelHeight();
  const OdGeMatrix3d toWorld = view->GetEyeToWorld();
  extents = OdGeExtents3d();
  for (int i = 0; i < 4; ++i)
    extents.addPoint(OdGePoint3d(i & 1 ? halfWidth : -halfWidth, i & 2 ? halfHeight : -halfHeight, 0).transformBy(toWorld));
  if (extents2d)
  {
    *extents2d = OdGeExtents2d();
    extents2d->addPoint(OdGePoint2d(extents.minPoint().x, extents.minPoint().y));
    extents2d->addPoint(OdGePoint2d(extents.maxPoint().x, extents.maxPoint().y));
  }
  return true;
}
