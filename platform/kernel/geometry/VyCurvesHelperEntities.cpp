/*
 * Turns database curves into geometry objects for calculation, and light, 2d and 3d polylines into
 * one another. The conversions share no state, and what a target cannot express is refused with
 * false or a null pointer. ConvertToDbPolyline passes a light polyline through and leaves old 2d
 * polylines to Convert2dPolylineToPolyline, while ConvertPolylineTo2dPolyline goes the other way.
 */
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbArc.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdGeCircArc2d.h"
#include "OdGeCircArc3d.h"
#include "OdGeEllipArc3d.h"
#include "VyCurvesHelper.h"

#include <cmath>

std::unique_ptr<OdGeCurve3d> VyCurvesHelper::ConvertToGeObject(const OdDbEntity* entity)
{
  if (OdSmartPtr<OdDbLine> line = OdDbLine::cast(entity))
    return std::make_unique<OdGeLineSeg3d>(line->startPoint(), line->endPoint());
  if (OdSmartPtr<OdDbArc> arc = OdDbArc::cast(entity))
  {
    // The arc is rebuilt from three points, so its plane and direction follow from them. The
    // middle one lies at half the parameter range: from 0 to π/2 it is taken at π/4.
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
  if (OdSmartPtr<OdDbEllipse> ellipse = OdDbEllipse::cast(entity))
    return std::make_unique<OdGeEllipArc3d>(ellipse->geCurve());
  return nullptr;
}

// Reuses the target's vertices in order, appends what is lacking and removes what is left over: a
// target of five given a polyline of three has its first three moved and the last two removed.
// Bulges are refused, because a 3d polyline has only straight segments.
bool VyCurvesHelper::ConvertPolylineTo3dPolyline(const OdDbPolyline* polyline, OdDb3dPolyline* target)
{
  if (!polyline || !target || polyline->hasBulges())
    return false;
  target->assertWriteEnabled();
  std::vector<OdDb3dPolylineVertexPtr> vertices;
  for (OdDbObjectIteratorPtr it = target->vertexIterator(); !it->done(); it->step())
    if (OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::cast(it->entity().get()))
      if (!v->isErased())
        vertices.push_back(v);
  const unsigned n = polyline->numVerts();
  for (unsigned i = 0; i < n; ++i)
  {
    OdGePoint3d point;
    polyline->getPointAt(i, point);
    if (i < vertices.size())
    {
      vertices[i]->upgradeOpen();
      vertices[i]->setPosition(point);
      continue;
    }
    OdDb3dPolylineVertexPtr added = OdDb3dPolylineVertex::createObject();
    added->setPosition(point);
    target->appendVertex(added.get());
  }
  for (size_t i = n; i < vertices.size(); ++i)
    target->removeVertex(vertices[i].get());
  target->setClosed(polyline->isClosed());
  return true;
}

double VyCurvesHelper::GetBulgeAngle(const OdGeCircArc2d& arc)
{
  // An arc across the zero angle gets a full turn added: from 3π/2 to π/2 the difference is -π,
  // the sweep π and the bulge tan(π/4) = 1. The result carries no sign for the direction.
  double sweep = arc.endAng() - arc.startAng();
  if (sweep < 0)
    sweep += 2 * M_PI;
  return std::tan(std::fabs(sweep) / 4);
}

bool VyCurvesHelper::ConvertToDbPolyline(const OdDbCurve* curve, OdSmartPtr<OdDbPolyline>& result, bool properties)
{
  if (const OdDbPolyline* polyline = OdDbPolyline::cast(curve).get())
  {
    // The result is the caller's own object and no copy, so a change made through it changes the
    // input.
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
  // A result handed in must not be in a drawing yet; an empty one is created here.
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
