/*
 * Stores the settings of a text style and carries them to and from DXF groups. Two sets of flags
 * are kept apart: m_flags, group 70, has the shape file and vertical bits, and m_genFlags, group
 * 71, has the backwards and upside-down bits. Numeric setters refuse infinite and nan values
 * before anything changes, while strings and flag bits are stored as given.
 */
#include "OdDbTextStyleTable.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"

VYDB_DEFINE_TABLE(OdDbTextStyleTable, OdDbTextStyleTableRecord)
VYRX_DEFINE_MEMBERS2(OdDbTextStyleTableRecord, OdDbSymbolTableRecord, L"STYLE", L"");

OdString OdDbTextStyleTableRecord::fileName() const { assertReadEnabled(); return m_fileName; }
void OdDbTextStyleTableRecord::setFileName(const OdString& n) { assertWriteEnabled(); m_fileName = n; }
OdString OdDbTextStyleTableRecord::bigFontFileName() const { assertReadEnabled(); return m_bigFont; }
void OdDbTextStyleTableRecord::setBigFontFileName(const OdString& n) { assertWriteEnabled(); m_bigFont = n; }
// Shape file is bit 1 and vertical is bit 4. Each setter changes its own bit alone, so the rest
// are written back as read: clearing the shape bit of 65 leaves 64.
bool OdDbTextStyleTableRecord::isShapeFile() const { assertReadEnabled(); return m_flags & 1; }
void OdDbTextStyleTableRecord::setIsShapeFile(bool s) { assertWriteEnabled(); m_flags = OdInt16(s ? m_flags | 1 : m_flags & ~1); }
bool OdDbTextStyleTableRecord::isVertical() const { assertReadEnabled(); return m_flags & 4; }
void OdDbTextStyleTableRecord::setIsVertical(bool v) { assertWriteEnabled(); m_flags = OdInt16(v ? m_flags | 4 : m_flags & ~4); }
double OdDbTextStyleTableRecord::textSize() const { assertReadEnabled(); return m_size; }
void OdDbTextStyleTableRecord::setTextSize(double s) { odDbCheckFinite(s); assertWriteEnabled(); m_size = s; }
double OdDbTextStyleTableRecord::xScale() const { assertReadEnabled(); return m_xScale; }
void OdDbTextStyleTableRecord::setXScale(double f) { odDbCheckFinite(f); assertWriteEnabled(); m_xScale = f; }
double OdDbTextStyleTableRecord::obliquingAngle() const { assertReadEnabled(); return m_oblique; }
void OdDbTextStyleTableRecord::setObliquingAngle(double a) { odDbCheckFinite(a); assertWriteEnabled(); m_oblique = a; }
double OdDbTextStyleTableRecord::priorSize() const { assertReadEnabled(); return m_prior; }
void OdDbTextStyleTableRecord::setPriorSize(double s) { odDbCheckFinite(s); assertWriteEnabled(); m_prior = s; }
OdUInt8 OdDbTextStyleTableRecord::flagBits() const { assertReadEnabled(); return m_genFlags; }
void OdDbTextStyleTableRecord::setFlagBits(OdUInt8 b) { assertWriteEnabled(); m_genFlags = b; }

void OdDbTextStyleTableRecord::dxfOutFields(OdDbDxfFiler* f) const
{
  // The base class fields come first, then the marker that dxfInFields looks for. Defaults are
  // written too, for files and other filers alike.
  OdDbSymbolTableRecord::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbTextStyleTableRecord");
  f->wrString(2, m_name);
  f->wrInt16(70, m_flags);
  f->wrDouble(40, m_size);
  f->wrDouble(41, m_xScale);
  f->wrAngle(50, m_oblique);
  f->wrInt16(71, m_genFlags);
  f->wrDouble(42, m_prior);
  f->wrString(3, m_fileName);
  f->wrString(4, m_bigFont);
}

OdResult OdDbTextStyleTableRecord::dxfInFields(OdDbDxfFiler* f)
{
  OdDbSymbolTableRecord::dxfInFields(f);
  // A record without this section keeps the values it had and still counts as read.
  if (!f->atSubclassData(L"AcDbTextStyleTableRecord"))
    return eOk;
  // A missing group leaves its field alone, which in a new record means the default, such as an x
  // scale of 1.
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 2: readName(f); break;
    case 70: m_flags = f->rdInt16(); break;
    case 40: m_size = f->rdDouble(); break;
    case 41: m_xScale = f->rdDouble(); break;
    case 50: m_oblique = f->rdAngle(); break;
    // Only the low 8 bits of the group are kept.
    case 71: m_genFlags = OdUInt8(f->rdInt16()); break;
    case 42: m_prior = f->rdDouble(); break;
    case 3: m_fileName = f->rdString(); break;
    case 4: m_bigFont = f->rdString(); break;
    default: break;
    }
  }
  return eOk;
}
