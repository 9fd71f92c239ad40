#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbDatabase.h"
#include "OdDbRay.h"

// Preview of an infinite line of a fixed unit direction through the cursor.
class CVyXlineStartTracker : public CVyEdInputTracker
{
public:
  CVyXlineStartTracker(CVyEdInputTracker* chained, const OdGeVector3d& direction, OdDbDatabasePtr database);

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  const OdDbXline* Line() const { return m_line.get(); }

private:
  OdDbXlinePtr m_line;
  CVyEdInputTracker* m_chained;
};
