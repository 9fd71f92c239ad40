#pragma once
#include "OdDbProxyData.h"

#include <vector>

class OdDbDxfFiler;

// The settings of a style object kept as its file gives them: every group code behind the
// class's marker, in order, references as ids. A drawing read and written keeps them exactly;
// the typed accessors of the style read and change single codes. A code the record lacks is
// put where the canonical order of the class places it.
class OdDbStyleFields
{
public:
  typedef OdDbProxyData::Item Item;

  // The codes of the class in the order files write them.
  OdDbStyleFields(const int* order, size_t count) : m_order(order, order + count) {}

  // The first item of the code, or null.
  const Item* find(int code) const;
  OdString text(int code) const;
  double number(int code, double defaultValue = 0.0) const;
  OdInt64 integer(int code, OdInt64 defaultValue = 0) const;
  OdDbObjectId id(int code) const;

  void setText(int code, const OdString& value);
  void setNumber(int code, double value);
  // A number as files spell it, shortest first ("2.0", "0.18").
  static OdString numberText(double value);
  void setInteger(int code, OdInt64 value);
  void setId(int code, OdDbObjectId id);
  void remove(int code);

  const std::vector<Item>& items() const { return m_items; }
  void setItems(const std::vector<Item>& items) { m_items = items; }

  // Every item up to the end of the filer's items; values that do not fit their code are
  // dropped (and told) when they come from a file.
  void read(OdDbDxfFiler* filer);
  void write(OdDbDxfFiler* filer) const;

private:
  Item& slot(int code);
  std::vector<int> m_order;
  std::vector<Item> m_items;
};
