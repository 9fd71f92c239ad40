#pragma once
#include "OdGeArrays.h"
#include "OdGeBoundBlock3d.h"
#include "OdGeEntity3d.h"
#include "OdGeExtents3d.h"
#include "OdGeInterval.h"

class OdGePlane;

// Base of the 3D curves: a point for each parameter of the interval. Numeric defaults here serve
// every kind (closest point by sampling and Newton steps, length by Gauss quadrature, adaptive
// sampling); the kinds with closed forms override them.
class OdGeCurve3d : public OdGeEntity3d
{
public:
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kCurve3d || OdGeEntity3d::isKindOf(id);
  }

  virtual void getInterval(OdGeInterval& interval) const = 0;
  void getInterval(OdGeInterval& interval, OdGePoint3d& start, OdGePoint3d& end) const;
  virtual OdGePoint3d evalPoint(double param) const = 0;
  // The point and its first numDeriv derivatives (derivatives[0] is the first one).
  virtual OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const = 0;
  virtual OdGeCurve3d& reverseParam() = 0;

  // The parameter of the curve point nearest p.
  virtual double paramOf(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const;
  virtual OdGePoint3d closestPointTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const;
  double distanceTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isOn(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isOn(const OdGePoint3d& p, double& param, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isOn(double param, const OdGeTol& tol = OdGeContext::gTol) const;

  // Arc length between two parameters (in either order).
  virtual double length(double fromParam, double toParam, double tol = 1.0e-9) const;
  double length() const;
  // The parameter at the given arc length from datumParam, forwards or backwards, clamped to
  // the interval.
  virtual double paramAtLength(double datumParam, double length, bool posParamDir = true,
                               double tol = 1.0e-9) const;

  virtual bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const;
  virtual bool isPeriodic(double& period) const;
  bool hasStartPoint(OdGePoint3d& p) const;
  bool hasEndPoint(OdGePoint3d& p) const;

  // Points from fromParam to toParam (both included) whose chords deviate from the curve by at
  // most approxEps.
  virtual void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                                  OdGeDoubleArray* params = nullptr) const;
  // numSample points evenly spaced in parameter over the whole interval.
  void getSamplePoints(int numSample, OdGePoint3dArray& points) const;
  void appendSamplePoints(int numSample, OdGePoint3dArray& points) const;

  virtual OdGeExtents3d getGeomExtents() const;
  OdGeBoundBlock3d orthoBoundBlock() const;

  // The two pieces before and after param (the caller owns them); a piece is null when param
  // lies at or beyond that end.
  virtual void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const;
  // The curve moved along direction onto the plane (the caller owns it); null when the direction
  // lies in the plane.
  virtual OdGeCurve3d* project(const OdGePlane& plane, const OdGeVector3d& direction,
                               const OdGeTol& tol = OdGeContext::gTol) const;
  OdGeCurve3d* orthoProject(const OdGePlane& plane, const OdGeTol& tol = OdGeContext::gTol) const;

protected:
  // Closest parameter by sampling then Newton refinement within [lo, hi].
  double numericParamOf(const OdGePoint3d& p, double lo, double hi, int samples) const;
};
