#pragma once
#include "OdString.h"

#include <vector>

// The drawing header: every variable with its type, the group code a DXF header gives it
// and its default. Variables marked unsaved live with the drawing but stay out of files.
struct OdDbSysVarDesc
{
  enum Type : char
  {
    kInt = 'i',    // 16-bit integer
    kLong = 'l',   // 32-bit integer
    kDouble = 'd',
    kString = 's', // text
    kPoint3d = 'p',
    kPoint2d = '2'
  };
  const wchar_t* name;
  Type type;
  short dxfCode;
  bool saved;
  double defaultNumber;
  const wchar_t* defaultText; // for strings; "x,y,z" for points
};

namespace OdDbSysVarTable
{
// Index of the variable, or -1; names without regard to case and without a leading '$'.
int find(const OdString& name);
const OdDbSysVarDesc& at(int index);
int count();
} // namespace OdDbSysVarTable
