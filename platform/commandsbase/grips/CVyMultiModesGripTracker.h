#pragma once
#include "CVyGripPointEx.h"
#include "CVyKeywordArray.h"
#include "CVyTracker.h"

class CVyDocument;
class OdDbEntity;

// The options of grips that do more than stretch (multi-function grips, CVyMultiModesGripPE):
// the prompt, mode name and keywords of the mode a grip is in, and the mode chosen by those
// keywords. A hatch's grip offers its pattern angle and pattern scale; turned to one of them
// it asks for that.
class CVyMultiModesGripTracker : public CVyTracker
{
public:
  CVyMultiModesGripTracker(CVyDocument* document, const CVyKeywordArray& shown, const CVyKeywordArray& full, int mode)
    : m_document(document), m_shown(shown), m_full(full), m_mode(mode)
  {
  }

  // For the one hot grip of an entity with modes: the keywords of its other modes join the
  // list, and in a mode of the entity's own the prompt text and mode name are that mode's;
  // otherwise all stay as they are. An empty prompt or name is not shown.
  static void GetCurrentPrompt(const CVyGripPointExArray& grips, CVyKeywordArray& keywords, CVyString& prompt,
                               CVyString& name);
  // When the keyword (as the input reports it) names a mode of the one hot grip, the grip
  // is turned to it: true. owner is the grip's entity when the caller holds it open.
  static bool ApplyModeKeyword(const CVyGripPointExArray& grips, const CVyString& keyword,
                               const OdDbEntity* owner = nullptr);
  // The same for the hot grips of the document.
  bool ApplyKeyword(const CVyString& keyword);
  // Back to the grip's own mode after another was chosen.
  void ApplyDefaultMode();
  // Whether the mode was chosen from the grip's context menu (which then keeps it); the
  // window offers no such menu.
  bool IsContextMenuUsed() const { return m_contextMenuUsed; }
  int GetMode() const { return m_mode; }
  int GetAppliedMode() const { return m_applied; }
  CVyString GetName() const override { return CVyString(L"MultiModesGrip"); }

private:
  CVyGripPointExArray activeGrips() const;

  CVyDocument* m_document;
  CVyKeywordArray m_shown;
  CVyKeywordArray m_full;
  int m_mode;
  int m_applied = 0;
  bool m_contextMenuUsed = false;
};
