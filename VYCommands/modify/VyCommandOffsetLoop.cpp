/*
 * Supplies the geometry steps of OFFSET and the entry to its loop for one distance or a through
 * point. A curve is shifted to the origin, tested against the view and offset with the current gap
 * type. InnerOffsetLoop gathers drawing, view and selection set and hands them to VyOffsetLoop,
 * whose run gives the result.
 */
#include "VyCommandOffset.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyDynamicInputTracker.h"
#include "CVyDynamicOffsetTracker.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "OdDbRay.h"
#include "OdGeExtents3d.h"
#include "OdGePlane.h"
#include "VyOffsetLoop.h"
#include "geometry/VyCurves.h"
#include "geometry/VyCurvesHelper.h"

#include <QCoreApplication>
#include <cmath>
#include <memory>

// The curve itself is changed, so pass a working copy and apply the inverse of the returned matrix
// to whatever is made from it.
OdGeMatrix3d CVyCommandOffset::TransformCurve(OdDbCurve* curve)
{
  if (!curve)
    return OdGeMatrix3d();
  OdGeExtents3d extents(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
  if (curve->getGeomExtents(extents) != eOk)
    return OdGeMatrix3d();
  const OdGePoint3d min = extents.minPoint(), max = extents.maxPoint();
  // Extents from (2, 4, 0) to (10, 8, 0) give the centre (6, 6, 0) and a shift by (-6, -6, 0).
  const OdGePoint3d centre = min + (max - min) * 0.5;
  const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGePoint3d::kOrigin - centre);
  curve->transformBy(move);
  return move;
}

bool CVyCommandOffset::CheckCurveForCurrentView(const OdDbCurve* curve, const OdGeVector3d& viewDirection)
{
  if (!curve)
    return false;
  OdGePlane plane;
  bool planar = false;
  const bool linear = dynamic_cast<const OdDbLine*>(curve) || dynamic_cast<const OdDbRay*>(curve);
  if (!linear && curve->getPlane(plane, planar) != eOk)
    return true;
  OdGeVector3d normal = plane.normal();
  if (linear)
  {
    OdGePoint3d at;
    double t = 0;
    OdGeVector3d direction;
    curve->getStartParam(t);
    if (!std::isfinite(t))
      t = 0;
    curve->getPointAtParam(t, at);
    curve->getFirstDeriv(t, direction);
    // A working copy is in no drawing; it is then taken in the world's XY plane.
    OdGeVector3d ucsNormal = OdGeVector3d::kZAxis;
    if (const CVyDatabase* database = dynamic_cast<const CVyDatabase*>(curve->database()))
      ucsNormal = database->GetUcsNormal();
    // A line lies in many planes, so the one that holds it and leans least from the UCS plane is
    // built: UCS normal (0, 0, 1) and direction (2, 0, 0) give w = (0, 2, 0) and the normal (0, 0,
    // 4). A line along the UCS normal gives a zero w and is refused.
    const OdGeVector3d w = ucsNormal.crossProduct(direction);
    if (w.isZeroLength(OdGeContext::gTol))
      return false;
    normal = direction.crossProduct(w);
  }
  const double dot = normal.normal().dotProduct(viewDirection);
  // Either sign passes, since the plane may be seen from the front or from behind.
  return dot > 1e-10 || dot < -1e-10;
}

// Returns 0 on success and 3 when the offset fails. A non-curve also gives 0, with an empty
// result, so callers must look at both.
int CVyCommandOffset::computeOffset(const OdDbEntityPtr& entity, double distance, OdRxObjectPtrArray& result) const
{
  result.clear();
  const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity.get());
  if (!curve)
    return 0;
  return VyCurves::offsetCurve(curve, distance, m_gapType, result, false) ? 0 : 3;
}

int CVyCommandOffset::InnerOffsetLoop(CVyCommandContext* context, double distance, bool through)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  CVyDocument* document = context->getDocument();
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(context);
  if (!io || !database || !space)
    return kVyError;
  const OdGeVector3d view =
    document && document->GetActiveView() ? document->GetActiveView()->GetViewDirection() : OdGeVector3d::kZAxis;
  // A negative OFFSETDIST stands for the Through mode.
  database->setOFFSETDIST(through ? -1.0 : distance);
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  // The loop gets bare pointers; set and space are owned here and must outlive run().
  VyOffsetLoop loop{this, context, io, database.get(), document, space.get(), set.get(), view, distance, through, 0};
  return loop.run();
}
