#pragma once
#include "CVyVariant.h"

#include <QString>

class CVyPropertyDescription;

// The conversions of the properties palette between property values and the texts a person
// reads and types.
class CVyPropertiesWindow
{
public:
  // Numbers plainly (6 significant digits), names of layers, linestyles and styles, colour
  // names, "Yes"/"No", transparency in per cent, a collection by its current element.
  static QString ConvertVariantToText(const CVyVariant& value, const CVyPropertyDescription* property);
  // The text as a value of that type (CVyVariant::Type): a real, an integer, else a text. A
  // number that does not read gives an empty value.
  static CVyVariant ConvertTextToVariant(const QString& text, int type);
  // "ByLayer", "ByBlock" (either spelling, any case) or a per cent from 0 to 90; an empty
  // value for anything else.
  static CVyVariant ConvertTextToTransparency(const QString& text);
};
