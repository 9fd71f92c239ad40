// Picking and the "Select entities:" request of the user-input service.
#include "CVyApplicationServices.h"
#include "CVyCommandLine.h"
#include "CVySystemServices.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyView.h"
#include "CVyEntityIndex.h"
#include "CVyInputPointManager.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbEntity.h"
#include "OdError.h"
#include "VyEntityGeometry.h"
#include "VyLayerStates.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyUserIO", text);
}

OdGePoint2d plan(const OdGePoint3d& p)
{
  return OdGePoint2d(p.x, p.y);
}

// The order must follow the word pairs in selectionKeywords(), because AskSelection takes the
// position of the matching entry as the mode: Fence is entry 4 counted from 0, and kFence is 4.
enum SelectionMode
{
  kWindow,
  kCrossing,
  kWPolygon,
  kCPolygon,
  kFence,
  kAll,
  kLast,
  kPrevious,
  kAdd,
  kRemove,
  kUndo,
  kSingle
};

const CVyKeywordArray& selectionKeywords()
{
  static const CVyKeywordArray keywords{
    L"_Window", L"Window",   L"_Crossing", L"Crossing", L"_WPolygon", L"WPolygon",
    L"_CPolygon", L"CPolygon", L"_Fence", L"Fence",     L"_ALL",      L"ALL",
    L"_Last",   L"Last",     L"_Previous", L"Previous", L"_Add",      L"Add",
    L"_Remove", L"Remove",   L"_Undo",     L"Undo",     L"_SIngle",   L"SIngle"};
  return keywords;
}

// What picks and windows can find: entities on layers that are on and thawed.
bool isShown(const OdDbEntity* entity)
{
  return !VyLayerStates::IsOnFrozenLayer(entity) && !VyLayerStates::IsOnOffLayer(entity);
}

// Entities of the index whose shape passes the test, within the box.
template <class Test>
std::vector<OdDbObjectId> entitiesIn(const CVyEntityIndex* index, const OdGeExtents2d& box,
                                     const CVySelectionSet* filter, Test test)
{
  std::vector<OdDbObjectId> found;
  if (!index)
    return found;
  // The deviation follows the size of the box: 30 by 40 has a diagonal of 50 and gives 0.05. The
  // floor keeps it above zero when both corners coincide.
  const double deviation =
    std::max(1e-9, 1e-3 * std::hypot(box.maxPoint().x - box.minPoint().x, box.maxPoint().y - box.minPoint().y));
  index->visit(box, [&](OdDbObjectId id) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity && (!filter || filter->Passes(entity.get())) && isShown(entity.get()) &&
        test(VyEntityGeometry::ShapeOf(entity.get(), deviation)))
      found.push_back(id);
    return true;
  });
  // In drawing order, whatever order the index keeps.
  std::sort(found.begin(), found.end());
  return found;
}

OdGeExtents2d boundsOf(const std::vector<OdGePoint2d>& points)
{
  OdGeExtents2d box;
  for (const OdGePoint2d& p : points)
    box.addPoint(p);
  return box;
}
} // namespace

// Silent for a count of 0. Callers pass LockedRefusals(), so they must call ResetLockedRefusals()
// before adding, or refusals of an earlier batch would be counted again.
void CVyUserIO::TellLocked(int count)
{
  if (count == 1)
    PrintMessage(CVyString(tr("1 was on a locked layer.")));
  else if (count > 1)
    PrintMessage(CVyString(tr("%1 were on a locked layer.").arg(count)));
}

// The service's own manager and the one in use are kept on the same index. With a null index,
// PickEntity and entitiesIn find nothing.
void CVyUserIO::SetEntityIndex(CVyEntityIndex* index)
{
  m_index = index;
  m_ownManager->SetIndex(index);
  if (m_manager)
    m_manager->SetIndex(index);
}

// Null falls back to the service's own set, so the methods below can use m_currentSelection
// without a null test. A set passed in is not copied and must outlive its use here.
void CVyUserIO::SetCurrentSelection(CVySelectionSet* selection)
{
  m_currentSelection = selection ? selection : m_ownSelection.get();
}

void CVyUserIO::SetPreselection(const std::vector<OdDbObjectId>& ids)
{
  m_currentSelection->Clear();
  m_currentSelection->AddIds(ids);
}

const std::vector<OdDbObjectId>& CVyUserIO::Preselection() const
{
  static const std::vector<OdDbObjectId> none;
  return m_pickfirstAllowed ? m_currentSelection->Ids() : none;
}

