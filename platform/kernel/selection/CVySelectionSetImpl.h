#pragma once
#include "CVySelectionSet.h"

class CVyUserIO;

// The selection set that CreateVySelectionSet makes: a CVySelectionSet that can take over the
// current selection of its document's user input.
class CVySelectionSetImpl : public CVySelectionSet
{
public:
  CVySelectionSetImpl() = default;

  // Takes the entities that were selected before the command started (the user input's
  // pre-selection, which is then empty); the number taken.
  int TakeOverPreselection(CVyUserIO* io);
};
