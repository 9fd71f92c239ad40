#pragma once
#include "OdDbDimension.h"

// The x or y distance of a feature (the defining point) from an origin, written at the end of
// a leader from the feature.
class OdDbOrdinateDimension : public OdDbDimension
{
public:
  VYRX_DECLARE_MEMBERS(OdDbOrdinateDimension);

  OdGePoint3d origin() const;
  void setOrigin(const OdGePoint3d& p);
  OdGePoint3d definingPoint() const;
  void setDefiningPoint(const OdGePoint3d& p);
  OdGePoint3d leaderEndPoint() const;
  void setLeaderEndPoint(const OdGePoint3d& p);
  bool isUsingXAxis() const;
  bool isUsingYAxis() const { return !isUsingXAxis(); }
  void useXAxis();
  void useYAxis();

  double measurement() const override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

protected:
  void buildGeometry(std::vector<OdDbEntityPtr>& entities) const override;
  std::vector<OdGePoint3d*> definitionPoints() override { return {&m_defining, &m_leaderEnd, &m_origin}; }
  OdGePoint3d computedTextPosition() const override;

private:
  // The axis measured along and the one the leader runs along, in world coordinates.
  OdGeVector3d measuredAxis() const;
  OdGeVector3d leaderDirection() const;
  OdGePoint3d m_origin, m_defining, m_leaderEnd;
  bool m_xAxis = true;
};
typedef OdSmartPtr<OdDbOrdinateDimension> OdDbOrdinateDimensionPtr;
