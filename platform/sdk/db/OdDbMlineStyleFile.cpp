// Multiline style files (.mln): per style a line "MLSTYLE", then pairs of a group code line
// and a value line as a drawing file writes the style's fields, ended by code 0.
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbLinetypeTable.h"
#include "OdDbMlineStyle.h"
#include "OdStreamBuf.h"
#include "OdDbSymbolTable.h"

#include <QStringList>
#include <cmath>

namespace
{
// Turns the stream's bytes into characters one for one and cuts them at line feeds. Trimming also
// removes the carriage return, so CR LF and plain LF files read alike. Blank lines are kept,
// because an empty value, such as a missing description, still fills its place after its group
// code.
QStringList readLines(OdStreamBuf* stream)
{
  QString all;
  while (!stream->isEof())
    all += QChar(ushort(stream->getByte()));
  QStringList lines;
  for (const QString& line : all.split(QLatin1Char('\n')))
    lines << line.trimmed();
  return lines;
}

struct Element
{
  double offset = 0;
  int color = 256;
  QString linetype = QStringLiteral("BYLAYER");
};

// Angles stay in degrees here, as in the file; odDbLoadMlineStyleFile turns them into radians.
struct Style
{
  QString name, description;
  int flags = 0, fill = 256;
  double start = 90, end = 90;
  std::vector<Element> elements;
};

// The meaning of code 62 depends on its place: before the first 49 it is the fill colour, after
// one it belongs to the latest element. For example 62, 3, 49, 0.5, 62, 1 gives fill 3 and one
// element at offset 0.5 with colour 1.
std::vector<Style> parse(const QStringList& lines)
{
  std::vector<Style> out;
  // Points into out, which may move its styles when it grows, so it is taken anew after each
  // emplace_back.
  Style* style = nullptr;
  for (int i = 0; i < lines.size(); ++i)
  {
    if (lines[i].compare(QLatin1String("MLSTYLE"), Qt::CaseInsensitive) == 0)
    {
      out.emplace_back();
      style = &out.back();
      continue;
    }
    bool ok = false;
    const int code = lines[i].toInt(&ok);
    // Text that is no number, codes outside a style and a last code without a value are passed
    // over one line at a time, not as pairs.
    if (!ok || !style || i + 1 >= lines.size())
      continue;
    const QString value = lines[++i];
    switch (code)
    {
    case 0:
      style = nullptr;
      // writeStyle ends a style with a lone 0, so the line read as its value can be the next
      // style's MLSTYLE. Stepping back one lets the loop meet that line again as a keyword;
      // otherwise the next style would be lost.
      if (value.compare(QLatin1String("MLSTYLE"), Qt::CaseInsensitive) == 0)
        --i;
      break;
    case 2: style->name = value; break;
    case 3: style->description = value; break;
    case 70: style->flags = value.toInt(); break;
    case 51: style->start = value.toDouble(); break;
    case 52: style->end = value.toDouble(); break;
    case 49:
      style->elements.emplace_back();
      style->elements.back().offset = value.toDouble();
      break;
    case 62:
      (style->elements.empty() ? style->fill : style->elements.back().color) = value.toInt();
      break;
    case 6:
      if (!style->elements.empty())
        style->elements.back().linetype = value;
      break;
    // Code 71, the element count, ends up here: the 49 items themselves decide how many elements
    // there are.
    default: break;
    }
  }
  return out;
}

// Numbers outside 0 to 256 become 256, by layer. The test comes before the narrowing to 16 bits,
// where 65537 would otherwise turn into 1.
OdCmColor indexColor(int index)
{
  OdCmColor color;
  color.setColorIndex(OdUInt16(index >= 0 && index <= 256 ? index : 256));
  return color;
}

// A name the drawing doesn't have falls back to by layer, so a missing linetype doesn't stop the
// load.
OdDbObjectId linetype(OdDbDatabase* db, const QString& name)
{
  if (name.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0)
    return db->getLinetypeByBlockId();
  OdDbLinetypeTablePtr table = db->getLinetypeTableId().safeOpenObject();
  const OdDbObjectId found = table->getAt(OdString(name));
  return found.isNull() ? db->getLinetypeByLayerId() : found;
}
} // namespace

