#include "CVyCommandsBaseLineTypeBuilder.h"

#include "CVyCommandsBaseStringBuf.h"
#include "CVyCommandsBaseStringCutter.h"
#include "OdDbDatabase.h"

bool CVyCommandsBaseLineTypeBuilder::PrepareString(CVyString& line) const
{
  QString text = line.toQString();
  int start = 0;
  while (start < text.size() && text.at(start).isSpace())
    ++start;
  text = text.mid(start);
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
  return CVyString(database && database->getMEASUREMENT() == 0 ? L"inch.lin" : L"mm.lin");
}
