/*
 * Reads note contents from left to right into a flat list of styled runs and paragraph ends. Shown
 * characters collect in a pending buffer, which is emitted as a run under the style it was
 * gathered in as soon as a style code, a brace or a paragraph end comes along. Braces save and
 * restore the style on a stack. The %%-codes pass through the parser unchanged; a separate
 * function replaces them, and the count of shown characters is taken from its result.
 */
#include "OdDbMTextFormat.h"

#include <cmath>
#include <cwctype>
#include <string>

namespace OdDbMTextFormat
{
namespace
{
const double kPi = 3.14159265358979323846;

// Keeps only a reference to the string, which must outlive the parser. One parser serves one
// run(), as the items are moved out at its end.
class Parser
{
public:
  Parser(const std::wstring& s, double base) : m_s(s) { m_style.height = base; }

  std::vector<Item> run()
  {
    while (m_i < m_s.size())
    {
      const wchar_t c = m_s[m_i++];
      // A caret at the very end fails its size test and is shown as itself, while a backslash
      // there is dropped by code(). Raw line ends are skipped, so paragraphs come from codes
      // alone.
      if (c == L'{')
        m_stack.push_back(m_style);
      else if (c == L'}')
        closeGroup();
      else if (c == L'\\')
        code();
      else if (c == L'^' && m_i < m_s.size())
        caret();
      else if (c == L'\r' || c == L'\n')
        continue;
      else
        m_text += c;
    }
    flush();
    return std::move(m_items);
  }

private:
  // An empty buffer gives no item, so codes that follow one another leave no empty runs behind.
  void flush()
  {
    if (m_text.empty())
      return;
    Item it;
    it.text = OdString(m_text);
    it.style = m_style;
    m_items.push_back(it);
    m_text.clear();
  }

  // Flushing first lets the pending characters keep their old style: "ab\Lcd" gives the run "ab"
  // without underline, then "cd" with it.
  void setStyle(const Style& s)
  {
    flush();
    m_style = s;
  }

  void closeGroup()
  {
    if (m_stack.empty())
      return; // an unmatched brace is shown as nothing, as it is ignored elsewhere
    const int align = m_style.align;
    setStyle(m_stack.back());
    // Paragraph settings outlive the group they were written in.
    m_style.align = align;
    // Popped only now, because setStyle() took the entry by reference.
    m_stack.pop_back();
  }

  // The item ends the paragraph before it and carries the style in force there, alignment
  // included.
  void paragraph()
  {
    flush();
    Item it;
    it.kind = Item::kParagraph;
    it.style = m_style;
    m_items.push_back(it);
  }

  // The argument of a code up to its ';' (or the end).
  std::wstring argument()
  {
    // Without a ';' the whole rest of the contents becomes the argument.
    const size_t end = m_s.find(L';', m_i);
    std::wstring a = m_s.substr(m_i, end == std::wstring::npos ? std::wstring::npos : end - m_i);
    m_i = end == std::wstring::npos ? m_s.size() : end + 1;
    return a;
  }

  // std::stod reads a leading number and ignores what follows it; it throws when there is none or
  // it is out of range, and the fallback then stands in.
  static double number(const std::wstring& a, double fallback)
  {
    try
    {
      size_t used = 0;
      const double v = std::stod(a, &used);
      return std::isfinite(v) ? v : fallback;
    }
    catch (...)
    {
      return fallback;
    }
  }

