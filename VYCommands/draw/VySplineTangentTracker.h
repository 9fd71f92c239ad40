#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbDatabase.h"
#include "OdDbSpline.h"

// The fit spline with its start or end tangent pointing at the cursor: the start tangent
// leaves the first fit point away from the cursor, the end tangent arrives at the last fit
// point heading towards it. With end follows start (a closed spline) both ends take the
// start tangent.
class CVySplineTangentTracker : public CVyEdInputTracker
{
public:
  CVySplineTangentTracker(CVyEdInputTracker* chained, OdSmartPtr<OdDbDatabase> database,
                          const OdGePoint3dArray& points, double tolerance, bool endFollowsStart, bool trackStart);
  ~CVySplineTangentTracker() override;

  void setValue(const OdGePoint3d& value) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  void setTangentTracking(bool trackStart) { m_trackStart = trackStart; }
  void clearTangents();
  const OdDbSpline* spline() const { return m_spline.get(); }

private:
  OdDbSplinePtr m_spline;
  CVyEdInputTracker* m_chained;
  bool m_endFollowsStart;
  bool m_trackStart;
};
