#pragma once
#include "OdGeCurve3d.h"

class OdGeLine3d;
class OdGePlane;

// Base of the straight 3D curves: a point and a direction vector, the point at parameter t
// being pointOnLine + t * vector. Lines and rays use the given vector; a segment uses the vector
// from its start to its end, so that its parameters run from 0 to 1.
class OdGeLinearEnt3d : public OdGeCurve3d
{
public:
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kLinearEnt3d || OdGeCurve3d::isKindOf(id);
  }

  OdGePoint3d pointOnLine() const { return m_point; }
  // The unit direction (zero for a segment whose ends coincide).
  OdGeVector3d direction() const;
  void getLine(OdGeLine3d& line) const;
  // The plane through p perpendicular to the direction; throws OdError(eDegenerateGeometry)
  // for a zero direction.
  void getPerpPlane(const OdGePoint3d& p, OdGePlane& plane) const;

  bool isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isColinearTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;

  // The single common point of two straight curves within their intervals; false for parallel,
  // skew or missing ones.
  bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  // The common point with a plane; false when parallel or outside the interval.
  bool intersectWith(const OdGePlanarEnt& plane, OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  // The common stretch of two colinear straight curves (the caller owns it); false when none.
  bool overlap(const OdGeLinearEnt3d& line, OdGeLinearEnt3d*& overlap, const OdGeTol& tol = OdGeContext::gTol) const;

  OdGePoint3d evalPoint(double param) const override { return m_point + m_vector * param; }
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  double paramOf(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGePoint3d closestPointTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = 1.0e-9) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = 1.0e-9) const override;
  void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& points,
                          OdGeDoubleArray* params = nullptr) const override;
  OdGeExtents3d getGeomExtents() const override;
  OdGeEntity3d& transformBy(const OdGeMatrix3d& m) override;
  OdGeCurve3d* project(const OdGePlane& plane, const OdGeVector3d& direction,
                       const OdGeTol& tol = OdGeContext::gTol) const override;

  using OdGeCurve3d::isOn;
  using OdGeCurve3d::length;

protected:
  OdGeLinearEnt3d() : m_vector(OdGeVector3d::kXAxis) {}
  OdGeLinearEnt3d(const OdGePoint3d& point, const OdGeVector3d& vector) : m_point(point), m_vector(vector) {}

  OdGePoint3d m_point;
  OdGeVector3d m_vector;
};
