#pragma once
#include "CVyString.h"

class OdCmColor;

// The text a colour is shown by on the command line and in lists, one that the colour prompt
// reads back: "ByLayer", "ByBlock", the names of the first seven colours ("red" ... "white"),
// the number of the others, and "r,g,b" for a true colour.
CVyString ConvertColorToName(const OdCmColor& color);
