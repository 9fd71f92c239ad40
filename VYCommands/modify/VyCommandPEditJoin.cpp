/*
 * Joins polylines, lines and arcs, either by adding a selection to one polyline or by connecting a
 * whole set within a gap tolerance. OnJoin gathers the ids, records the action, has
 * ConvertToPolylines exchange lines and arcs, runs the 2D or 3D join, and at the end restores
 * sources whose pieces were not used. DoSingleJoin starts from records made beforehand and decides
 * for each piece whether the piece or its source is erased. Both depend on the joined flag in
 * those records.
 */
#include "VyCommandPEdit.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbPolyline.h"
#include "VyCommandUtils.h"
#include "VyPEditSettings.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <set>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandPEdit", text, comment));
}

const char* kJoinComment = "[GROUP JOIN] Command Option: Upper- and Lowercase letters are relevant.";
const char* kTypeComment = "[GROUP JOINTYPE] Command Option: Upper- and Lowercase letters are relevant.";

void removeErased(OdDbObjectIdArray& ids)
{
  // The remaining ids keep their order, which matters because the front one is treated as the base
  // of the join.
  ids.erase(std::remove_if(ids.begin(), ids.end(), [](OdDbObjectId id) { return id.isNull() || id.isErased(); }),
            ids.end());
}

void printJoinType(CVyUserIO* io, const PEditSettings& settings)
{
  if (settings.joinExtend && settings.joinAdd)
    io->PrintMessage(tr("Join Type = Both (Extend or Add)"));
  else if (settings.joinExtend)
    io->PrintMessage(tr("Join Type = Extend"));
  else if (settings.joinAdd)
    io->PrintMessage(tr("Join Type = Add"));
}

// The join type prompt; a cancel or an empty answer changes nothing.
void askJoinType(CVyUserIO* io, PEditSettings& settings)
{
  CVyKeywordArray keywords;
  keywords.push_back(L"_Extend", tr("Extend", kTypeComment));
  keywords.push_back(L"_Add", tr("Add", kTypeComment));
  keywords.push_back(L"_Both", tr("Both", kTypeComment));
  io->beginInputWithKeywords(0, keywords);
  CVyString answer;
  // The first keyword, Extend, is offered as the default in the prompt.
  if (io->GetKeyword(io->FormatOptionsPrompt(keywords.At(0).local, tr("Specify join type")), CVyString(), answer) !=
      kVyNormal)
    return;
  const CVyString keyword = io->GetInputKeyword();
  if (keyword.equalNoCase(L"_EXTEND"))
    settings.joinExtend = true, settings.joinAdd = false;
  else if (keyword.equalNoCase(L"_ADD"))
    settings.joinExtend = false, settings.joinAdd = true;
  else if (keyword.equalNoCase(L"_BOTH"))
    settings.joinExtend = true, settings.joinAdd = true;
}

// The gap tolerance loop of a Multiple join: the result of the distance input.
int askGap(CVyUserIO* io, PEditSettings& settings)
{
  for (;;)
  {
    CVyKeywordArray keywords;
    keywords.push_back(L"_JOintype", tr("JOin type", kJoinComment));
    printJoinType(io, settings);
    io->beginInputWithKeywords(kVyInputNoNegative, keywords);
    // The prompt is built from the first keyword list, before the second spelling is added. The
    // input is then begun again with the longer list, so that spelling works without being
    // displayed.
    const CVyString prompt = io->FormatDistancePrompt(tr("Specify gap tolerance"), &settings.gapTolerance);
    // Accepted, not shown.
    keywords.push_back(L"_Jointype", tr("Jointype", kJoinComment));
    io->beginInputWithKeywords(kVyInputNoNegative, keywords);
    double gap = settings.gapTolerance;
    const int result = io->GetDistance(prompt, &settings.gapTolerance, nullptr, gap);
    // The settings come from the cache by reference, so an accepted gap becomes the default of the
    // next join.
    if (result == kVyNormal)
      settings.gapTolerance = gap;
    if (result == kVyCancel)
      return result;
    // Ignoring case makes this match both spellings of the keyword. After the question the loop
    // prints the new join type and asks for the gap again.
    if (result == kVyKeyword && io->GetInputKeyword().equalNoCase(L"_JOINTYPE"))
    {
      askJoinType(io, settings);
      continue;
    }
    return result;
  }
}
} // namespace

