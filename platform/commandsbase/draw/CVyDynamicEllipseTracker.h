#pragma once
#include "CVyTracker.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

class CVyDocument;

// The dynamic-input companion of the other-axis prompt: it dimensions the other half-axis
// that the cursor gives, a line from the centre across the first axis with its length written
// beside it, so that the value a typed distance would replace can be read off. Stopped, it
// shows nothing more.
class CVyDynamicEllipseTracker : public CVyTracker
{
public:
  CVyDynamicEllipseTracker(const OdGePoint3d& center, const OdGePoint3d& axisEnd, const OdGeVector3d& axisVector);

  void Update(CVyTrackerContext* context, CVyHitTestInfo* info) override;
  void DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const override;
  CVyString GetName() const override { return CVyString(L"CVyDynamicEllipseTracker"); }

  void stopTracker() { m_stopped = true; }
  bool IsStopped() const { return m_stopped; }
  // The other half-axis length of the last cursor event; 0 before one.
  double Distance() const { return m_distance; }

private:
  OdGePoint3d m_center;
  OdGeVector3d m_axis;
  bool m_stopped = false;
  double m_distance = 0.0;
  OdGePoint3d m_otherEnd;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_textHeight = 0.0;
  CVyString m_label;
};
