/*
 * Wraps std::wstring in a value type with int lengths and implicit conversions to and from wide
 * pointers, UTF-8 and QString. Null text pointers are taken as empty text by the constructors and
 * by the operators that accept a wide pointer. Copies own their characters, and the case-blind
 * comparison at the end lets the string serve as a map key.
 */
#pragma once
#include <string>

// A forward declaration keeps Qt out of this header; code that uses the QString conversions
// includes QString itself.
class QString;

// Wide string of the SDK. Holds UTF-32 on this platform (wchar_t); converts to and from UTF-8
// and QString. Narrow text given to the constructors is taken as UTF-8.
class OdString
{
public:
  OdString() = default;
  OdString(const wchar_t* text) : m_text(text ? text : L"") {}
  // The length is not checked against the text, so at least that many characters must be readable.
  // Zero characters within the length are kept.
  OdString(const wchar_t* text, int length) : m_text(text ? std::wstring(text, length) : std::wstring()) {}
  OdString(const std::wstring& text) : m_text(text) {}
  OdString(std::wstring&& text) : m_text(std::move(text)) {}
  OdString(const char* utf8);
  OdString(const QString& text);
  // A zero or negative count gives an empty string.
  OdString(wchar_t ch, int count) : m_text(count > 0 ? count : 0, ch) {}

  static OdString fromUtf8(const std::string& utf8);
  std::string toUtf8() const;
  QString toQString() const;
  operator QString() const;

  // The pointer belongs to the string and is good only until the string is changed or destroyed.
  const wchar_t* c_str() const { return m_text.c_str(); }
  operator const wchar_t*() const { return m_text.c_str(); }
  const std::wstring& wstr() const { return m_text; }
  int getLength() const { return static_cast<int>(m_text.size()); }
  bool isEmpty() const { return m_text.empty(); }
  void empty() { m_text.clear(); }
  // The index is checked: one past the last character throws std::out_of_range, and so does a
  // negative one, which turns into a huge size_t.
  wchar_t getAt(int index) const { return m_text.at(static_cast<size_t>(index)); }
  wchar_t operator[](int index) const { return getAt(index); }

  // Only the sign of the result has a meaning, unlike iCompare with its fixed values.
  int compare(const OdString& other) const { return m_text.compare(other.m_text); }
  // Case-insensitive comparison, -1, 0 or 1.
  int iCompare(const OdString& other) const;

  OdString& makeUpper();
  OdString& makeLower();
  OdString upper() const { OdString s(*this); return s.makeUpper(); }
  OdString lower() const { OdString s(*this); return s.makeLower(); }
  OdString& trimLeft();
  OdString& trimRight();

  int find(wchar_t ch, int start = 0) const;
  int find(const OdString& sub, int start = 0) const;
  int reverseFind(wchar_t ch) const;
  OdString mid(int first, int count = -1) const;
  // The count goes to mid unchanged, so a negative one yields the whole string.
  OdString left(int count) const { return mid(0, count); }
  OdString right(int count) const;
  int replace(const OdString& what, const OdString& with);

  // printf-like formatting of wide text.
  static OdString format(const wchar_t* fmt, ...);

  OdString& operator+=(const OdString& other) { m_text += other.m_text; return *this; }
  OdString& operator+=(wchar_t ch) { m_text += ch; return *this; }
  friend OdString operator+(const OdString& a, const OdString& b) { return OdString(a.m_text + b.m_text); }
  friend OdString operator+(const OdString& a, const wchar_t* b) { return OdString(a.m_text + (b ? b : L"")); }
  friend OdString operator+(const wchar_t* a, const OdString& b) { return OdString((a ? a : L"") + b.m_text); }
  friend bool operator==(const OdString& a, const OdString& b) { return a.m_text == b.m_text; }
  friend bool operator!=(const OdString& a, const OdString& b) { return a.m_text != b.m_text; }
  // Compares characters, not addresses. Without this overload, the implicit conversion to a
  // pointer would make a comparison with a literal ambiguous.
  friend bool operator==(const OdString& a, const wchar_t* b) { return a.m_text == (b ? b : L""); }
  friend bool operator!=(const OdString& a, const wchar_t* b) { return !(a == b); }
  friend bool operator<(const OdString& a, const OdString& b) { return a.m_text < b.m_text; }

  static const OdString kEmpty;

private:
  std::wstring m_text;
};

// Orders strings without regard to case; for maps keyed by names of symbols and commands.
struct OdStringLessNoCase
{
  // Names that differ only in case are one key: after "Line" is inserted, "LINE" finds the same
  // entry.
  bool operator()(const OdString& a, const OdString& b) const { return a.iCompare(b) < 0; }
};
