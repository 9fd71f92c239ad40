/*
 * Supplies the file types of the open and new questions as two parallel lists, descriptions and
 * patterns, which are joined by position into a dialog filter or searched for a file's suffix. The
 * patterns must stay in lower case, because the suffix test lowers only the file's side.
 */
#include "CVyOpenNewUtils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyOpenNewUtils", text));
}
} // namespace

void CVyOpenNewUtils::GetOpenOptions(int openType, std::vector<CVyString>& descriptions, std::vector<CVyString>& patterns)
{
  descriptions.clear();
  patterns.clear();
  if (openType == kOpenDxf)
  {
    descriptions = {tr("DXF file")};
    patterns = {CVyString(L"*.dxf")};
    return;
  }
  // The drawing must stay first: GetOpenOptionIndex pairs index 0 with the extension dwg for these
  // types.
  descriptions = {tr("Drawing"), tr("DXF file"), tr("Drawing template"), tr("Drawing standards")};
  patterns = {CVyString(L"*.dwg"), CVyString(L"*.dxf"), CVyString(L"*.dwt"), CVyString(L"*.dws")};
}

void CVyOpenNewUtils::GetOpenOptionIndex(int openType, int& index, CVyString& extension)
{
  index = 0;
  extension = CVyString(openType == kOpenDxf ? L"dxf" : L"dwg");
}

void CVyOpenNewUtils::GetNewOptions(int, std::vector<CVyString>& descriptions, std::vector<CVyString>& patterns)
{
  descriptions = {tr("Drawing template"), tr("Drawing"), tr("DXF file")};
  patterns = {CVyString(L"*.dwt"), CVyString(L"*.dwg"), CVyString(L"*.dxf")};
}

CVyString CVyOpenNewUtils::GetFilter(const std::vector<CVyString>& descriptions, const std::vector<CVyString>& patterns)
{
  QStringList filters;
  // Stops at the end of the shorter list, so a description without a pattern is left out.
  for (size_t i = 0; i < descriptions.size() && i < patterns.size(); ++i)
    filters << QStringLiteral("%1 (%2)").arg(descriptions[i].toQString(), patterns[i].toQString());
  return CVyString(filters.join(QStringLiteral(";;")));
}

bool CVyOpenNewUtils::MatchesPattern(const CVyString& path, const std::vector<CVyString>& patterns)
{
  // Only the part after the last dot counts: "Plan.V2.DWG" gives "dwg" and is compared as "*.dwg".
  const QString suffix = QFileInfo(path.toQString()).suffix().toLower();
  if (suffix.isEmpty())
    return false;
  const QString pattern = QStringLiteral("*.") + suffix;
  for (const CVyString& p : patterns)
    if (p.toQString() == pattern)
      return true;
  return false;
}