// Moves the current selection into the set. Ids that Add refuses stay out of the record, yet the
// current selection is emptied in any case. False means that the set is still empty, and
// m_previous is then left alone.
bool CVyUserIO::TakeCurrentSelection(CVySelectionSet* set)
{
  CVySelectionRecord taken;
  set->ResetLockedRefusals();
  for (OdDbObjectId id : m_currentSelection->Ids())
    if (set->Add(id))
      taken.ids.push_back(id);
  set->AddRecord(std::move(taken));
  m_currentSelection->ClearAndUnhighlight();
  TellLocked(set->LockedRefusals());
  if (set->IsEmpty())
    return false;
  m_previous = set->Ids();
  return true;
}

// The filter chain is set before any entity is added, so that it governs the whole request. Single
// selection goes straight to the prompt and leaves the current selection alone; other modes pass
// through GetSelection, which may take it.
int CVyUserIO::DoSSGet(int mode, CVySelectionSet* set, int, const CVyString& prompt, const CVyString&,
                       const vyt_resbufW* chain, const std::vector<OdGePoint3d>*, bool, int,
                       std::vector<CVyTracker*>*)
{
  if (!set)
  {
    EndRequest();
    return kVyError;
  }
  if (chain)
    set->SetFilterChain(chain);
  SyncFromDatabase();
  if (mode == kSelectSingle)
    return AskSelection(prompt, set, true);
  return GetSelection(mode, set, 0x7f1ff, prompt, CVyString());
}

void CVyUserIO::AttachDocument(CVyDocument* document)
{
  m_document = document;
  if (!document)
    return;
  m_database = document->GetDatabase();
  // The manager comes before the index, because SetEntityIndex also hands the index to m_manager.
  SetInputPointManager(document->GetInputPointManager());
  SetEntityIndex(document->GetEntityIndex());
  SetCurrentSelection(document->GetCurrentSelection());
}

// Run before a request prompts, so that changed settings count at once. Without a document a
// database set earlier is still read; without a database the units and UCS stay as they are.
void CVyUserIO::SyncFromDatabase()
{
  if (m_document)
  {
    // The drawing or its active space may have changed since the last request.
    m_database = m_document->GetDatabase();
    SetEntityIndex(m_document->GetEntityIndex());
    if (CVyView* view = m_document->GetActiveView())
      if (m_manager)
        m_manager->SetUnitsPerPixel(view->GetUnitsPerPixel());
    // The aperture and pick box in pixels, as the user set them.
    const CVyApplicationServices* settings = GetVySystemServices()->GetApplicationServices();
    if (m_manager && settings)
    {
      m_manager->SetAperture(settings->GetInt(L"APERTURE"));
      m_manager->SetPickBox(settings->GetInt(L"PICKBOX"));
    }
  }
  if (!m_database)
    return;
  // The reads run in order and an error ends them: variables read before it have taken effect, and
  // the settings after it keep their old values.
  try
  {
    m_units.SetLinearUnits(m_database->getLUNITS(), m_database->getLUPREC());
    m_units.SetAngularUnits(m_database->getAUNITS(), m_database->getAUPREC());
    m_units.SetAngleBase(m_database->getANGBASE(), m_database->getANGDIR() != 0);
    if (const CVyDatabase* host = dynamic_cast<const CVyDatabase*>(m_database))
    {
      OdGePoint3d origin;
      OdGeVector3d x, y;
      host->GetUcs(origin, x, y);
      SetUcs(origin, x, y);
    }
    else
      SetUcs(m_database->getUCSORG(), m_database->getUCSXDIR().asVector(),
             m_database->getUCSYDIR().asVector());
    m_lastPoint = m_database->getLASTPOINT();
    m_ortho = m_database->getORTHOMODE();
    m_elevation = m_database->getELEVATION();
    if (m_manager)
      m_manager->SetRunningModes(m_database->getOSMODE());
  }
  catch (const OdError&)
  {
    // A drawing without these variables keeps the service's own settings.
  }
}

