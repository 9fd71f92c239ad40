#include "CVyKeywordArray.h"

#include <QStringList>

CVyKeywordArray::CVyKeywordArray(std::initializer_list<CVyString> pairs)
{
  for (auto it = pairs.begin(); it != pairs.end(); ++it)
  {
    const CVyString global = *it;
    ++it;
    if (it == pairs.end())
    {
      Add(global, global.mid(global.getLength() && global[0] == L'_' ? 1 : 0));
      break;
    }
    Add(global, *it);
  }
}

void CVyKeywordArray::Add(const CVyString& global, const CVyString& local)
{
  m_keywords.push_back({global, local});
}

CVyString CVyKeywordArray::DisplayWord(const Keyword& keyword)
{
  const QString local = keyword.local.toQString();
  return CVyString(local.section(',', 0, 0).trimmed());
}

CVyString CVyKeywordArray::ReportedWord(const Keyword& keyword)
{
  const QString global = keyword.global.toQString().section(',', 0, 0).trimmed();
  return CVyString(global.startsWith('_') ? global.mid(1) : global);
}

namespace
{
// The capital letters of a word are its short form: "3Point" gives "3P".
QString shortForm(const QString& word)
{
  QString result;
  for (const QChar c : word)
    if (c.isUpper() || c.isDigit())
      result += c;
    else
      break;
  return result;
}
} // namespace

int CVyKeywordArray::Find(const CVyString& typed) const
{
  const QString text = typed.toQString().trimmed();
  if (text.isEmpty())
    return -1;
  const bool global = text.startsWith('_');
  const QString word = global ? text.mid(1) : text;

  for (int i = 0; i < Count(); ++i)
  {
    const Keyword& kw = m_keywords[static_cast<size_t>(i)];
    if (ReportedWord(kw).toQString().compare(word, Qt::CaseInsensitive) == 0)
      return i;
  }
  if (global)
    return -1;

  for (int i = 0; i < Count(); ++i)
  {
    const QStringList forms = m_keywords[static_cast<size_t>(i)].local.toQString().split(',');
    for (const QString& form : forms)
    {
      const QString f = form.trimmed();
      if (f.compare(word, Qt::CaseInsensitive) == 0)
        return i;
      const QString abbreviation = shortForm(f);
      if (!abbreviation.isEmpty() && abbreviation.compare(word, Qt::CaseInsensitive) == 0)
        return i;
    }
  }
  return -1;
}
