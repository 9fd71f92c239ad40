/*
 * Carries out a finished grip edit on the entities and, when asked, reports it to the action
 * recorder. StretchMoveMirror notes the owners' grips, edits the entities or their copies inside
 * one transaction, and then works out the extents for the recorder. Grips must be read before the
 * edit and again after it, because comparing the two tells a deformed entity from one that moved
 * whole. RotateOrScale just builds a matrix and passes the ids on to be transformed, without
 * recording.
 */
#include "VyGripEditApply.h"

#include "CVyApi.h"
#include "CVyApplicationServices.h"
#include "CVyCustomActionData.h"
#include "CVyDocument.h"
#include "CVyDynamicInputTracker.h"
#include "CVyGripPointSetEx.h"
#include "CVyGripTracker.h"
#include "CVyGroupsUpdater.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "OdDbIdMapping.h"
#include "OdError.h"
#include "OdGeExtents3d.h"
#include "VyCommandGRIP_EDIT.h"
#include "VyCommandUtils.h"
#include "VySelectionSetTransform.h"

#include <set>

namespace
{
// Action kinds by mode − 1; rotate and scale are never recorded.
constexpr int kActionKinds[] = {1, 3, 0, 4, 5};

// Gives 0 when the services are not available, which reads as a setting that is off.
int setting(const wchar_t* name)
{
  CVySystemServices* services = GetVySystemServices();
  CVyApplicationServices* app = services ? services->GetApplicationServices() : nullptr;
  return app ? app->GetInt(name) : 0;
}

// What the recorder gets for one stretch, move or mirror.
struct Record
{
  // These four arrays run in parallel: recordOwners adds to all of them at once, so index i means
  // the same owner in each.
  std::vector<std::uint64_t> handles;
  std::vector<CVyString> classes;
  std::vector<OdGePoint3dArray> before;
  std::vector<OdDbObjectId> owners;
  // The corners start inside out so that the first point added sets both.
  OdGePoint3d minimum{1e20, 1e20, 1e20};
  OdGePoint3d maximum{-1e20, -1e20, -1e20};

