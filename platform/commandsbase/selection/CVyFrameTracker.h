#pragma once
#include "CVyTracker.h"
#include "OdGePoint3d.h"

#include <vector>

class CVySelectionSet;
class CVyView;
struct vyt_resbufW;

// The selection frame of a click-and-drag selection: a rectangle from the first corner to the
// cursor. It selects nothing itself; DoCustomSelection is where a lasso would take over.
class CVyFrameTracker : public CVyTracker
{
public:
  CVyFrameTracker(CVySelectionSet* set, const vyt_resbufW* chain, const OdGePoint3d& corner, bool window);

  void Update(CVyTrackerContext* context, CVyHitTestInfo* info) override;
  void DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const override;
  CVyString GetName() const override { return CVyString(L"CVyFrameTracker"); }

  // True when the tracker made the selection itself; this frame never does.
  bool DoCustomSelection(CVyView* view, const std::vector<OdGePoint3d>* points);
  const OdGePoint3d& Corner() const { return m_corner; }

private:
  CVySelectionSet* m_set;
  const vyt_resbufW* m_chain;
  OdGePoint3d m_corner;
  OdGePoint3d m_cursor;
  bool m_hasCursor = false;
  bool m_window;
};
