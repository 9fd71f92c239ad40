#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbCurve.h"

// The preview of EDITLENGTH's dynamic mode: a copy of a line or an arc whose end at the base
// point follows the cursor, projected onto the curve's line or circle.
class CVyElasticLengthenTracker : public CVyEdInputTracker
{
public:
  CVyElasticLengthenTracker(CVyEdInputTracker* next, CVyDocument* document, const OdDbCurve* curve,
                            const OdGePoint3d& basePoint);

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  // Moves the start or the end of the line or arc (open for write) to the point projected onto
  // it. False, with the curve as it was, when the curve would have no length or turn back over
  // its other end.
  static bool MoveEnd(OdDbCurve* curve, bool start, const OdGePoint3d& point);

private:
  OdSmartPtr<OdDbCurve> m_original, m_preview;
  bool m_start;
};
