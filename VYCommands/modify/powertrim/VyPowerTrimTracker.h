#pragma once
#include "CVyTracker.h"
#include "OdGeArrays.h"
#include "VyPowerTrimQueue.h"

#include <climits>
#include <vector>

class CVyDocument;
class CVyView;
class OdDbCurve;
struct PowerTrimContext;

// The fence of a POWERTRIM drag: follows the dragged cursor, queues every crossing of the
// newest fence segment with a curve as a request and carries the requests out as it goes.
class CVyPowerTrimTracker : public CVyTracker
{
public:
  enum State
  {
    kIdle = 0,
    kPressed = 1,
    kDragging = 2,
    kFinished = 3
  };

  CVyPowerTrimTracker(TrimQueue* pending, PowerTrimContext* context) : m_pending(pending), m_context(context) {}

  void Update(CVyTrackerContext* context, CVyHitTestInfo* hit) override;
  void DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo* hit) const override;
  CVyString GetName() const override { return CVyString(L"CVyPowerTrimTracker"); }
  void ClearFence();

  int State() const { return m_state; }
  void SetState(int state) { m_state = state; }
  void SetFinishing() { m_finishing = true; }
  const OdGePoint3dArray& Fence() const { return m_fence; }

  // The requests the segment p0-p1 makes: its crossings with curves, in the order of the
  // segment as seen in the view.
  static std::vector<TrimRequest> Crossings(CVyDocument* document, CVyView* view, const OdGePoint3d& p0,
                                            const OdGePoint3d& p1, bool extend);
  // Carries one request out on the drawing.
  static void CarryOut(const TrimRequest& request, CVyView* view, CVyDocument* document, PowerTrimContext* context);

private:
  void FenceHalf(CVyTrackerContext* context, const CVyHitTestInfo& hit);
  void Queue(const std::vector<TrimRequest>& requests, double tol);
  void Forget(const OdGePoint3d& cursor);
  void ProcessRequests(CVyTrackerContext* context);

  int m_state = kIdle;
  int m_pressX = INT_MIN, m_pressY = INT_MIN;
  OdGePoint3dArray m_fence;
  CVyView* m_view = nullptr;
  TrimQueue* m_pending;
  PowerTrimContext* m_context;
  TrimQueue m_done;
  bool m_extend = false;
  bool m_finishing = false;
};
