/*
 * Declares a linear dimension that holds its own measuring angle, while the points, dimension line
 * and oblique angle sit in a linear data member. Its overrides supply the geometry and text
 * position and keep the angle in step with a transform.
 */
#pragma once
#include "OdDbDimension.h"
#include "OdDbLinearDimensionData.h"

// The distance between two points measured along a fixed direction: the rotation in the
// dimension's plane (0 horizontal, a quarter turn vertical).
class OdDbRotatedDimension : public OdDbDimension
{
public:
  VYRX_DECLARE_MEMBERS(OdDbRotatedDimension);

  OdGePoint3d xLine1Point() const;
  void setXLine1Point(const OdGePoint3d& p);
  OdGePoint3d xLine2Point() const;
  void setXLine2Point(const OdGePoint3d& p);
  OdGePoint3d dimLinePoint() const;
  void setDimLinePoint(const OdGePoint3d& p);
  double oblique() const;
  void setOblique(double a);
  double rotation() const;
  void setRotation(double r);

  double measurement() const override;

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

protected:
  void buildGeometry(std::vector<OdDbEntityPtr>& entities) const override;
  std::vector<OdGePoint3d*> definitionPoints() override { return m_lin.points(); }
  OdGePoint3d computedTextPosition() const override;
  void transformed(const OdGeMatrix3d& xform, const OdGeVector3d& oldNormal) override;

private:
  // World direction of the measurement, worked out from m_normal and m_rotation on each call.
  OdGeVector3d direction() const;
  OdDbLinearDimensionData m_lin;
  // In radians, counted from the X axis that odDbOcsXAxis gives for the normal.
  double m_rotation = 0;
};
typedef OdSmartPtr<OdDbRotatedDimension> OdDbRotatedDimensionPtr;
