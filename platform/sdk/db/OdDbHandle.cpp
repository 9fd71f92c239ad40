/*
 * Converts handles between 64-bit numbers and hexadecimal text, in upper case when written.
 */
#include "OdDbHandle.h"

OdDbHandle::OdDbHandle(const OdString& hex)
{
  if (!parse(hex.c_str(), m_value))
    m_value = 0;
}

// Writes value only on success. Leading blanks are skipped and a blank after the digits ends the
// text. "1F" gives 1, then 1 * 16 + 15 = 31.
bool OdDbHandle::parse(const wchar_t* text, OdUInt64& value)
{
  while (*text == L' ' || *text == L'\t')
    ++text;
  OdUInt64 v = 0;
  int digits = 0;
  for (; *text; ++text, ++digits)
  {
    const wchar_t c = *text;
    unsigned d;
    if (c >= L'0' && c <= L'9')
      d = unsigned(c - L'0');
    else if (c >= L'a' && c <= L'f')
      d = unsigned(c - L'a' + 10);
    else if (c >= L'A' && c <= L'F')
      d = unsigned(c - L'A' + 10);
    else if (c == L' ' || c == L'\t' || c == L'\r')
      break;
    else
      return false;
    // Sixteen digits of four bits fill the 64 bits; leading zeros count too.
    if (digits >= 16)
      return false;
    v = (v << 4) | d;
  }
  if (digits == 0)
    return false;
  value = v;
  return true;
}

OdString OdDbHandle::ascii() const
{
  wchar_t buf[20];
  int n = 0;
  OdUInt64 v = m_value;
  // Runs at least once, so zero gives "0". Digits come out lowest first and are reversed below.
  do
  {
    const unsigned d = unsigned(v & 15);
    buf[n++] = wchar_t(d < 10 ? L'0' + d : L'A' + d - 10);
    v >>= 4;
  } while (v);
  std::wstring s(buf, buf + n);
  return OdString(std::wstring(s.rbegin(), s.rend()));
}
