#pragma once
#include "OdGeArrays.h"
#include "OdGeEntity2d.h"
#include "OdGeExtents2d.h"
#include "OdGeInterval.h"

class OdGeCurve3d;

// Base of the 2D curves. Each 2D curve keeps its geometry as the matching 3D curve in the XY
// plane (a clockwise arc is one whose normal is -Z), so that evaluation, closest points,
// lengths and sampling are written once.
class OdGeCurve2d : public OdGeEntity2d
{
public:
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kCurve2d || OdGeEntity2d::isKindOf(id);
  }

  void getInterval(OdGeInterval& interval) const;
  void getInterval(OdGeInterval& interval, OdGePoint2d& start, OdGePoint2d& end) const;
  OdGePoint2d evalPoint(double param) const;
  OdGePoint2d evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const;
  double paramOf(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const;
  OdGePoint2d closestPointTo(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const;
  double distanceTo(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isOn(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isOn(const OdGePoint2d& p, double& param, const OdGeTol& tol = OdGeContext::gTol) const;
  double length(double fromParam, double toParam, double tol = 1.0e-9) const;
  double length() const;
  double paramAtLength(double datumParam, double length, bool posParamDir = true, double tol = 1.0e-9) const;
  bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPeriodic(double& period) const;
  bool hasStartPoint(OdGePoint2d& p) const;
  bool hasEndPoint(OdGePoint2d& p) const;
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                          OdGeDoubleArray* params = nullptr) const;
  void appendSamplePoints(int numSample, OdGePoint2dArray& points) const;
  void getSamplePoints(int numSample, OdGePoint2dArray& points) const;
  OdGeExtents2d getGeomExtents() const;
  virtual OdGeCurve2d& reverseParam();
  OdGeEntity2d& transformBy(const OdGeMatrix2d& m) override;

  // The same curve in the XY plane of 3D space (the caller owns it).
  OdGeCurve3d* convert3d() const;
  // The 3D curve this one is kept as.
  const OdGeCurve3d& curve3d() const { return impl(); }

protected:
  virtual const OdGeCurve3d& impl() const = 0;
  virtual OdGeCurve3d& impl() = 0;
};