// Takes candidates from a square around the point and keeps the nearest. Entities that fail the
// filter or are hidden by their layer do not compete, so a visible one beneath them can still be
// picked. Null means nothing in reach.
OdDbObjectId CVyUserIO::PickEntity(const OdGePoint3d& point, const CVySelectionSet* filter) const
{
  if (!m_index || !m_manager)
    return OdDbObjectId();
  const double half = std::max(m_manager->PickBoxUnits(), 1e-9);
  const OdGePoint2d p = plan(point);
  const OdGeExtents2d box(OdGePoint2d(p.x - half, p.y - half), OdGePoint2d(p.x + half, p.y + half));
  OdDbObjectId best;
  double bestDistance = std::numeric_limits<double>::infinity();
  m_index->visit(box, [&](OdDbObjectId id) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity || (filter && !filter->Passes(entity.get())) || !isShown(entity.get()))
      return true;
    // The limit is the distance from the centre of the square to its corner: with half at 4 it is
    // about 5.66, and the shape is built with a deviation of 1.
    const double d = VyEntityGeometry::PickDistance(VyEntityGeometry::ShapeOf(entity.get(), 0.25 * half), p, half);
    // Of two at the same distance the newer one is drawn on top.
    if (d <= half * std::sqrt(2.0) && (d < bestDistance || (d == bestDistance && best < id)))
    {
      bestDistance = d;
      best = id;
    }
    return true;
  });
  return best;
}

// Asks again while typed text is neither a point nor accepted by TakeAsText. A point with no
// entity under it still returns kVyNormal, so the caller must check whether the set is empty. An
// empty reply gives kVyError.
int CVyUserIO::GetEntity(const CVyString& prompt, CVySelectionSet* set, OdGePoint3d& pickPoint, int, int)
{
  if (!set)
  {
    EndRequest();
    return kVyError;
  }
  SyncFromDatabase();
  set->Clear();
  for (;;)
  {
    CVyString text;
    OdGePoint3d p;
    const Reply reply = ReadValue(prompt, text, &p);
    if (reply == Reply::Empty)
    {
      EndRequest();
      return kVyError;
    }
    if (reply == Reply::Cancel || reply == Reply::Keyword)
      return EndCode(reply);
    if (reply == Reply::Text && !ParsePoint(text.toQString(), nullptr, p, nullptr))
    {
      if (TakeAsText(text))
        return EndCode(Reply::Keyword);
      PrintMessage(CVyString(tr("Invalid point.")));
      continue;
    }
    const OdDbObjectId id = PickEntity(p, set);
    set->ResetLockedRefusals();
    if (!id.isNull() && set->Add(id))
      set->AddRecord({CVySelectionRecord::kPick, {}, {id}});
    TellLocked(set->LockedRefusals());
    pickPoint = p;
    EndRequest();
    return kVyNormal;
  }
}

// Typed text is read relative to the first corner, and an empty reply gives kVyNone. Ending the
// request after a cancel is left to the callers, which also clear m_keywords beforehand so that
// option words do not count as replies here.
int CVyUserIO::SelectionCorner(const OdGePoint3d& first, OdGePoint3d& second)
{
  for (;;)
  {
    CVyString text;
    const Reply reply = ReadValue(CVyString(tr("Specify opposite corner: ")), text, &second);
    if (reply == Reply::Pick)
      return kVyNormal;
    if (reply == Reply::Text && ParsePoint(text.toQString(), &first, second, nullptr))
      return kVyNormal;
    if (reply == Reply::Cancel)
      return kVyCancel;
    if (reply == Reply::Empty)
      return kVyNone;
    PrintMessage(CVyString(tr("Invalid point.")));
  }
}

// Collects points until an empty reply. A polygon needs 3 and a fence 2: Enter after two polygon
// points prints the message and asks on, while Enter before the first point gives kVyNone. From
// the second point on, typed text is read relative to the last one.
int CVyUserIO::SelectionPoints(const CVyString& prompt, std::vector<OdGePoint3d>& points, bool closed)
{
  const int needed = closed ? 3 : 2;
  for (;;)
  {
    CVyString text;
    OdGePoint3d p;
    const CVyString shown = points.empty() ? prompt : CVyString(tr("Specify endpoint of line: "));
    const Reply reply = ReadValue(shown, text, &p);
    if (reply == Reply::Cancel)
      return kVyCancel;
    if (reply == Reply::Empty)
    {
      if (int(points.size()) >= needed)
        return kVyNormal;
      if (points.empty())
        return kVyNone;
      PrintMessage(CVyString(closed ? tr("A polygon needs at least three points.")
                                    : tr("A fence needs at least two points.")));
      continue;
    }
    if (reply == Reply::Pick ||
        (reply == Reply::Text && ParsePoint(text.toQString(), points.empty() ? nullptr : &points.back(), p, nullptr)))
    {
      points.push_back(p);
      continue;
    }
    PrintMessage(CVyString(tr("Invalid point.")));
  }
}

