#pragma once
#include "OdGePoint3d.h"
#include "OdSmartPtr.h"

#include <QString>

class OdDbDatabase;
class OdDbEntity;

// The notes the paste commands make: multi-line text with the drawing's current text style
// and height, outside the drawing until the command appends it.
namespace VyPasteNote
{
// Whether this build has notes.
bool Available();
// A note with the contents (already in note markup), the database's defaults, its current
// text style (the standard style made current when it has none) and text height. With
// fitWidth its width is the contents' width plus a quarter of the height; without, lines
// break only at paragraph breaks.
OdSmartPtr<OdDbEntity> Make(OdDbDatabase* database, const QString& contents, const OdGePoint3d& location,
                            bool fitWidth);
}  // namespace VyPasteNote
