#pragma once
#include "OdDbEntity.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

namespace OdDb
{
enum TextHorzMode
{
  kTextLeft = 0,
  kTextCenter = 1,
  kTextRight = 2,
  kTextAlign = 3,
  kTextMid = 4,
  kTextFit = 5
};

enum TextVertMode
{
  kTextBase = 0,
  kTextBottom = 1,
  kTextVertMid = 2,
  kTextTop = 3
};
} // namespace OdDb

// A single line of text. Points are in world coordinates. Left-baseline text is placed by its
// position; any other justification by its alignment point, from which the position follows
// (aligned and fitted text by both). The text's width is measured as one height times the width
// factor for each character shown, until fonts are read.
class OdDbText : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbText);

  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& p);
  OdGePoint3d alignmentPoint() const;
  void setAlignmentPoint(const OdGePoint3d& p);
  bool isDefaultAlignment() const;
  double height() const;
  // Raises OdError(eInvalidInput) for a height that is not positive.
  void setHeight(double h);
  double rotation() const;
  void setRotation(double r);
  double widthFactor() const;
  void setWidthFactor(double w);
  double oblique() const;
  void setOblique(double o);
  double thickness() const;
  void setThickness(double t);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& n);
  OdString textString() const;
  void setTextString(const OdString& s);
  OdDbObjectId textStyle() const;
  void setTextStyle(OdDbObjectId style);
  OdDb::TextHorzMode horizontalMode() const;
  void setHorizontalMode(OdDb::TextHorzMode m);
  OdDb::TextVertMode verticalMode() const;
  void setVerticalMode(OdDb::TextVertMode m);
  void setJustification(OdDb::TextHorzMode h, OdDb::TextVertMode v);
  bool isMirroredInX() const;
  void mirrorInX(bool mirror);
  bool isMirroredInY() const;
  void mirrorInY(bool mirror);
  // Recomputes the position from the alignment point (or the height or width factor of
  // aligned and fitted text).
  void adjustAlignment(OdDbDatabase* db = nullptr);
  // The text as shown: %%c, %%d, %%p and %%nnn codes replaced, %%u and %%o dropped.
  OdString plainText() const;
  // The corners of the text's box: top left, top right, bottom left, bottom right (the order
  // of the note's box).
  void getBoundingPoints(OdGePoint3dArray& points) const;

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

protected:
  // For the field reading of subclasses, which keep the vertical mode in their own group.
  void setVerticalModeField(OdInt16 v) { m_vert = v; }
  OdInt16 verticalModeField() const { return m_vert; }

private:
  OdGeVector3d direction() const;
  double boxWidth() const;
  // Box coordinates of the alignment point for the current justification.
  void alignmentOffset(double width, double& ax, double& ay) const;
  OdGePoint3d m_position, m_alignment;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_height = 1.0, m_rotation = 0.0, m_widthFactor = 1.0, m_oblique = 0.0, m_thickness = 0.0;
  OdString m_text;
  OdDbObjectId m_style;
  OdInt16 m_horz = OdDb::kTextLeft, m_vert = OdDb::kTextBase, m_flags = 0;
};
typedef OdSmartPtr<OdDbText> OdDbTextPtr;
