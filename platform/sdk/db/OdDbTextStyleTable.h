#pragma once
#include "OdDbSymbolTable.h"

VYDB_DECLARE_TABLE(OdDbTextStyleTable, OdDbTextStyleTableRecord, L"STYLE")

// A text style: its font file (or a shape file), height, width factor and oblique angle.
class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord
{
public:
  VYRX_DECLARE_MEMBERS(OdDbTextStyleTableRecord);
  OdString fileName() const;
  void setFileName(const OdString& name);
  OdString bigFontFileName() const;
  void setBigFontFileName(const OdString& name);
  bool isShapeFile() const;
  void setIsShapeFile(bool shapes);
  bool isVertical() const;
  void setIsVertical(bool vertical);
  double textSize() const;
  void setTextSize(double size);
  double xScale() const;
  void setXScale(double factor);
  double obliquingAngle() const;
  void setObliquingAngle(double angle);
  double priorSize() const;
  void setPriorSize(double size);
  OdUInt8 flagBits() const;
  void setFlagBits(OdUInt8 bits);

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdString m_fileName = L"txt";
  OdString m_bigFont;
  double m_size = 0, m_xScale = 1, m_oblique = 0, m_prior = 2.5;
  OdUInt8 m_genFlags = 0;
};
typedef OdSmartPtr<OdDbTextStyleTableRecord> OdDbTextStyleTableRecordPtr;
