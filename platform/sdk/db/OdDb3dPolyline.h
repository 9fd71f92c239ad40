#pragma once
#include "OdDbCurve.h"
#include "OdDbComplexEntity.h"

class OdDb3dPolylineVertex;

// A polyline in space of straight segments whose vertices are entities of their own. A
// spline-fit one keeps its frame (control) vertices and runs through the vertices spline
// fitting added. The parameter is the index among the vertices of the curve plus the fraction
// of the segment.
class OdDb3dPolyline : public OdDbComplexEntity<OdDbCurve>
{
public:
  VYRX_DECLARE_MEMBERS(OdDb3dPolyline);

  enum Poly3dType
  {
    k3dSimplePoly = 0,
    k3dQuadSplinePoly = 1,
    k3dCubicSplinePoly = 2
  };

  Poly3dType polyType() const;
  OdResult setPolyType(Poly3dType type);
  OdResult convertToPolyType(Poly3dType type) { return setPolyType(type); }
  bool isClosed() const override;
  void setClosed(bool closed);
  void makeClosed() { setClosed(true); }
  void makeOpen() { setClosed(false); }

  OdDbObjectId appendVertex(OdDb3dPolylineVertex* vertex);
  OdDbObjectId insertVertexAt(unsigned index, OdDb3dPolylineVertex* vertex);
  // After the given vertex of this polyline (at the end when it is none of its vertices).
  OdDbObjectId insertVertexAfter(const OdDb3dPolylineVertex* after, OdDb3dPolylineVertex* vertex);
  OdResult removeVertex(const OdDb3dPolylineVertex* vertex);
  OdDbObjectIteratorPtr vertexIterator() const;
  unsigned numVerts() const;

  OdResult splineFit();
  // Frame vertices become control vertices; segs points a span (SPLINESEGS when not given).
  OdResult splineFit(Poly3dType splineType, int segs);
  OdResult straighten();

  // The points the curve runs through, in order.
  OdGePoint3dArray curvePoints() const;
  double length() const;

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
  OdResult getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const override;
  OdResult extend(double t) override;
  OdResult extend(bool extendStart, const OdGePoint3d& toPoint) override;
  OdResult reverseCurve() override;
  // Only for a polyline that lies in a plane.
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
  bool subIsPlanar() const override;
  OdResult subGetPlane(OdGePlane& plane, bool& planar) const override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  struct Vert
  {
    OdGePoint3d point;
    int type = 0;
  };
  std::vector<Vert> readVerts() const;
  void writeVerts(const std::vector<Vert>& verts);
  void setPoints(const OdGePoint3dArray& pts);
  unsigned numSegments(size_t numPoints) const;
  bool locate(const OdGePoint3dArray& pts, double t, unsigned& seg, double& frac) const;
  int splineSegs() const;

  Poly3dType m_type = k3dSimplePoly;
  bool m_closed = false;
};
typedef OdSmartPtr<OdDb3dPolyline> OdDb3dPolylinePtr;
