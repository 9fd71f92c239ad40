#pragma once
#include "OdDbEntity.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

class OdDbBlockTableRecord;
class OdDbDimStyleTableRecord;

// Base of dimensions: what they show (lines, arrows and the measurement text) is kept in an
// anonymous block that recomputeDimBlock fills from the definition points and the dimension
// style. Until that block is made, and after a change not yet recomputed, the dimension draws
// and measures the geometry its points give.
class OdDbDimension : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbDimension);

  OdGePoint3d textPosition() const;
  // Places the text there; otherwise it sits above the middle of the dimension line.
  void setTextPosition(const OdGePoint3d& p);
  bool isUsingDefaultTextPosition() const;
  void useDefaultTextPosition();
  // "" shows the measurement, "<>" stands for it inside other text.
  OdString dimensionText() const;
  void setDimensionText(const OdString& text);
  double textRotation() const;
  void setTextRotation(double r);
  double horizontalRotation() const;
  void setHorizontalRotation(double r);
  OdDbObjectId dimensionStyle() const;
  void setDimensionStyle(OdDbObjectId style);
  OdDbObjectId dimBlockId() const;
  void setDimBlockId(OdDbObjectId block);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& n);
  bool getArrowFirstIsFlipped() const;
  void setArrowFirstIsFlipped(bool on);
  bool getArrowSecondIsFlipped() const;
  void setArrowSecondIsFlipped(bool on);

  // The distance or coordinate measured (also while the fields are written, so without an
  // open check).
  virtual double measurement() const = 0;
  // The text shown for a measurement: dimText (or the dimension's own text) with "<>" replaced
  // by the value in up to four decimals, trailing zeros dropped.
  OdString formatMeasurement(double measurement, const OdString& dimText = OdString()) const;
  // The values of the style's variables this dimension uses, copied into the record.
  void getDimstyleData(OdDbDimStyleTableRecord* record) const;
  void setDimstyleData(const OdDbDimStyleTableRecord* record);
  // Fills the dimension's block (made when missing) with the lines, arrows and text. Needs the
  // dimension to be in a database; eNotInDatabase otherwise.
  OdResult recomputeDimBlock(bool forceUpdate = true);
  bool isConstraintObject() const { return false; }
  bool isConstraintDynamic() const { return false; }

  OdDbObjectId subBlockReference() const override { return m_block; }
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pick, const OdGePoint3d& last,
                             const OdGeMatrix3d& worldToEye, OdGePoint3dArray& points) const override;
  OdResult subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points, OdGsMarker,
                            OdGsMarker) const override;
  // Grips and stretch points: the definition points, then the text position.
  OdResult subGetGripPoints(OdGePoint3dArray& points) const override;
  OdResult subGetStretchPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  // Moves the points and the normal; the block follows.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  bool subIsPlanar() const override { return true; }
  bool subWorldDraw(OdGiWorldDraw* wd) const override;
  OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;
  void subObjectAdded() override;
  // The block is built again from the style when the dimension is closed.
  void recordGraphicsModified(bool modified = true) override
  {
    assertWriteEnabled();
    if (modified)
      touched();
  }

protected:
  void onClosed() override;
  void followStyle(OdDbObjectId before);
  // False for kinds whose geometry comes only from their block (kept as read).
  virtual bool computesGeometry() const { return true; }
  // What the dimension shows: its block when that is up to date, else the computed geometry.
  std::vector<OdDbEntityPtr> shownParts() const;
  OdSmartPtr<OdDbBlockTableRecord> newDimBlock();
  double m_measured = 0; // as the file gave it
  // The sizes the geometry is drawn with, from the style and DIMSCALE.
  struct Sizes
  {
    double arrow = 2.5, textHeight = 2.5, extOffset = 0.625, extBeyond = 1.25, gap = 0.625;
    OdDbObjectId textStyle;
  };
  Sizes sizes() const;
  // The lines, arrows and text of this dimension, in world coordinates.
  virtual void buildGeometry(std::vector<OdDbEntityPtr>& entities) const = 0;
  // The definition points of the subclass, for grips and transforms.
  virtual std::vector<OdGePoint3d*> definitionPoints() = 0;
  std::vector<OdGePoint3d> definitionPointValues() const;
  // After the points were transformed: directions the subclass keeps.
  virtual void transformed(const OdGeMatrix3d&, const OdGeVector3d& /*oldNormal*/) {}
  // The text of the measurement placed at `at` along `dir` (turned to read left to right).
  OdDbEntityPtr makeText(const OdGePoint3d& at, OdGeVector3d dir) const;
  OdDbEntityPtr makeLine(const OdGePoint3d& a, const OdGePoint3d& b) const;
  // A filled arrow with its tip at `tip`, pointing along `dir`.
  OdDbEntityPtr makeArrow(const OdGePoint3d& tip, const OdGeVector3d& dir, double size) const;
  // The block is behind the fields; drawing uses the fields until it is recomputed.
  void touched() { m_stale = true; }
  void dxfOutBase(OdDbDxfFiler* filer, OdInt16 type, const OdGePoint3d& defPoint) const;
  // Reads the common fields; the first definition point (group 10) goes to defPoint.
  OdResult dxfInBase(OdDbDxfFiler* filer, OdInt16& type, OdGePoint3d& defPoint);
  // Extension lines from p1 and p2 to the dimension line through dimLine along dir, the
  // dimension line with its arrows, and the text.
  void buildLinear(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& dimLine, const OdGeVector3d& dir,
                   std::vector<OdDbEntityPtr>& entities) const;
  OdGePoint3d linearTextPosition(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& dimLine,
                                 const OdGeVector3d& dir) const;
  // The direction text takes to read left to right in the dimension's plane.
  OdGeVector3d readable(OdGeVector3d dir) const;
  // Where the text goes unless a position was set.
  virtual OdGePoint3d computedTextPosition() const = 0;
  // The text position in use.
  OdGePoint3d shownTextPosition() const;

  OdGePoint3d m_textPosition;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;

private:
  OdString m_text;
  OdDbObjectId m_style, m_block;
  double m_textRotation = 0, m_horizontal = 0;
  bool m_userTextPosition = false, m_flip1 = false, m_flip2 = false, m_stale = true;
  bool m_needsBlock = false, m_recomputing = false;
};
typedef OdSmartPtr<OdDbDimension> OdDbDimensionPtr;
