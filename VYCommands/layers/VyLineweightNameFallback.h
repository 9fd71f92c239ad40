#pragma once
#include "CVyString.h"
#include "OdDb.h"

// The lineweight names of the listings until the shared property input offers them.
CVyString ConvertLineweightToName(OdDb::LineWeight weight);