// The name "*" takes every named style of the file, another name just the style that matches it
// without regard to case. Mode 2 overwrites a style that is already in the dictionary; with other
// modes the present one stays.
void odDbLoadMlineStyleFile(OdDbDatabase* db, const OdString& name, OdStreamBuf* stream, int duplicateMode)
{
  if (!db || !stream)
    throw OdError(eNullPtr);
  const bool all = name == OdString(L"*");
  OdDbDictionaryPtr dict = OdDbDictionary::cast(db->getMLStyleDictionaryId(true).openObject(OdDb::kForWrite).get());
  for (const Style& s : parse(readLines(stream)))
  {
    const OdString styleName(s.name);
    if (s.name.isEmpty() || (!all && styleName.iCompare(name) != 0))
      continue;
    const bool present = dict->has(styleName);
    if (present && duplicateMode != 2)
      continue;
    // A present style is changed in place and keeps its id, so references to it stay good.
    OdDbMlineStylePtr style = present ? OdDbMlineStyle::cast(dict->getAt(styleName, OdDb::kForWrite).get())
                                      : OdDbMlineStyle::createObject();
    if (!style)
      continue;
    if (!present)
      style->initMlineStyle();
    style->setName(styleName);
    style->setDescription(OdString(s.description));
    style->setFlags(OdUInt16(s.flags));
    style->setFillColor(indexColor(s.fill));
    // Degrees to radians: 90 in the file becomes pi / 2.
    style->setStartAngle(s.start * M_PI / 180.0);
    style->setEndAngle(s.end * M_PI / 180.0);
    // Elements the style already has must go first, or the file's elements would be added to them.
    while (style->numElements() > 0)
      style->removeElementAt(0);
    for (const Element& e : s.elements)
      if (std::isfinite(e.offset) && style->numElements() < OdDbMlineStyle::kMaxElements)
        style->addElement(e.offset, indexColor(e.color), linetype(db, e.linetype));
    // A new style enters the dictionary after its fields are set; until then it belongs to no
    // database and needs no opening for write.
    if (!present)
      dict->setAt(styleName, style);
  }
}

namespace
{
// Fifteen significant digits keep 0.1 as "0.1", where seventeen would give 0.10000000000000001.
QString number(double value)
{
  return QString::number(value, 'g', 15);
}

// The reverse of linetype(): the two special ids are compared before any record is opened, and an
// id whose record can't be opened is written as BYLAYER.
QString linetypeName(const OdDbObjectId& id)
{
  OdDbDatabase* db = id.database();
  if (!db || id == db->getLinetypeByLayerId())
    return QStringLiteral("BYLAYER");
  if (id == db->getLinetypeByBlockId())
    return QStringLiteral("BYBLOCK");
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject().get());
  return record ? record->getName().toQString() : QStringLiteral("BYLAYER");
}

// The order counts for parse(): the fill colour has to come before the first 49, and an element's
// colour and linetype after its own 49.
void writeStyle(QStringList& out, const OdDbMlineStyle* style)
{
  auto pair = [&](int code, const QString& value) { out << QString::number(code) << value; };
  out << QStringLiteral("MLSTYLE");
  pair(2, style->name().toQString());
  pair(70, QString::number(style->flags()));
  pair(3, style->description().toQString());
  pair(62, QString::number(style->fillColor().colorIndex()));
  pair(51, number(style->startAngle() * 180.0 / M_PI));
  pair(52, number(style->endAngle() * 180.0 / M_PI));
  pair(71, QString::number(style->numElements()));
  for (int i = 0; i < style->numElements(); ++i)
  {
    double offset = 0;
    OdCmColor color;
    OdDbObjectId lt;
    style->getElementAt(i, offset, color, lt);
    pair(49, number(offset));
    pair(62, QString::number(color.colorIndex()));
    pair(6, linetypeName(lt));
  }
  out << QStringLiteral("0");
}
} // namespace

void odDbSaveMlineStyleFile(OdDbDatabase* db, OdStreamBuf* stream)
{
  if (!db || !stream)
    throw OdError(eNullPtr);
  QStringList lines;
  OdDbDictionaryPtr dict = OdDbDictionary::cast(db->getMLStyleDictionaryId(true).openObject().get());
  for (OdDbDictionaryIteratorPtr it = dict->newIterator(OdRx::kDictSorted); !it->done(); it->next())
    if (OdDbMlineStylePtr style = OdDbMlineStyle::cast(it->objectId().openObject().get()))
      writeStyle(lines, style.get());
  const QByteArray bytes = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
  stream->putBytes(bytes.constData(), std::uint32_t(bytes.size()));
}

// The system variable holds the style's name, so the id is looked up in the dictionary at each
// call.
OdDbObjectId OdDbDatabase::getCMLSTYLE() const
{
  OdDbDictionaryPtr dict =
    OdDbDictionary::cast(const_cast<OdDbDatabase*>(this)->getMLStyleDictionaryId(false).openObject().get());
  return dict ? dict->getAt(getSysVarString(L"CMLSTYLE")) : OdDbObjectId();
}

void OdDbDatabase::setCMLSTYLE(OdDbObjectId style)
{
  OdDbMlineStylePtr record = OdDbMlineStyle::cast(style.openObject().get());
  if (!record)
    throw OdError(eWrongObjectType);
  setSysVarString(L"CMLSTYLE", record->name());
}
