#pragma once
#include "OdDbEntity.h"
#include "OdGePoint2d.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

class OdGiWorldDraw;

// One run of uniformly formatted text of a note, placed on its line. Points are in world
// coordinates; extents are the run's width and height in its own plane.
struct OdDbMTextFragment
{
  OdGePoint3d location;   // left end of the run on its baseline
  OdGeVector3d normal;
  OdGeVector3d direction; // unit direction of the writing
  OdString text;          // as written, %%-codes kept
  OdString font;          // \f font name, empty for the style's font
  OdGePoint2d extents;
  double capsHeight = 0;
  double widthFactor = 1;
  double obliqueAngle = 0;
  double trackingFactor = 1;
  OdUInt16 colorIndex = 256;
  bool underlined = false, overlined = false, strikethrough = false;
  bool stackTop = false, stackBottom = false;
  int paragraph = 0, line = 0;
};

// Called for each fragment of explodeFragments; 0 stops the walk.
typedef int (*OdDbMTextEnum)(OdDbMTextFragment* fragment, void* param);

// Multi-line text (a note). The contents keep every format code as written; the note is laid
// out in its plane from the location by the attachment, wrapping words at the width when one is
// set. Characters are measured like single-line text (one height times the width factor),
// lines are 5/3 of their tallest height apart times the line spacing factor.
class OdDbMText : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbMText);

  enum AttachmentPoint
  {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9
  };
  enum FlowDirection
  {
    kLtoR = 1,
    kRtoL = 2,
    kTtoB = 3,
    kBtoT = 4,
    kByStyle = 5
  };
  enum ColumnType
  {
    kNoColumns = 0,
    kStaticColumns = 1,
    kDynamicColumns = 2
  };

  static OdString paragraphBreak() { return OdString(L"\\P"); }

  OdGePoint3d location() const;
  void setLocation(const OdGePoint3d& p);
  OdGeVector3d normal() const;
  // Raises OdError(eInvalidInput) for a zero vector.
  void setNormal(const OdGeVector3d& n);
  // Unit x axis of the text in world coordinates.
  OdGeVector3d direction() const;
  void setDirection(const OdGeVector3d& d);
  double rotation() const;
  void setRotation(double angle);
  // Width of the reference rectangle; 0 lets every paragraph run on one line.
  double width() const;
  void setWidth(double w);
  // Height of the reference rectangle as set (0: as tall as the text).
  double height() const;
  void setHeight(double h);
  double textHeight() const;
  // Raises OdError(eInvalidInput) for a height that is not positive.
  void setTextHeight(double h);
  AttachmentPoint attachment() const;
  void setAttachment(AttachmentPoint a);
  FlowDirection flowDirection() const;
  void setFlowDirection(FlowDirection f);
  OdDbObjectId textStyle() const;
  void setTextStyle(OdDbObjectId style);
  OdString contents() const;
  void setContents(const OdString& text);
  // The text as shown: format codes dropped, paragraphs ended by "\r\n", %%d, %%p and %%c as
  // the degree, plus-minus and diameter signs.
  OdString text() const;
  int lineSpacingStyle() const;
  void setLineSpacingStyle(int style);
  double lineSpacingFactor() const;
  void setLineSpacingFactor(double f);
  bool backgroundFillOn() const;
  void setBackgroundFill(bool on);
  double backgroundScaleFactor() const;
  void setBackgroundScaleFactor(double f);
  ColumnType columnType() const;
  void setColumnType(ColumnType t);
  int columnCount() const;
  void setColumnCount(int n);
  double columnWidth() const;
  void setColumnWidth(double w);
  double columnGutterWidth() const;
  void setColumnGutterWidth(double w);

  // Extent of the laid-out text.
  double actualWidth() const;
  double actualHeight() const;
  // Corners of the note's box: top left, top right, bottom left, bottom right.
  void getBoundingPoints(OdGePoint3dArray& points) const;
  // Walks the laid-out runs in reading order.
  void explodeFragments(OdDbMTextEnum callback, void* param, OdGiWorldDraw* ctx = nullptr) const;

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  // One single-line text per fragment.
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
  struct Layout;
  Layout layout() const;
  double boxWidth(const Layout& l) const;
  // Offset of the location from the box's top-left corner, along x and down.
  void anchorInBox(double w, double h, double& ax, double& ay) const;

  OdGePoint3d m_location;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;
  double m_textHeight = 1.0, m_width = 0, m_height = 0, m_spacingFactor = 1.0, m_bgScale = 1.5;
  double m_columnWidth = 0, m_gutter = 0;
  OdString m_contents;
  OdDbObjectId m_style;
  OdInt16 m_attachment = kTopLeft, m_flow = kLtoR, m_spacingStyle = 1, m_columnType = kNoColumns;
  OdInt16 m_columnCount = 0;
  OdInt32 m_bgFlags = 0;
  OdInt16 m_bgColor = 256;
};
typedef OdSmartPtr<OdDbMText> OdDbMTextPtr;
