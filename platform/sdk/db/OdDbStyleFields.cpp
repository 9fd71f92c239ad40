/*
 * Keeps settings as a flat list of codes and values and parses the stored text each time a number
 * is asked for. Getters go through find and give a default or empty value when the code is missing
 * or the item is of the other kind. Setters go through slot, which reuses the first item of a code
 * or makes one at its canonical place. Items that were read keep their own order, so write repeats
 * them in the sequence they came.
 */
#include "OdDbStyleFields.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

const OdDbStyleFields::Item* OdDbStyleFields::find(int code) const
{
  for (const Item& item : m_items)
    if (item.code == code)
      return &item;
  return nullptr;
}

OdString OdDbStyleFields::text(int code) const
{
  const Item* item = find(code);
  return item && !item->reference ? item->text : OdString();
}

double OdDbStyleFields::number(int code, double defaultValue) const
{
  const Item* item = find(code);
  if (!item || item->reference)
    return defaultValue;
  const std::string s = item->text.toUtf8();
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // Text that does not start with a number leaves end at the beginning and gives the default.
  return end == s.c_str() ? defaultValue : v;
}

OdInt64 OdDbStyleFields::integer(int code, OdInt64 defaultValue) const
{
  const Item* item = find(code);
  if (!item || item->reference)
    return defaultValue;
  const std::string s = item->text.toUtf8();
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  return end == s.c_str() ? defaultValue : OdInt64(v);
}

OdDbObjectId OdDbStyleFields::id(int code) const
{
  const Item* item = find(code);
  return item && item->reference ? item->id : OdDbObjectId();
}

OdDbStyleFields::Item& OdDbStyleFields::slot(int code)
{
  for (Item& item : m_items)
    if (item.code == code)
      return item;
  // Before the first item whose code comes after this one in the canonical order.
  const auto rank = [&](int c) { return std::find(m_order.begin(), m_order.end(), c) - m_order.begin(); };
  const auto own = rank(code);
  // With the order 70, 40, 3 and items 70 and 3, code 40 has rank 1 and goes before 3. A code
  // outside the order ranks after all known ones, so it lands at the end.
  auto at = std::find_if(m_items.begin(), m_items.end(), [&](const Item& item) { return rank(item.code) > own; });
  return *m_items.insert(at, Item{code, OdString(), OdDbObjectId(), false});
}

void OdDbStyleFields::setText(int code, const OdString& value)
{
  Item& item = slot(code);
  item.text = value;
  item.reference = false;
  item.id = OdDbObjectId();
}

OdString OdDbStyleFields::numberText(double value)
{
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string s(buffer, r.ptr);
  // A whole number such as 2 comes out as "2" and gets ".0"; an exponent form stays as it is.
  if (s.find_first_of(".eE") == std::string::npos)
    s += ".0";
  return OdString::fromUtf8(s);
}

void OdDbStyleFields::setNumber(int code, double value)
{
  odDbCheckFinite(value);
  setText(code, numberText(value));
}

void OdDbStyleFields::setInteger(int code, OdInt64 value)
{
  setText(code, OdString::fromUtf8(std::to_string(value)));
}

void OdDbStyleFields::setId(int code, OdDbObjectId id)
{
  Item& item = slot(code);
  item.text = OdString();
  item.reference = true;
  item.id = id;
}

void OdDbStyleFields::remove(int code)
{
  // Takes out every item of the code, while the setters touch only the first.
  m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [&](const Item& item) { return item.code == code; }),
                m_items.end());
}

void OdDbStyleFields::read(OdDbDxfFiler* f)
{
  m_items.clear();
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    if (code < 0)
      break;
    m_items.push_back(OdDbProxyData::readItem(f, code));
  }
  if (f->filerType() == OdDbDxfFiler::kFileFiler)
    OdDbProxyData::dropInvalidValues(m_items, f);
}

void OdDbStyleFields::write(OdDbDxfFiler* f) const
{
  for (const Item& item : m_items)
    OdDbProxyData::writeItem(f, item);
}
