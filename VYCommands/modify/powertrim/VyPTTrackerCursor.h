#pragma once
#include "CVyTracker.h"

#include <QImage>
#include <memory>

class CVySelectionSet;

// The cursor of the POWERTRIM prompts: the pick box, the arrow and, over an entity on a locked
// layer, the lock icon beside the cursor.
class CVyPTTrackerCursor : public CVyTracker
{
public:
  CVyPTTrackerCursor();
  void Update(CVyTrackerContext* context, CVyHitTestInfo* hit) override;
  void DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo* hit) const override;
  void DrawDDTracker(CVyTrackerContext*, const CVyHitTestInfo*) const override {}

  bool ShowsLock() const { return m_bShowLock; }
  bool ShowsArrow() const { return m_bShowArrow; }
  bool ShowsPickBox() const { return m_bShowPickBox; }

protected:
  // The step every update starts with; false when the update ends there (no active context or
  // no hit information), the state staying as it was.
  bool StartUpdate(CVyTrackerContext* context, CVyHitTestInfo* hit);
  // The entities under the cursor, as the input-point manager holds them; null when the event
  // has none (a key, the cursor off the view, no manager).
  static std::unique_ptr<CVySelectionSet> EntitiesUnderCursor(CVyTrackerContext* context,
                                                              const CVyHitTestInfo* hit);
  static bool DrawingAccepted(const CVyTrackerContext* context);

  QImage m_lockImage;
  bool m_bShowLock = false;
  bool m_bShowArrow = false;
  bool m_bShowPickBox = false;
};
