#pragma once
#include "CVyString.h"

#include <vector>

// A command's keyword list. Each entry pairs the fixed global keyword ("_3Point") with its
// translated local text ("3Point,3P": the word to show, then further accepted forms).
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
  void push_back(const CVyString& global, const CVyString& local) { Add(global, local); }
  void Append(const CVyKeywordArray& other);
  void Clear() { m_keywords.clear(); }
  void RemoveAll() { Clear(); }
  int Count() const { return static_cast<int>(m_keywords.size()); }
  int size() const { return Count(); }
  bool IsEmpty() const { return m_keywords.empty(); }
  const Keyword& At(int index) const { return m_keywords.at(static_cast<size_t>(index)); }
  // Puts the entry of the default global keyword last, the others keeping their order, so
  // that the default closes the list shown.
  void sortit(const CVyString& defaultGlobal);

  // The text shown in a prompt for this entry: the local text up to its first comma.
  static CVyString DisplayWord(const Keyword& keyword);
  // What the user-input service reports for this entry: of the global keyword up to its
  // comma, the word that holds the capital letters, with the underscore that stands before
  // it ("_SElect objects" gives "_SElect", "_remove Boundaries" gives "Boundaries"); the first
  // word when none holds one.
  static CVyString ReportedWord(const Keyword& keyword);

  // The entry that the typed text names, case-insensitive: a local form as written, the
  // capital-letter word of a local form, its capitals wherever they stand ("X" for "eXit"),
  // or, where the capitals open the word, any longer start of it ("3P", "3Po", "3Point"); or
  // the global keyword with its underscore, whole, its reported word or that word abbreviated
  // the same way ("_C" for "_Center"). -1 when none.
  int Find(const CVyString& typed) const;

private:
  std::vector<Keyword> m_keywords;
};
