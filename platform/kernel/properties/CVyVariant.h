#pragma once
#include "CVyString.h"
#include "OdCmColor.h"
#include "OdDbObjectId.h"

#include <memory>
#include <variant>
#include <vector>

class CVyVariant;
class CVyVariantCollection;

// One element of a collection value, taken out of it.
struct CVyVariantCollectionElement
{
  std::shared_ptr<const CVyVariant> value;
};

// A property value of the property system: nothing, a flag, a number, a text, an object id,
// a colour, a transparency, or a collection of values with a current element. The type codes
// are the ones properties declare (0 none, 2 real, 3 text, 4 integer, 5 colour, 6 collection).
class CVyVariant
{
public:
  enum Type
  {
    kEmpty = 0,
    kBool = 1,
    kDouble = 2,
    kString = 3,
    kInt = 4,
    kColor = 5,
    kCollection = 6,
    kObjectId = 7,
    kTransparency = 8
  };

  CVyVariant() = default;
  CVyVariant(bool value) : m_value(value) {}
  CVyVariant(int value) : m_value(value) {}
  CVyVariant(double value) : m_value(value) {}
  CVyVariant(const CVyString& value) : m_value(value) {}
  CVyVariant(OdDbObjectId value) : m_value(value) {}
  CVyVariant(const OdCmColor& value) : m_value(value) {}
  CVyVariant(OdCmTransparency value) : m_value(value) {}
  CVyVariant(const CVyVariantCollection& collection);
  // The element's value.
  explicit CVyVariant(const CVyVariantCollectionElement& element);

  Type type() const;
  bool toBool() const;
  int toInt() const;
  double toDouble() const;
  CVyString toString() const;
  OdDbObjectId toObjectId() const;
  OdCmColor toColor() const;
  OdCmTransparency toTransparency() const;
  // Null unless the value is a collection.
  const CVyVariantCollection* collection() const;

  // Same type and value; collections by their elements and current index.
  friend bool operator==(const CVyVariant& a, const CVyVariant& b);
  friend bool operator!=(const CVyVariant& a, const CVyVariant& b) { return !(a == b); }

private:
  std::variant<std::monostate, bool, int, double, CVyString, OdDbObjectId, std::shared_ptr<const CVyVariantCollection>,
               OdCmColor, OdCmTransparency>
    m_value;
};

// Values to choose from, one of them current.
class CVyVariantCollection
{
public:
  CVyVariantCollection(std::vector<CVyVariant> elements, int current) : m_elements(std::move(elements)), m_current(current) {}
  const std::vector<CVyVariant>& elements() const { return m_elements; }
  int currentIndex() const { return m_current; }
  // The current element; an empty value when the index lies outside.
  CVyVariantCollectionElement currentElement() const;

private:
  std::vector<CVyVariant> m_elements;
  int m_current;
};
