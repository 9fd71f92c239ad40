#pragma once
#include "CVyString.h"

#include <vector>

// The selection filter: the catalogue of filter types that its rows are made of. Each entry
// names the DXF group code its condition is written with, what the user sees, the DXF entity
// type it stands for and the kind of value it asks.
class CVyDlgFilter
{
public:
  struct WidgetId
  {
    typedef int Type; // the entry's index in the catalogue, 0 to 65
  };
  struct DxfCodeId
  {
    typedef int Type; // a DXF group code
  };
  struct DxfCode
  {
    enum Type
    {
      FromCode = -1,
      NoValue = 0,
      String = 2,
      Int16 = 5,
      Double = 7,
      Angle = 8,
      Point = 9,
      SelectList = 18,
      Color = 19
    };
  };

  struct FilterTypeItem
  {
    FilterTypeItem() = default;
    FilterTypeItem(WidgetId::Type widgetId, CVyString typeName, CVyString propertyName, CVyString dxfName,
                   DxfCodeId::Type dxfCodeId, DxfCode::Type dxfCode);

    WidgetId::Type widgetId = -1;
    DxfCodeId::Type dxfCodeId = 0;
    DxfCode::Type dxfCode = DxfCode::NoValue;
    CVyString dxfName;
    CVyString typeName;
    CVyString propertyName;
    bool isProperty = false;
    bool isNull = true;
  };

  static const int kFilterTypeCount = 66;
  // The catalogue, exactly 66 entries once built; entry n has widgetId n. Entry 64 is null
  // without the centre-mark module.
  static std::vector<FilterTypeItem> s_FilterTypeItems;
  static void initFilterTypeItems();

  // The kind of value of a DXF group code.
  static DxfCode::Type dxfValue(DxfCodeId::Type code);
  // The entity-type entry an entity-property entry belongs to; null for the others.
  static FilterTypeItem getParentWidget(FilterTypeItem item);
  // The first entry of the code whose type name or DXF name pattern matches the name
  // exactly (case-sensitive wildcards); null when none does.
  static FilterTypeItem findFilterItemBy(CVyString name, DxfCodeId::Type code);
  // The first entry of the code; null when none has it.
  static FilterTypeItem findFilterItemBy(DxfCodeId::Type code);
};
