/*
 * Turns a colour into its display text, testing by layer, by block and true colour first and
 * treating what is left as an index.
 */
#include "CVyColorNames.h"
#include "OdCmColor.h"

#include <QCoreApplication>

namespace
{
const char* const kNames[] = {"red", "yellow", "green", "cyan", "blue", "magenta", "white"};
}

CVyString ConvertColorToName(const OdCmColor& color)
{
  if (color.isByLayer())
    return CVyString(L"ByLayer");
  if (color.isByBlock())
    return CVyString(L"ByBlock");
  if (color.isByColor())
    return CVyString(QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue()));
  const int index = color.colorIndex();
  // Names start at index 1, so 1 gives "red" and 8 gives "8".
  if (index >= 1 && index <= 7)
    return CVyString(QCoreApplication::translate("ConvertColorToName", kNames[index - 1]));
  return CVyString(QString::number(index));
}
