/*
 * Tells non-interactive runs from typed ones; a null context counts as typed.
 */
#include "CVyCommandRunner.h"
#include "CVyCommandContext.h"

bool IsCommandInsideRunner(CVyCommandContext* context)
{
  return context && context->IsNonInteractive();
}
