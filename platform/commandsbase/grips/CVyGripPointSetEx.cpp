/*
 * Keeps one grip set for each open document and finds, heats, moves and releases its grips.
 * UpdateGrips rebuilds the list from the current selection plus m_evaluated, the entities that
 * GetGripByPoint took in without selecting them. An edit runs from GetGripByPoint to DoClickBegin,
 * then MoveGripPointsAt for each entity, and ends with DoClickEnd.
 * UpdateSelectionSetForActiveEntities may add owners to the selection meanwhile;
 * m_addedToSelection remembers them so that DoClickEnd can take them out again.
 */
#include "CVyGripPointSetEx.h"

#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "OdDbDictionary.h"
#include "OdDbEntity.h"
#include "OdDbGroup.h"
#include "OdError.h"
#include "OdGeExtents3d.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

namespace
{
// A document's set with the serial the document had when the set was made, which tells it from a
// later document at the same address.
struct Entry
{
  quint64 serial = 0;
  std::unique_ptr<CVyGripPointSetEx> set;
};

// The sets by document; an entry whose document closed (or whose address holds another
// document now) is dropped by the next request.
std::map<const CVyDocument*, Entry>& registry()
{
  static std::map<const CVyDocument*, Entry> sets;
  return sets;
}

CVyApplicationServices* settings()
{
  CVySystemServices* services = GetVySystemServices();
  return services ? services->GetApplicationServices() : nullptr;
}

// The fallback serves only when there are no application services; otherwise the setting's value
// is returned, 0 included.
int setting(const wchar_t* name, int fallback)
{
  CVyApplicationServices* app = settings();
  return app ? app->GetInt(name) : fallback;
}

bool contains(const std::vector<OdDbObjectId>& ids, OdDbObjectId id)
{
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The grip of the old set that stands for the same grip, so that it stays hot.
CVyGripPointExPtr sameGrip(const CVyGripPointExArray& old, OdDbObjectId owner, int index, bool group)
{
  // Owner, kind and index identify a grip. The point is not compared, because the owner may have
  // moved since.
  for (const CVyGripPointExPtr& grip : old)
    if (grip->GetOwnerId() == owner && grip->IsGroupGrip() == group && grip->GetIndex() == index)
      return grip;
  return nullptr;
}

// Empty when the id does not open as a group.
std::vector<OdDbObjectId> groupEntities(OdDbObjectId groupId)
{
  OdSmartPtr<OdDbGroup> group = OdDbGroup::cast(groupId.openObject().get());
  return group ? group->allEntityIds() : std::vector<OdDbObjectId>();
}
} // namespace

CVyGripPointSetEx* CVyGripPointSetEx::GetInstance(const CVyDocument* document)
{
  CVySystemServices* services = GetVySystemServices();
  CVyDocumentManager* manager = services ? services->GetDocumentManager() : nullptr;
  auto& sets = registry();
  // Stale sets go before the lookup below, so a new document cannot inherit the set of a closed
  // one. HasDocument must be asked before GetSerial, as the stored pointer may no longer point to
  // a live document.
  for (auto it = sets.begin(); it != sets.end();)
  {
    if (!manager || !manager->HasDocument(it->first) || it->first->GetSerial() != it->second.serial)
      it = sets.erase(it);
    else
      ++it;
  }
  // While GRIPS is 0 the set is withheld, not dropped: its grips and their hot state are there
  // again once GRIPS is back on.
  if (!document || !manager || !manager->HasDocument(document) || setting(L"GRIPS", 1) == 0)
    return nullptr;
  Entry& entry = sets[document];
  if (!entry.set)
  {
    entry.serial = document->GetSerial();
    entry.set = std::make_unique<CVyGripPointSetEx>(const_cast<CVyDocument*>(document));
  }
  return entry.set.get();
}

double CVyGripPointSetEx::GripSize() const
{
  const CVyView* view = m_document ? m_document->GetActiveView() : nullptr;
  // The larger setting decides: GRIPSIZE 5 with PICKBOX 10 gives a reach of 10 pixels. Without a
  // view, 1e-6 leaves little more than an exact hit.
  const int pixels = std::max(setting(L"GRIPSIZE", 5), setting(L"PICKBOX", 3));
  return view ? view->PixelsToUnits(pixels) : 1e-6;
}

void CVyGripPointSetEx::UpdateGrips()
{
  // The old list is kept until the new one is complete, since grips are matched against it to
  // carry over their objects and hot state.
  const CVyGripPointExArray old = m_grips;
  CVyGripPointExArray grips;
  std::vector<OdDbObjectId> ids;
  if (CVySelectionSet* selection = m_document ? m_document->GetCurrentSelection() : nullptr)
    ids = selection->Ids();
  // An entity may be selected and evaluated at once; it is taken once so that its grips are not
  // doubled.
  for (OdDbObjectId id : m_evaluated)
    if (!contains(ids, id))
      ids.push_back(id);
  for (OdDbObjectId id : ids)
    AddGripsOf(id, old, grips);
  // The ids include the evaluated entities, which therefore count as selected when a group is
  // checked for being whole.
  AddGroupGrips(ids, old, grips);
  m_grips = grips;
}

void CVyGripPointSetEx::AddGripsOf(OdDbObjectId id, const CVyGripPointExArray& old, CVyGripPointExArray& grips) const
{
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
  if (!entity)
    return;
  OdDbGripDataPtrArray data;
  // An entity whose grips cannot be computed adds none, and the grips of the others are still
  // built.
  try
  {
    const CVyView* view = m_document->GetActiveView();
    entity->getGripPoints(data, GripSize(), setting(L"GRIPSIZE", 5),
                          view ? view->GetViewDirection() : OdGeVector3d::kZAxis, 0);
  }
  catch (const OdError&)
  {
    return;
  }
  for (const OdDbGripDataPtr& grip : data)
  {
    if (!grip)
      continue;
    // A grip that stays is updated in place, so whoever holds its shared pointer sees the new
    // position.
    CVyGripPointExPtr kept = sameGrip(old, id, grip->appData(), false);
    if (kept)
    {
      kept->SetGripData(grip);
      kept->SetPoint(grip->gripPoint());
    }
    else
      kept = std::make_shared<CVyGripPointEx>(id, grip, grip->gripPoint());
    grips.push_back(kept);
  }
}

// While groups are selected as one (PICKSTYLE bit 1), a group whose entities are all
// selected gets one more grip at the centre of their extents.
void CVyGripPointSetEx::AddGroupGrips(const std::vector<OdDbObjectId>& ids, const CVyGripPointExArray& old,
                                      CVyGripPointExArray& grips) const
{
  OdDbDatabase* database = m_document->GetDatabase();
  // Bit 1 is set in PICKSTYLE 1 and 3, but not in 0 and 2.
  if (!database || !(setting(L"PICKSTYLE", 1) & 1) || ids.empty())
    return;
  OdDbDictionaryPtr groups = OdDbDictionary::cast(database->getGroupDictionaryId().openObject().get());
  if (!groups)
    return;
  for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next())
  {
    OdSmartPtr<OdDbGroup> group = OdDbGroup::cast(it->getObject().get());
    if (!group || !group->isSelectable() || group->numEntities() == 0)
      continue;
    OdGeExtents3d extents;
    bool whole = true;
    for (OdDbObjectId member : group->allEntityIds())
    {
      OdDbEntityPtr entity = OdDbEntity::cast(member.openObject().get());
      OdGeExtents3d box;
      // One member that is not selected or does not open rules the group out for good. A member
      // without extents does not: it is just left out of the box, and only a box that stays empty
      // prevents the grip.
      whole = whole && entity && contains(ids, member);
      if (whole && entity->getGeomExtents(box) == eOk)
        extents.addExt(box);
    }
    if (!whole || !extents.isValidExtents())
      continue;
    const OdGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) * 0.5;
    // A group grip has no grip data, so its index is -1.
    CVyGripPointExPtr kept = sameGrip(old, group->objectId(), -1, true);
    if (kept)
      kept->SetPoint(centre);
    else
      kept = std::make_shared<CVyGripPointEx>(group->objectId(), nullptr, centre, CVyGripPointEx::kGroupGrip);
    grips.push_back(kept);
  }
}

