/*
 * Names the three special weights and turns the others from hundredths of a millimetre into
 * millimetres: 25 gives "0.25".
 */
#include "VyLineweightNameFallback.h"

#include <QString>

CVyString ConvertLineweightToName(OdDb::LineWeight weight)
{
  switch (weight)
  {
  case OdDb::kLnWtByLayer: return CVyString(L"ByLayer");
  case OdDb::kLnWtByBlock: return CVyString(L"ByBlock");
  case OdDb::kLnWtByLwDefault: return CVyString(L"Default");
  default: return CVyString(QString::number(int(weight) / 100.0, 'f', 2));
  }
}
