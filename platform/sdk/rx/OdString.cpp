/*
 * Implements the conversions, searches and edits of the wide string on top of std::wstring, with
 * QString doing the UTF-8 and full Unicode case work. Positions and lengths are int, and -1 means
 * not found. The make and trim methods change the string in place and return it, so calls can be
 * chained, while mid and right return new strings.
 */
#include "OdString.h"

#include <QString>
#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <vector>

const OdString OdString::kEmpty;

OdString::OdString(const char* utf8)
  : m_text(utf8 ? QString::fromUtf8(utf8).toStdWString() : std::wstring())
{
}

OdString::OdString(const QString& text) : m_text(text.toStdWString()) {}

OdString OdString::fromUtf8(const std::string& utf8)
{
  // The size is passed along, so a zero character inside the text does not cut it short.
  return OdString(QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())));
}

std::string OdString::toUtf8() const
{
  return toQString().toStdString();
}

QString OdString::toQString() const
{
  return QString::fromStdWString(m_text);
}

OdString::operator QString() const
{
  return toQString();
}

int OdString::iCompare(const OdString& other) const
{
  const size_t n = std::min(m_text.size(), other.m_text.size());
  for (size_t i = 0; i < n; ++i)
  {
    const wint_t a = std::towupper(static_cast<wint_t>(m_text[i]));
    const wint_t b = std::towupper(static_cast<wint_t>(other.m_text[i]));
    if (a != b)
      return a < b ? -1 : 1;
  }
  // All shared characters are equal here, so the shorter string comes first: "Ab" against "abc"
  // gives -1.
  if (m_text.size() == other.m_text.size())
    return 0;
  return m_text.size() < other.m_text.size() ? -1 : 1;
}

OdString& OdString::makeUpper()
{
  // towupper knows only ASCII in the C locale; QString knows all of Unicode.
  m_text = toQString().toUpper().toStdWString();
  return *this;
}

OdString& OdString::makeLower()
{
  m_text = toQString().toLower().toStdWString();
  return *this;
}

OdString& OdString::trimLeft()
{
  size_t i = 0;
  while (i < m_text.size() && std::iswspace(static_cast<wint_t>(m_text[i])))
    ++i;
  m_text.erase(0, i);
  return *this;
}

OdString& OdString::trimRight()
{
  size_t n = m_text.size();
  while (n > 0 && std::iswspace(static_cast<wint_t>(m_text[n - 1])))
    --n;
  m_text.resize(n);
  return *this;
}

int OdString::find(wchar_t ch, int start) const
{
  // A start equal to the length has no character to look at. The substring search below allows it,
  // since an empty substring is found there.
  if (start < 0 || start >= getLength())
    return -1;
  const size_t pos = m_text.find(ch, static_cast<size_t>(start));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int OdString::find(const OdString& sub, int start) const
{
  if (start < 0 || start > getLength())
    return -1;
  const size_t pos = m_text.find(sub.m_text, static_cast<size_t>(start));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int OdString::reverseFind(wchar_t ch) const
{
  const size_t pos = m_text.rfind(ch);
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

OdString OdString::mid(int first, int count) const
{
  // Only the start is moved, the count stays: mid(-2, 3) of "abcdef" gives "abc".
  if (first < 0)
    first = 0;
  if (first >= getLength() || count == 0)
    return OdString();
  // A negative count means everything up to the end.
  const size_t n = count < 0 ? std::wstring::npos : static_cast<size_t>(count);
  return OdString(m_text.substr(static_cast<size_t>(first), n));
}

OdString OdString::right(int count) const
{
  if (count <= 0)
    return OdString();
  if (count >= getLength())
    return *this;
  return OdString(m_text.substr(m_text.size() - static_cast<size_t>(count)));
}

int OdString::replace(const OdString& what, const OdString& with)
{
  // An empty search text would match at every position and the loop would not end.
  if (what.isEmpty())
    return 0;
  int count = 0;
  size_t pos = 0;
  while ((pos = m_text.find(what.m_text, pos)) != std::wstring::npos)
  {
    m_text.replace(pos, what.m_text.size(), with.m_text);
    // Steps over the inserted text so it is not searched again: replacing "a" by "aa" in "aba"
    // gives "aabaa" and returns 2.
    pos += with.m_text.size();
    ++count;
  }
  return count;
}

OdString OdString::format(const wchar_t* fmt, ...)
{
  std::vector<wchar_t> buffer(256);
  for (;;)
  {
    // The argument list is used up by each attempt, so it has to be started again for the next.
    va_list args;
    va_start(args, fmt);
    // Unlike vsnprintf, vswprintf does not tell the needed size when the buffer is too small; it
    // just returns a negative number, so the buffer grows by guess.
    const int n = std::vswprintf(buffer.data(), buffer.size(), fmt, args);
    va_end(args);
    if (n >= 0 && static_cast<size_t>(n) < buffer.size())
      return OdString(buffer.data(), n);
    // The buffer grows fourfold from 256 characters; the last attempt has 4194304, and after that
    // the result is an empty string.
    if (buffer.size() > (1u << 20))
      return OdString();
    buffer.resize(buffer.size() * 4);
  }
}
