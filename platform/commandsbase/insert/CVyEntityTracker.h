#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbEntity.h"

// Drags one entity that is not yet in the drawing: each cursor position moves it by the way
// the cursor went since the last one. The entity is not owned; the caller keeps it alive.
class CVyEntityTracker : public CVyEdInputTracker
{
public:
  explicit CVyEntityTracker(OdSmartPtr<OdDbEntity> entity);

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

private:
  OdDbEntity* m_entity;
  OdGePoint3d m_lastPoint;
};
