#pragma once
#include "OdDbVertex.h"
#include "OdGePoint3d.h"

// A vertex of a 2D polyline: its position in the polyline's plane coordinates (z is the
// elevation), the bulge and widths of the segment that starts there, the curve-fit tangent
// direction and what made it (drawn, added by curve or spline fitting, a spline frame point).
class OdDb2dVertex : public OdDbVertex
{
public:
  VYRX_DECLARE_MEMBERS(OdDb2dVertex);

  enum Vertex2dType
  {
    k2dVertex = 0,
    k2dSplineCtlVertex = 1,
    k2dSplineFitVertex = 2,
    k2dCurveFitVertex = 3
  };

  Vertex2dType vertexType() const;
  void setVertexType(Vertex2dType type);
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  double bulge() const;
  void setBulge(double bulge);
  double startWidth() const;
  void setStartWidth(double width);
  double endWidth() const;
  void setEndWidth(double width);
  bool isTangentUsed() const;
  // Radians in the plane.
  double tangent() const;
  void setTangent(double angle);
  void useTangent();
  void ignoreTangent();
  OdInt32 vertexIdentifier() const;
  void setVertexIdentifier(OdInt32 id);

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdGePoint3d m_position;
  double m_bulge = 0, m_startWidth = 0, m_endWidth = 0, m_tangent = 0;
  bool m_tangentUsed = false;
  OdInt32 m_id = 0;
  Vertex2dType m_type = k2dVertex;
};
typedef OdSmartPtr<OdDb2dVertex> OdDb2dVertexPtr;
