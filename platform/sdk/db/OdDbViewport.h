#pragma once
#include "OdDbEntity.h"
#include "OdDbMemoryFiler.h"
#include "OdGePoint3d.h"

#include <vector>

// A viewport of a sheet: a window on model space, with the layers frozen in it alone. Its view
// settings are kept as the file gives them.
class OdDbViewport : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbViewport);
  OdDbViewport();

  OdGePoint3d centerPoint() const;
  void setCenterPoint(const OdGePoint3d& center);
  double width() const;
  void setWidth(double width);
  double height() const;
  void setHeight(double height);
  // The number the sheet gives it; 1 is the sheet's own viewport.
  OdInt16 number() const;

  // The layers frozen in this viewport only, those that still exist.
  void getFrozenLayerList(std::vector<OdDbObjectId>& layers) const;
  bool isLayerFrozenInViewport(OdDbObjectId layer) const;
  OdResult freezeLayersInViewport(const std::vector<OdDbObjectId>& layers);
  OdResult thawLayersInViewport(const std::vector<OdDbObjectId>& layers);

  // The frame on the sheet.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  bool takeItem(OdDbDxfFiler* filer, int code);

  OdGePoint3d m_center;
  double m_width = 0.0;
  double m_height = 0.0;
  OdInt16 m_number = 0;
  std::vector<OdDbObjectId> m_frozen;
  // Where the frozen layers stand among the kept items, so that they are written back there.
  size_t m_frozenAt = size_t(-1);
  OdDbTagBuffer m_items;
};
typedef OdSmartPtr<OdDbViewport> OdDbViewportPtr;

class OdDbDatabase;
// The viewport of the current sheet that is active: the one CVPORT numbers, else the sheet's
// first; null without one.
OdDbObjectId odDbActiveSheetViewport(OdDbDatabase* db);
