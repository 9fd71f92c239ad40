#pragma once
#include "CVyElasticEllipseTracker.h"

// The preview of the isocircle's radius or diameter prompt: the isocircle on the drawing's
// current isometric plane whose radius (half of it in diameter mode) is the distance from the
// centre to the cursor.
class CVyElasticEllipseIsocircleTracker : public CVyElasticEllipseTracker
{
public:
  CVyElasticEllipseIsocircleTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& center,
                                    bool diameter);

  void SetDiameterMode(bool diameter) { m_diameter = diameter; }
  bool IsDiameterMode() const { return m_diameter; }

protected:
  bool Compute(const OdGePoint3d& cursor, Shape& shape) const override;

private:
  OdGePoint3d m_center;
  bool m_diameter;
  int m_isoPlane = 1;
};
