#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbDatabase.h"
#include "OdDbRay.h"

// Preview of an infinite line through a fixed point that turns towards the cursor. A cursor on
// the fixed point keeps the direction shown last.
class CVyXlineDirectionTracker : public CVyEdInputTracker
{
public:
  CVyXlineDirectionTracker(CVyEdInputTracker* chained, const OdGePoint3d& basePoint, OdDbDatabasePtr database);

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  const OdDbXline* Line() const { return m_line.get(); }

private:
  OdDbXlinePtr m_line;
  CVyEdInputTracker* m_chained;
};
