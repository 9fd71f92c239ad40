#pragma once
#include "CVyString.h"

class CVyCommandContext;

// Asks for a print style name on the command line: the prompt shows the default, which Enter
// takes; Enter without a default answers an empty name. "ByLayer" and "ByBlock" are taken only
// with allowByLayerByBlock; otherwise they are refused with a message and asked again. The
// name may hold blanks with allowSpaces. The name is not looked up: the caller decides.
// 5100 with the name in answer, -5002 for a cancel, -5001 without user input.
int GetPrintStyle(CVyCommandContext* context, bool allowByLayerByBlock, const CVyString& prompt,
                  const CVyString& defaultName, CVyString& answer, bool allowSpaces);
