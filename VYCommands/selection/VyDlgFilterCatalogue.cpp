// The catalogue of filter types of the selection filter and its lookups.
#include "VyDlgFilter.h"
#include "OdRxDynamicLinker.h"

#include <QCoreApplication>
#include <QRegExp>

// Turns a fixed table of filter types into the catalogue that the dialog's rows refer to by index,
// and answers lookups by group code, type name or DXF name. The catalogue is static and shared by
// all dialogs; initFilterTypeItems has to run before a lookup can find anything. Lookups scan in
// table order and return a copy of the first match, or an entry with isNull set, so the order of
// the table decides which entry wins when several share a code.
std::vector<CVyDlgFilter::FilterTypeItem> CVyDlgFilter::s_FilterTypeItems;

namespace
{
using D = CVyDlgFilter::DxfCode;

// Source form of one entry, with names still untranslated. Rows with code 0 stand for an entity
// type and carry a DXF name, which may hold wildcards; the other rows are conditions and leave it
// empty. An explicit kind overrides the one derived from the code.
struct Row
{
  const char* typeName;
  const char* propertyName;
  const wchar_t* dxfName;
  int code;
  D::Type kind;
};

// The filter types in their fixed order: an entry's position is its widget id.
const Row kRows[CVyDlgFilter::kFilterTypeCount] = {
  {"Arc", "", L"ARC", 0, D::FromCode},
  {"Arc", "Center", L"", 10, D::FromCode},
  {"Arc", "Radius", L"", 40, D::FromCode},
  {"BlockAttribute", "", L"ATTDEF", 0, D::FromCode},
  {"BlockAttribute", "Position", L"", 10, D::FromCode},
  {"BlockAttribute", "Tag", L"", 2, D::FromCode},
  {"Block", "", L"INSERT", 0, D::FromCode},
  {"Block", "Name", L"", 2, D::SelectList},
  {"Block", "Position", L"", 10, D::FromCode},
  {"Block", "Rotation", L"", 50, D::FromCode},
  {"Body", "", L"BODY", 0, D::FromCode},
  {"Circle", "", L"CIRCLE", 0, D::FromCode},
  {"Circle", "Center", L"", 10, D::FromCode},
  {"Circle", "Radius", L"", 40, D::FromCode},
  {"Color", "", L"", 62, D::Color},
  {"Dimension", "", L"*DIMENSION", 0, D::FromCode},
  {"DimensionStyle", "", L"", 3, D::SelectList},
  {"Elevation", "", L"", 38, D::FromCode},
  {"Ellipse", "", L"ELLIPSE", 0, D::FromCode},
  {"Ellipse", "Center", L"", 10, D::FromCode},
  {"Face", "", L"3DFACE", 0, D::FromCode},
  {"Hatch", "", L"HATCH", 0, D::FromCode},
  {"Hatch", "Pattern Name", L"", 2, D::SelectList},
  {"ILine", "", L"XLINE", 0, D::FromCode},
  {"Image", "", L"IMAGE", 0, D::FromCode},
  {"Image", "Position", L"", 10, D::FromCode},
  {"Layer", "", L"", 8, D::SelectList},
  {"Leader", "", L"LEADER", 0, D::FromCode},
  {"Line", "", L"LINE", 0, D::FromCode},
  {"Line", "End", L"", 11, D::FromCode},
  {"Line", "Start", L"", 10, D::FromCode},
  {"LineStyle", "", L"", 6, D::SelectList},
  {"LineStyle Scale", "", L"", 48, D::FromCode},
  {"RichLine", "", L"*MLINE", 0, D::FromCode},
  {"RichLine Style", "", L"", 2, D::SelectList},
  {"Normal Vector", "", L"", 210, D::FromCode},
  {"PDF Underlay", "", L"PDFREFERENCE", 0, D::FromCode},
  {"Point", "", L"POINT", 0, D::FromCode},
  {"Point", "Position", L"", 10, D::FromCode},
  {"PolyLine", "", L"*POLYLINE", 0, D::FromCode},
  {"Ray", "", L"RAY", 0, D::FromCode},
  {"Region", "", L"REGION", 0, D::FromCode},
  {"Shape", "", L"SHAPE", 0, D::FromCode},
  {"Shape", "Name", L"", 2, D::FromCode},
  {"Shape", "Position", L"", 10, D::FromCode},
  {"Solid", "", L"SOLID", 0, D::FromCode},
  {"Solid Body", "", L"3DSOLID", 0, D::FromCode},
  {"Spline", "", L"SPLINE", 0, D::FromCode},
  {"Table", "", L"ACAD_TABLE", 0, D::FromCode},
  {"Text", "", L"*TEXT", 0, D::FromCode},
  {"Text", "Height", L"", 40, D::FromCode},
  {"Text", "Position", L"", 10, D::FromCode},
  {"Text", "Rotation", L"", 50, D::FromCode},
  {"TextStyle Name", "", L"", 7, D::SelectList},
  {"Text", "Value", L"", 1, D::FromCode},
  {"Thickness", "", L"", 39, D::FromCode},
  {"Tolerance", "", L"TOLERANCE", 0, D::FromCode},
  {"Trace", "", L"TRACE", 0, D::FromCode},
  {"Viewtile", "", L"VIEWPORT", 0, D::FromCode},
  {"Viewtile", "Center", L"", 10, D::FromCode},
  {"Cloud", "", L"CLOUD", 0, D::FromCode},
  {"DGN Underlay", "", L"DGNREFERENCE", 0, D::FromCode},
  {"Centerline", "", L"CENTERLINE", 0, D::FromCode},
  {"MultiLeader", "", L"MULTILEADER", 0, D::FromCode},
  {"Centermark", "", L"CENTERMARK", 0, D::FromCode},
  {"Proxy Object", "", L"ACAD_PROXY_ENTITY", 0, D::FromCode},
};

// Must equal the position of the Centermark row in kRows; inserting or removing a row above it
// shifts both this index and the widget ids that follow.
const int kCentermark = 64;

CVyString translated(const char* text)
{
  // An empty property name has to stay empty, since the entry's isProperty flag is derived from
  // it.
  return *text ? CVyString(QCoreApplication::translate("CVyDlgFilter", text)) : CVyString();
}

bool matchesExactly(const CVyString& pattern, const CVyString& name)
{
  // The whole name has to match, not a part of it: "*TEXT" accepts both "TEXT" and "MTEXT",
  // because the star may stand for nothing. An empty pattern accepts just an empty name.
  QRegExp expression(pattern.toQString(), Qt::CaseSensitive, QRegExp::Wildcard);
  return expression.exactMatch(name.toQString());
}
} // namespace

