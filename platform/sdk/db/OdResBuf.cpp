/*
 * Makes, chains, copies, compares and checks typed values; the type code of an item tells which of
 * its fields holds the value. The newRb overloads set the code and at most one field and leave the
 * others at their defaults. kindOf maps a code to a kind of value, and isValidText uses that kind
 * to choose the syntax a text must have. Chains are linked one way through m_next and walked from
 * the item at hand, so a chain closed into a ring would never end.
 */
#include "OdResBuf.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cwctype>

VYRX_DEFINE_MEMBERS(OdResBuf, OdRxObject);

OdResBufPtr OdResBuf::newRb(int restype)
{
  OdResBufPtr rb = createObject();
  rb->m_type = restype;
  return rb;
}

OdResBufPtr OdResBuf::newRb(int restype, const OdString& value)
{
  OdResBufPtr rb = newRb(restype);
  rb->m_string = value;
  return rb;
}

OdResBufPtr OdResBuf::newRb(int restype, double value)
{
  OdResBufPtr rb = newRb(restype);
  rb->m_d[0] = value;
  return rb;
}

OdResBufPtr OdResBuf::newRb(int restype, OdInt32 value)
{
  OdResBufPtr rb = newRb(restype);
  rb->m_int = value;
  return rb;
}

OdResBuf::ValueKind OdResBuf::kindOf(int c)
{
  // Exact codes go first: 1004 and 1005 would otherwise be taken by the string range 1000 to 1009.
  switch (c)
  {
  case kRtNone: return kNone;
  case kRtDouble: case kRtAngle: return kDouble;
  case kRtPoint2d: case kRtPoint3d: return kPoint;
  case kRtInt16: case kRtInt32: return kInt;
  case kRtString: return kString;
  case kRtEntName: return kObjectId;
  case kDxfXdHandle: return kHandle;
  case kDxfXdBinaryChunk: return kBinary;
  default: break;
  }
  if (c >= 1010 && c <= 1013)
    return kPoint;
  if (c >= 1040 && c <= 1042)
    return kDouble;
  if (c == 1070 || c == 1071)
    return kInt;
  if (c >= 1000 && c <= 1009)
    return kString;
  if ((c >= 10 && c <= 18) || (c >= 110 && c <= 112) || (c >= 210 && c <= 219) || (c >= 1010 && c <= 1019))
    return kPoint;
  if ((c >= 19 && c <= 59) || (c >= 140 && c <= 149) || (c >= 460 && c <= 469))
    return kDouble;
  if ((c >= 60 && c <= 99) || (c >= 160 && c <= 179) || (c >= 270 && c <= 299) || (c >= 370 && c <= 389) ||
      (c >= 400 && c <= 409) || (c >= 420 && c <= 429) || (c >= 440 && c <= 459) || (c >= 170 && c <= 179))
    return kInt;
  if ((c >= 320 && c <= 369) || (c >= 390 && c <= 399) || (c >= 480 && c <= 481))
    return kObjectId;
  if (c == 310 || (c >= 311 && c <= 319))
    return kBinary;
  // Codes outside the ranges count as text, for example 1 and 100, but also 120 to 139, which
  // isValidText therefore treats as coordinates itself.
  return kString;
}

OdResBufPtr OdResBuf::last() const
{
  OdResBufPtr p(const_cast<OdResBuf*>(this));
  while (p->m_next)
    p = p->m_next;
  return p;
}

OdResBufPtr OdResBuf::insert(OdResBuf* item)
{
  // Items already chained behind `item` come along. An item that is already in this chain must not
  // be passed, as that would close a ring.
  last()->m_next = item;
  return OdResBufPtr(item);
}

OdResBufPtr OdResBuf::copyChain() const
{
  OdResBufPtr head, tail;
  for (const OdResBuf* p = this; p; p = p->m_next.get())
  {
    OdResBufPtr c = createObject();
    c->m_type = p->m_type;
    c->m_int = p->m_int;
    c->m_d[0] = p->m_d[0];
    c->m_d[1] = p->m_d[1];
    c->m_d[2] = p->m_d[2];
    c->m_string = p->m_string;
    c->m_id = p->m_id;
    if (!head)
      head = c;
    else
      tail->m_next = c;
    tail = c;
  }
  return head;
}

bool OdResBuf::isEqualTo(const OdResBuf& o) const
{
  // Compares this one item, not the rest of its chain, and the doubles exactly, without a
  // tolerance.
  return m_type == o.m_type && m_int == o.m_int && m_d[0] == o.m_d[0] && m_d[1] == o.m_d[1] &&
         m_d[2] == o.m_d[2] && m_string == o.m_string && m_id == o.m_id;
}

bool OdResBuf::isValidText(int code, const OdString& text)
{
  // The whole text counts: a NUL inside it ends no value.
  const std::string s = text.toUtf8();
  const char* begin = s.c_str();
  const char* const stop = begin + s.size();
  while (*begin == ' ' || *begin == '\t')
    ++begin;
  char* end = nullptr;
  // After the value only blanks may follow.
  auto blankFrom = [stop](const char* p) {
    while (p < stop && (*p == ' ' || *p == '\t' || *p == '\r'))
      ++p;
    return p == stop;
  };
  const bool binary = code == kDxfXdBinaryChunk || (code >= 310 && code <= 319);
  if (binary)
  {
    const char* p = begin;
    while (p < stop && std::isxdigit(static_cast<unsigned char>(*p)))
      ++p;
    // "1A2B" passes and "1A2" fails; an empty text passes as zero pairs.
    return (p - begin) % 2 == 0 && blankFrom(p);
  }
  // The y and z of points, which no kind of their own names.
  const bool coordinate = (code >= 120 && code <= 139) || (code >= 220 && code <= 239) || (code >= 1020 && code <= 1039);
  switch (coordinate ? kDouble : kindOf(code))
  {
  case kDouble:
  case kPoint:
  {
    const double v = std::strtod(begin, &end);
    // strtod also reads "inf" and "nan" and turns "1e999" into infinity; the finite test refuses
    // them.
    return end != begin && std::isfinite(v) && blankFrom(end);
  }
  case kInt:
  {
    // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would
    // refuse a good number.
    errno = 0;
    const long long v = std::strtoll(begin, &end, 10);
    // Codes 280 to 289 hold a byte.
    const bool inRange = !(code >= 280 && code <= 289) || (v >= 0 && v <= 255);
    // For "12.5" the parse stops at the point, and blankFrom refuses the rest.
    return end != begin && errno != ERANGE && inRange && blankFrom(end);
  }
  case kObjectId:
  {
    // A handle: up to 16 hexadecimal digits.
    const char* p = begin;
    while (std::isxdigit(static_cast<unsigned char>(*p)))
      ++p;
    return p != begin && p - begin <= 16 && blankFrom(p);
  }
  default: return true;
  }
}
