#pragma once
#include "OdRxObject.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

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
};
typedef OdSmartPtr<OdAbstractViewPE> OdAbstractViewPEPtr;