// Settles the kind of value once, at construction. Arc Radius passes FromCode with code 40 and
// becomes Double, whereas Block Name has code 2 but keeps its explicit SelectList instead of the
// String that the code alone would give.
CVyDlgFilter::FilterTypeItem::FilterTypeItem(WidgetId::Type id, CVyString type, CVyString property, CVyString dxf,
                                             DxfCodeId::Type code, DxfCode::Type kind)
  : widgetId(id), dxfCodeId(code), dxfCode(kind == DxfCode::FromCode ? dxfValue(code) : kind), dxfName(dxf),
    typeName(type), propertyName(property), isProperty(!property.isEmpty()), isNull(false)
{
}

void CVyDlgFilter::initFilterTypeItems()
{
  // Starting from 66 null entries keeps the index equal to the widget id even when one is skipped:
  // without the module, entry 64 stays null and Proxy Object is still 65. It also makes repeated
  // calls harmless to the size, as each one replaces the previous contents.
  s_FilterTypeItems.assign(kFilterTypeCount, FilterTypeItem());
  // The centre-mark entry only where its module is there.
  const OdRxModulePtr centermark = odrxDynamicLinker()->getModule(L"KRCentermark");
  for (int i = 0; i < kFilterTypeCount; ++i)
  {
    if (i == kCentermark && centermark.isNull())
      continue;
    const Row& row = kRows[i];
    s_FilterTypeItems[size_t(i)] = FilterTypeItem(i, translated(row.typeName), translated(row.propertyName),
                                                  CVyString(row.dxfName), row.code, row.kind);
  }
}

// Code 0 falls to the default, as an entity type asks for no value. Code 62 gives Int16 here, but
// the Color row names its own kind and so never takes this result.
CVyDlgFilter::DxfCode::Type CVyDlgFilter::dxfValue(DxfCodeId::Type code)
{
  switch (code)
  {
  case 1:
  case 2:
  case 3:
  case 6:
  case 7:
  case 8:
    return DxfCode::String;
  case 10:
  case 11:
  case 210:
    return DxfCode::Point;
  case 38:
  case 39:
  case 40:
  case 48:
    return DxfCode::Double;
  case 50:
    return DxfCode::Angle;
  case 62:
    return DxfCode::Int16;
  default:
    return DxfCode::NoValue;
  }
}

CVyDlgFilter::FilterTypeItem CVyDlgFilter::getParentWidget(FilterTypeItem item)
{
  // The link between a property and its entity type is the shared type name: Arc Radius (entry 2)
  // leads to Arc (entry 0). Color has no code 0 entry of its name and gives null, and so does
  // RichLine Style, whose type name differs from RichLine.
  for (const FilterTypeItem& entry : s_FilterTypeItems)
    if (!entry.isNull && entry.dxfCodeId == 0 && entry.typeName.EqualsNoCase(item.typeName))
      return entry;
  return FilterTypeItem();
}

CVyDlgFilter::FilterTypeItem CVyDlgFilter::findFilterItemBy(CVyString name, DxfCodeId::Type code)
{
  for (const FilterTypeItem& entry : s_FilterTypeItems)
  {
    if (entry.isNull || entry.dxfCodeId != code)
      continue;
    // Either name will do, so callers can pass a DXF name from a chain or a type name from the
    // catalogue. "MTEXT" with code 0 finds entry 49 through "*TEXT"; the type name "Text" with
    // code 40 finds entry 50, Text Height, and not Arc Radius, which has the same code.
    if (matchesExactly(entry.typeName, name) || matchesExactly(entry.dxfName, name))
      return entry;
  }
  return FilterTypeItem();
}

CVyDlgFilter::FilterTypeItem CVyDlgFilter::findFilterItemBy(DxfCodeId::Type code)
{
  // Dependable for codes that a single entry uses, such as 8 or 62. For a shared code the table
  // order decides: 10 gives Arc Center, entry 1.
  for (const FilterTypeItem& entry : s_FilterTypeItems)
    if (!entry.isNull && entry.dxfCodeId == code)
      return entry;
  return FilterTypeItem();
}