int CVyCommandPEdit::OnJoin(CVyCommandContext* context, OdDbObjectIdArray& ids, OdGeVector3d&, OdGeVector3d& normal,
                            bool multiple, PolylineType::Type type, ConvertedObjects& converted)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context ? context->getDocument() : nullptr;
  if (!io || !document)
    return kVyError;
  CVyDatabasePtr database(document->GetDatabase());
  CVyActionRecorder* recorder = document->GetActionRecorder();
  if (recorder)
    recorder->BeginStep();
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  PEditSettings& settings = *GetSettingsCache(database.get());

  int result = kVyNormal;
  if (multiple)
    result = askGap(io, settings);
  else
  {
    io->beginInput(0);
    result = io->GetSelection(CVyString(), set.get());
  }
  // BeginStep has run by now, so each return from here on goes through this function; a plain
  // return would leave the recorder's step open.
  const auto finish = [&](int code) {
    if (recorder)
      recorder->EndStep();
    return code;
  };
  if (result == kVyNone)
    return finish(kVyNormal);
  if (result == kVyCancel)
    return finish(kVyCancel);
  // A lone polyline in a Multiple join has no partner, so the count of zero is reported and
  // nothing is converted.
  if (multiple && ids.size() == 1)
  {
    io->PrintMessage(CVyString(tr("0 %1 added to %2").toQString().arg(tr("segment").toQString(),
                                                                     tr("PolyLine").toQString())));
    return finish(kVyNormal);
  }
  if (!multiple)
  {
    // The base polyline stays in front, and the selection may contain it again: {P} with a
    // selection of {A, P, B} gives {P, A, B}. A single join therefore needs ids to hold at least
    // one entry.
    OdDbObjectIdArray list{ids.front()};
    for (OdDbObjectId id : set->Ids())
      if (std::find(list.begin(), list.end(), id) == list.end())
        list.push_back(id);
    ids.swap(list);
  }
  // Recording comes before the conversion, while the list still names the entities the user
  // picked, with their own handles and classes.
  if (recorder && recorder->IsRecording())
  {
    m_actionData.clear();
    m_actionData.emplace_back(CVyString(L"_JOIN"));
    VyCommandUtils::AppendHandlesAndClasses(ids, m_actionData);
    recorder->addAction(kActionKind, m_actionData);
  }

  // Pieces that already had a record belong to an earlier step; remembering them keeps the
  // clean-up below from turning them back.
  std::set<OdDbObjectId> before;
  for (const ConvertedObject& record : converted)
    before.insert(record.polylineId);
  OdGeVector3d unused1, unused2;
  ConvertToPolylines(context, ids, unused1, unused2, converted, true);
  // This is noted before the join, since afterwards the lightweight members may have been replaced
  // or erased. One of them is enough to make the results lightweight.
  bool lightweight = false;
  for (OdDbObjectId id : ids)
    lightweight = lightweight || OdDbPolyline::cast(id.openObject().get());
  set->Clear();

  const Print print = [io](const CVyString& text) { io->PrintMessage(text); };
  if (!ids.empty())
  {
    OdDbObjectPtr first = ids.front().openObject();
    const bool spatial = OdDb3dPolyline::cast(first.get()) != nullptr;
    // The object is closed here so that the join can open it for writing.
    first.release();
    // The front entity alone decides which join runs.
    if (spatial)
      join3DPolylines(database, ids, normal, multiple, settings.joinExtend, settings.joinAdd, settings.gapTolerance,
                      false, converted, print);
    else
      joinPolylines(database, ids, normal, multiple, settings.joinExtend, settings.joinAdd, settings.gapTolerance,
                    false, converted, print);
  }
  // The ids are stored before erased ones are dropped, so a Multiple join also keeps those that
  // the join used up. A single join stores just its base, or an empty array when no id is left.
  m_joinedIdArrays[m_undoRecords] = multiple ? ids : OdDbObjectIdArray(ids.begin(), ids.begin() + (ids.empty() ? 0 : 1));
  removeErased(ids);
  if (type == PolylineType::kPolyline || lightweight)
    for (OdDbObjectId& id : ids)
      if (OdSmartPtr<OdDbPolyline> back = ConvertToNew(id, nullptr))
        id = back->objectId();
  if (ids.size() > 1)
  {
    // Pieces made for this step that were not joined are the lines and arcs they were.
    for (const ConvertedObject& record : converted)
    {
      // Pieces that were used, come from an earlier step, lead the list or are already erased are
      // left alone. If P takes in line A but not line B, B's piece is erased and B itself returns.
      if (record.joined || before.count(record.polylineId) || record.polylineId == ids.front() ||
          record.polylineId.isErased())
        continue;
      if (OdDbObjectPtr polyline = record.polylineId.openObject(OdDb::kForWrite))
        polyline->erase(true);
      // The source was erased during conversion, so it must be opened with erased objects allowed;
      // erase(false) then revives it.
      if (OdDbObjectPtr source = record.entityId.openObject(OdDb::kForWrite, true))
        source->erase(false);
    }
  }
  // The loop above may have erased pieces that are still listed.
  removeErased(ids);
  return finish(result);
}

