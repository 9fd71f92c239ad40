/*
 * Declares the text style table and its record, whose settings live in plain fields behind checked
 * getters and setters. The backwards and upside-down switches are not stored separately but are
 * views of the flag bits.
 */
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
  // Text generation: 2 backwards, 4 upside down.
  OdUInt8 flagBits() const;
  // Replaces all eight bits at once; the named switches below change one and keep the others.
  void setFlagBits(OdUInt8 bits);
  // These go through flagBits and setFlagBits, so the same read and write checks apply. With both
  // switches on the bits are 6, and turning backwards off leaves 4.
  bool isBackwards() const { return (flagBits() & 2) != 0; }
  void setIsBackwards(bool on) { setFlagBits(OdUInt8(on ? flagBits() | 2 : flagBits() & ~2)); }
  bool isUpsideDown() const { return (flagBits() & 4) != 0; }
  void setIsUpsideDown(bool on) { setFlagBits(OdUInt8(on ? flagBits() | 4 : flagBits() & ~4)); }

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdString m_fileName = L"txt";
  OdString m_bigFont;
  double m_size = 0, m_xScale = 1, m_oblique = 0, m_prior = 2.5;
  OdUInt8 m_genFlags = 0;
};
typedef OdSmartPtr<OdDbTextStyleTableRecord> OdDbTextStyleTableRecordPtr;
