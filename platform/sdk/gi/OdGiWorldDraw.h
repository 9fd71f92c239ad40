#pragma once
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"
#include "OdGiSubEntityTraits.h"
#include "OdGiWorldGeometry.h"

// What a drawable is given to draw with.
class OdGiCommonDraw
{
public:
  virtual ~OdGiCommonDraw() = default;
  virtual OdGiGeometry& rawGeometry() const = 0;
  virtual OdGiSubEntityTraits& subEntityTraits() const = 0;
  virtual OdGiRegenType regenType() const { return kOdGiStandardDisplay; }
  // True when the drawing pass is stopped and the drawable should return early.
  virtual bool regenAbort() const { return false; }
  // True while a preview follows the cursor.
  virtual bool isDragging() const { return false; }
  // The chord height allowed when a curve is drawn as segments.
  virtual double deviation(const OdGePoint3d& point) const { return 0.0; }
};

class OdGiWorldDraw : public OdGiCommonDraw
{
public:
  virtual OdGiWorldGeometry& geometry() const = 0;
  OdGiGeometry& rawGeometry() const override { return geometry(); }
};

// The view a per-view drawing pass draws for.
class OdGiViewport
{
public:
  virtual ~OdGiViewport() = default;
  virtual OdGeMatrix3d getWorldToEyeTransform() const = 0;
  virtual OdGeMatrix3d getEyeToWorldTransform() const = 0;
  // How many drawing units one screen pixel covers near point.
  virtual double worldUnitsPerPixel(const OdGePoint3d& point) const = 0;
};

// A drawing pass for one view: world geometry plus the view it draws for.
class OdGiViewportDraw : public OdGiWorldDraw
{
public:
  virtual const OdGiViewport& viewport() const = 0;
};
