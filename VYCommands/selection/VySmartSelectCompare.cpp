/*
 * Decides whether an entity meets a smart select criterion. compareEntity reads the property value
 * and the drawing's precision, then compareValues upper-cases texts and picks a comparison by the
 * operator and the type of the search value. The cmp functions take the search value before the
 * entity's value, yet Less and Greater ask whether the entity's value is the smaller or larger
 * one. An operator that a comparison doesn't handle gives false.
 */
#include "VySmartSelectCompare.h"
#include "CVyPropertyDescription.h"
#include "OdDbDatabase.h"
#include "OdDbEntity.h"

#include <QRegExp>
#include <cmath>

bool CVySmartSelectCompare::cmpDouble(OperatorType::Type operation, double search, double value, int precision)
{
  // The tolerance is one unit in the last shown decimal: precision 2 gives 0.01, and 0 or less
  // gives 1. Searching 5 at precision 2, a value of 5.004 is Equal and not Greater, while 5.02 is
  // Greater.
  const double e = precision <= 0 ? 1.0 : 1.0 / std::pow(10.0, precision);
  const double d = value - search;
  const bool equal = -e <= d && d <= e;
  switch (operation)
  {
  case OperatorType::Equal: return equal;
  case OperatorType::NotEqual: return !equal;
  case OperatorType::Less: return d < -e;
  case OperatorType::Greater: return d > e;
  default: return false;
  }
}

bool CVySmartSelectCompare::cmpInt(OperatorType::Type operation, int search, int value)
{
  switch (operation)
  {
  case OperatorType::Equal: return value == search;
  case OperatorType::NotEqual: return value != search;
  case OperatorType::Less: return value < search;
  case OperatorType::Greater: return value > search;
  default: return false;
  }
}

bool CVySmartSelectCompare::cmpString(OperatorType::Type operation, const CVyString& search, const CVyString& value)
{
  switch (operation)
  {
  case OperatorType::Equal: return value.equalNoCase(search);
  case OperatorType::NotEqual: return !value.equalNoCase(search);
  case OperatorType::Wildcard:
  {
    // The pattern is case-sensitive, unlike Equal above, so ignoring case here relies on
    // compareValues having upper-cased both texts. exactMatch needs the whole text to fit: "AB*"
    // takes "ABC" but not "XABC".
    QRegExp pattern(search.toQString(), Qt::CaseSensitive);
    pattern.setPatternSyntax(QRegExp::Wildcard);
    return pattern.exactMatch(value.toQString());
  }
  default: return false;
  }
}

bool CVySmartSelectCompare::cmpBool(OperatorType::Type operation, bool search, bool value)
{
  switch (operation)
  {
  case OperatorType::Equal: return value == search;
  case OperatorType::NotEqual: return value != search;
  default: return false;
  }
}

bool CVySmartSelectCompare::compareValues(CVyVariant v, CVyVariant s, OperatorType::Type operation, int precision)
{
  if (v.type() == CVyVariant::kString && s.type() == CVyVariant::kString)
  {
    v = CVyVariant(CVyString(v.toString().toQString().toUpper()));
    s = CVyVariant(CVyString(s.toString().toQString().toUpper()));
  }
  else if (v.type() == CVyVariant::kCollection && s.type() == CVyVariant::kString)
  {
    // A current index outside the list gives an empty element, which matches nothing.
    const CVyVariantCollectionElement element = v.collection()->currentElement();
    // A list property is compared through its current element, whose text takes the place of the
    // list in v.
    if (element.value && element.value->type() == CVyVariant::kString)
    {
      v = CVyVariant(CVyString(element.value->toString().toQString().toUpper()));
      s = CVyVariant(CVyString(s.toString().toQString().toUpper()));
    }
  }
  switch (operation)
  {
  case OperatorType::Equal:
  case OperatorType::NotEqual:
    if (s.type() == CVyVariant::kDouble)
      return cmpDouble(operation, s.toDouble(), v.toDouble(), precision);
    // For NotEqual the right side is false, so the result is true exactly when v == s is false.
    return (v == s) == (operation == OperatorType::Equal);
  case OperatorType::Less:
  case OperatorType::Greater:
    if (s.type() == CVyVariant::kInt)
      return cmpInt(operation, s.toInt(), v.toInt());
    // Colours are ordered by their colour index alone.
    if (s.type() == CVyVariant::kColor)
      return cmpInt(operation, s.toColor().colorIndex(), v.toColor().colorIndex());
    if (s.type() == CVyVariant::kDouble)
      return cmpDouble(operation, s.toDouble(), v.toDouble(), precision);
    return false;
  case OperatorType::Wildcard: return cmpString(operation, s.toString(), v.toString());
  default: return false;
  }
}

bool CVySmartSelectCompare::compareEntity(const OdDbEntity* entity, const CVySmartSelectSearchItem& item)
{
  // A type that lists no property leaves the criterion without one: nothing matches.
  if (!entity || !item.property)
    return false;
  const CVyVariant v = item.property->GetValue(entity, CVyVariant(1111.0));
  // An entity outside a database has no LUPREC to read, so 4 is used, a tolerance of 0.0001.
  const int precision = entity->database() ? entity->database()->getLUPREC() : 4;
  return compareValues(v, item.value, item.operation, precision);
}
