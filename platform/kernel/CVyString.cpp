/*
 * Trims, matches and splits text on a copy or through QString, so the string itself stays as it
 * was.
 */
#include "CVyString.h"

#include <QStringList>

CVyString CVyString::Trimmed() const
{
  CVyString s(*this);
  s.trimLeft();
  s.trimRight();
  return s;
}

bool CVyString::startsWith(const CVyString& prefix, bool caseSensitive) const
{
  return toQString().startsWith(prefix.toQString(), caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

std::vector<CVyString> CVyString::SplitW(wchar_t separator) const
{
  std::vector<CVyString> parts;
  // Blankness is tested after trimming, so "a; ;b " split at ';' gives "a" and "b".
  for (const QString& part : toQString().split(QChar(separator)))
    if (!part.trimmed().isEmpty())
      parts.emplace_back(part.trimmed());
  return parts;
}

std::vector<CVyString> CVyString::SplitA(char separator) const
{
  std::vector<CVyString> parts;
  for (const QString& part : toQString().split(QLatin1Char(separator)))
    parts.emplace_back(part);
  return parts;
}
