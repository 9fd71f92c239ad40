#pragma once
#include "CVyString.h"
#include "OdDbObjectId.h"

#include <functional>
#include <vector>

class CVyDatabase;

// How one kind of style is found in a drawing, for the in-use lists of the style pages.
struct VyStyleKind
{
  // Every style of the kind in the drawing, in the container's order.
  std::function<std::vector<OdDbObjectId>(CVyDatabase*)> ids;
  // The drawing's current style of the kind.
  std::function<OdDbObjectId(CVyDatabase*)> current;
  // The references of a style that nothing but being current references.
  OdUInt32 currentOnly = 1;
  // The style's name; false when it does not open as the kind.
  std::function<bool(OdDbObjectId, CVyString&)> name;
  // "STANDARD" in any case is shown as "Standard".
  bool showStandard = false;
};

// The styles that `drawing` references (its current style alone does not count), named as
// their counterparts in `working`, and `working`'s current style at the end when it is not
// among them. Needs the running dialog only for the counterparts.
void VyCollectUsedStyles(const VyStyleKind& kind, CVyDatabase* working, CVyDatabase* drawing,
                         std::vector<CVyString>& used);
