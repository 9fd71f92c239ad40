#pragma once
#include "CVyString.h"
#include "OdSmartPtr.h"

#include <vector>

class OdDbDimStyleTableRecord;

// The comparison of two dimension styles, variable by variable.
class CVyDlgDimStyleCompare
{
public:
  // One dimension variable and its value in each style, as text.
  struct Entry
  {
    CVyString variable;
    CVyString first;
    CVyString second;
  };

  // The variables whose values differ, in the order of the variable list; empty when the
  // styles agree (or one is missing). References agree when they name records of the same
  // name, so styles of two drawings compare; a style without a text style uses "Standard".
  // `allVariables` lists every variable, equal or not.
  static std::vector<Entry> compareDimStyleRecords(OdSmartPtr<OdDbDimStyleTableRecord> first,
                                                   OdSmartPtr<OdDbDimStyleTableRecord> second, bool allVariables);
};
