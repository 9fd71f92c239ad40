#pragma once
#include "CVyString.h"

class CVyCommandContext;

// The end of an in-place reference (component) edit.
class CVyCommandRefClose
{
public:
  // Ends the active reference edit of the context's drawing: "_Save" or "_Yes" keeps its
  // changes, any other option throws them away; the edit names are cleared (the block-edit
  // name too with clearBlockEdit). Without an active edit it says so and returns 5100.
  static int RefClose(CVyCommandContext* context, const CVyString* option, bool clearBlockEdit, bool patternEdit);
};
