/*
 * Declares a dimension that keeps its geometry in one data member and derives direction and
 * measured length from it on request, so neither can go stale when a point changes.
 */
#pragma once
#include "OdDbDimension.h"
#include "OdDbLinearDimensionData.h"

// The distance between two points, measured along the line through them; the dimension line
// runs parallel to it through dimLinePoint.
class OdDbAlignedDimension : public OdDbDimension
{
public:
  VYRX_DECLARE_MEMBERS(OdDbAlignedDimension);

  OdGePoint3d xLine1Point() const;
  void setXLine1Point(const OdGePoint3d& p);
  OdGePoint3d xLine2Point() const;
  void setXLine2Point(const OdGePoint3d& p);
  OdGePoint3d dimLinePoint() const;
  void setDimLinePoint(const OdGePoint3d& p);
  double oblique() const;
  void setOblique(double a);

  double measurement() const override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

protected:
  void buildGeometry(std::vector<OdDbEntityPtr>& entities) const override;
  // The pointers lead into m_lin, so writing through them changes this dimension, and they must
  // not outlive it.
  std::vector<OdGePoint3d*> definitionPoints() override { return m_lin.points(); }
  OdGePoint3d computedTextPosition() const override;

private:
  OdGeVector3d direction() const;
  OdDbLinearDimensionData m_lin;
};
typedef OdSmartPtr<OdDbAlignedDimension> OdDbAlignedDimensionPtr;
