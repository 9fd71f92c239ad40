#pragma once
#include "CVyCommand.h"
#include "OdGePoint3d.h"

// The copy commands' shared service: the selection written into a new drawing and handed to
// the clipboard copy service; with cut, the copied entities are then erased.
class CVyCommandCopyclipBase : public CVyCommand
{
public:
  int GetHelpId() const override { return 3004; }

  // kVyNormal (also when nothing was copied), kVyError, or the selection's own end code.
  // CUT erases only once the copy is on the clipboard: it waits for it.
  int copyIntoClip(CVyCommandContext* context, bool cut, bool basePointGiven, const OdGePoint3d& basePoint);
};
