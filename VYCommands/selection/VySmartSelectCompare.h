#pragma once
#include "VySmartSelectSearchItem.h"

class OdDbEntity;

// How smart select compares an entity's property value v with the search value s. Texts are
// compared without regard to case; reals within the drawing's linear precision (LUPREC p:
// equal when |v - s| <= 1 / 10^p) are equal and neither less nor greater.
class CVySmartSelectCompare
{
public:
  // The entity's value of the criterion's property against its value; false without a
  // property, for None and SpecifyAll.
  static bool compareEntity(const OdDbEntity* entity, const CVySmartSelectSearchItem& item);
  static bool compareValues(CVyVariant v, CVyVariant s, OperatorType::Type operation, int precision);

  static bool cmpDouble(OperatorType::Type operation, double search, double value, int precision);
  static bool cmpInt(OperatorType::Type operation, int search, int value);
  static bool cmpString(OperatorType::Type operation, const CVyString& search, const CVyString& value);
  static bool cmpBool(OperatorType::Type operation, bool search, bool value);
};
