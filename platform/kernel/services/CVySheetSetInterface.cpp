/*
 * Answers null, so callers must test the result before use.
 */
#include "CVySheetSetInterface.h"

CVySheetSetInterface* GetVySheetSetInterface()
{
  return nullptr;
}
