#include "VyQtCommandFormatPoint.h"

#include "VyQtCommandOptions.h"

OdString CVyQtCommandFormatPoint::localName() const
{
  return VyOptionsOpening::LocalName("CVyQtCommandFormatPoint", "POINTFORMAT");
}

int CVyQtCommandFormatPoint::ExecuteOptionsDialog(CVyCommandContext* context)
{
  if (!context)
    return kVyError;
  VyOptionsOpening::Open(context, 349, false, 1971);
  return kVyNormal;
}
