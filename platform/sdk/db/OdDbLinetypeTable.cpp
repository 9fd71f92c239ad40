/*
 * Stores a linetype as a list of dashes and moves it to and from DXF. Indexed access goes through
 * dash(), which throws for a bad index. The setters for text, style and orientation share the bits
 * of complexType (1 absolute rotation, 2 text, 4 shape), so the order in which they are called
 * matters. In DXF the dashes form a flat sequence in which each length opens a new dash.
 */
#include "OdDbLinetypeTable.h"
#include "OdDbDatabase.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"

VYDB_DEFINE_TABLE(OdDbLinetypeTable, OdDbLinetypeTableRecord)
VYRX_DEFINE_MEMBERS2(OdDbLinetypeTableRecord, OdDbSymbolTableRecord, L"LTYPE", L"");

// The returned reference points into the vector, so it must not be kept across a change in the
// number of dashes.
OdDbLinetypeTableRecord::Dash& OdDbLinetypeTableRecord::dash(int i)
{
  if (i < 0 || i >= int(m_dashes.size()))
    throw OdError(eInvalidIndex);
  return m_dashes[size_t(i)];
}

const OdDbLinetypeTableRecord::Dash& OdDbLinetypeTableRecord::dash(int i) const
{
  if (i < 0 || i >= int(m_dashes.size()))
    throw OdError(eInvalidIndex);
  return m_dashes[size_t(i)];
}

OdString OdDbLinetypeTableRecord::comments() const { assertReadEnabled(); return m_comments; }
void OdDbLinetypeTableRecord::setComments(const OdString& t) { assertWriteEnabled(); m_comments = t; }
int OdDbLinetypeTableRecord::numDashes() const { assertReadEnabled(); return int(m_dashes.size()); }
void OdDbLinetypeTableRecord::setNumDashes(int n)
{
  assertWriteEnabled();
  // Shrinking drops dashes from the end, growing appends default ones, and a negative count
  // empties the list.
  m_dashes.resize(size_t(n < 0 ? 0 : n));
}
double OdDbLinetypeTableRecord::dashLengthAt(int i) const { assertReadEnabled(); return dash(i).length; }
void OdDbLinetypeTableRecord::setDashLengthAt(int i, double l) { odDbCheckFinite(l); assertWriteEnabled(); dash(i).length = l; }
double OdDbLinetypeTableRecord::patternLength() const { assertReadEnabled(); return m_patternLength; }
// This is stored as given and is not computed from the dashes, so whoever changes a dash length
// must update it as well.
void OdDbLinetypeTableRecord::setPatternLength(double l) { odDbCheckFinite(l); assertWriteEnabled(); m_patternLength = l; }
bool OdDbLinetypeTableRecord::isScaledToFit() const { assertReadEnabled(); return m_scaledToFit; }
void OdDbLinetypeTableRecord::setIsScaledToFit(bool s) { assertWriteEnabled(); m_scaledToFit = s; }
OdDbObjectId OdDbLinetypeTableRecord::shapeStyleAt(int i) const { assertReadEnabled(); return dash(i).style; }
// A style on a dash without text marks it as a shape; on a text dash the type stays as it is. A
// null style clears the reference but not the type, so for text call setTextAt first.
void OdDbLinetypeTableRecord::setShapeStyleAt(int i, OdDbObjectId s) { assertWriteEnabled(); dash(i).style = s; if (!s.isNull() && !(dash(i).complexType & 2)) dash(i).complexType |= 4; }
OdUInt16 OdDbLinetypeTableRecord::shapeNumberAt(int i) const { assertReadEnabled(); return dash(i).shapeNumber; }
void OdDbLinetypeTableRecord::setShapeNumberAt(int i, OdUInt16 n) { assertWriteEnabled(); dash(i).shapeNumber = n; }
OdString OdDbLinetypeTableRecord::textAt(int i) const { assertReadEnabled(); return dash(i).text; }
// The whole type is replaced, not just the text bit: a dash of type 5 becomes 2, losing its shape
// and orientation bits. Set the orientation after the text. Empty text turns the dash into a plain
// one.
void OdDbLinetypeTableRecord::setTextAt(int i, const OdString& t) { assertWriteEnabled(); dash(i).text = t; dash(i).complexType = t.isEmpty() ? 0 : 2; }
double OdDbLinetypeTableRecord::shapeScaleAt(int i) const { assertReadEnabled(); return dash(i).scale; }
void OdDbLinetypeTableRecord::setShapeScaleAt(int i, double s) { odDbCheckFinite(s); assertWriteEnabled(); dash(i).scale = s; }