// Extends the first polyline of baseList with the entities of otherList. The return value is
// kVyNormal in each case, so a caller learns the outcome from nothingJoined, which turns false
// only when a converted line or arc was used. The sources are expected to be still in the drawing,
// unlike in OnJoin.
int CVyCommandPEdit::DoSingleJoin(OdDbObjectIdArray& baseList, OdDbObjectIdArray& otherList,
                                  std::vector<std::pair<OdDbObjectId, bool>>& polylinePairs,
                                  OdSmartPtr<CVyDatabase> database, OdGeVector3d&, OdGeVector3d& normal,
                                  bool& nothingJoined, bool addPolylineCount, const ConvertedObjects& converted,
                                  const Print& print)
{
  nothingJoined = true;
  if (baseList.empty())
    return kVyNormal;
  OdSmartPtr<OdDb2dPolyline> base = ConvertTo2D(baseList.front());
  if (!base)
    return kVyNormal;
  // Any curve fit or spline type is dropped, so the join works on a simple polyline.
  base->setPolyType(OdDb2dPolyline::k2dSimplePoly);
  if (base->isClosed())
  {
    if (print)
      print(tr("Can't join to a closed PolyLine"));
    return kVyNormal;
  }
  // The id is saved and the pointer released before the join needs to open the same polyline.
  const OdDbObjectId baseId = base->objectId();
  base.release();
  // Further entries of baseList are discarded; the list becomes the base followed by otherList.
  baseList.assign(1, baseId);
  baseList.insert(baseList.end(), otherList.begin(), otherList.end());
  // The fixed arguments ask for extending without adding, at a gap of zero, whatever the user's
  // join settings are.
  joinPolylines(database, baseList, normal, true, true, false, 0.0, addPolylineCount, converted, print);
  for (OdDbObjectId id : baseList)
  {
    const bool wasPolyline = std::any_of(polylinePairs.begin(), polylinePairs.end(),
                                         [&](const std::pair<OdDbObjectId, bool>& p) { return p.first == id; });
    // Entities that were polylines from the start have no line or arc behind them to settle.
    if (wasPolyline)
      continue;
    const auto record = std::find_if(converted.begin(), converted.end(), [&](const ConvertedObject& r) {
      return !r.entityId.isNull() && r.polylineId == id;
    });
    if (record == converted.end())
      continue;
    // Just one of the pair may remain. A joined piece lives on in the base, so its source goes; an
    // unused piece goes itself and the source stays.
    const OdDbObjectId erase = record->joined ? record->entityId : record->polylineId;
    if (record->joined)
      nothingJoined = false;
    // An object that is already erased does not open here and is passed over.
    if (OdDbObjectPtr object = erase.openObject(OdDb::kForWrite))
      object->erase(true);
  }
  return kVyNormal;
}
