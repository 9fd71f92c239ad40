#include "CVyKeywordArray.h"

#include <QStringList>

#include <algorithm>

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

void CVyKeywordArray::Append(const CVyKeywordArray& other)
{
  m_keywords.insert(m_keywords.end(), other.m_keywords.begin(), other.m_keywords.end());
}

void CVyKeywordArray::sortit(const CVyString& defaultGlobal)
{
  std::stable_partition(m_keywords.begin(), m_keywords.end(),
                        [&](const Keyword& k) { return !k.global.EqualsNoCase(defaultGlobal); });
}

CVyString CVyKeywordArray::DisplayWord(const Keyword& keyword)
{
  return CVyString(keyword.local.toQString().section(',', 0, 0).trimmed());
}

namespace
{
bool hasUpper(const QString& word)
{
  for (const QChar c : word)
    if (c.isUpper())
      return true;
  return false;
}

// The word of a phrase that holds the capital letters; the first word when none does.
QString capitalWord(const QString& phrase)
{
  const QStringList words = phrase.split(' ', Qt::SkipEmptyParts);
  for (const QString& w : words)
    if (hasUpper(w))
      return w;
  return words.isEmpty() ? QString() : words.front();
}

// The letters that abbreviate a word: its run of capitals, wherever it stands, with the digits
// just before it: "3Point" gives "3P", "BIsect" "BI", "eXit" "X", "linesTyle" "T".
QString shortForm(const QString& word)
{
  int first = 0;
  while (first < word.size() && !word[first].isUpper())
    ++first;
  if (first == word.size())
    return QString();
  int start = first;
  while (start > 0 && word[start - 1].isDigit())
    --start;
  int end = first;
  while (end < word.size() && (word[end].isUpper() || word[end].isDigit()))
    ++end;
  return word.mid(start, end - start);
}

bool sameText(const QString& a, const QString& b)
{
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The word's capitals, or, where they open the word, any longer start of it.
bool isAbbreviation(const QString& typed, const QString& word)
{
  const QString sf = shortForm(word);
  if (sf.isEmpty() || typed.size() < sf.size() || typed.size() > word.size())
    return false;
  if (sameText(typed, sf))
    return true;
  return word.startsWith(sf) && word.startsWith(typed, Qt::CaseInsensitive);
}

// The global keyword's word without its underscore: "_remove Boundaries" gives "Boundaries".
QString bareGlobal(const CVyKeywordArray::Keyword& keyword)
{
  const QString reported = CVyKeywordArray::ReportedWord(keyword).toQString();
  return reported.startsWith('_') ? reported.mid(1) : reported;
}
} // namespace

CVyString CVyKeywordArray::ReportedWord(const Keyword& keyword)
{
  const QString global = keyword.global.toQString().section(',', 0, 0).trimmed();
  return CVyString(capitalWord(global));
}

int CVyKeywordArray::Find(const CVyString& typedText) const
{
  const QString text = typedText.toQString().trimmed();
  if (text.isEmpty())
    return -1;

  if (text.startsWith('_'))
  {
    // A global name, whole or abbreviated like a local one ("_C" for "_Center").
    const QString typedBare = text.mid(1);
    for (int i = 0; i < Count(); ++i)
    {
      const QString global = m_keywords[size_t(i)].global.toQString().section(',', 0, 0).trimmed();
      if (sameText(global, text) || sameText(bareGlobal(m_keywords[size_t(i)]), typedBare))
        return i;
    }
    for (int i = 0; i < Count(); ++i)
      if (isAbbreviation(typedBare, bareGlobal(m_keywords[size_t(i)])))
        return i;
    return -1;
  }

  // A word all in capitals is named by exactly those capitals before another word typed in
  // other case: "CUT" is "CUT all" beside "CUt single", "TEE" is "merged TEE" beside "closed TEe".
  for (int i = 0; i < Count(); ++i)
  {
    const QStringList forms = m_keywords[size_t(i)].local.toQString().split(',');
    for (const QString& form : forms)
    {
      const QString word = capitalWord(form.trimmed());
      if (!word.isEmpty() && shortForm(word) == word && sameText(word, text))
        return i;
    }
  }
  // Forms as written win over abbreviations, so "B" can name "angle Bisect,B" while "BIsect"
  // is abbreviated "BI".
  for (int i = 0; i < Count(); ++i)
  {
    const QStringList forms = m_keywords[size_t(i)].local.toQString().split(',');
    for (const QString& form : forms)
    {
      const QString f = form.trimmed();
      if (sameText(f, text) || sameText(capitalWord(f), text))
        return i;
    }
  }
  // The capitals of one word win over the start of another: "DE" is "DEsmooth" beside
  // "Decurve".
  for (int i = 0; i < Count(); ++i)
  {
    const QStringList forms = m_keywords[size_t(i)].local.toQString().split(',');
    for (const QString& form : forms)
    {
      const QString sf = shortForm(capitalWord(form.trimmed()));
      if (!sf.isEmpty() && sameText(sf, text))
        return i;
    }
  }
  for (int i = 0; i < Count(); ++i)
  {
    const QStringList forms = m_keywords[size_t(i)].local.toQString().split(',');
    for (const QString& form : forms)
      if (isAbbreviation(text, capitalWord(form.trimmed())))
        return i;
  }
  return -1;
}
