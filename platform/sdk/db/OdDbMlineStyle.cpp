/*
 * Holds a multiline style as a few plain fields and a row of elements, and carries them through
 * DXF filers. An element's linestyle may be held as an id or only as a name; linetypeOf turns
 * either into an id when it is asked for, so reading doesn't depend on the linestyle table. Output
 * to a file gives resolved linestyle names, while other filers get the id and name as stored.
 * Reading depends on the order of the groups, since colour and linestyle groups belong to the
 * element begun last.
 */
#include "OdDbMlineStyle.h"

#include <QCoreApplication>

#include "OdDbDatabase.h"
#include "OdDbFiler.h"
#include "OdDbLinetypeTable.h"
#include "OdDbValueChecks.h"

#include <algorithm>

VYRX_DEFINE_MEMBERS2(OdDbMlineStyle, OdDbObject, L"MLINESTYLE", L"");

// Resets everything except m_name. The linestyles are set by name, not id, so this also works
// before the style belongs to a database.
void OdDbMlineStyle::initMlineStyle()
{
  assertWriteEnabled();
  m_flags = 0;
  m_description = OdString();
  m_fill = OdCmColor(OdCmEntityColor::kByLayer);
  m_startAngle = m_endAngle = 1.5707963267948966;
  m_elements.clear();
  for (double offset : {0.5, -0.5})
  {
    Element e;
    e.offset = offset;
    e.color = OdCmColor(OdCmEntityColor::kByLayer);
    e.linetypeName = L"BYLAYER";
    m_elements.push_back(e);
  }
}

OdString OdDbMlineStyle::name() const { assertReadEnabled(); return m_name; }
void OdDbMlineStyle::setName(const OdString& n) { assertWriteEnabled(); m_name = n; }
OdString OdDbMlineStyle::description() const { assertReadEnabled(); return m_description; }
void OdDbMlineStyle::setDescription(const OdString& t) { assertWriteEnabled(); m_description = t; }
OdUInt16 OdDbMlineStyle::flags() const { assertReadEnabled(); return m_flags; }
void OdDbMlineStyle::setFlags(OdUInt16 f) { assertWriteEnabled(); m_flags = f; }
OdCmColor OdDbMlineStyle::fillColor() const { assertReadEnabled(); return m_fill; }
void OdDbMlineStyle::setFillColor(const OdCmColor& c) { assertWriteEnabled(); m_fill = c; }
double OdDbMlineStyle::startAngle() const { assertReadEnabled(); return m_startAngle; }
void OdDbMlineStyle::setStartAngle(double a) { odDbCheckFinite(a); assertWriteEnabled(); m_startAngle = a; }
double OdDbMlineStyle::endAngle() const { assertReadEnabled(); return m_endAngle; }
void OdDbMlineStyle::setEndAngle(double a) { odDbCheckFinite(a); assertWriteEnabled(); m_endAngle = a; }
int OdDbMlineStyle::numElements() const { assertReadEnabled(); return int(m_elements.size()); }

// The reference points into m_elements, so it must not be used after an insertion or removal.
// Methods that change an element call this first, for its range check alone, so that a bad index
// throws before anything is altered.
const OdDbMlineStyle::Element& OdDbMlineStyle::element(int i) const
{
  if (i < 0 || i >= int(m_elements.size()))
    throw OdError(eInvalidIndex);
  return m_elements[size_t(i)];
}

// The linestyle of an element: its id, else the record its name names, else by layer.
OdDbObjectId OdDbMlineStyle::linetypeOf(const Element& e) const
{
  // Without a database a name can't be looked up, so the stored id is returned even when it is
  // null.
  if (!e.linetype.isNull() || !database())
    return e.linetype;
  if (e.linetypeName.iCompare(L"BYLAYER") == 0 || e.linetypeName.isEmpty())
    return database()->getLinetypeByLayerId();
  if (e.linetypeName.iCompare(L"BYBLOCK") == 0)
    return database()->getLinetypeByBlockId();
  OdDbLinetypeTablePtr table = database()->getLinetypeTableId().safeOpenObject();
  const OdDbObjectId found = table->getAt(e.linetypeName);
  // A name missing from the table falls back to by layer; the element keeps its name, so a later
  // call finds the linestyle once it exists.
  return found.isNull() ? database()->getLinetypeByLayerId() : found;
}

int OdDbMlineStyle::addElement(double offset, const OdCmColor& color, OdDbObjectId linetype, bool)
{
  odDbCheckFinite(offset);
  assertWriteEnabled();
  if (int(m_elements.size()) >= kMaxElements)
    throw OdError(eOutOfRange);
  Element e;
  e.offset = offset;
  e.color = color;
  e.linetype = linetype;
  // The new element goes before the first smaller offset, hence after any equal ones: with 0.5 and
  // -0.5 present, adding 0 or another 0.5 gives index 1 in both cases, and adding -1 gives index
  // 2.
  auto at = std::find_if(m_elements.begin(), m_elements.end(), [&](const Element& x) { return x.offset < offset; });
  return int(m_elements.insert(at, e) - m_elements.begin());
}

void OdDbMlineStyle::removeElementAt(int i)
{
  element(i);
  assertWriteEnabled();
  m_elements.erase(m_elements.begin() + i);
}

