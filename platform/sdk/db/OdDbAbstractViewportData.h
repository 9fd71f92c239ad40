#pragma once
#include "OdDbObjectId.h"
#include "OdRxObject.h"

#include <vector>

class OdDbDatabase;

// What every kind of viewport (a sheet's viewport, a model-space tile) says about the layers
// frozen in it alone, added to those classes from outside:
//   OdSmartPtr<OdDbAbstractViewportData> pe = viewport->x(OdDbAbstractViewportData::desc());
// A model-space tile freezes nothing of its own: its list is empty and cannot be filled.
class OdDbAbstractViewportData : public OdRxObject
{
public:
  static OdRxClass* desc();
  OdRxClass* isA() const override;

  virtual void getFrozenLayers(const OdRxObject* viewport, std::vector<OdDbObjectId>& layers) const = 0;
  // Replaces the list; a tile refuses any layer with OdError(eNotApplicable).
  virtual void setFrozenLayers(OdRxObject* viewport, const std::vector<OdDbObjectId>& layers) const = 0;
};
typedef OdSmartPtr<OdDbAbstractViewportData> OdDbAbstractViewportDataPtr;

// The viewport the user works in: the active sheet viewport while a sheet is current
// (TILEMODE 0), else the active model-space tile; null without one.
OdDbObjectId odDbActiveViewportId(OdDbDatabase* db);
