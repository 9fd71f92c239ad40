#pragma once
#include "OdDbCurve.h"
#include "OdGePoint2d.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

class OdGeLineSeg2d;
class OdGeLineSeg3d;
class OdGeCircArc2d;
class OdGeCircArc3d;
class OdDb2dPolyline;
struct OdDbBulgeSegment;

// A lightweight polyline: vertices in the coordinates of its plane (given by the normal and
// the elevation), each with the bulge and widths of the segment that starts there. Its
// parameter is the vertex index plus the fraction of the segment's length.
// Accessors given a vertex index past the end raise OdError(eInvalidIndex).
class OdDbPolyline : public OdDbCurve
{
public:
  VYRX_DECLARE_MEMBERS(OdDbPolyline);

  enum SegType
  {
    kLine,
    kArc,
    kCoincident,
    kPoint,
    kEmpty
  };

  unsigned numVerts() const;
  // Segments a curve of this many vertices has (the closing one included).
  unsigned numSegments() const;
  bool isOnlyLines() const;
  bool hasBulges() const;
  bool hasWidth() const;
  // At index (numVerts() appends). A negative width takes the constant width.
  void addVertexAt(unsigned index, const OdGePoint2d& point, double bulge = 0.0, double startWidth = -1.0,
                   double endWidth = -1.0, OdInt32 vertexIdentifier = 0);
  void removeVertexAt(unsigned index);
  // Keeps the first numVerts vertices (reuse) or drops them all.
  void reset(bool reuse, unsigned numVerts);

  void getPointAt(unsigned index, OdGePoint2d& point) const;
  // In world coordinates.
  void getPointAt(unsigned index, OdGePoint3d& point) const;
  void setPointAt(unsigned index, const OdGePoint2d& point);
  double getBulgeAt(unsigned index) const;
  void setBulgeAt(unsigned index, double bulge);
  void getWidthsAt(unsigned index, double& startWidth, double& endWidth) const;
  void setWidthsAt(unsigned index, double startWidth, double endWidth);
  OdInt32 getVertexIdentifierAt(unsigned index) const;
  void setVertexIdentifierAt(unsigned index, OdInt32 id);
  // eOk with the width when every segment has it at both ends, else eNotApplicable.
  OdResult getConstantWidth(double& width) const;
  void setConstantWidth(double width);

  bool isClosed() const override;
  void setClosed(bool closed);
  bool hasPlinegen() const;
  void setPlinegen(bool plinegen);
  OdGeVector3d normal() const;
  // Raises OdError(eInvalidInput) for a zero vector.
  void setNormal(const OdGeVector3d& normal);
  double elevation() const;
  void setElevation(double elevation);
  double thickness() const;
  void setThickness(double thickness);

  SegType segType(unsigned index) const;
  // eWrongObjectType when the segment is not of that kind, eInvalidIndex past the end.
  OdResult getLineSegAt(unsigned index, OdGeLineSeg2d& seg) const;
  OdResult getLineSegAt(unsigned index, OdGeLineSeg3d& seg) const;
  OdResult getArcSegAt(unsigned index, OdGeCircArc2d& arc) const;
  OdResult getArcSegAt(unsigned index, OdGeCircArc3d& arc) const;
  // True when the plane point lies on segment index; param is then its curve parameter.
  bool onSegAt(unsigned index, const OdGePoint2d& point, double& param) const;
  double length() const;

  // Fills `target` (a new 2D polyline) with this polyline; with transferId it takes this one's
  // place in the drawing (id, handle, owner) and this polyline leaves it.
  OdResult convertTo(OdDb2dPolyline* target, bool transferId = true);
  // Fills this new polyline from a 2D polyline (the vertices of its curve, so a fitted one keeps
  // its shape); with transferId this one takes the 2D polyline's place and the 2D polyline's
  // vertices are erased. eInvalidInput for other entities.
  OdResult convertFrom(OdDbEntity* source, bool transferId = true);

  // Points between plane and world coordinates.
  OdGePoint3d toWorld(const OdGePoint2d& p) const;
  OdGePoint2d toPlane(const OdGePoint3d& p) const;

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

  // Internal: segment index in plane coordinates.
  OdDbBulgeSegment segmentAt(unsigned index) const;

private:
  struct Vertex
  {
    OdGePoint2d point;
    double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
    OdInt32 id = 0;
  };
  void checkIndex(unsigned index) const;
  // The segment when it is of the type asked: eInvalidIndex past the last, eWrongObjectType
  // for another type.
  OdResult segmentOfType(unsigned index, SegType type, OdDbBulgeSegment& s) const;
  // Segment index and fraction of a parameter; false outside the curve.
  bool locate(double t, unsigned& seg, double& frac) const;
  OdGeVector3d toWorldVector(const OdGeVector2d& v) const;
  void appendPiece(double t0, double t1, std::vector<Vertex>& out) const;

  std::vector<Vertex> m_verts;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_elevation = 0.0, m_thickness = 0.0, m_constWidth = 0.0;
  bool m_closed = false, m_plinegen = false;
};
typedef OdSmartPtr<OdDbPolyline> OdDbPolylinePtr;
