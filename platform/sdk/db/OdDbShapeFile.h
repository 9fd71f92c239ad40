#pragma once
#include "OdShxFont.h"

class OdDbDatabase;
class OdDbTextStyleTableRecord;

// The shape file a style names: as written, beside the drawing, or in the working folder,
// with the compiled or the source extension when the name has none. Null when none of them
// can be read. The shape entities and the shape commands find their files here alike.
OdShxFontPtr odDbShapeFileOf(const OdDbTextStyleTableRecord* style, const OdDbDatabase* db);
