#pragma once
#include "OdDbEntity.h"
#include "OdGeArrays.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

#include <vector>

// The parameters of one element at one vertex: the area fill parameters, then the element
// parameters. The first element parameter is the miter distance (from the vertex along the
// miter to the element's start); the others are positions along the segment, from that start,
// read in pairs as the drawn pieces: a last one without partner runs to the segment's end, and
// the miter distance alone draws nothing.
struct OdMLSegment
{
  OdGeDoubleArray m_AreaFillParams;
  OdGeDoubleArray m_SegParams;
};
typedef std::vector<OdMLSegment> OdMLSegmentArray;

// A multiline: parallel lines, the elements of its multiline style, through a row of
// vertices, each element at its offset times the scale, shifted by the justification, and
// mitred at each vertex.
class OdDbMline : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbMline);

  enum MlineJustification
  {
    kTop = 0,
    kZero = 1,
    kBottom = 2
  };

  OdDbObjectId style() const;
  void setStyle(OdDbObjectId style);
  double scale() const;
  void setScale(double scale);
  // 0 top, 1 zero, 2 bottom; any other value is refused (eInvalidInput).
  OdInt8 justification() const;
  void setJustification(OdInt8 justification);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  bool closedMline() const;
  void setClosedMline(bool closed);
  bool supressStartCaps() const;
  void setSupressStartCaps(bool suppress);
  bool supressEndCaps() const;
  void setSupressEndCaps(bool suppress);

  int numVertices() const;
  OdGePoint3d vertexAt(int index) const;
  // The vertex is brought onto the multiline's plane.
  void appendSeg(const OdGePoint3d& point);
  // Moving and removing keep each vertex's parameters; the miters and miter distances follow.
  void moveVertexAt(int index, const OdGePoint3d& point);
  void removeLastSeg(OdGePoint3d& lastPoint);
  // One entry per element of the style.
  void getParametersAt(int index, OdMLSegmentArray& params) const;
  // The entries must be one per element (eInvalidInput otherwise); the miter distances written
  // are kept until the geometry changes.
  void setParametersAt(int index, const OdMLSegmentArray& params);
  // The point of the drawn element lines closest to the point seen along normal; with
  // excludeCaps the end caps are left out. A multiline that draws nothing answers the closest
  // point of its axis.
  OdGePoint3d getClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& normal,
                                bool extend = false, bool excludeCaps = false) const;
  OdGeVector3d axisAt(int index) const;
  OdGeVector3d miterAt(int index) const;
  // The element's point at the vertex: the vertex moved along the miter by the element's
  // first parameter.
  OdGePoint3d elementPointAt(int vertex, int element) const;
  int numElements() const;

  void setDatabaseDefaults(OdDbDatabase* db = nullptr, bool doSubents = false);

  bool subWorldDraw(OdGiWorldDraw* wd) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  OdResult subGetGripPoints(OdGePoint3dArray& points) const override;
  OdResult subGetStretchPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  bool subIsPlanar() const override { return true; }
  OdResult subGetPlane(OdGePlane& plane, bool& planar) const override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  struct Vertex
  {
    OdGePoint3d point;
    OdGeVector3d direction;
    OdGeVector3d miter;
    std::vector<std::vector<double>> elementParams;
    std::vector<std::vector<double>> fillParams;
  };
  // A round or inner-arc cap: the arc from start through mid to end.
  struct CapArc
  {
    OdGePoint3d start, mid, end;
  };
  // Directions, miters and element parameters from the vertices and the style.
  void recompute();
  std::vector<double> elementOffsets() const;
  // The drawn pieces of the elements, in element order, each a row of points; then the cap
  // lines unless excluded.
  std::vector<std::vector<OdGePoint3d>> lines(bool withCaps = true) const;
  void addElementPieces(int element, std::vector<std::vector<OdGePoint3d>>& out) const;
  std::vector<CapArc> capArcs() const;
  // The fill between the outer elements, one four-sided shape per segment.
  std::vector<std::vector<OdGePoint3d>> fillShapes() const;
  OdGePoint3d onPlane(const OdGePoint3d& point) const;

  OdDbObjectId m_style;
  OdString m_styleName;
  double m_scale = 1.0;
  OdInt8 m_justification = kTop;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdInt16 m_flags = 1;
  int m_styleElements = 0;
  std::vector<Vertex> m_vertices;
};
typedef OdSmartPtr<OdDbMline> OdDbMlinePtr;
