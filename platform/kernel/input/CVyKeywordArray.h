#pragma once
#include "CVyString.h"

#include <vector>

// A command's keyword list. Each entry pairs the fixed global keyword ("_3Point") with its
// translated local text ("3Point,3P": the word to show, then the abbreviations accepted).
class CVyKeywordArray
{
public:
  struct Keyword
  {
    CVyString global;
    CVyString local;
  };

  CVyKeywordArray() = default;
  // Pairs given as global, local, global, local, ...
  CVyKeywordArray(std::initializer_list<CVyString> pairs);

  void Add(const CVyString& global, const CVyString& local);
  void Clear() { m_keywords.clear(); }
  int Count() const { return static_cast<int>(m_keywords.size()); }
  bool IsEmpty() const { return m_keywords.empty(); }
  const Keyword& At(int index) const { return m_keywords.at(static_cast<size_t>(index)); }

  // The word shown in a prompt for this entry: the first word of the local text.
  static CVyString DisplayWord(const Keyword& keyword);
  // The global keyword without its leading underscore, as a command reports it.
  static CVyString ReportedWord(const Keyword& keyword);

  // The entry that the typed text names (full word, an abbreviation, or the global word with
  // or without underscore), case-insensitive; -1 when none.
  int Find(const CVyString& typed) const;

private:
  std::vector<Keyword> m_keywords;
};
