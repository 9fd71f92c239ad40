#pragma once
#include "OdGeSurface.h"
#include "OdGeVector3d.h"

class OdGeLinearEnt3d;

// A planar surface given by an origin and two independent axes; the normal is their unit cross
// product. Points are evaluated as origin + u * axis1 + v * axis2.
class OdGePlanarEnt : public OdGeSurface
{
public:
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kPlanarEnt || OdGeSurface::isKindOf(id);
  }

  OdGePoint3d pointOnPlane() const { return m_origin; }
  OdGeVector3d normal() const { return m_normal; }
  void getCoefficients(double& a, double& b, double& c, double& d) const;
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const;
  void get(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const;

  // Signed distance along the unit normal.
  double signedDistanceTo(const OdGePoint3d& p) const;
  bool isOn(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isCoplanarTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;

  OdGePoint3d evalPoint(const OdGePoint2d& param) const override;
  OdGePoint2d paramOf(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGePoint3d closestPointTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const override;
  bool project(const OdGePoint3d& p, OdGePoint3d& projection,
               const OdGeTol& tol = OdGeContext::gTol) const override;
  // p moved along direction onto the plane; false when the direction lies in the plane.
  bool project(const OdGePoint3d& p, const OdGeVector3d& direction, OdGePoint3d& projection,
               const OdGeTol& tol = OdGeContext::gTol) const;

  // The common point with a straight curve; false when parallel or outside its interval.
  bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point,
                     const OdGeTol& tol = OdGeContext::gTol) const;

  OdGeEntity3d& transformBy(const OdGeMatrix3d& m) override;

protected:
  OdGePlanarEnt();
  // Throws OdError(eDegenerateGeometry) when the axes are zero or parallel.
  void setFrame(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);

  OdGePoint3d m_origin;
  OdGeVector3d m_uAxis;
  OdGeVector3d m_vAxis;
  OdGeVector3d m_normal;
};