  void Add(const OdGePoint3d& p)
  {
    minimum.set(std::min(minimum.x, p.x), std::min(minimum.y, p.y), std::min(minimum.z, p.z));
    maximum.set(std::max(maximum.x, p.x), std::max(maximum.y, p.y), std::max(maximum.z, p.z));
  }
};

// Opens erased entities too and turns a failed open into null. Callers that must not touch erased
// ones have to test isErased themselves.
OdDbEntityPtr openEntity(OdDbObjectId id, OdDb::OpenMode mode)
{
  try
  {
    return OdDbEntity::cast(id.openObject(mode, true).get());
  }
  catch (const OdError&)
  {
    return OdDbEntityPtr();
  }
}

void recordOwners(const VyGripEditApply::Edit& edit, Record& record)
{
  // Adds one entry per grip, so an owner with two hot grips is listed twice.
  for (const CVyGripPointExPtr& grip : edit.grips)
  {
    OdDbObjectPtr owner;
    try
    {
      owner = grip->GetOwnerId().openObject(OdDb::kForRead, true);
    }
    catch (const OdError&)
    {
    }
    if (!owner)
      continue;
    OdGePoint3dArray points;
    // An owner that is not an entity is still recorded, with an empty list of points.
    if (OdDbEntity* entity = OdDbEntity::cast(owner.get()).get())
      entity->getGripPoints(points);
    record.handles.push_back(std::uint64_t(owner->getDbHandle().value()));
    record.classes.push_back(CVyString(owner->isA()->name()));
    record.before.push_back(points);
    record.owners.push_back(grip->GetOwnerId());
  }
}

void addSelectionPoints(CVyDocument* document, Record& record)
{
  if (CVySelectionSet* selection = document->GetCurrentSelection())
    for (const CVySelectionRecord& step : selection->Records())
      for (const OdGePoint3d& p : step.points)
        record.Add(p);
}

// A deformed owner adds the positions of its hot grips, one moved whole all its old grips.
void addStretchExtents(const VyGripEditApply::Edit& edit, Record& record)
{
  for (size_t i = 0; i < record.owners.size(); ++i)
  {
    OdDbEntityPtr entity = openEntity(record.owners[i], OdDb::kForRead);
    if (!entity)
      continue;
    OdGePoint3dArray after;
    entity->getGripPoints(after);
    const OdGePoint3dArray& before = record.before[i];
    const size_t common = std::min(before.size(), after.size());
    bool deformed = false;
    // Compares the XY shift of each grip with that of the first one. From (0,0), (10,0) to (0,0),
    // (12,0) the shifts differ, so the entity is deformed; to (2,0), (12,0) both are equal and it
    // moved whole. With fewer than two common grips it counts as moved whole.
    for (size_t k = 1; k < common && !deformed; ++k)
    {
      const OdGeVector3d reference = before[0] - after[0];
      const OdGeVector3d difference = before[k] - after[k];
      deformed = !OdGeVector3d(reference.x - difference.x, reference.y - difference.y, 0).isZeroLength();
    }
    if (deformed)
    {
      for (const CVyGripPointExPtr& grip : edit.grips)
        if (grip->GetOwnerId() == record.owners[i])
          record.Add(grip->GetPoint());
    }
    else
      for (const OdGePoint3d& p : before)
        record.Add(p);
  }
  // A single point would give an empty box, so it is widened by the pick box: (5, 5) with a size
  // of 3 becomes (2, 2) to (8, 8).
  if (record.minimum.isEqualTo(record.maximum))
  {
    const double r = setting(L"PICKBOX");
    const OdGePoint3d at = record.minimum;
    record.minimum.set(at.x - r, at.y - r, 0);
    record.maximum.set(at.x + r, at.y + r, 0);
  }
}

// The set drops repeated ids, so an entity with several hot grips is edited once and not moved
// again for each grip.
std::set<OdDbObjectId> editedSet(const VyGripEditApply::Edit& edit)
{
  const std::vector<OdDbObjectId> ids = CVyGripTracker::EditedIds(edit.document, edit.grips, edit.mode);
  return std::set<OdDbObjectId>(ids.begin(), ids.end());
}

// The copy of one entity in the space new entities go to, open for write; null when the clone
// made none.
OdDbEntityPtr copyOf(CVyDatabase* database, OdDbObjectId space, OdDbObjectId id)
{
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcCopy, database);
  database->deepCloneObjects({id}, space, *mapping, false);
  const OdDbObjectId clone = mapping->lookup(id);
  return clone.isNull() ? OdDbEntityPtr() : openEntity(clone, OdDb::kForWrite);
}

void transformEntity(OdDbEntity* entity, const OdGeMatrix3d& matrix)
{
  // When the entity refuses the matrix, a transformed copy takes its place under the same id, so
  // references to that id still hold.
  if (entity->transformBy(matrix) == eOk)
    return;
  OdDbEntityPtr copy;
  if (entity->getTransformedCopy(matrix, copy) == eOk && copy)
    entity->handOverTo(copy.get(), true, true);
}

// The entity may be a copy while source is the id of the original. A stretch needs both, because
// the hot grips are registered under the original.
void editEntity(const VyGripEditApply::Edit& edit, OdDbEntity* entity, OdDbObjectId source, const OdGePoint3d& base,
                const OdGeVector3d& displacement)
{
  if (edit.mode == CVyGripTracker::kStretch)
  {
    CVyGripPointSetEx* set = CVyGripPointSetEx::GetInstance(edit.document);
    if (!set)
      return;
    OdGeVector3d offset = displacement;
    CVyDynamicInputTracker* dynamic = CVyDynamicInputTracker::GetTracker(edit.document);
    // Starts as the plain target and is used only if the dynamic input tracker supplies a locked
    // point. With base (0,0), displacement (5,0) and a lock at (4,0), the offset becomes (4,0).
    OdGePoint3d locked = base + displacement;
    if (setting(L"DYNMODE") > 0 && dynamic && dynamic->getStretchLockPoint(source, locked))
      offset = locked - base;
    set->MoveGripPointsAt(entity, source, offset);
    return;
  }
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  edit.database->GetUcs(origin, xAxis, yAxis);
  OdGeMatrix3d matrix;
  // When the mode gives no matrix, the entity stays as it is.
  if (CVyGripTracker::GetModeTransform(edit.mode, base, displacement, xAxis, matrix,
                                       CVyGripTracker::DrawingNormal(edit.database)))
    transformEntity(entity, matrix);
}
} // namespace

