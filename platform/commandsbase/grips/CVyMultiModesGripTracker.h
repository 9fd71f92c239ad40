#pragma once
#include "CVyGripPointEx.h"
#include "CVyKeywordArray.h"
#include "CVyTracker.h"

class CVyDocument;

// The options of grips that do more than stretch (multi-function grips, CVyMultiModesGripPE):
// the prompt and mode name of the mode a grip is in, and the mode chosen while it is dragged.
// A hatch's grip turned to its pattern angle or scale asks for that; other grips keep the
// prompt and name they are given.
class CVyMultiModesGripTracker : public CVyTracker
{
public:
  CVyMultiModesGripTracker(CVyDocument* document, const CVyKeywordArray& shown, const CVyKeywordArray& full, int mode)
    : m_document(document), m_shown(shown), m_full(full), m_mode(mode)
  {
  }

  // For the one hot grip of an entity in a mode of its own, the prompt text and mode name of
  // that mode (no keywords are added); otherwise all stay as they are. An empty prompt or
  // name is not shown.
  static void GetCurrentPrompt(const CVyGripPointExArray& grips, CVyKeywordArray& keywords, CVyString& prompt,
                               CVyString& name);
  // Back to the grip's own mode after another was chosen from its options.
  void ApplyDefaultMode() { m_applied = 0; }
  // Whether the mode was chosen from the grip's context menu (which then keeps it).
  bool IsContextMenuUsed() const { return m_contextMenuUsed; }
  int GetMode() const { return m_mode; }
  int GetAppliedMode() const { return m_applied; }
  CVyString GetName() const override { return CVyString(L"MultiModesGrip"); }

private:
  CVyDocument* m_document;
  CVyKeywordArray m_shown;
  CVyKeywordArray m_full;
  int m_mode;
  int m_applied = 0;
  bool m_contextMenuUsed = false;
};