void CVyGripPointSetEx::GetActiveGrips(CVyGripPointExArray& grips) const
{
  grips.clear();
  for (const CVyGripPointExPtr& grip : m_grips)
    if (grip->IsHot())
      grips.push_back(grip);
}

CVyGripPointExArray CVyGripPointSetEx::GetActiveGrips() const
{
  CVyGripPointExArray grips;
  GetActiveGrips(grips);
  return grips;
}

CVyGripPointExPtr CVyGripPointSetEx::GetGripByPoint(const OdGePoint3d& point, bool evaluate)
{
  const CVyView* view = m_document ? m_document->GetActiveView() : nullptr;
  const OdGeMatrix3d toEye = view ? view->GetWorldToEye() : OdGeMatrix3d();
  const OdGePoint3d at = toEye * point;
  const double size = GripSize();
  // Reads m_grips afresh at each call, so it can be repeated after UpdateGrips has replaced the
  // list.
  auto nearest = [&]() {
    CVyGripPointExPtr best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const CVyGripPointExPtr& grip : m_grips)
    {
      const OdGePoint3d p = toEye * grip->GetPoint();
      // The reach is a square in the view plane, and depth is ignored: with a size of 5, offsets
      // of 4 and 5 hit, 2 and 6 do not. Of equally near grips the first in the set wins.
      const double d = std::max(std::abs(p.x - at.x), std::abs(p.y - at.y));
      if (d <= size && d < bestDistance)
      {
        best = grip;
        bestDistance = d;
      }
    }
    return best;
  };
  CVyGripPointExPtr found = nearest();
  if (found || !evaluate || !m_document)
    return found;
  CVyUserIO* io = m_document->getUserIO();
  const OdDbObjectId picked = io ? io->PickEntity(point, nullptr) : OdDbObjectId();
  // The grips of an entity evaluated before were already searched above, so picking it again could
  // find nothing new.
  if (picked.isNull() || contains(m_evaluated, picked))
    return nullptr;
  m_evaluated.push_back(picked);
  UpdateGrips();
  found = nearest();
  // The entity was picked away from its grips, so it is taken out again; it is still the last one
  // in m_evaluated.
  if (!found)
  {
    m_evaluated.pop_back();
    UpdateGrips();
  }
  return found;
}

