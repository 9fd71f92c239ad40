#pragma once
#include "CVyGripPointEx.h"
#include "CVyKeywordArray.h"
#include "CVyTracker.h"

class CVyDocument;

// The options of grips that do more than stretch (multi-function grips): their keywords join
// the stretch prompt, and the mode chosen from them is applied while the grip is dragged.
// Grips of this build have one function only, so prompts and modes stay as they are.
class CVyMultiModesGripTracker : public CVyTracker
{
public:
  CVyMultiModesGripTracker(CVyDocument* document, const CVyKeywordArray& shown, const CVyKeywordArray& full, int mode)
    : m_document(document), m_shown(shown), m_full(full), m_mode(mode)
  {
  }

  // Adds the keywords of multi-function grips among the grips to the list and may change the
  // prompt text and the mode name; an empty prompt or name is not shown.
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
