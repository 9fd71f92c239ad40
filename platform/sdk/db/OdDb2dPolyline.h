#pragma once
#include "OdDbCurve.h"
#include "OdDbComplexEntity.h"
#include "OdGeVector3d.h"

class OdDb2dVertex;
class OdDbPolyline;
typedef OdSmartPtr<OdDbPolyline> OdDbPolylinePtr;

// A polyline in a plane whose vertices are entities of their own (OdDb2dVertex). Its curve
// runs through the drawn vertices (and those curve fitting added) with their bulges; a
// spline-fit polyline keeps its frame (control) vertices and is drawn through the vertices
// spline fitting added. The parameter is the index among the vertices of the curve plus the
// fraction of the segment's length.
class OdDb2dPolyline : public OdDbComplexEntity<OdDbCurve>
{
public:
  VYRX_DECLARE_MEMBERS(OdDb2dPolyline);

  enum Poly2dType
  {
    k2dSimplePoly = 0,
    k2dFitCurvePoly = 1,
    k2dQuadSplinePoly = 2,
    k2dCubicSplinePoly = 3
  };

  Poly2dType polyType() const;
  // Straightens, curve fits or spline fits the polyline.
  OdResult setPolyType(Poly2dType type);
  OdResult convertToPolyType(Poly2dType type) { return setPolyType(type); }
  bool isClosed() const override;
  void setClosed(bool closed);
  void makeClosed() { setClosed(true); }
  void makeOpen() { setClosed(false); }
  bool isLinetypeGenerationOn() const;
  void setLinetypeGenerationOn();
  void setLinetypeGenerationOff();
  OdGeVector3d normal() const;
  // Raises OdError(eInvalidInput) for a zero vector.
  void setNormal(const OdGeVector3d& normal);
  double elevation() const;
  void setElevation(double elevation);
  double thickness() const;
  void setThickness(double thickness);
  double defaultStartWidth() const;
  void setDefaultStartWidth(double width);
  double defaultEndWidth() const;
  void setDefaultEndWidth(double width);
  // Widths of every vertex.
  OdResult constantWidth(double& width) const;
  void setConstantWidth(double width);

  // Vertices. The polyline owns the vertex from here on.
  OdDbObjectId appendVertex(OdDb2dVertex* vertex);
  OdDbObjectId insertVertexAt(unsigned index, OdDb2dVertex* vertex);
  // After the given vertex of this polyline (at the end when it is none of its vertices).
  OdDbObjectId insertVertexAfter(const OdDb2dVertex* after, OdDb2dVertex* vertex);
  // Removes (erases) a vertex of this polyline.
  OdResult removeVertex(const OdDb2dVertex* vertex);
  OdDbObjectIteratorPtr vertexIterator() const;
  unsigned numVerts() const;
  // A vertex's position in world coordinates.
  OdGePoint3d vertexPosition(const OdDb2dVertex& vertex) const;

  // Arcs through the vertices along their tangents: an extra vertex between each pair.
  OdResult curveFit();
  // A quadratic or cubic B-spline on the vertices as its frame, through segs points a span
  // (SPLINESEGS of the drawing when not given).
  OdResult splineFit();
  OdResult splineFit(Poly2dType splineType, int segs);
  // Back to the drawn vertices and straight segments.
  OdResult straighten();

  // The curve as a lightweight polyline of the same plane, widths and properties.
  OdDbPolylinePtr curveAsPolyline() const;
  // Replaces the vertices by those of a lightweight polyline (simple type).
  void setFromPolyline(const OdDbPolyline* polyline);

  OdResult getStartParam(double& t) const override;
  OdResult getEndParam(double& t) const override;
  OdResult getStartPoint(OdGePoint3d& p) const override;
  OdResult getEndPoint(OdGePoint3d& p) const override;
  OdResult getPointAtParam(double t, OdGePoint3d& p) const override;
  OdResult getParamAtPoint(const OdGePoint3d& p, double& t) const override;
  OdResult getDistAtParam(double t, double& d) const override;
  OdResult getParamAtDist(double d, double& t) const override;
  OdResult getFirstDeriv(double t, OdGeVector3d& v) const override;
  OdResult getSecondDeriv(double t, OdGeVector3d& v) const override;
  OdResult getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool extend = false) const override;
  OdResult getArea(double& area) const override;
  OdResult getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const override;
  OdResult extend(double t) override;
  OdResult extend(bool extendStart, const OdGePoint3d& toPoint) override;
  OdResult reverseCurve() override;
  OdResult getOffsetCurves(double distance, OdRxObjectPtrArray& curves) const override;

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  OdResult subGetGripPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetStretchPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pick, const OdGePoint3d& last,
                             const OdGeMatrix3d& worldToEye, OdGePoint3dArray& points) const override;
  OdResult subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points, OdGsMarker,
                            OdGsMarker) const override;
  bool subIsPlanar() const override { return true; }
  OdResult subGetPlane(OdGePlane& plane, bool& planar) const override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  struct Vert;
  std::vector<Vert> readVerts() const;
  void writeVerts(const std::vector<Vert>& verts);
  // The lightweight form of the given vertices.
  OdDbPolylinePtr polylineOf(const std::vector<Vert>& verts) const;
  int splineSegs() const;

  Poly2dType m_type = k2dSimplePoly;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_elevation = 0, m_thickness = 0, m_startWidth = 0, m_endWidth = 0;
  bool m_closed = false, m_plinegen = false;
};
typedef OdSmartPtr<OdDb2dPolyline> OdDb2dPolylinePtr;
