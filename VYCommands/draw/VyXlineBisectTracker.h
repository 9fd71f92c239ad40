#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbDatabase.h"
#include "OdDbRay.h"

// Preview of the line through a vertex that bisects the angle between a first point and the
// cursor. Where the bisector has no direction (cursor opposite the first point) the line keeps
// the direction shown last.
class CVyXlineBisectTracker : public CVyEdInputTracker
{
public:
  CVyXlineBisectTracker(CVyEdInputTracker* chained, const OdGePoint3d& vertex, const OdGePoint3d& firstAnglePoint,
                        OdDbDatabasePtr database);

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  const OdDbXline* Line() const { return m_line.get(); }

private:
  OdDbXlinePtr m_line;
  CVyEdInputTracker* m_chained;
  OdGeVector3d m_firstDirection;
};
