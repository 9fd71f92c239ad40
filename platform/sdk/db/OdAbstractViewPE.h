#pragma once
#include "OdRxObject.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

class OdGeBoundBlock3d;
class OdGeMatrix3d;

// What every kind of view (a model-space tile, a named view, a layout viewport) can say about
// itself, added to those classes from outside: its coordinate system, direction and target.
//   OdSmartPtr<OdAbstractViewPE> pe = viewport->x(OdAbstractViewPE::desc());
//   pe->getUcs(viewport, origin, xAxis, yAxis);
// The implementation for model-space tiles (OdDbViewportTableRecord) is attached when the
// class of this extension is first asked for.
class OdAbstractViewPE : public OdRxObject
{
public:
  static OdRxClass* desc();
  OdRxClass* isA() const override;

  // The view's coordinate system; the world's when the view has none of its own.
  virtual void getUcs(const OdRxObject* view, OdGePoint3d& origin, OdGeVector3d& xAxis,
                      OdGeVector3d& yAxis) const = 0;
  // Sets the coordinate system; the axes must be perpendicular and not zero
  // (OdError(eInvalidInput) otherwise).
  virtual void setUcs(OdRxObject* view, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                      const OdGeVector3d& yAxis) const = 0;
  virtual OdGeVector3d direction(const OdRxObject* view) const = 0;
  virtual OdGePoint3d target(const OdRxObject* view) const = 0;
  // The height above the view's working plane at which points without a Z are placed.
  virtual double elevation(const OdRxObject* view) const = 0;
  virtual void setElevation(OdRxObject* view, double elevation) const = 0;

  // Eye coordinates: origin at the target, z towards the viewer along the view direction, x
  // and y as the view's picture shows them (turned by the view's twist).
  virtual OdGeMatrix3d worldToEye(const OdRxObject* view) const = 0;
  virtual OdGeMatrix3d eyeToWorld(const OdRxObject* view) const = 0;
  // The extents of what the view shows, in eye coordinates; false when nothing it shows has
  // extents.
  virtual bool viewExtents(const OdRxObject* view, OdGeBoundBlock3d& extents) const = 0;
  // Centres the view on the extents (eye coordinates; null: the view's own extents) and makes
  // it large enough for them at the view's aspect ratio, times the margin factor. Without
  // extents the view stays as it is. Open for write.
  virtual void zoomExtents(OdRxObject* view, const OdGeBoundBlock3d* extents, double margin = 1.02) const = 0;
};
typedef OdSmartPtr<OdAbstractViewPE> OdAbstractViewPEPtr;
