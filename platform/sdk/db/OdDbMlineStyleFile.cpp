// Multiline style files (.mln): per style a line "MLSTYLE", then pairs of a group code line
// and a value line as a drawing file writes the style's fields, ended by code 0.
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbLinetypeTable.h"
#include "OdDbMlineStyle.h"
#include "OdStreamBuf.h"

#include <QStringList>
#include <cmath>

namespace
{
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

struct Style
{
  QString name, description;
  int flags = 0, fill = 256;
  double start = 90, end = 90;
  std::vector<Element> elements;
};

std::vector<Style> parse(const QStringList& lines)
{
  std::vector<Style> out;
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
    if (!ok || !style || i + 1 >= lines.size())
      continue;
    const QString value = lines[++i];
    switch (code)
    {
    case 0:
      style = nullptr;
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
    default: break;
    }
  }
  return out;
}

OdCmColor indexColor(int index)
{
  OdCmColor color;
  color.setColorIndex(OdUInt16(index >= 0 && index <= 256 ? index : 256));
  return color;
}

OdDbObjectId linetype(OdDbDatabase* db, const QString& name)
{
  if (name.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0)
    return db->getLinetypeByBlockId();
  OdDbLinetypeTablePtr table = db->getLinetypeTableId().safeOpenObject();
  const OdDbObjectId found = table->getAt(OdString(name));
  return found.isNull() ? db->getLinetypeByLayerId() : found;
}
} // namespace

void odDbLoadMlineStyleFile(OdDbDatabase* db, const OdString& name, OdStreamBuf* stream, int)
{
  if (!db || !stream)
    throw OdError(eNullPtr);
  const bool all = name == OdString(L"*");
  OdDbDictionaryPtr dict = OdDbDictionary::cast(db->getMLStyleDictionaryId(true).openObject(OdDb::kForWrite).get());
  for (const Style& s : parse(readLines(stream)))
  {
    const OdString styleName(s.name);
    if (s.name.isEmpty() || (!all && styleName.iCompare(name) != 0) || dict->has(styleName))
      continue;
    OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
    style->initMlineStyle();
    style->setName(styleName);
    style->setDescription(OdString(s.description));
    style->setFlags(OdUInt16(s.flags));
    style->setFillColor(indexColor(s.fill));
    style->setStartAngle(s.start * M_PI / 180.0);
    style->setEndAngle(s.end * M_PI / 180.0);
    while (style->numElements() > 0)
      style->removeElementAt(0);
    for (const Element& e : s.elements)
      if (std::isfinite(e.offset) && style->numElements() < 16)
        style->addElement(e.offset, indexColor(e.color), linetype(db, e.linetype));
    dict->setAt(styleName, style);
  }
}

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