void VyGripEditApply::StretchMoveMirror(const Edit& edit, const OdGePoint3d& answer)
{
  const OdGePoint3d base = edit.basePoint ? *edit.basePoint : edit.gripPoint;
  const OdGeVector3d displacement = answer - base;
  Record record;
  if (edit.recording)
  {
    // Must run before the transaction, while the grips still have their old positions.
    recordOwners(edit, record);
    if (edit.mode != CVyGripTracker::kStretch)
      addSelectionPoints(edit.document, record);
  }
  // Boundary services of this build: none, so there is nothing to switch around the move.
  {
    VyCommandUtils::TransactionScope transaction(edit.database);
    OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(edit.context);
    if (CVyApi* api = VYAPI())
      api->Notify(17, nullptr);
    CVyGroupsUpdater groups;
    for (OdDbObjectId id : editedSet(edit))
    {
      OdDbEntityPtr entity = openEntity(id, OdDb::kForWrite);
      if (!entity || entity->isErased())
        continue;
      if (edit.copy)
      {
        // When no copy can be made the entity is skipped; the original must not be edited in its
        // place.
        entity = space ? copyOf(edit.database, space->objectId(), id) : OdDbEntityPtr();
        if (!entity)
          continue;
        edit.copies.push_back(entity->objectId());
        // Pairs the original with its copy. The groups are updated once after the loop, when every
        // pair is known.
        groups.Add(id, entity->objectId());
      }
      editEntity(edit, entity.get(), id, base, displacement);
    }
    groups.Update();
    if (CVyApi* api = VYAPI())
      api->Notify(18, nullptr);
    // The block record is let go before the transaction ends, so it is not still open at that
    // point.
    space.release();
    transaction.End();
  }
  if (edit.recording)
  {
    // Runs after the edit because it reads the new grip positions. The other modes took their
    // extents from the selection points beforehand.
    if (edit.mode == CVyGripTracker::kStretch)
      addStretchExtents(edit, record);
    CVyActionRecorder* recorder = edit.document->GetActionRecorder();
    // Modes count from 1 and the table from 0, so mode 1 reads the first entry. A mode beyond the
    // table must not get here.
    if (recorder)
      recorder->addAction(kActionKinds[edit.mode - 1],
                          {CVyCustomActionData::Handles(record.handles), CVyCustomActionData::Classes(record.classes),
                           CVyCustomActionData(record.minimum), CVyCustomActionData(record.maximum),
                           CVyCustomActionData(OdGePoint3d::kOrigin + displacement, true)});
  }
}

void VyGripEditApply::RotateOrScale(CVyCommandContext* context, CVyDatabase* database, int mode,
                                    const OdGePoint3d& gripPoint, double value, bool copy,
                                    const std::vector<OdDbObjectId>& ids)
{
  const bool scale = mode == CVyGripTracker::kScale;
  // The value is a factor when scaling and an angle when rotating, both about the grip point.
  const OdGeMatrix3d matrix = scale ? OdGeMatrix3d::scaling(value, gripPoint)
                                    : CVyGripTracker::RotationTransform(database, gripPoint, value);
  std::vector<OdDbObjectId> copies;
  if (copy)
    CVyCommandGRIP_EDIT::AllowMultipleObjects(context, ids, copies);
  // Copies, where there are any, are transformed instead of the originals, which then stay where
  // they were.
  TransformSelectionSet(database, copies.empty() ? ids : copies, matrix, scale);
}
