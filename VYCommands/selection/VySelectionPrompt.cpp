/*
 * Sets the input flags to 0 and the keywords to none before prompting, and returns DoSSGet's code
 * unchanged.
 */
#include "VySelectionPrompt.h"
#include "CVyKeywordArray.h"
#include "CVyUserIO.h"

int VySelectionPrompt::Ask(CVyUserIO* io, CVySelectionSet* set)
{
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  return io->DoSSGet(CVyUserIO::kSelectAsk, set, 0x7F1FF, CVyString(), CVyString(), nullptr, nullptr, false, 120,
                     nullptr);
}
