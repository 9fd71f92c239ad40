/*
 * Finds linestyle definitions in a text stream and turns them into records of a drawing's
 * linestyle table. Listing and loading both read line by line through the string buffer, clean
 * each line with PrepareString and try it as a header, while the builder object holds the last
 * header accepted. Loading takes the next non-blank line after the matching header as the pattern
 * and parses all of it before the table is opened for writing, so a definition that cannot be
 * parsed leaves the drawing unchanged.
 */
#include "CVyCommandsBaseLineTypeBuilder.h"

#include "CVyCommandsBaseStringBuf.h"
#include "CVyCommandsBaseStringCutter.h"
#include "OdDbDatabase.h"
#include "OdDbLinetypeTable.h"
#include "OdError.h"

#include <QStringList>
#include <cmath>

bool CVyCommandsBaseLineTypeBuilder::PrepareString(CVyString& line) const
{
  QString text = line.toQString();
  int start = 0;
  while (start < text.size() && text.at(start).isSpace())
    ++start;
  text = text.mid(start);
  // Blanks before the comment stay: "A,.5 ;;x" becomes "A,.5 ", and readDashes trims each field
  // later.
  const int comment = text.indexOf(QStringLiteral(";;"));
  if (comment >= 0)
    text = text.left(comment);
  line = CVyString(text);
  return text.isEmpty();
}

bool CVyCommandsBaseLineTypeBuilder::TryMeAsNameDescription(const CVyString& line)
{
  if (!line.toQString().startsWith(QLatin1Char('*')))
    return false;
  CVyCommandsBaseStringCutter cutter(line);
  CVyString name, description;
  // GetNext returns true on the last piece, so a header without a comma keeps an empty
  // description. A second comma ends the description: "*D,Dash, long" gives "Dash".
  if (!cutter.GetNext(name))
  {
    cutter.GetNext(description);
    description = CVyString(description.toQString().left(47));
  }
  m_name = name;
  m_description = description;
  return true;
}

std::vector<std::pair<CVyString, CVyString>> CVyCommandsBaseLineTypeBuilder::ReadNameDescriptions(OdStreamBufPtr stream)
{
  std::vector<std::pair<CVyString, CVyString>> pairs;
  CVyCommandsBaseStringBuf reader(stream);
  CVyCommandsBaseLineTypeBuilder builder;
  bool headerExpected = true;
  while (!reader.isEof())
  {
    CVyString line(reader.getString());
    if (builder.PrepareString(line))
      continue;
    // The line after a header is skipped untested, so it is not listed as a name even when it
    // begins with "*".
    if (!headerExpected)
    {
      headerExpected = true;
      continue; // the pattern line of the header before
    }
    if (builder.TryMeAsNameDescription(line))
    {
      headerExpected = false;
      pairs.emplace_back(CVyString(builder.Name().toQString().mid(1)), builder.Description());
    }
  }
  return pairs;
}

CVyString CVyCommandsBaseLineTypeBuilder::StandardFileName(const OdDbDatabase* database)
{
  // The && binds before the ?:, so a null database gets the metric file.
  return CVyString(database && database->getMEASUREMENT() == 0 ? L"inch.lin" : L"mm.lin");
}

namespace
{
// The dashes of a pattern line ("A,.5,-.25"); false for another alignment, a shape or text
// element, or a field that is no finite number.
bool readDashes(const QString& line, std::vector<double>& dashes)
{
  const QStringList fields = line.split(QLatin1Char(','));
  if (fields.size() < 2 || fields[0].trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) != 0)
    return false;
  for (int i = 1; i < fields.size(); ++i)
  {
    bool ok = false;
    const double length = fields[i].trimmed().toDouble(&ok);
    // An empty field fails the conversion too, so "A,.5," is refused as a whole.
    if (!ok || !std::isfinite(length))
      return false;
    dashes.push_back(length);
  }
  return true;
}

// The header and the pattern line of the name in the file, or false.
bool findDefinition(OdStreamBufPtr stream, const QString& name, CVyString& spelling, CVyString& description,
                    QString& pattern)
{
  CVyCommandsBaseStringBuf reader(stream);
  CVyCommandsBaseLineTypeBuilder builder;
  bool found = false;
  while (!reader.isEof())
  {
    CVyString line(reader.getString());
    if (builder.PrepareString(line))
      continue;
    // Tested before the header check, so the first non-blank line after the match is taken
    // whatever it holds. A matching header with nothing after it ends in false.
    if (found)
    {
      pattern = line.toQString();
      return true;
    }
    if (builder.TryMeAsNameDescription(line) &&
        builder.Name().toQString().mid(1).compare(name, Qt::CaseInsensitive) == 0)
    {
      found = true;
      spelling = CVyString(builder.Name().toQString().mid(1));
      description = builder.Description();
    }
  }
  return false;
}
} // namespace

OdDbObjectId CVyCommandsBaseLineTypeBuilder::LoadLineType(OdDbDatabase* database, const CVyString& name,
                                                          const CVyString& path)
{
  if (!database || name.isEmpty())
    return OdDbObjectId();
  // Looked up before the file is touched, so a linestyle the drawing already has needs no readable
  // file.
  const OdDbObjectId existing = OdDbSymbolTable::findRecord(database->getLinetypeTableId(), name);
  if (!existing.isNull())
    return existing;
  if (!odSystemServices()->accessFile(path, Oda::kFileRead))
    return OdDbObjectId();
  CVyString spelling, description;
  QString pattern;
  std::vector<double> dashes;
  try
  {
    if (!findDefinition(odSystemServices()->createFile(path), name.toQString(), spelling, description, pattern))
      return OdDbObjectId();
  }
  catch (const OdError&)
  {
    return OdDbObjectId();
  }
  if (!readDashes(pattern, dashes))
    return OdDbObjectId();
  OdSmartPtr<OdDbLinetypeTableRecord> record = OdDbLinetypeTableRecord::createObject();
  record->setName(spelling);
  record->setComments(description);
  record->setNumDashes(int(dashes.size()));
  double length = 0.0;
  for (size_t i = 0; i < dashes.size(); ++i)
  {
    record->setDashLengthAt(int(i), dashes[i]);
    // Gaps are negative, so the lengths are summed without sign: .5 and -.25 make a pattern of
    // 0.75, not 0.25.
    length += std::fabs(dashes[i]);
  }
  record->setPatternLength(length);
  OdDbLinetypeTablePtr table = database->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
  return table->add(record);
}
