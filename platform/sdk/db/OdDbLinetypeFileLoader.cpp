// Loading of linestyle definitions from linestyle files (.lin): a header "*NAME,description"
// followed by its pattern line "A,dash,gap,...", where a dash may carry a text element
// ["text",style,S=scale,R=rotation,X=offset,Y=offset].
#include "OdDbDatabase.h"
#include "OdDbLinetypeTable.h"
#include "OdDbTextStyleTable.h"
#include "OdStreamBuf.h"

#include <QRegExp>
#include <QStringList>
#include <cmath>
#include <cstdlib>

namespace
{
// One dash, gap or dot, with the text that may be attached to it. The initial values stand for
// options the bracket leaves out, and rotation is in radians.
struct Element
{
  double length = 0;
  bool hasText = false;
  QString text, style;
  double scale = 1, rotation = 0, x = 0, y = 0;
  bool absolute = false;
};

// The single exit for malformed patterns, names not found and unknown text styles, so callers see
// one error code for them all.
[[noreturn]] void bad()
{
  throw OdError(eUndefinedLineType);
}

// The lines of the file, cleaned: leading white space and ";;" comments off, empty lines out.
QStringList readLines(const OdString& fileName)
{
  OdStreamBufPtr stream = odSystemServices()->createFile(fileName, Oda::kFileRead);
  if (!stream)
    throw OdError(eCantOpenFile);
  QString all;
  // Each byte becomes one character, so the file is read as Latin-1 and multibyte encodings are
  // not decoded.
  while (!stream->isEof())
    all += QChar(ushort(stream->getByte()));
  QStringList lines;
  // Splitting at either character handles both line-ending styles; the empty part inside a CR LF
  // pair is skipped.
  for (QString line : all.split(QRegExp(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts))
  {
    const int comment = line.indexOf(QLatin1String(";;"));
    if (comment >= 0)
      line.truncate(comment);
    int start = 0;
    while (start < line.size() && line.at(start).isSpace())
      ++start;
    // Lines holding only a comment or blanks end up empty and are dropped, so a comment between a
    // header and its pattern does not separate the two.
    line = line.mid(start);
    if (!line.isEmpty())
      lines << line;
  }
  return lines;
}

// A finite number written as a plain decimal ("0.5", "-.25", "1e-3").
double number(const QString& text)
{
  const QByteArray bytes = text.trimmed().toLatin1();
  // The whole text is matched first because strtod would also accept "inf", "nan" and hexadecimal,
  // and would stop quietly at trailing characters.
  if (bytes.isEmpty() || !QRegExp(QStringLiteral("[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?")).exactMatch(QString::fromLatin1(bytes)))
    bad();
  const double value = std::strtod(bytes.constData(), nullptr);
  // "1e999" has a valid form but overflows to infinity.
  if (!std::isfinite(value))
    bad();
  return value;
}

// The fields of a pattern line, split at commas outside brackets and quotes.
QStringList fields(const QString& line)
{
  QStringList out;
  QString field;
  bool quoted = false;
  int depth = 0;
  for (QChar c : line)
  {
    if (c == QLatin1Char('"'))
      quoted = !quoted;
    else if (!quoted && c == QLatin1Char('['))
      ++depth;
    else if (!quoted && c == QLatin1Char(']'))
      --depth;
    if (c == QLatin1Char(',') && !quoted && depth == 0)
    {
      out << field.trimmed();
      field.clear();
    }
    else
      field += c;
  }
  out << field.trimmed();
  if (quoted || depth != 0)
    bad();
  return out;
}

// A bracketed text element; shape elements (a shape name without quotes) are refused.
void readText(const QString& bracketed, Element& element)
{
  // With the outer brackets removed, the commas inside are at depth zero and split normally.
  QStringList parts = fields(bracketed.mid(1, bracketed.size() - 2));
  // The size test catches a lone quote, which both starts and ends with the same character.
  if (parts.size() < 2 || !parts[0].startsWith(QLatin1Char('"')) || !parts[0].endsWith(QLatin1Char('"')) ||
      parts[0].size() < 2)
    bad();
  element.hasText = true;
  element.text = parts[0].mid(1, parts[0].size() - 2);
  element.style = parts[1];
  for (int i = 2; i < parts.size(); ++i)
  {
    // Option keys ignore case and may come in any order; a repeated key takes its last value.
    const QString key = parts[i].section(QLatin1Char('='), 0, 0).trimmed().toUpper();
    if (!parts[i].contains(QLatin1Char('=')))
      bad();
    const double value = number(parts[i].section(QLatin1Char('='), 1));
    if (key == QLatin1String("S"))
      element.scale = value;
    else if (key == QLatin1String("R") || key == QLatin1String("A"))
    {
      // The file gives degrees and the record takes radians: 90 becomes about 1.5708. R and A
      // differ only in the absolute flag.
      element.rotation = value * M_PI / 180.0;
      element.absolute = key == QLatin1String("A");
    }
    else if (key == QLatin1String("X"))
      element.x = value;
    else if (key == QLatin1String("Y"))
      element.y = value;
    else
      bad();
  }
}

std::vector<Element> readPattern(const QString& line)
{
  QStringList parts = fields(line);
  if (parts.isEmpty() || parts[0].compare(QLatin1String("A"), Qt::CaseInsensitive) != 0)
    bad();
  parts.removeFirst();
  std::vector<Element> elements;
  for (const QString& part : parts)
  {
    if (part.startsWith(QLatin1Char('[')))
    {
      // Text belongs to the dash before it, so a bracket with no preceding dash, or a second one
      // on the same dash, is refused.
      if (elements.empty() || elements.back().hasText || !part.endsWith(QLatin1Char(']')))
        bad();
      readText(part, elements.back());
      continue;
    }
    Element element;
    element.length = number(part);
    elements.push_back(element);
  }
  // The limit counts dashes only, since a text element adds no entry of its own.
  if (elements.empty() || elements.size() > 12)
    bad();
  return elements;
}

void fill(OdDbLinetypeTableRecord* record, const QString& description, const std::vector<Element>& elements,
          OdDbDatabase* db)
{
  record->setComments(OdString(description));
  // The count must be set first, because the setters by index throw for a dash that does not exist
  // yet.
  record->setNumDashes(int(elements.size()));
  record->setIsScaledToFit(false);
  double length = 0;
  OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject();
  for (int i = 0; i < int(elements.size()); ++i)
  {
    const Element& e = elements[size_t(i)];
    record->setDashLengthAt(i, e.length);
    // Gaps are negative but take up room too: .5 and -.25 give a pattern length of .75.
    length += std::fabs(e.length);
    if (!e.hasText)
      continue;
    const OdDbObjectId style = styles->getAt(OdString(e.style));
    if (style.isNull())
      bad();
    // Text goes first because setTextAt resets the dash's type bits. Setting the style afterwards
    // sees the text bit and does not mark a shape, and the orientation bit set last is kept.
    record->setTextAt(i, OdString(e.text));
    record->setShapeStyleAt(i, style);
    record->setShapeScaleAt(i, e.scale);
    record->setShapeRotationAt(i, e.rotation);
    record->setShapeOffsetAt(i, OdGeVector2d(e.x, e.y));
    record->setShapeIsUcsOrientedAt(i, e.absolute);
  }
  record->setPatternLength(length);
}
} // namespace

void OdDbDatabase::loadLineTypeFile(const OdString& name, const OdString& fileName, int duplicateMode, int)
{
  const QString wanted = name.toQString();
  const QStringList lines = readLines(fileName);
  int header = -1;
  // The first header whose whole name matches, ignoring case, wins and ends the search.
  for (int i = 0; i < lines.size() && header < 0; ++i)
    if (lines[i].startsWith(QLatin1Char('*')) &&
        lines[i].mid(1).section(QLatin1Char(','), 0, 0).compare(wanted, Qt::CaseInsensitive) == 0)
      header = i;
  if (header < 0 || header + 1 >= lines.size())
    bad();
  // The record takes the spelling used in the file, not the one the caller asked for.
  const QString found = lines[header].mid(1).section(QLatin1Char(','), 0, 0);
  // Only the text between the first and second comma is kept, cut to 47 characters.
  const QString description = lines[header].mid(1).section(QLatin1Char(','), 1, 1).left(47);
  // Parsing comes before the table is opened for writing, so a malformed pattern throws with the
  // table untouched.
  const std::vector<Element> elements = readPattern(lines[header + 1]);

  OdDbLinetypeTablePtr table = getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId existing = table->getAt(OdString(found));
  if (!existing.isNull())
  {
    // For a name already in the table, mode 1 keeps the existing record, mode 2 redefines it in
    // place under the same id, and other modes throw.
    if (duplicateMode == 1)
      return;
    if (duplicateMode != 2)
      throw OdError(eDuplicateKey);
    OdDbLinetypeTableRecordPtr record = existing.safeOpenObject(OdDb::kForWrite);
    fill(record.get(), description, elements, this);
    return;
  }
  OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
  record->setName(OdString(found));
  fill(record.get(), description, elements, this);
  // Adding comes last, so an unknown text style throws in fill before the new record has entered
  // the table.
  table->add(record);
}
