#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbCurve.h"

// The preview of a curve whose length follows the cursor: it keeps its start, direction and
// shape, and its end moves so that its length equals the distance from its start point to
// the cursor. Works on its own copy of the curve.
class CVyElasticLengthTracker : public CVyEdInputTracker
{
public:
  CVyElasticLengthTracker(CVyEdInputTracker* chained, CVyDocument* document, OdSmartPtr<OdDbCurve> curve);

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  const OdDbCurve* Curve() const { return m_curve.get(); }

  // Sets the curve's length along it, moving its end; false (and the curve unchanged) when
  // the curve has no length to measure by.
  static bool SetLength(OdDbCurve* curve, double length);

private:
  OdSmartPtr<OdDbCurve> m_curve;
  CVyEdInputTracker* m_chained;
};
