/*
 * Compares two dimension styles by turning each variable into text and comparing the texts.
 * VYDB_ALLDIMVARS applies VYCOMPARE_DIMVAR to the variables; the kind K selects a VYCOMPARE_ macro
 * that picks the conversion, and each of these ends in VYCOMPARE_VALUE. The macros use the locals
 * first, second, allVariables and entries by name, so they work only inside
 * compareDimStyleRecords.
 */
#include "CVyDlgDimStyleCompare.h"

#include "OdDbOtherTables.h"
#include "OdDbStandardNames.h"

namespace
{
CVyString text(int v)
{
  return CVyString(QString::number(v));
}

CVyString text(double v)
{
  // Fifteen significant digits hide rounding noise: 0.1 + 0.2 and 0.3 both become "0.3" and count
  // as equal.
  return CVyString(QString::number(v, 'g', 15));
}

CVyString text(const OdString& v)
{
  return CVyString(v);
}

CVyString text(const OdCmColor& v)
{
  return text(int(v.colorIndex()));
}

CVyString referenceText(const OdDbObjectId& id)
{
  return CVyString(OdDbSymbolTableRecord::nameOf(id));
}

CVyString textStyleText(const OdDbObjectId& id)
{
  return id.isNull() ? CVyString(standardStr) : referenceText(id);
}
} // namespace

// A row whose K is Double becomes VYCOMPARE_Double with N as a wide string; set, code, saved and
// def are not used.
#define VYCOMPARE_DIMVAR(N, get, set, K, code, saved, def) VYCOMPARE_##K(L## #N, get)
#define VYCOMPARE_VALUE(name, a, b)                       \
  {                                                       \
    const CVyString x = a, y = b;                         \
    if (allVariables || x != y)                           \
      entries.push_back(Entry{CVyString(name), x, y});    \
  }
#define VYCOMPARE_Int(name, get) VYCOMPARE_VALUE(name, text(first->get()), text(second->get()))
#define VYCOMPARE_Bool(name, get) VYCOMPARE_VALUE(name, text(int(first->get())), text(int(second->get())))
#define VYCOMPARE_Double(name, get) VYCOMPARE_VALUE(name, text(first->get()), text(second->get()))
// Strings and colours can share this form because the getter's type selects the text overload.
#define VYCOMPARE_String(name, get) VYCOMPARE_Double(name, get)
#define VYCOMPARE_Color(name, get) VYCOMPARE_Double(name, get)
#define VYCOMPARE_Weight(name, get) VYCOMPARE_Int(name, get)
#define VYCOMPARE_Block(name, get) VYCOMPARE_VALUE(name, referenceText(first->get()), referenceText(second->get()))
#define VYCOMPARE_Linetype(name, get) VYCOMPARE_Block(name, get)
#define VYCOMPARE_TextStyle(name, get) \
  VYCOMPARE_VALUE(name, textStyleText(first->get()), textStyleText(second->get()))

std::vector<CVyDlgDimStyleCompare::Entry> CVyDlgDimStyleCompare::compareDimStyleRecords(
  OdSmartPtr<OdDbDimStyleTableRecord> first, OdSmartPtr<OdDbDimStyleTableRecord> second, bool allVariables)
{
  std::vector<Entry> entries;
  if (!first || !second)
    return entries;
  VYDB_ALLDIMVARS(VYCOMPARE_DIMVAR)
  return entries;
}