double OdDbLinetypeTableRecord::shapeRotationAt(int i) const { assertReadEnabled(); return dash(i).rotation; }
void OdDbLinetypeTableRecord::setShapeRotationAt(int i, double r) { odDbCheckFinite(r); assertWriteEnabled(); dash(i).rotation = r; }
OdGeVector2d OdDbLinetypeTableRecord::shapeOffsetAt(int i) const
{
  assertReadEnabled();
  return OdGeVector2d(dash(i).offsetX, dash(i).offsetY);
}
void OdDbLinetypeTableRecord::setShapeOffsetAt(int i, const OdGeVector2d& o)
{
  odDbCheckFinite(o.x);
  odDbCheckFinite(o.y);
  assertWriteEnabled();
  dash(i).offsetX = o.x;
  dash(i).offsetY = o.y;
}
bool OdDbLinetypeTableRecord::shapeIsUcsOrientedAt(int i) const { assertReadEnabled(); return (dash(i).complexType & 1) != 0; }
void OdDbLinetypeTableRecord::setShapeIsUcsOrientedAt(int i, bool a)
{
  assertWriteEnabled();
  // Only the lowest bit changes, so a text dash goes from 2 to 3 and back to 2.
  dash(i).complexType = OdInt16(a ? dash(i).complexType | 1 : dash(i).complexType & ~1);
}

void OdDbLinetypeTableRecord::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbSymbolTableRecord::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbLinetypeTableRecord");
  f->wrString(2, m_name);
  f->wrInt16(70, m_flags);
  f->wrString(3, m_comments);
  // The reader treats any value but 83 as not scaled.
  f->wrInt16(72, m_scaledToFit ? 83 : 65);
  f->wrInt16(73, OdInt16(m_dashes.size()));
  f->wrDouble(40, m_patternLength);
  for (const Dash& d : m_dashes)
  {
    // The length has to come first for each dash, since the reader starts a new dash on code 49
    // and assigns the codes that follow to it.
    f->wrDouble(49, d.length);
    f->wrInt16(74, d.complexType);
    // A plain dash ends after its type; the reader keeps the defaults for everything else.
    if (d.complexType == 0)
      continue;
    // A text dash writes zero here because its content travels as the string under code 9.
    f->wrInt16(75, OdInt16(d.complexType & 2 ? 0 : d.shapeNumber));
    f->wrObjectId(340, d.style);
    f->wrDouble(46, d.scale);
    f->wrAngle(50, d.rotation);
    f->wrDouble(44, d.offsetX);
    f->wrDouble(45, d.offsetY);
    if (d.complexType & 2)
      f->wrString(9, d.text);
  }
}

OdResult OdDbLinetypeTableRecord::dxfInFields(OdDbDxfFiler* f)
{
  OdDbSymbolTableRecord::dxfInFields(f);
  if (!f->atSubclassData(L"AcDbLinetypeTableRecord"))
    return eOk;
  // Clearing happens only once the record's own data is found, so input without it leaves the
  // present dashes alone.
  m_dashes.clear();
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    // Fetched again for each item because adding a dash can move the vector's storage. It is null
    // until the first 49, and dash fields before that are ignored.
    Dash* d = m_dashes.empty() ? nullptr : &m_dashes.back();
    switch (code)
    {
    case 2: readName(f); break;
    case 70: m_flags = f->rdInt16(); break;
    case 3: m_comments = f->rdString(); break;
    case 72: m_scaledToFit = f->rdInt() == 83; break;
    case 40: m_patternLength = f->rdDouble(); break;
    // The codes 49, 74, 49, 74 with values .5, 0, -.25, 2 produce a plain dash of .5 followed by a
    // gap of .25 that carries text.
    case 49: m_dashes.emplace_back(); m_dashes.back().length = f->rdDouble(); break;
    case 74: if (d) d->complexType = f->rdInt16(); break;
    case 75: if (d) d->shapeNumber = OdUInt16(f->rdInt16()); break;
    case 340: if (d) d->style = f->rdObjectId(); break;
    case 46: if (d) d->scale = f->rdDouble(); break;
    case 50: if (d) d->rotation = f->rdAngle(); break;
    case 44: if (d) d->offsetX = f->rdDouble(); break;
    case 45: if (d) d->offsetY = f->rdDouble(); break;
    case 9: if (d) d->text = f->rdString(); break;
    default: break;
    }
  }
  return eOk;
}
