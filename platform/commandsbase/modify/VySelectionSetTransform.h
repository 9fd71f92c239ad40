#pragma once
#include "CVyHighlightArray.h"
#include "CVyString.h"
#include "OdGeMatrix3d.h"

#include <vector>

class CVyCommandContext;
class OdDbDatabase;
class OdRxClass;

// Asks for a selection ("prompt: ", taking the current selection when there is one) into
// ids, which the caller built empty for the document; only entities of the classes pass
// (none: all). 5100 when the selection is done, also when it is empty (Enter at once): the
// caller ends then; the selection's own code otherwise (-5002 for a cancel). flags are the
// selection mode of the caller, kept for the selection service.
int GetVySelectionSetIds(CVyCommandContext* context, CVyHighlightIdArray& ids, const CVyString& prompt, int flags,
                         const std::vector<OdRxClass*>& classes);

// Transforms each entity of ids in place. With skipRefused an entity that cannot take the
// matrix (a scaling some kind refuses) is left as it was and the others still change;
// without it the error passes to the caller. Entities of classes this program does not know
// are always left as they were, with one line that says so. The number of entities transformed.
int TransformSelectionSet(OdDbDatabase* database, const std::vector<OdDbObjectId>& ids, const OdGeMatrix3d& matrix,
                          bool skipRefused);
