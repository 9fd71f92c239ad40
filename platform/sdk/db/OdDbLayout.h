#pragma once
#include "OdDbPlotSettings.h"

#include <vector>

// A layout (a sheet): its plot settings, its name, tab order and the block record of its space.
class OdDbLayout : public OdDbPlotSettings
{
public:
  VYRX_DECLARE_MEMBERS(OdDbLayout);
  OdDbLayout();
  OdString getLayoutName() const;
  void setLayoutName(const OdString& name);
  int getTabOrder() const;
  void setTabOrder(int order);
  OdDbObjectId getBlockTableRecordId() const;
  void setBlockTableRecordId(OdDbObjectId id);
  bool modelType() const { return getTabOrder() == 0; }
  // The viewports of the sheet, in the order its space holds them.
  void getViewportArray(std::vector<OdDbObjectId>& viewports) const;

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  bool takeLayoutItem(OdDbDxfFiler* f, int code);
  OdResult readUnmarked(OdDbDxfFiler* f);

  OdString m_name;
  OdInt16 m_flags = 1;
  OdInt16 m_tabOrder = 1;
  OdDbObjectId m_block;
  OdDbTagBuffer m_layout; // the rest of AcDbLayout
};
typedef OdSmartPtr<OdDbLayout> OdDbLayoutPtr;
