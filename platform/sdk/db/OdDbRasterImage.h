#pragma once
#include "OdDbEntity.h"
#include "OdGePoint3d.h"
#include "OdGeVector2d.h"
#include "OdGeVector3d.h"

// A raster image placed in the drawing: a parallelogram from its origin (the lower left
// corner) along its u and v edges, showing the pixels of its definition.
class OdDbRasterImage : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbRasterImage);

  OdDbObjectId imageDefId() const;
  void setImageDefId(OdDbObjectId imageDef);
  // The corner and the whole bottom and left edges; false with parallel or zero edges.
  bool setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v);
  void getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const;
  // The size of the image in pixels, from its definition when it was placed.
  OdGeVector2d imageSize() const;
  void setImageSize(const OdGeVector2d& size);

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetGripPoints(OdGePoint3dArray& points) const override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  void corners(OdGePoint3d points[4]) const;

  OdDbObjectId m_imageDef;
  OdGePoint3d m_origin;
  OdGeVector3d m_u{1.0, 0.0, 0.0};
  OdGeVector3d m_v{0.0, 1.0, 0.0};
  OdGeVector2d m_size{1.0, 1.0};
};
typedef OdSmartPtr<OdDbRasterImage> OdDbRasterImagePtr;
