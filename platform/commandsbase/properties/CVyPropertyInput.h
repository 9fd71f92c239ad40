#pragma once
#include "CVyString.h"
#include "OdDb.h"
#include "OdDbLinetypeTable.h"

#include <QString>

class CVyCommandContext;
class CVyUserIO;
class OdCmColor;

// Command-line input of the colour, linestyle and lineweight properties, and the texts of a
// lineweight. The forms typed are fixed, so that scripts can rely on them.

// A colour: an index 1 to 255, "red", "yellow", "green", "cyan", "blue", "magenta" or "white"
// (any case), "ByLayer" and "ByBlock" where allowed, "r,g,b" where true colours are allowed.
// `color` offers the current colour and receives the answer. kVyNormal with an answer;
// kVyNone for Enter, the colour left as offered; kVyCancel. Anything else is refused with a
// message and asked again. `offerAsRgb` shows the offered colour as "r,g,b".
int GetColor(CVyUserIO* io, OdCmColor& color, bool allowByLayer, bool allowByBlock, CVyString prompt,
             bool allowTrueColor, bool offerAsRgb);

// A linestyle of the drawing by name ("ByLayer" and "ByBlock" only where allowed,
// "Continuous" or a record of the linestyle table). `record` offers the current one (may be
// null) and receives the answer. A name that is not there gets `notFound` (with %1 the name)
// and, with `showHint`, `hint`; then `againPrompt` asks again. kVyNormal with a record;
// kVyNone for Enter, the record as offered; kVyCancel.
int GetLinetype(CVyCommandContext* context, OdSmartPtr<OdDbLinetypeTableRecord>& record, bool allowByLayerByBlock,
                CVyString prompt, CVyString againPrompt, QString notFound, QString hint, bool showHint);

// A lineweight as ConvertLineweightToName writes it: "ByLayer" and "ByBlock" where allowed,
// "Default", or one of the standard millimetre values ("0.25"). kVyNormal with `chosen` set
// and the answer in `weight`; kVyNormal without `chosen` for Enter; kVyCancel; kVyError when
// the input has ended and cannot be asked again. Anything else
// is refused with a message and asked again.
int GetLineweight(CVyUserIO* io, bool allowByLayerByBlock, CVyString prompt, OdDb::LineWeight& weight, bool& chosen);

// "ByLayer", "ByBlock", "Default", or the millimetres with two decimals ("0.25").
CVyString ConvertLineweightToName(OdDb::LineWeight weight);
// "0.25 mm", or in inches with three decimals and the inch sign ("0.010\""); the named
// lineweights by their names.
CVyString lw2string(OdDb::LineWeight weight, bool millimetres);