void CVyGripPointSetEx::DoClickBegin(const CVyGripPointExArray& grips, OdGePoint3d& point)
{
  // Grips that were hot before stay hot, so calls add up. With an empty list the point is left as
  // it was.
  for (const CVyGripPointExPtr& grip : grips)
    grip->SetHot(true);
  if (!grips.empty())
    point = grips.front()->GetPoint();
}

void CVyGripPointSetEx::DoClickEnd(const CVyGripPointExArray& grips, bool release)
{
  if (!release)
    return;
  for (const CVyGripPointExPtr& grip : grips)
    grip->SetHot(false);
  // Only what was added for the grips leaves the selection; what had been selected before stays.
  // This must precede UpdateGrips, which reads both the selection and m_evaluated.
  if (CVySelectionSet* selection = m_document ? m_document->GetCurrentSelection() : nullptr)
    for (OdDbObjectId id : m_addedToSelection)
      selection->Remove(id);
  m_addedToSelection.clear();
  m_evaluated.clear();
  UpdateGrips();
}

OdResult CVyGripPointSetEx::MoveGripPointsAt(OdDbEntity* entity, OdDbObjectId source, const OdGeVector3d& offset) const
{
  if (!entity)
    return eNullPtr;
  OdDbGripDataPtrArray moved;
  for (const CVyGripPointExPtr& grip : m_grips)
  {
    if (!grip->IsHot())
      continue;
    // Returning here keeps an entity from being moved twice when one of its own grips is hot as
    // well. Grips are matched by source, because entity may be a copy with another id.
    if (grip->IsGroupGrip() && contains(groupEntities(grip->GetOwnerId()), source))
      return entity->transformBy(OdGeMatrix3d::translation(offset));
    if (!grip->IsGroupGrip() && grip->GetOwnerId() == source && grip->GetGripData())
      moved.push_back(grip->GetGripData());
  }
  return entity->moveGripPointsAt(moved, offset, 0);
}

bool CVyGripPointSetEx::IsGripEditKeywordDisabled(const CVyGripPointExArray& grips)
{
  // One such grip is enough. Group grips have no data and so do not count.
  for (const CVyGripPointExPtr& grip : grips)
    if (grip->GetGripData() && grip->GetGripData()->modeKeywordsDisabled())
      return true;
  return false;
}

bool CVyGripPointSetEx::CheckActiveGripEntityType(const CVyDocument* document, OdRxClass* cls)
{
  CVyGripPointSetEx* set = GetInstance(document);
  if (!set || !cls)
    return false;
  const CVyGripPointExArray active = set->GetActiveGrips();
  for (const CVyGripPointExPtr& grip : active)
  {
    // For a group grip the owner is the OdDbGroup, not its members, so it fails the test for an
    // entity class.
    OdDbObjectPtr owner = grip->GetOwnerId().openObject();
    if (!owner || !owner->isKindOf(cls))
      return false;
  }
  return !active.empty();
}

void CVyGripPointSetEx::UpdateSelectionSetForActiveEntities(CVySelectionSet* set)
{
  if (!set)
    return;
  for (const CVyGripPointExPtr& grip : GetActiveGrips())
  {
    const std::vector<OdDbObjectId> owners =
      grip->IsGroupGrip() ? groupEntities(grip->GetOwnerId()) : std::vector<OdDbObjectId>{grip->GetOwnerId()};
    // Every owner is offered to the set, but an id is remembered only when Add returns true and
    // the set is the document's current selection, as DoClickEnd removes from that one alone.
    for (OdDbObjectId id : owners)
      if (set->Add(id) && set == m_document->GetCurrentSelection())
        m_addedToSelection.push_back(id);
  }
}
