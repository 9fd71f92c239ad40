/*
 * Finds the entity under a pick that can serve as a boundary for power trim. PickBoundary fills a
 * temporary selection set whose class filters depend on curve mode, picks into it and hands it to
 * FindBoundary, which also accepts a ready-made set. There scan walks the entries and takes the
 * first acceptable one. Both entry points reset the path first, so it stays empty for every
 * outcome but kFound.
 */
#include "VyPowerTrimSelHelper.h"

#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyView.h"
#include "OdDbBlockReference.h"
#include "OdDbCurve.h"
#include "OdDbDimension.h"
#include "OdDbFace.h"
#include "OdDbHatch.h"
#include "OdDbMText.h"
#include "OdDbRasterImage.h"
#include "OdResBuf.h"
#include "OdDbSolid.h"
#include "OdDbTable.h"
#include "OdDbText.h"
#include "selection/CVyRenderBaseGate.h"

#include <memory>

namespace SelHelper
{
namespace
{
void setUpCurves(CVySelectionSet* set, bool allowHatches)
{
  set->AddClassFilter(OdDbCurve::desc());
  if (allowHatches)
    set->AddClassFilter(OdDbHatch::desc());
}

// Returns at the first entity that passes. A rejected one only records its reason and the walk
// goes on, so with several rejected entities the last reason is reported.
int scan(const CVySelectionSet* set, OdDbFullSubentPath& path, bool allowNested, bool curveMode, bool allowHatches)
{
  int code = kNothing;
  for (const OdDbObjectId& top : set->Ids())
  {
    std::vector<OdDbObjectId> ids = set->SelectionPath(top);
    // An entry without a selection path counts as a top-level entity, a path of one id.
    if (ids.empty())
      ids = {top};
    if (ids.size() > 1 && !allowNested)
    {
      code = kNested;
      continue;
    }
    if (curveMode)
    {
      OdDbObjectPtr object = ids.back().openObject();
      if (!OdDbCurve::cast(object.get()))
      {
        // A hatch gives kHatch only when hatches are allowed, otherwise kNotCurve; either way the
        // path is not filled.
        code = OdDbHatch::cast(object.get()) && allowHatches ? kHatch : kNotCurve;
        continue;
      }
    }
    path = OdDbFullSubentPath(ids, OdDbSubentId());
    if (!curveMode && ids.size() >= 2)
    {
      // A revision cloud made into a block cuts as a whole.
      OdDbEntityPtr owner = OdDbEntity::cast(ids[ids.size() - 2].openObject().get());
      // For the path {insert, line} the owner is the insert; with PE_CLOUD data on it the path
      // shrinks to {insert}.
      if (OdDbBlockReference::cast(owner.get()) && owner->xData(L"PE_CLOUD"))
        path.objectIds().pop_back();
    }
    return kFound;
  }
  return code;
}
} // namespace

void SelSetBoundaryFlags(CVySelectionSet* set)
{
  if (!set)
    return;
  for (OdRxClass* cls : {OdDbCurve::desc(), OdDbBlockReference::desc(), OdDbMText::desc(), OdDbText::desc(),
                         OdDbDimension::desc(), OdDbTable::desc(), OdDbFace::desc(), OdDbSolid::desc(),
                         OdDbRasterImage::desc()})
    set->AddClassFilter(cls);
}

int PickBoundary(CVyDocument* document, const OdGePoint3d& point, OdDbFullSubentPath& path, bool allowNested,
                 bool curveMode, bool allowHatches)
{
  path = OdDbFullSubentPath();
  CVyView* view = document ? document->GetActiveView() : nullptr;
  if (!view)
    return kNothing;
  std::unique_ptr<CVySelectionSet> set(GetVyRenderBaseGate()->CreateSelectionSet(document));
  if (!set)
    return kNothing;
  if (curveMode)
    setUpCurves(set.get(), allowHatches);
  else
    SelSetBoundaryFlags(set.get());
  const int pickBox = GetVySystemServices()->GetApplicationServices()->GetInt(L"PICKBOX");
  // A failed pick may still have met entities on locked layers; the refusal count tells that from
  // an empty spot.
  if (!GetVyRenderBaseGate()->Pick(set.get(), point, view->PixelsToUnits(pickBox), view))
    return set->LockedRefusals() > 0 ? kLocked : kNothing;
  return FindBoundary(set.get(), path, allowNested, curveMode ? 0x79 : 2, curveMode, allowHatches);
}

int FindBoundary(const CVySelectionSet* set, OdDbFullSubentPath& path, bool allowNested, int, bool curveMode,
                 bool allowHatches)
{
  path = OdDbFullSubentPath();
  if (!set)
    return kNothing;
  if (set->IsEmpty())
    return set->LockedRefusals() > 0 ? kLocked : kNothing;
  return scan(set, path, allowNested, curveMode, allowHatches);
}
} // namespace SelHelper
