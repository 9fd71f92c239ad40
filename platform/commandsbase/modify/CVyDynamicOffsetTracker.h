#pragma once
#include "CVyTracker.h"
#include "OdDbCurve.h"
#include "OdGeMatrix3d.h"

// The live preview of OFFSET: for each cursor position, the copies the side or through point
// there would make, drawn where the command will put them. The offset distance comes from the
// cursor (its signed distance from the working copy) in Through mode, and from the fixed
// distance times the side's next multiple otherwise; with both sides it shows both copies.
class CVyDynamicOffsetTracker : public CVyTracker
{
public:
  // source: the picked curve; workingCopy: its clone moved by `move` near the origin, where the
  // offset is computed. distance <= 0 means Through mode. The counters are the next multiples
  // of the positive and negative side.
  CVyDynamicOffsetTracker(const OdDbCurve* source, const OdDbCurve* workingCopy, const OdGeMatrix3d& move,
                          int gapType, bool, bool bothSides, bool multiple, int positiveCount, int negativeCount,
                          double distance = -1.0, const OdGeVector3d& viewDirection = OdGeVector3d::kZAxis);

  void startTracker() { m_running = true; }
  void stopTracker();
  bool IsRunning() const { return m_running; }

  void Update(CVyTrackerContext* context, CVyHitTestInfo* info) override;
  void DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const override;
  CVyString GetName() const override { return CVyString(L"CVyDynamicOffsetTracker"); }

  // The copies shown for the last cursor position, in drawing coordinates.
  const OdRxObjectPtrArray& Copies() const { return m_copies; }

private:
  void offsetBy(double distance);

  OdDbCurvePtr m_source;
  OdDbCurvePtr m_copy;
  OdGeMatrix3d m_move;
  int m_gapType;
  bool m_bothSides;
  bool m_multiple;
  int m_positive;
  int m_negative;
  double m_distance;
  OdGeVector3d m_view;
  bool m_running = false;
  OdRxObjectPtrArray m_copies;
};