  void code()
  {
    if (m_i >= m_s.size())
      return;
    const wchar_t c = m_s[m_i++];
    // Cases that break edit this copy, which setStyle() puts in force at the end; cases that
    // return add text or a paragraph, or skip their argument, and leave the style alone.
    Style s = m_style;
    switch (c)
    {
    case L'P':
    case L'N':
    case L'X': paragraph(); return;
    case L'\\':
    case L'{':
    case L'}': m_text += c; return;
    case L'~': m_text += L'\u00A0'; return;
    case L'L': s.underline = true; break;
    case L'l': s.underline = false; break;
    case L'O': s.overline = true; break;
    case L'o': s.overline = false; break;
    case L'K': s.strike = true; break;
    case L'k': s.strike = false; break;
    case L'f':
    case L'F':
    {
      const std::wstring a = argument();
      // Only the part before the first '|' is the font name; without a bar find() gives npos and
      // the whole argument is taken.
      s.font = OdString(a.substr(0, a.find(L'|')));
      break;
    }
    case L'H':
    {
      const std::wstring a = argument();
      const bool relative = !a.empty() && (a.back() == L'x' || a.back() == L'X');
      const double v = number(relative ? a.substr(0, a.size() - 1) : a, 0);
      // With a height of 2.5, "\H2x;" gives 5 and "\H3;" gives 3. A zero, negative or unreadable
      // value keeps the height.
      if (v > 0)
        s.height = relative ? s.height * v : v;
      break;
    }
    case L'W':
    {
      const std::wstring a = argument();
      const double v = number(a.back() == L'x' ? a.substr(0, a.size() - 1) : a, 0);
      if (v > 0)
        s.widthFactor = v;
      break;
    }
    case L'Q': s.oblique = number(argument(), 0) * kPi / 180; break;
    case L'T':
    {
      const double v = number(argument(), 0);
      if (v > 0)
        s.tracking = v;
      break;
    }
    case L'C':
    {
      const double v = number(argument(), 256);
      // The range is tested before the cast; a value outside 0 to 257 becomes 256, as does an
      // unreadable one.
      s.color = OdUInt16(v >= 0 && v <= 257 ? v : 256);
      break;
    }
    // The argument is read only to step over it, or it would show as text.
    case L'c':
    case L'A': argument(); return;
    case L'p': paragraphCode(argument(), s); break;
    case L'S': stack(); return;
    case L'U':
      // Needs the plus sign and four more characters: "\U+00B0" adds the degree sign and skips
      // five places.
      if (m_i + 4 < m_s.size() && m_s[m_i] == L'+')
      {
        m_text += wchar_t(std::wcstol(m_s.substr(m_i + 1, 4).c_str(), nullptr, 16));
        m_i += 5;
        return;
      }
      m_text += L'U';
      return;
    default:
      // An unknown code shows its letter, as other programs do.
      m_text += c;
      return;
    }
    setStyle(s);
  }

  // Looks only at the letter after the first 'q', so "qc" centres; without one the alignment
  // stays.
  static void paragraphCode(const std::wstring& a, Style& s)
  {
    const size_t q = a.find(L'q');
    if (q == std::wstring::npos || q + 1 >= a.size())
      return;
    switch (a[q + 1])
    {
    case L'l': s.align = 0; break;
    case L'c': s.align = 1; break;
    case L'r': s.align = 2; break;
    case L'*': s.align = -1; break;
    default: s.align = 0; break;
    }
  }

  // \Stop^bottom; \Stop/bottom; \Stop#bottom; shown as top/bottom.
  void stack()
  {
    // Scanned here and not by argument(), so that an escaped ';' does not end the stack.
    std::wstring a;
    while (m_i < m_s.size() && m_s[m_i] != L';')
    {
      if (m_s[m_i] == L'\\' && m_i + 1 < m_s.size())
        ++m_i;
      a += m_s[m_i++];
    }
    if (m_i < m_s.size())
      ++m_i;
    const size_t sep = a.find_first_of(L"^/#");
    if (sep == std::wstring::npos)
    {
      m_text += a;
      return;
    }
    std::wstring top = a.substr(0, sep), bottom = a.substr(sep + 1);
    // Blanks after the separator go: "\S1^ 2;" is shown as 1/2.
    while (!bottom.empty() && bottom.front() == L' ')
      bottom.erase(0, 1);
    m_text += top + L"/" + bottom;
  }

  void caret()
  {
    const wchar_t c = m_s[m_i++];
    if (c == L'I')
      m_text += L'\t';
    else if (c == L'J' || c == L'M')
      paragraph();
    else if (c == L' ')
      m_text += L'^';
    else
    {
      m_text += L'^';
      m_text += c;
    }
  }

  const std::wstring& m_s;
  size_t m_i = 0;
  Style m_style;
  std::vector<Style> m_stack;
  std::wstring m_text;
  std::vector<Item> m_items;
};
} // namespace

std::vector<Item> parse(const OdString& contents, double baseHeight)
{
  return Parser(contents.wstr(), baseHeight).run();
}

OdString expandPercentCodes(const OdString& text)
{
  const std::wstring& s = text.wstr();
  std::wstring out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i)
  {
    // A code needs all three characters; an unknown one is copied as it stands, starting with this
    // percent sign.
    if (s[i] == L'%' && i + 2 < s.size() && s[i + 1] == L'%')
    {
      const wchar_t c = wchar_t(std::towlower(s[i + 2]));
      const wchar_t shown = c == L'd' ? L'\u00B0' : c == L'p' ? L'\u00B1' : c == L'c' ? L'\u00D8' : c == L'%' ? L'%' : 0;
      if (shown)
      {
        out += shown;
        i += 2;
        continue;
      }
    }
    out += s[i];
  }
  return OdString(out);
}

int shownLength(const OdString& text) { return expandPercentCodes(text).getLength(); }
} // namespace OdDbMTextFormat
