#pragma once
#include "OdString.h"

#include <QString>
#include <vector>

// The kernel's string at every interface of the module: an OdString that also speaks QString
// and compares without regard to case where names are compared.
class CVyString : public OdString
{
public:
  using OdString::OdString;
  CVyString() = default;
  CVyString(const OdString& s) : OdString(s) {}
  CVyString(const QString& s) : OdString(s) {}

  QString ToQString() const { return toQString(); }
  bool EqualsNoCase(const CVyString& other) const { return iCompare(other) == 0; }
  int CompareNoCase(const CVyString& other) const { return iCompare(other); }
  bool equalNoCase(const CVyString& other) const { return iCompare(other) == 0; }
  int compareNoCase(const CVyString& other) const { return iCompare(other); }
  bool startsWith(const CVyString& prefix, bool caseSensitive = true) const;
  // The parts between the separators ("1,2," gives "1", "2" and ""); one part without one.
  std::vector<CVyString> SplitA(char separator) const;
  // The parts between the separators with the blanks around them taken off; parts left empty
  // are dropped, so an empty or blank text gives none.
  std::vector<CVyString> SplitW(wchar_t separator) const;
  CVyString Trimmed() const;
};
