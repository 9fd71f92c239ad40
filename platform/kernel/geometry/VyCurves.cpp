/*
 * Picks an offset method by the curve's kind: lightweight polylines go to VyOffsetPolyline, 2D
 * polylines make a round trip through a lightweight copy, ellipses come back as splines, and other
 * kinds use their own getOffsetCurves. New curves are appended to the caller's array, so true with
 * nothing appended is a valid result. An OdError thrown on the way is turned into false.
 */
#include "VyCurves.h"

#include "OdDb2dPolyline.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbSpline.h"
#include "OdGeEllipArc3d.h"
#include "OdGeNurbCurve3d.h"
#include "OdGeOffsetCurve.h"
#include "VyPolylineOffset.h"

#include <cmath>

namespace
{
bool offsetEllipse(const OdDbEllipse& ellipse, double distance, OdRxObjectPtrArray& curves)
{
  std::unique_ptr<OdGeCurve3d> off;
  // The static cast below relies on this kind check.
  if (geOffsetCurve(ellipse.geCurve(), ellipse.normal(), distance, off) != eOk || !off ||
      !off->isKindOf(OdGe::kNurbCurve3d))
    return false;
  OdDbSplinePtr spline = OdDbSpline::createObject();
  spline->setPropertiesFrom(&ellipse);
  spline->setFromGeCurve(*static_cast<OdGeNurbCurve3d*>(off.get()));
  curves.push_back(OdRxObjectPtr(spline.get()));
  return true;
}

bool offset2dPolyline(const OdDb2dPolyline& polyline, double distance, int gapType, OdRxObjectPtrArray& curves)
{
  OdDbPolylinePtr flat = polyline.curveAsPolyline();
  if (!flat)
    return false;
  OdDbPolylinePtr off = VyOffsetPolyline(*flat, distance, gapType);
  // A null offset counts as a polyline that shrank away, not as a failure.
  if (!off)
    return true;
  OdDb2dPolylinePtr result = OdDb2dPolyline::createObject();
  result->setPropertiesFrom(&polyline);
  result->setFromPolyline(off.get());
  curves.push_back(OdRxObjectPtr(result.get()));
  return true;
}
} // namespace

bool VyCurves::offsetCurve(const OdDbCurve* curve, double distance, int gapType, OdRxObjectPtrArray& curves, bool)
{
  if (!curve || !std::isfinite(distance))
    return false;
  try
  {
    if (const auto* polyline = dynamic_cast<const OdDbPolyline*>(curve))
    {
      // Must come before the offset, whose null result would be reported as success.
      if (polyline->numSegments() == 0)
        return false;
      OdDbPolylinePtr off = VyOffsetPolyline(*polyline, distance, gapType);
      if (off)
        curves.push_back(OdRxObjectPtr(off.get()));
      return true;
    }
    if (const auto* polyline = dynamic_cast<const OdDb2dPolyline*>(curve))
      return offset2dPolyline(*polyline, distance, gapType, curves);
    if (const auto* ellipse = dynamic_cast<const OdDbEllipse*>(curve))
      return offsetEllipse(*ellipse, distance, curves);
    // A circle or arc offset inwards past its centre leaves nothing.
    if (const auto* circle = dynamic_cast<const OdDbCircle*>(curve))
      if (circle->radius() + distance <= 1e-10)
        return true;
    // Collected apart, so a failed call leaves the caller's array as it was.
    OdRxObjectPtrArray found;
    if (curve->getOffsetCurves(distance, found) != eOk)
      return false;
    curves.insert(curves.end(), found.begin(), found.end());
    return true;
  }
  catch (const OdError&)
  {
    return false;
  }
}
