#pragma once
#include "OdCmColor.h"
#include "OdDbEntity.h"
#include "OdGePoint2d.h"
#include "OdGeVector2d.h"
#include "OdGeVector3d.h"

#include <memory>

class OdGeCurve2d;
typedef std::vector<OdDbObjectId> OdDbObjectIdArray;

// A filled or patterned area in a plane (normal and elevation), bounded by loops given in plane
// coordinates: polylines of vertices and bulges, or chains of edges (line segments, circular and
// elliptical arcs, splines). Pattern lines are not generated here; a hatch draws its boundary
// and, when solid, its fill.
class OdDbHatch : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbHatch);
  OdDbHatch();
  ~OdDbHatch() override;

  enum HatchLoopType
  {
    kDefault = 0,
    kExternal = 1,
    kPolyline = 2,
    kDerived = 4,
    kTextbox = 8,
    kOutermost = 0x10,
    kNotClosed = 0x20,
    kSelfIntersecting = 0x40,
    kTextIsland = 0x80,
    kDuplicate = 0x100
  };
  enum HatchEdgeType
  {
    kLine = 1,
    kCirArc = 2,
    kEllArc = 3,
    kSpline = 4
  };
  enum HatchPatternType
  {
    kUserDefined = 0,
    kPreDefined = 1,
    kCustomDefined = 2
  };
  enum HatchStyle
  {
    kNormal = 0,
    kOuter = 1,
    kIgnore = 2
  };
  enum HatchObjectType
  {
    kHatchObject = 0,
    kGradientObject = 1
  };
  enum GradientPatternType
  {
    kPreDefinedGradient = 0,
    kUserDefinedGradient = 1
  };
  // Edges of a loop; the hatch owns the curves it holds and those given to it.
  typedef std::vector<OdGeCurve2d*> EdgeArray;
  // One line family of a pattern: angle, base point, offset to the next line, dashes.
  struct PatternLine
  {
    double angle = 0;
    OdGePoint2d base;
    OdGeVector2d offset;
    std::vector<double> dashes;
  };

  double elevation() const;
  void setElevation(double e);
  OdGeVector3d normal() const;
  // Raises OdError(eInvalidInput) for a zero vector.
  void setNormal(const OdGeVector3d& n);

  int numLoops() const;
  OdInt32 loopTypeAt(int index) const;
  // Raises OdError(eInvalidInput) for fewer than two vertices or a bulge list of another size.
  void appendLoop(OdInt32 loopType, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges);
  // Takes the curves. Raises OdError(eInvalidInput) for no edges or edges of other kinds.
  void appendLoop(OdInt32 loopType, const EdgeArray& edges);
  // The loop of the boundary entities (lines, arcs, circles, ellipses, polylines, splines) in
  // the hatch's plane; the ids become the loop's associated objects.
  OdResult appendLoop(OdInt32 loopType, const OdDbObjectIdArray& ids);
  void insertLoopAt(int index, OdInt32 loopType, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges);
  void insertLoopAt(int index, OdInt32 loopType, const EdgeArray& edges);
  // Raises OdError(eInvalidIndex) for an index out of range (as do the other loop readers).
  void removeLoopAt(int index);
  // A polyline loop as vertices and bulges; an edge loop is given as its edge curves, which
  // remain the hatch's own.
  void getLoopAt(int index, OdInt32& loopType, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const;
  void getLoopAt(int index, OdInt32& loopType, EdgeArray& edges) const;
  void getAssocObjIdsAt(int index, OdDbObjectIdArray& ids) const;
  void setAssocObjIdsAt(int index, const OdDbObjectIdArray& ids);
  void getAssocObjIds(OdDbObjectIdArray& ids) const;

  HatchPatternType patternType() const;
  OdString patternName() const;
  // SOLID makes the hatch a solid fill.
  void setPattern(HatchPatternType type, const OdString& name);
  // The pattern's line families as read from a file or set; scale and angle already applied.
  void setPattern(HatchPatternType type, const OdString& name, const std::vector<PatternLine>& lines);
  int numPatternDefinitions() const;
  PatternLine patternDefinitionAt(int index) const;
  double patternAngle() const;
  void setPatternAngle(double a);
  double patternScale() const;
  // Raises OdError(eInvalidInput) for a scale that is not positive.
  void setPatternScale(double s);
  double patternSpace() const;
  void setPatternSpace(double s);
  bool patternDouble() const;
  void setPatternDouble(bool on);
  HatchStyle hatchStyle() const;
  void setHatchStyle(HatchStyle s);
  bool isSolidFill() const;
  bool associative() const;
  void setAssociative(bool on);
  OdGePoint2d originPoint() const;
  void setOriginPoint(const OdGePoint2d& p);
  OdCmColor backgroundColor() const;
  void setBackgroundColor(const OdCmColor& c);

  HatchObjectType hatchObjectType() const;
  void setHatchObjectType(HatchObjectType t);
  bool isGradient() const;
  // A hatch object (pattern or solid fill), not a gradient object.
  bool isHatch() const { return hatchObjectType() == kHatchObject; }
  GradientPatternType gradientType() const;
  OdString gradientName() const;
  void setGradient(GradientPatternType type, const OdString& name);
  double gradientAngle() const;
  void setGradientAngle(double a);
  double gradientShift() const;
  void setGradientShift(double s);
  bool getGradientOneColorMode() const;
  void setGradientOneColorMode(bool on);
  double getShadeTintValue() const;
  void setShadeTintValue(double v);
  void getGradientColors(std::vector<OdCmColor>& colors, std::vector<double>& values) const;
  void setGradientColors(const std::vector<OdCmColor>& colors, const std::vector<double>& values);

  int numSeedPoints() const;
  OdGePoint2d getSeedPointAt(int index) const;
  void setSeedPointAt(int index, const OdGePoint2d& p);
  void appendSeedPoint(const OdGePoint2d& p);
  void removeSeedPointAt(int index);

  // The area inside the loops, holes taken away (loops nested in an odd number of loops).
  OdResult getArea(double& area) const;

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  // The loops as curves: polylines for polyline loops, lines, arcs, ellipses and splines for
  // edges.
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

  struct Loop;

private:
  const Loop& loopAt(int index) const;
  // The loops as points of the plane, curves cut into chords of at most the given deviation.
  std::vector<OdGePoint2dArray> loopPoints(double deviation) const;
  OdGePoint3d toWorld(const OdGePoint2d& p) const;

  std::vector<std::unique_ptr<Loop>> m_loops;
  std::vector<PatternLine> m_patternLines;
  std::vector<OdGePoint2d> m_seeds;
  std::vector<OdCmColor> m_gradientColors;
  std::vector<double> m_gradientValues;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGePoint2d m_origin;
  OdString m_patternName = L"SOLID", m_gradientName;
  OdCmColor m_background;
  double m_elevation = 0, m_patternAngle = 0, m_patternScale = 1, m_patternSpace = 1;
  double m_gradientAngle = 0, m_gradientShift = 0, m_tint = 0;
  OdInt16 m_patternType = kPreDefined, m_style = kNormal;
  bool m_solid = true, m_associative = false, m_double = false, m_gradient = false, m_oneColor = false;
  OdInt16 m_gradientType = kPreDefinedGradient;
};
typedef OdSmartPtr<OdDbHatch> OdDbHatchPtr;
