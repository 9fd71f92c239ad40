#pragma once
#include "OdDbEntity.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

// One symbol of a shape file placed in the drawing: its name, position, size, rotation,
// width factor, oblique angle, thickness and normal, and the text style of its shape file.
// Drawn from the shape file of its style (or, without one, of the first loaded shape file that
// has a shape of its name) when that file can be read, otherwise as its insertion point.
class OdDbShape : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbShape);

  OdString name() const;
  void setName(const OdString& name);
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  // Raises OdError(eInvalidInput) for a size that is not positive.
  double size() const;
  void setSize(double size);
  double rotation() const;
  void setRotation(double angle);
  double widthFactor() const;
  void setWidthFactor(double factor);
  double oblique() const;
  void setOblique(double angle);
  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  OdDbObjectId styleId() const;
  void setStyleId(OdDbObjectId style);

  // The shape's lines in world coordinates; false when its shape file cannot be read or has
  // no shape of its name.
  bool getStrokes(std::vector<OdGePoint3dArray>& strokes) const;

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Lines along the shape's strokes; eNotApplicable when they cannot be read.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subGetGripPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetStretchPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pick, const OdGePoint3d& last,
                             const OdGeMatrix3d& worldToEye, OdGePoint3dArray& points) const override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdString m_name;
  OdGePoint3d m_position;
  double m_size = 1, m_rotation = 0, m_widthFactor = 1, m_oblique = 0, m_thickness = 0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdDbObjectId m_style;
};
typedef OdSmartPtr<OdDbShape> OdDbShapePtr;
