#pragma once
#include "OdDbEntity.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

// A mask: a filled polygon of the background colour that hides what lies behind it, with an
// optional frame. Stored as files store it: a plane given by an origin and two edge vectors,
// and the boundary in the unit square of that plane.
class OdDbWipeout : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbWipeout);

  enum ImageDisplayOpt
  {
    kShow = 1,
    kShowUnAligned = 2,
    kClip = 4,
    kTransparent = 8
  };

  // A closed polygon in a plane (the first point may be repeated at the end). Fewer than
  // three distinct points, or points off one plane, give eInvalidInput and change nothing.
  OdResult setBoundary(const OdGePoint3dArray& points);
  // The boundary in world coordinates, closed (the first point again at the end).
  void getVertices(OdGePoint3dArray& points) const;
  void getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const;
  bool isDisplayOpt(ImageDisplayOpt option) const;
  void setDisplayOpt(ImageDisplayOpt option, bool on);
  // Whether the frame is drawn: the drawing's setting (the wipeout variables), when it is in one.
  bool isFrameShown() const;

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
  OdGePoint3d toWorld(const OdGePoint2d& p) const;

  OdGePoint3d m_origin;
  OdGeVector3d m_u = OdGeVector3d::kXAxis, m_v = OdGeVector3d::kYAxis;
  OdGePoint2dArray m_clip; // in the unit square about its centre, y downwards
  int m_display = kShow | kShowUnAligned | kClip;
};
typedef OdSmartPtr<OdDbWipeout> OdDbWipeoutPtr;

// The drawing's settings of masks, kept under ACAD_WIPEOUT_VARS of the named objects.
class OdDbWipeoutVariables : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbWipeoutVariables);
  bool showFrame() const;
  void setShowFrame(bool show, bool regenerate = true);
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  bool m_showFrame = true;
};
typedef OdSmartPtr<OdDbWipeoutVariables> OdDbWipeoutVariablesPtr;
