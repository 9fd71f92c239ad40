#pragma once
#include "OdDbFullSubentPath.h"
#include "OdGePoint3d.h"

class CVyDocument;
class CVySelectionSet;

// Picking for power trim. The outcome codes: 0 nothing acceptable, 1 only entities on locked
// layers, 2 a nested path where nesting is not allowed, 3 (curve mode) neither a curve nor an
// allowed hatch, 4 (curve mode) a hatch, 5 found: the path is filled.
namespace SelHelper
{
enum Outcome
{
  kNothing = 0,
  kLocked = 1,
  kNested = 2,
  kNotCurve = 3,
  kHatch = 4,
  kFound = 5
};
// Picks under the pick box at the point in the document's view: curves (and hatches when
// allowed) in curve mode, every cutting-edge class otherwise.
int PickBoundary(CVyDocument* document, const OdGePoint3d& point, OdDbFullSubentPath& path, bool allowNested,
                 bool curveMode, bool allowHatches);
// The same over the entities of a set.
int FindBoundary(const CVySelectionSet* set, OdDbFullSubentPath& path, bool allowNested, int mask, bool curveMode,
                 bool allowHatches);
// The classes that may cut: curves, block references, texts, dimensions, leaders, regions,
// tables, faces, solids, images and viewports.
void SelSetBoundaryFlags(CVySelectionSet* set);
} // namespace SelHelper
