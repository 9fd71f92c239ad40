#pragma once
#include "OdString.h"

#include <QString>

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
  CVyString Trimmed() const;
};
