#pragma once
#include "CVyString.h"

class CVyHitTestInfo;
class CVyTrackerContext;

// A deferred tracker of a point request: told about every cursor event with what lies under
// the cursor (Update), and asked to draw its marker (DrawTracker) and its own preview
// (DrawDDTracker) after each one. Tangent and perpendicular snaps that cannot be solved until
// the next point is known are left to these trackers.
class CVyTracker
{
public:
  virtual ~CVyTracker() = default;
  virtual void Update(CVyTrackerContext* context, CVyHitTestInfo* info) {}
  virtual void DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const {}
  virtual void DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const {}
  virtual bool CheckRegenAbort() const { return false; }
  virtual CVyString GetName() const { return CVyString(); }
  // An eager tracker is updated before the snaps are searched.
  virtual bool IsEager() const { return false; }
  virtual void DoAction(int action) {}
  virtual void OnMainSelectionSetChanged() {}
};
