#pragma once
#include "CVyEdInputTracker.h"
#include "OdGePoint3d.h"

// The rubber-band rectangle of a window: from the first corner to the cursor, with its sides
// along the axes of the plan view. A chained tracker is given each position too and drawn with
// the rectangle.
class CVyElasticTracker : public CVyEdInputTracker
{
public:
  CVyElasticTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& first, OdGePoint3d second,
                    double elevation);

  void setValue(const OdGePoint3d& value) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  const OdGePoint3d& FirstCorner() const { return m_first; }
  const OdGePoint3d& SecondCorner() const { return m_second; }

private:
  CVyEdInputTracker* m_chained;
  OdGePoint3d m_first;
  OdGePoint3d m_second;
  double m_elevation;
};
