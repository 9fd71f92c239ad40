/*
 * Keeps a record's settings as a flat list of tags, one group code and typed value each, with
 * string values held in a separate list that the tags index. The typed setters build a tag and
 * hand it to setTag, and the getters look one up through readTag, so both sides meet in find.
 * Writing sends the name, the flags and then the tags in list order; reading empties the list and
 * refills it through a memory filer.
 */
#include "OdDbRecordFields.h"
#include "OdDbTagCopy.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"
#include "OdGePoint3d.h"
#include "OdResBuf.h"

VYRX_DEFINE_MEMBERS(OdDbFieldsRecord, OdDbSymbolTableRecord);

long OdDbFieldsRecord::find(int code) const
{
  for (size_t i = 0; i < m_fields.tags.size(); ++i)
    if (m_fields.tags[i].code == code)
      return long(i);
  return -1;
}

// Replaces the tag of the same code in place, so its position in the written output is kept; a new
// code goes to the end.
void OdDbFieldsRecord::setTag(const OdDbTagBuffer::Tag& tag)
{
  assertWriteEnabled();
  const long i = find(tag.code);
  if (i >= 0)
    m_fields.tags[size_t(i)] = tag;
  else
    m_fields.tags.push_back(tag);
}

// The pointer goes into the tag list itself, so use it before another tag is set, which may move
// the list.
const OdDbTagBuffer::Tag* OdDbFieldsRecord::readTag(int code) const
{
  assertReadEnabled();
  const long i = find(code);
  return i < 0 ? nullptr : &m_fields.tags[size_t(i)];
}

// An integer tag is widened to double; a missing code or a tag of another kind gives the default.
double OdDbFieldsRecord::getDouble(int code, double def) const
{
  const OdDbTagBuffer::Tag* t = readTag(code);
  if (!t)
    return def;
  return t->kind == OdDbTagBuffer::kDouble ? t->d : t->kind == OdDbTagBuffer::kInt ? double(t->i) : def;
}

void OdDbFieldsRecord::setDouble(int code, double value)
{
  odDbCheckFinite(value);
  OdDbTagBuffer::Tag t = OdDbTagBuffer::makeTag(code, OdDbTagBuffer::kDouble);
  t.d = value;
  setTag(t);
}

OdInt64 OdDbFieldsRecord::getInt(int code, OdInt64 def) const
{
  const OdDbTagBuffer::Tag* t = readTag(code);
  if (!t)
    return def;
  // A double is cut towards zero, so 2.9 reads as 2.
  return t->kind == OdDbTagBuffer::kInt ? t->i : t->kind == OdDbTagBuffer::kDouble ? OdInt64(t->d) : def;
}

void OdDbFieldsRecord::setInt(int code, OdInt64 value)
{
  OdDbTagBuffer::Tag t = OdDbTagBuffer::makeTag(code, OdDbTagBuffer::kInt);
  t.i = value;
  setTag(t);
}

OdString OdDbFieldsRecord::getString(int code) const
{
  const OdDbTagBuffer::Tag* t = readTag(code);
  if (!t || t->kind != OdDbTagBuffer::kString)
    return OdString();
  return m_fields.strings[t->stringIndex];
}

void OdDbFieldsRecord::setString(int code, const OdString& value)
{
  OdDbTagBuffer::Tag t = OdDbTagBuffer::makeTag(code, OdDbTagBuffer::kString);
  // The index is taken before the append, so it names the new entry; no existing string is
  // overwritten.
  t.stringIndex = m_fields.strings.size();
  m_fields.strings.push_back(value);
  setTag(t);
}

OdDbObjectId OdDbFieldsRecord::getId(int code) const
{
  const OdDbTagBuffer::Tag* t = readTag(code);
  if (!t || t->kind != OdDbTagBuffer::kId)
    return OdDbObjectId();
  return OdDbObjectId(t->id);
}

void OdDbFieldsRecord::setId(int code, OdDbObjectId id)
{
  OdDbTagBuffer::Tag t = OdDbTagBuffer::makeTag(code, OdDbTagBuffer::kId);
  t.id = id.stub();
  setTag(t);
}

// Y and Z lie at code + 10 and code + 20: code 10 reads 10, 20 and 30, and an absent coordinate is
// 0.
OdGePoint3d OdDbFieldsRecord::getPoint(int code) const
{
  return OdGePoint3d(getDouble(code), getDouble(code + 10), getDouble(code + 20));
}

void OdDbFieldsRecord::setPoint(int code, const OdGePoint3d& p, bool withZ)
{
  odDbCheckFinite(p);
  setDouble(code, p.x);
  setDouble(code + 10, p.y);
  if (withZ)
    setDouble(code + 20, p.z);
}

void OdDbFieldsRecord::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbSymbolTableRecord::dxfOutFields(f);
  f->wrSubclassMarker(subclassName());
  f->wrString(2, m_name);
  // The flags go out before the tags because reading takes the first 70 as the flags.
  f->wrInt16(70, m_flags);
  for (const auto& t : m_fields.tags)
  {
    switch (t.kind)
    {
    case OdDbTagBuffer::kInt: f->wrInt(t.code, t.i); break;
    case OdDbTagBuffer::kDouble: f->wrDouble(t.code, t.d); break;
    case OdDbTagBuffer::kString: f->wrString(t.code, m_fields.strings[t.stringIndex]); break;
    case OdDbTagBuffer::kLiteral: f->wrLiteral(t.code, t.literal); break;
    case OdDbTagBuffer::kId: f->wrObjectId(t.code, OdDbObjectId(t.id)); break;
    default: break;
    }
  }
}

OdResult OdDbFieldsRecord::dxfInFields(OdDbDxfFiler* f)
{
  OdDbSymbolTableRecord::dxfInFields(f);
  if (!f->atSubclassData(subclassName()))
    return eOk;
  // Reached only when the record's own data is there; otherwise the earlier fields are left as
  // they were.
  m_fields.clear();
  OdDbMemoryFiler out(m_fields, database());
  bool flagsRead = false;
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    if (code == 2)
      readName(f);
    else if (code == 70 && !flagsRead)
    {
      // The first 70 holds the flags; a later one is a setting (a dimension style's DIMTFILLCLR).
      m_flags = f->rdInt16();
      flagsRead = true;
    }
    else if (code == 100 || code == 102 || code == 5 || code == 330 || code == 1001 || code < 0)
      continue;
    else
      odDbKeepTag(f, code, out); // a value that does not fit its code is dropped
  }
  if (f->filerType() == OdDbDxfFiler::kFileFiler)
    m_fields.dropPointsWithoutY(f);
  return eOk;
}
