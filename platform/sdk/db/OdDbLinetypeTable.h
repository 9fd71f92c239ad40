#pragma once
#include "OdDbSymbolTable.h"
#include "OdGeVector2d.h"

VYDB_DECLARE_TABLE(OdDbLinetypeTable, OdDbLinetypeTableRecord, L"LTYPE")

// A linetype: its dashes (positive a line, negative a gap, zero a dot), with an optional
// shape or text in a dash.
class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord
{
public:
  VYRX_DECLARE_MEMBERS(OdDbLinetypeTableRecord);
  OdString comments() const;
  void setComments(const OdString& text);
  int numDashes() const;
  void setNumDashes(int count);
  double dashLengthAt(int index) const;
  void setDashLengthAt(int index, double length);
  double patternLength() const;
  void setPatternLength(double length);
  bool isScaledToFit() const;
  void setIsScaledToFit(bool scaled);
  OdDbObjectId shapeStyleAt(int index) const;
  void setShapeStyleAt(int index, OdDbObjectId style);
  OdUInt16 shapeNumberAt(int index) const;
  void setShapeNumberAt(int index, OdUInt16 number);
  OdString textAt(int index) const;
  void setTextAt(int index, const OdString& text);
  double shapeScaleAt(int index) const;
  void setShapeScaleAt(int index, double scale);
  double shapeRotationAt(int index) const;
  void setShapeRotationAt(int index, double rotation);
  OdGeVector2d shapeOffsetAt(int index) const;
  void setShapeOffsetAt(int index, const OdGeVector2d& offset);
  // Whether the rotation is measured from the drawing's X axis, not from the line.
  bool shapeIsUcsOrientedAt(int index) const;
  void setShapeIsUcsOrientedAt(int index, bool absolute);

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  struct Dash
  {
    double length = 0;
    OdInt16 complexType = 0; // 2 text, 4 shape
    OdUInt16 shapeNumber = 0;
    OdDbObjectId style;
    double scale = 1, rotation = 0, offsetX = 0, offsetY = 0;
    OdString text;
  };
  Dash& dash(int index);
  const Dash& dash(int index) const;
  OdString m_comments;
  double m_patternLength = 0;
  bool m_scaledToFit = false;
  std::vector<Dash> m_dashes;
};
typedef OdSmartPtr<OdDbLinetypeTableRecord> OdDbLinetypeTableRecordPtr;
