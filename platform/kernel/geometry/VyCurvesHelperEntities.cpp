#include "OdDb2dPolyline.h"
#include "OdDbArc.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdGeCircArc3d.h"
#include "VyCurvesHelper.h"

std::unique_ptr<OdGeCurve3d> VyCurvesHelper::ConvertToGeObject(const OdDbEntity* entity)
{
  if (OdSmartPtr<OdDbLine> line = OdDbLine::cast(entity))
    return std::make_unique<OdGeLineSeg3d>(line->startPoint(), line->endPoint());
  if (OdSmartPtr<OdDbArc> arc = OdDbArc::cast(entity))
  {
    OdGePoint3d start, end, middle;
    double s = 0.0, e = 0.0;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    arc->getStartParam(s);
    arc->getEndParam(e);
    arc->getPointAtParam(0.5 * (s + e), middle);
    return std::make_unique<OdGeCircArc3d>(start, middle, end);
  }
  if (OdSmartPtr<OdDbCircle> circle = OdDbCircle::cast(entity))
    return std::make_unique<OdGeCircArc3d>(circle->center(), circle->normal(), circle->radius());
  return nullptr;
}

bool VyCurvesHelper::ConvertToDbPolyline(const OdDbCurve* curve, OdSmartPtr<OdDbPolyline>& result, bool properties)
{
  if (const OdDbPolyline* polyline = OdDbPolyline::cast(curve).get())
  {
    result = OdSmartPtr<OdDbPolyline>(const_cast<OdDbPolyline*>(polyline));
    return true;
  }
  const OdDb2dPolyline* old = OdDb2dPolyline::cast(curve).get();
  if (!old || (old->polyType() != OdDb2dPolyline::k2dSimplePoly && old->polyType() != OdDb2dPolyline::k2dFitCurvePoly))
    return false;
  return Convert2dPolylineToPolyline(old, result, properties);
}

bool VyCurvesHelper::ConvertPolylineTo2dPolyline(const OdDbPolyline* polyline, OdSmartPtr<OdDb2dPolyline>& result,
                                                 bool transferId)
{
  if (!polyline || (result && result->database()))
    return false;
  if (!result)
    result = OdDb2dPolyline::createObject();
  if (transferId && !polyline->objectId().isNull())
  {
    // The one hand-over: the polyline's own conversion also brings the new vertices into
    // the drawing.
    OdDbPolyline* source = const_cast<OdDbPolyline*>(polyline);
    source->upgradeOpen();
    return source->convertTo(result.get(), true) == eOk;
  }
  result->setPropertiesFrom(polyline);
  result->setFromPolyline(polyline);
  return true;
}
