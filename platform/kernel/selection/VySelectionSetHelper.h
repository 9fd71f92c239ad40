#pragma once
#include "CVyKeywordArray.h"
#include "CVyString.h"
#include "CVySubentPath.h"
#include "OdGeTol.h"

#include <vector>

class CVyCommandContext;
class CVySelectionSet;
class CVyView;
class OdDbEntity;
class OdGeExtents3d;

// What a selection knows while it decides on one object.
struct CVySelectionData
{
  enum SelectionMethod
  {
    kPick = 0,
    kWindow = 1,
    kPolygon = 2,
    kCrossing = 3,
    kFence = 4
  };
  SelectionMethod method = kCrossing;
};

// Decides which objects a selection may take; Select owns the filter it is given.
class CVySelectionSetFilter
{
public:
  virtual ~CVySelectionSetFilter() = default;
  // By default the innermost object of the path decides.
  virtual bool IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d& xform, const CVySelectionData& data) const;
  virtual bool IsValid(const OdDbObjectId& id, const OdGeMatrix3d& xform, const CVySelectionData& data) const;
};

namespace VySelectionSetHelper
{
// The outcome of one Select: error 0 when the request could be made; result the result code
// of the user input (kVyNormal with picks, kVyKeyword, kVyCancel, ...).
struct SelectionStatus
{
  int error = 0;
  int first = -1;
  int second = -1;
  int result = 5100;
  int last = 0;
};

// What the callback is told: at stage 0 (before the input) nothing, at stage 1 the entity that
// a pick found. result may be set to refuse the whole request.
struct CallbackItem
{
  const OdDbEntity* entity = nullptr;
  int result = 5100;
};
// Stage 0 once per request (false ends it with the item's result), stage 1 per entity (false
// leaves it out).
typedef bool (*SelectionCallback)(int stage, void* item, void* data);

// One selection gesture at the prompt: a pick on an entity gives one pick point, the pick
// projected on the entity; a pick in empty space opens a crossing window, whose sides give a
// pick point where they cross each entity (an entity inside it gives its point nearest the
// window's centre); with the fence method the fence's points are asked for and every crossing
// of the fence with an entity is a pick, in order along the fence. Keywords and Enter come
// back as kVyKeyword in the status (an empty keyword for Enter).
bool Select(CVyView* view, CVyCommandContext* context, int method, int flags, const CVyString& prompt,
            const CVyKeywordArray& keywords, std::vector<CVySelectionPoint>& picks, SelectionCallback callback,
            void* data, SelectionStatus& status, CVySelectionSetFilter* filter);

// The entries of the set's objects that can be edges: one per entity, and for a block
// reference one per entity inside it (nested paths).
void FilterObjectsByAperture(int aperture, CVyView* view, CVySelectionSet* set, int flags, CVySubentPaths& paths,
                             const OdGePoint3d& pick, const OdGeTol& tol, double size, bool test);
void FilterObjectByAperture(int aperture, CVyView* view, const CVyDetailedSubentPath& path, int flags,
                            CVySubentPaths& paths, const OdGePoint3d& pick, const OdGeTol& tol, double size,
                            bool test, bool single);

// The transform an entity applies to what it contains (a block reference's block transform).
bool GetObjectTranform(const OdDbEntity* entity, OdGeMatrix3d& xform);
// The world transform of the innermost block's contents along a path, outermost first; false
// with the identity when the path holds fewer than two ids or no container gives a transform.
bool CalculatePathTransform(const std::vector<OdDbObjectId>& ids, OdGeMatrix3d& xform);
} // namespace VySelectionSetHelper