int CVyUserIO::GetSelection(int mode, CVySelectionSet* set, int, const CVyString& prompt, const CVyString&,
                            int, int, int, int, int)
{
  // Mode 2 reads the current selection whatever the command; mode 1 only where it may take it.
  const bool pending = set && !m_currentSelection->IsEmpty() && (mode == kSelectPickfirst || m_pickfirstAllowed);
  if (!pending)
  {
    if (mode == kSelectPickfirst || !set)
    {
      EndRequest();
      return set ? kVyNone : kVyError;
    }
    return GetSelection(prompt, set);
  }
  SyncFromDatabase();
  CVySelectionRecord taken;
  set->ResetLockedRefusals();
  for (OdDbObjectId id : m_currentSelection->Ids())
    if (set->Add(id))
      taken.ids.push_back(id);
  if (!taken.ids.empty())
    set->AddRecord(std::move(taken));
  // The pickfirst mode only reads: the current selection and m_previous stay as they are, and no
  // locked-layer message appears. Other modes consume the selection.
  if (mode != kSelectPickfirst)
  {
    m_currentSelection->ClearAndUnhighlight();
    TellLocked(set->LockedRefusals());
    if (!set->IsEmpty())
      m_previous = set->Ids();
  }
  EndRequest();
  return set->IsEmpty() ? kVyNone : kVyNormal;
}

int CVyUserIO::GetSelection(const CVyString& prompt, CVySelectionSet* set)
{
  if (!set)
  {
    EndRequest();
    return kVyError;
  }
  SyncFromDatabase();
  // TakeCurrentSelection stands last in the condition because it empties the current selection. If
  // the set is still empty afterwards, the user is asked as if nothing had been selected.
  if (m_pickfirstAllowed && !m_currentSelection->IsEmpty() && TakeCurrentSelection(set))
  {
    EndRequest();
    return kVyNormal;
  }
  return AskSelection(prompt, set, false);
}

