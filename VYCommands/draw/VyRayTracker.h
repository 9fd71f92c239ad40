#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbDatabase.h"
#include "OdDbRay.h"

// The preview of RAY: a ray from the base point towards the cursor. A cursor on the base point
// keeps the direction shown last.
class CVyRayTracker : public CVyEdInputTracker
{
public:
  CVyRayTracker(CVyEdInputTracker* chained, const OdGePoint3d& basePoint, OdDbDatabasePtr database);

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  const OdDbRay* Ray() const { return m_ray.get(); }

private:
  OdSmartPtr<OdDbRay> m_ray;
  CVyEdInputTracker* m_chained;
};
