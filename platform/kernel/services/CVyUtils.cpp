#include "CVyUtils.h"

#include <QCoreApplication>

CVyString CVyUtils::getBaseString(int type)
{
  switch (type)
  {
  case 0:
    return CVyString(QCoreApplication::translate("CVyUtils", "Impossible in this situation."));
  default:
    return CVyString();
  }
}