// Each round reads one reply and changes the set through apply, which notes the change in steps
// for Undo. An empty reply finishes with what was gathered, a cancel puts the set back as it was
// on entry, and a word of the command returns kVyKeyword with the set as it stands.
int CVyUserIO::AskSelection(const CVyString& prompt, CVySelectionSet* set, bool single)
{
  // Saved because m_keywords is overwritten in each round and cleared for the corner and point
  // prompts; the flags are put back with it.
  const CVyKeywordArray commandKeywords = m_keywords;
  const int flags = m_flags;
  const std::vector<OdDbObjectId> initial = set->Ids();
  const std::vector<CVySelectionRecord> initialRecords = set->Records();
  // What one call of apply really changed, so that Undo touches neither duplicates nor refused
  // entities.
  struct Step
  {
    bool removed;
    std::vector<OdDbObjectId> ids;
  };
  std::vector<Step> steps;
  bool removing = false;
  const CVyString selectPrompt = prompt.isEmpty() ? CVyString(tr("Select entities: ")) : prompt;

  // The message counts more than what was added. Of 5 ids with 2 already in the set, 3 enter and
  // it reads "5 found (2 duplicate)". Of 4 with 1 on a locked layer, 3 + 1 gives "4 found", and
  // the locked one is told separately.
  auto apply = [&](const std::vector<OdDbObjectId>& ids, int method = CVySelectionRecord::kPick,
                   std::vector<OdGePoint3d> points = {}) {
    Step step{removing, {}};
    int duplicates = 0;
    set->ResetLockedRefusals();
    for (OdDbObjectId id : ids)
    {
      if (removing ? set->Remove(id) : set->Add(id))
        step.ids.push_back(id);
      else if (!removing && set->Contains(id))
        ++duplicates;
    }
    if (removing)
      PrintMessage(CVyString(tr("%1 removed").arg(step.ids.size())));
    else if (duplicates)
      PrintMessage(CVyString(tr("%1 found (%2 duplicate)").arg(step.ids.size() + duplicates).arg(duplicates)));
    else
      PrintMessage(CVyString(tr("%1 found").arg(step.ids.size() + set->LockedRefusals())));
    TellLocked(set->LockedRefusals());
    if (!removing)
      set->AddRecord({method, std::move(points), step.ids});
    steps.push_back(std::move(step));
  };
  // Used on a cancel. The records go in last, over whatever clearing and adding left behind.
  auto restore = [&]() {
    set->Clear();
    for (OdDbObjectId id : initial)
      set->Add(id);
    set->SetRecords(initialRecords);
  };
  auto windowOrCrossing = [&](const OdGePoint3d& a, const OdGePoint3d& b, bool crossing) {
    OdGeExtents2d box;
    box.addPoint(plan(a));
    box.addPoint(plan(b));
    const std::vector<OdGePoint3d> corners{a, OdGePoint3d(b.x, a.y, a.z), OdGePoint3d(b.x, b.y, a.z),
                                           OdGePoint3d(a.x, b.y, a.z)};
    // The filter is dropped while removing, so that an entity already in the set can be found even
    // if it would not pass.
    apply(entitiesIn(m_index, box, removing ? nullptr : set, [&](const VyEntityGeometry::Shape& s) {
      return crossing ? VyEntityGeometry::CrossesBox(s, box) : VyEntityGeometry::InsideBox(s, box);
    }), crossing ? CVySelectionRecord::kCrossing : CVySelectionRecord::kWindow, corners);
  };

  for (;;)
  {
    // Single mode ends once the set has grown past its size on entry, so a pick that adds nothing
    // asks again. Because the test heads the loop, choosing SIngle after entities were added ends
    // at once.
    if (single && set->Count() > int(initial.size()))
    {
      m_previous = set->Ids();
      EndRequest();
      return kVyNormal;
    }
    CVyKeywordArray keywords = commandKeywords;
    // The command's words come first, so a position below commandKeywords.Count() marks a word of
    // the command. The test after the reply relies on this.
    keywords.Append(selectionKeywords());
    m_keywords = keywords;
    m_flags = flags;
    CVyString text;
    OdGePoint3d p;
    const Reply reply = ReadValue(removing ? CVyString(tr("Remove entities: ")) : selectPrompt, text, &p);
    if (reply == Reply::Cancel)
    {
      restore();
      EndRequest();
      return kVyCancel;
    }
    if (reply == Reply::Empty)
    {
      m_previous = set->Ids();
      EndRequest();
      return set->IsEmpty() ? kVyNone : kVyNormal;
    }
    if (reply == Reply::Keyword)
    {
      const int index = keywords.Find(text.isEmpty() ? m_lastInput : text);
      int mode = -1;
      for (int i = 0; i < selectionKeywords().Count(); ++i)
        if (CVyKeywordArray::ReportedWord(selectionKeywords().At(i)) == m_inputKeyword)
          mode = i;
      // A word of the command wins over a selection option that the same input matches. What was
      // gathered so far stays in the set.
      if (mode < 0 || (index >= 0 && index < commandKeywords.Count()))
      {
        EndRequest();
        return kVyKeyword;
      }
      std::vector<OdGePoint3d> points;
      switch (mode)
      {
      case kWindow:
      case kCrossing:
      {
        OdGePoint3d a, b;
        // No option word is accepted while a corner is asked; the head of the loop puts the words
        // back.
        m_keywords.Clear();
        CVyString t;
        const Reply first = ReadValue(CVyString(tr("Specify first corner: ")), t, &a);
        if (first == Reply::Cancel)
        {
          restore();
          EndRequest();
          return kVyCancel;
        }
        if (first == Reply::Text && !ParsePoint(t.toQString(), nullptr, a, nullptr))
        {
          PrintMessage(CVyString(tr("Invalid point.")));
          break;
        }
        // Any other reply drops the window and leads back to the main prompt with the set
        // unchanged.
        if (first != Reply::Pick && first != Reply::Text)
          break;
        const int code = SelectionCorner(a, b);
        if (code == kVyCancel)
        {
          restore();
          EndRequest();
          return kVyCancel;
        }
        if (code == kVyNormal)
          windowOrCrossing(a, b, mode == kCrossing);
        break;
      }
      case kWPolygon:
      case kCPolygon:
      case kFence:
      {
        m_keywords.Clear();
        const int code = SelectionPoints(CVyString(mode == kFence ? tr("Specify first fence point: ")
                                                                  : tr("Specify first polygon point: ")),
                                         points, mode != kFence);
        if (code == kVyCancel)
        {
          restore();
          EndRequest();
          return kVyCancel;
        }
        if (code != kVyNormal)
          break;
        std::vector<OdGePoint2d> poly;
        for (const OdGePoint3d& q : points)
          poly.push_back(plan(q));
        // The bounds only choose candidates from the index; the shape test against the outline
        // decides. Polygons leave their points in the record, a fence leaves none.
        const OdGeExtents2d box = boundsOf(poly);
        apply(entitiesIn(m_index, box, removing ? nullptr : set, [&](const VyEntityGeometry::Shape& s) {
          if (mode == kFence)
            return VyEntityGeometry::CrossesFence(s, poly);
          return mode == kCPolygon ? VyEntityGeometry::CrossesPolygon(s, poly)
                                   : VyEntityGeometry::InsidePolygon(s, poly);
        }), mode == kFence ? CVySelectionRecord::kFence
                           : (mode == kCPolygon ? CVySelectionRecord::kCPolygon : CVySelectionRecord::kWPolygon),
              mode == kFence ? std::vector<OdGePoint3d>() : points);
        break;
      }
      case kAll:
      case kLast:
      {
        std::vector<OdDbObjectId> ids;
        const OdDbObjectId space = m_index ? m_index->space() : (m_database ? m_database->getModelSpaceId() : OdDbObjectId());
        if (OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(space.openObject().get()))
          ids = block->entityIds();
        // ALL takes what lies on layers that are off, never what lies on frozen ones.
        ids.erase(std::remove_if(ids.begin(), ids.end(),
                                 [](OdDbObjectId id) {
                                   OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
                                   return !entity || VyLayerStates::IsOnFrozenLayer(entity.get());
                                 }),
                  ids.end());
        if (mode == kLast)
        {
          // The newest entity shown that may enter the set.
          std::vector<OdDbObjectId> last;
          // Walks from the end of the list and stops at the first match. The entity needs no null
          // test, because the erase above has dropped ids that do not open. The filter does not
          // count while removing.
          for (auto it = ids.rbegin(); it != ids.rend(); ++it)
          {
            OdDbEntityPtr entity = OdDbEntity::cast(it->openObject().get());
            if (isShown(entity.get()) && (removing || set->Passes(entity.get())))
            {
              last.push_back(*it);
              break;
            }
          }
          ids = last;
        }
        apply(ids);
        break;
      }
      case kPrevious:
        // This loop writes m_previous only on its way out, so here it still holds an earlier
        // result.
        apply(m_previous);
        break;
      case kAdd:
        removing = false;
        break;
      case kSingle:
        single = true;
        break;
      case kRemove:
        removing = true;
        break;
      case kUndo:
        if (steps.empty())
        {
          PrintMessage(CVyString(tr("Everything has been undone.")));
          break;
        }
        // Works on the set directly, not through apply, so undoing makes no new step. After a
        // window that added 3 entities, those 3 are removed; after a removal of 2, both are added
        // again.
        for (OdDbObjectId id : steps.back().ids)
        {
          if (steps.back().removed)
            set->Add(id);
          else
            set->Remove(id);
        }
        if (!steps.back().removed && !steps.back().ids.empty())
        {
          std::vector<CVySelectionRecord> records = set->Records();
          records.pop_back();
          set->SetRecords(std::move(records));
        }
        steps.pop_back();
        break;
      default:
        break;
      }
      continue;
    }
    if (reply == Reply::Pick || (reply == Reply::Text && ParsePoint(text.toQString(), nullptr, p, nullptr)))
    {
      const OdDbObjectId id = PickEntity(p, removing ? nullptr : set);
      if (!id.isNull())
      {
        apply({id});
        continue;
      }
      // Nothing there: the point is the first corner of a window (drawn to the right) or a
      // crossing (drawn to the left).
      m_keywords.Clear();
      OdGePoint3d corner;
      const int code = SelectionCorner(p, corner);
      if (code == kVyCancel)
      {
        restore();
        EndRequest();
        return kVyCancel;
      }
      // From x 10 to x 4 is a crossing, from 10 to 15 a window; an equal x also counts as a
      // window.
      if (code == kVyNormal)
        windowOrCrossing(p, corner, corner.x < p.x);
      continue;
    }
    // Reached only by a reply that was neither a keyword nor a readable point, so a typed point is
    // not handed over as free text.
    if (m_flags & kVyInputArbitraryText)
    {
      m_inputKeyword = text;
      EndRequest();
      return kVyKeyword;
    }
    PrintMessage(CVyString(tr("Invalid selection.")));
    PrintMessage(CVyString(tr("Expects a point or Window/Crossing/WPolygon/CPolygon/Fence/ALL/Last/Previous/Add/Remove/Undo/SIngle")));
  }
}