// The linestyle handed out is the resolved one; the element itself is left as stored.
void OdDbMlineStyle::getElementAt(int i, double& offset, OdCmColor& color, OdDbObjectId& linetype) const
{
  assertReadEnabled();
  const Element& e = element(i);
  offset = e.offset;
  color = e.color;
  linetype = linetypeOf(e);
}

void OdDbMlineStyle::setElement(int i, double offset, const OdCmColor& color, OdDbObjectId linetype)
{
  odDbCheckFinite(offset);
  element(i);
  assertWriteEnabled();
  Element& e = m_elements[size_t(i)];
  e.offset = offset;
  e.color = color;
  e.linetype = linetype;
}

namespace
{
// The index is written first and the RGB value second, because on reading 62 replaces the whole
// colour and 420 then refines it.
void writeColor(OdDbDxfFiler* f, int code, const OdCmColor& c)
{
  f->wrInt16(code, OdInt16(c.colorIndex()));
  if (c.isByColor())
    f->wrInt32(420, OdInt32(c.color() & 0xFFFFFF));
}
} // namespace

void OdDbMlineStyle::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbObject::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbMlineStyle");
  f->wrString(2, m_name);
  f->wrInt16(70, OdInt16(m_flags));
  f->wrString(3, m_description);
  writeColor(f, 62, m_fill);
  f->wrAngle(51, m_startAngle);
  f->wrAngle(52, m_endAngle);
  f->wrInt16(71, OdInt16(m_elements.size()));
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  for (const Element& e : m_elements)
  {
    f->wrDouble(49, e.offset);
    writeColor(f, 62, e.color);
    if (!file)
    {
      // The raw pair keeps a null id or a name not yet resolved intact through the round trip.
      f->wrObjectId(340, e.linetype);
      f->wrString(6, e.linetypeName);
      continue;
    }
    // Only the name goes to a file, taken from the resolved id: an element naming a linestyle the
    // drawing lacks is written as BYLAYER. The stored name serves when no record can be opened.
    const OdDbObjectId id = linetypeOf(e);
    OdString name = e.linetypeName.isEmpty() ? OdString(L"BYLAYER") : e.linetypeName;
    if (database() && id == database()->getLinetypeByLayerId())
      name = L"BYLAYER";
    else if (database() && id == database()->getLinetypeByBlockId())
      name = L"BYBLOCK";
    else if (OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(id.openObject().get()))
      name = record->getName();
    f->wrString(6, name);
  }
}

OdResult OdDbMlineStyle::dxfInFields(OdDbDxfFiler* f)
{
  OdDbObject::dxfInFields(f);
  // Existing elements are dropped only when this class's data is there to replace them.
  const bool hasFields = f->atSubclassData(L"AcDbMlineStyle");
  if (hasFields)
    m_elements.clear();
  bool inElements = false;
  while (hasFields && !f->atEOF())
  {
    switch (f->nextItem())
    {
    case 2: m_name = f->rdString(); break;
    case 70: m_flags = OdUInt16(f->rdInt16()); break;
    case 3: m_description = f->rdString(); break;
    case 51: m_startAngle = f->rdAngle(); break;
    case 52: m_endAngle = f->rdAngle(); break;
    // The count itself isn't used, as each 49 adds an element. This group only marks where the
    // style's own fields end, so that 62 and 420 stop meaning the fill.
    case 71: inElements = true; break;
    case 49:
      m_elements.emplace_back();
      m_elements.back().offset = f->rdDouble();
      m_elements.back().color = OdCmColor(OdCmEntityColor::kByLayer);
      break;
    case 62:
    {
      OdCmColor c;
      c.setColorIndex(OdUInt16(f->rdInt16()));
      (inElements && !m_elements.empty() ? m_elements.back().color : m_fill) = c;
      break;
    }
    case 420:
    {
      const OdUInt32 rgb = OdUInt32(f->rdInt32());
      OdCmColor& c = inElements && !m_elements.empty() ? m_elements.back().color : m_fill;
      // The value is packed as 0xRRGGBB and the casts keep the low byte of each shift: 0xFF8000
      // gives 255, 128, 0.
      c.setRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
      break;
    }
    case 6:
      if (!m_elements.empty())
        m_elements.back().linetypeName = f->rdString();
      break;
    case 340:
      if (!m_elements.empty())
        m_elements.back().linetype = f->rdObjectId();
      break;
    default: break;
    }
  }
  if (m_elements.empty() && f->filerType() == OdDbDxfFiler::kFileFiler)
  {
    // A style in a file needs at least one line; without any it takes the two lines of a new
    // style. (Undo gives back exactly what was kept.)
    const OdString name = m_name;
    const OdString description = m_description;
    const OdUInt16 flags = m_flags;
    const OdCmColor fill = m_fill;
    const double startAngle = m_startAngle, endAngle = m_endAngle;
    // This also resets the description, flags, fill and angles, so the values just read are put
    // back afterwards and only the elements are new.
    initMlineStyle();
    m_name = name;
    m_description = description;
    m_flags = flags;
    m_fill = fill;
    m_startAngle = startAngle;
    m_endAngle = endAngle;
    f->repaired(OdString(QCoreApplication::translate("OdDbMlineStyle", "it had no lines; it has the two lines of a new style")));
  }
  return eOk;
}
