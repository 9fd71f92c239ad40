/*
 * Edits entities through their grips in a prompt loop that can stretch, move, mirror, rotate or
 * scale, also on copies. Execute reads the grip point, makes the grip there active if none is, and
 * fills a Run, the state that the iterations share. iterate builds the prompt, gets an answer,
 * applies it through VyGripEditApply and passes keywords to handleKeyword, which sets mode,
 * copying or base point for the next round. The loop ends on Exit, on cancel, after a point edit
 * without copying, or when the same failure comes twice in a row.
 */
#include "VyCommandGRIP_EDIT.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyCustomActionData.h"
#include "CVyCustomGrip.h"
#include "CVyDimRailTracker.h"
#include "CVyDocument.h"
#include "CVyDynamicInputTracker.h"
#include "CVyGripPointSetEx.h"
#include "CVyGripTracker.h"
#include "CVyHighlightArray.h"
#include "CVyMultiModesGripTracker.h"
#include "CVyMultipleBasePointHelper.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbDimension.h"
#include "OdDbIdMapping.h"
#include "VyCommandUtils.h"
#include "VyConstraintsHelper.h"
#include "VyGripEditApply.h"
#include "VyGripWorkingPlane.h"

#include <QCoreApplication>
#include <memory>
#include <optional>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandGRIP_EDIT", text, comment));
}

CVyString option(const char* text)
{
  return tr(text, "Command Option: Upper- and Lowercase letters are relevant.");
}

int setting(const wchar_t* name)
{
  CVySystemServices* services = GetVySystemServices();
  CVyApplicationServices* app = services ? services->GetApplicationServices() : nullptr;
  return app ? app->GetInt(name) : 0;
}

// Bit of the developer's flag word that asks for point requests without the grip preview.
constexpr int kNoGripPreview = 0x40000;

// Lets the grip that the run made hot go, whatever way the run ends.
struct ActivatedGrips
{
  // Stays null when grips were already active before the run, and then the destructor leaves them
  // alone.
  CVyGripPointSetEx* set = nullptr;
  CVyGripPointExArray grips;
  ~ActivatedGrips()
  {
    if (set && !grips.empty())
      set->DoClickEnd(grips, true);
  }
};

// One run of the mode loop.
struct Run
{
  CVyCommandContext* context;
  CVyDocument* document;
  CVyDatabase* database;
  CVyUserIO* io;
  CVyGripPointSetEx* grips;
  CVyGripWorkingPlane& plane;
  OdGePoint3d gripPoint;
  bool recording;
  bool keywordsDisabled;
  CVyKeywordArray shown;
  // Also holds the mode words, which can be typed but are not among the shown keywords.
  CVyKeywordArray full;
  // Two names for a mode, plain then multiple, at (mode - 1) * 2, plus 1 while copying: mode 3
  // with copying gives 5, MIRROR multiple.
  CVyString names[10];
  int mode = CVyGripTracker::kStretch;
  bool copy = false;
  bool exit = false;
  // Empty until the user sets one; once filled, ask requests a point in every mode, even for
  // rotation and scaling.
  std::optional<OdGePoint3d> basePoint;
  // Undo erases from the back of this list, so the newest copy goes first.
  std::vector<OdDbObjectId> copies;
  CVyGripPointExArray active;
  // The keywords a multi-function grip adds to this iteration's stretch prompt.
  CVyKeywordArray gripModes;
};

void buildKeywords(Run& run)
{
  run.shown.push_back(CVyString(L"_Base point"), option("Base point"));
  run.full.push_back(CVyString(L"_Base point"), option("Base point"));
  if (!run.keywordsDisabled)
  {
    run.shown.push_back(CVyString(L"_Copy"), option("Copy"));
    run.full.push_back(CVyString(L"_Copy"), option("Copy"));
  }
  for (const char* word : {"Undo", "eXit"})
  {
    run.shown.push_back(CVyString(QStringLiteral("_") + word), option(word));
    run.full.push_back(CVyString(QStringLiteral("_") + word), option(word));
  }
  if (!run.keywordsDisabled)
    for (const char* word : {"STretch", "MOve", "ROtate", "SCale", "MIrror"})
      run.full.push_back(CVyString(QStringLiteral("_") + word), option(word));
  const char* names[] = {"STRETCH", "STRETCH multiple", "MOVE", "MOVE multiple", "MIRROR",
                         "MIRROR multiple", "ROTATE", "ROTATE multiple", "SCALE", "SCALE multiple"};
  for (int i = 0; i < 10; ++i)
    run.names[i] = tr(names[i]);
}

// Prints the mode's name and gives the prompt line of the iteration.
CVyString promptOf(Run& run)
{
  static const char* const texts[] = {"Stretch point", "Move point", "Second point", "Rotation angle", "Scale factor"};
  CVyString text = tr(texts[run.mode - 1]);
  CVyString name = run.names[(run.mode - 1) * 2 + (run.copy ? 1 : 0)];
  if (run.mode != CVyGripTracker::kStretch)
  {
    run.io->SetInputFlagsAndKeywords(0, run.shown);
    run.io->PrintMessage(name);
    return run.io->FormatPrompt(text);
  }
  CVyKeywordArray keywords = run.shown;
  // May add keywords behind the shown ones and replace text and name. With four shown and six
  // afterwards, indexes 4 and 5 are the grip's own and are kept in gripModes.
  CVyMultiModesGripTracker::GetCurrentPrompt(run.active, keywords, text, name);
  for (int i = run.shown.Count(); i < keywords.Count(); ++i)
    run.gripModes.push_back(keywords.At(i).global, keywords.At(i).local);
  run.io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt = text.isEmpty() ? CVyString() : run.io->FormatPrompt(text);
  if (!name.isEmpty())
    run.io->PrintMessage(name);
  return prompt;
}

struct Answer
{
  // Only the field of the request made is filled: angle for a rotation, factor for a scaling,
  // point for the other modes and whenever a base point is set.
  int result = kVyError;
  OdGePoint3d point;
  double angle = -1.0;
  double factor = 0.0;
};

Answer ask(Run& run, const CVyString& prompt, std::vector<CVyTracker*>& deferred)
{
  Answer answer;
  CVyGripWorkingPlane::Scope planeScope(run.plane);
  if (run.basePoint)
  {
    CVyGripTracker tracker(run.document, run.active, run.gripPoint, run.mode, run.copy, nullptr, &*run.basePoint,
                           false);
    tracker.EnablePreview(true);
    answer.result = run.io->GetPoint(prompt, nullptr, &*run.basePoint, answer.point, &tracker, CVyString(), 0, &deferred);
    return answer;
  }
  CVyGripTracker tracker(run.document, run.active, run.gripPoint, run.mode, run.copy, nullptr, nullptr, false);
  const int drag = setting(L"DRAGMODE");
  tracker.EnablePreview(drag == 1 || drag == 2);
  if (CVyDynamicInputTracker* dynamic = CVyDynamicInputTracker::GetTracker(run.document))
    dynamic->setGripEditNotStretch(run.mode != CVyGripTracker::kStretch || run.copy);
  if (run.mode == CVyGripTracker::kRotate)
  {
    const double zero = 0.0;
    answer.result = run.io->GetAngle(prompt, &zero, &run.gripPoint, answer.angle, &tracker);
    if (answer.result == kVyNormal)
      answer.angle = VyCommandUtils::TurnOfAngleAnswer(run.io, answer.angle);
    // A turn by zero would change nothing, so it is passed on as a keyword: no rotation is
    // applied, and an empty keyword then steps to the next mode.
    if (answer.result == kVyNormal && answer.angle == 0.0)
      answer.result = kVyKeyword;
    return answer;
  }
  if (run.mode == CVyGripTracker::kScale)
  {
    answer.result = run.io->GetDistance(prompt, nullptr, &run.gripPoint, answer.factor, &tracker);
    return answer;
  }
  // Declared outside the if so that the helper lives through the GetPoint call. It is built for a
  // single active custom grip that offers further base points.
  std::unique_ptr<CVyMultipleBasePointHelper> basePoints;
  if (run.active.size() == 1 && run.active.front()->GetGripData())
    if (CVyCustomGrip* custom = CVyCustomGrip::GetCustomGrip(run.active.front()->GetGripData().get()))
    {
      const std::vector<OdGePoint3d> points = custom->GetAdditionalBasePoints(run.active.front()->GetGripData().get());
      if (!points.empty())
        basePoints = std::make_unique<CVyMultipleBasePointHelper>(run.document, points);
    }
  CVyEdInputTracker* shownTracker = (setting(L"APPDEBUGFLAGS") & kNoGripPreview) ? nullptr : &tracker;
  answer.result =
    run.io->GetPoint(prompt, nullptr, &run.gripPoint, answer.point, shownTracker, CVyString(), 0, &deferred);
  return answer;
}

// Ctrl held with the pick asks for copies, unless the keywords are hidden or Shift keeps the
// grips of dimensions from being copied.
bool copyRequested(Run& run)
{
  const CVyUserIO::InputState state = run.io->GetInputState();
  return state.IsCopyRequested() && !run.copy && !run.keywordsDisabled &&
         !(state.IsShiftHeld() && CVyGripPointSetEx::CheckActiveGripEntityType(run.document, OdDbDimension::desc()));
}

enum class Next
{
  Continue,
  End
};

int askBasePoint(Run& run)
{
  if (CVyDynamicInputTracker* dynamic = CVyDynamicInputTracker::GetTracker(run.document))
  {
    dynamic->saveState();
    dynamic->setGripBasePointAsked(true);
  }
  run.io->SetInputFlags(0);
  // The earlier base point, or else the grip point, is the starting value. The point is stored
  // whatever the request returned; on a failure handleKeyword ends the run.
  OdGePoint3d point = run.basePoint ? *run.basePoint : run.gripPoint;
  int result;
  {
    CVyGripWorkingPlane::Scope planeScope(run.plane);
    result = run.io->GetPoint(run.io->FormatPrompt(tr("Specify base point")), nullptr, point);
  }
  run.basePoint = point;
  return result;
}

// The keyword answer; afterValue: the answer was an angle or factor, so a keyword still
// reported from an earlier request is no Undo or Base point of its own.
Next handleKeyword(Run& run, CVyMultiModesGripTracker& multi, bool afterValue, int& code)
{
  const CVyString keyword = run.io->GetInputKeyword();
  auto is = [&keyword](const wchar_t* word) { return keyword.equalNoCase(CVyString(word)); };
  code = kVyNormal;
  if (is(L"_BASEPOINT") || is(L"_BASE"))
  {
    if (afterValue)
      return run.copy ? Next::Continue : Next::End;
    code = askBasePoint(run);
    return code == kVyNormal ? Next::Continue : Next::End;
  }
  if (is(L"_COPY"))
    run.copy = true;
  else if (is(L"_UNDO"))
  {
    if (afterValue)
      return run.copy ? Next::Continue : Next::End;
    if (run.copies.empty())
      run.io->PrintMessage(tr("Command has been completely undone."));
    else
    {
      if (OdDbObjectPtr last = run.copies.back().openObject(OdDb::kForWrite))
        last->erase();
      run.copies.pop_back();
    }
  }
  else if (is(L"_EXIT"))
    run.exit = true;
  else if (is(L"_STRETCH"))
  {
    run.mode = CVyGripTracker::kStretch;
    if (!multi.IsContextMenuUsed())
      multi.ApplyDefaultMode();
  }
  else if (is(L"_MOVE"))
    run.mode = CVyGripTracker::kMove;
  else if (is(L"_ROTATE"))
    run.mode = CVyGripTracker::kRotate;
  else if (is(L"_SCALE"))
    run.mode = CVyGripTracker::kScale;
  else if (is(L"_MIRROR"))
    run.mode = CVyGripTracker::kMirror;
  else if (keyword.isEmpty())
  {
    // An empty answer steps through the modes by number, stretch, move, mirror, rotate, scale, and
    // from scale back to stretch, so their values must stay consecutive.
    if (run.mode == CVyGripTracker::kScale)
      run.mode = CVyGripTracker::kStretch;
    else
    {
      ++run.mode;
      if (run.copy)
        return Next::End;
      CVyDynamicInputTracker* dynamic = CVyDynamicInputTracker::GetTracker(run.document);
      if (setting(L"DYNMODE") > 0 && dynamic)
        dynamic->setValidStretchPoint(false);
    }
  }
  else
  {
    // A mode of a multi-function grip turns the grip to it; the host then edits in that mode.
    multi.ApplyKeyword(keyword);
    if (!run.copy)
      return Next::End;
  }
  return Next::Continue;
}

// One iteration of the mode loop; End with the run's result in code.
Next iterate(Run& run, int& code)
{
  // The last round may have changed the entities, so the grips are brought up to date before the
  // active ones are read.
  run.grips->UpdateGrips();
  run.active = run.grips->GetActiveGrips();
  run.gripModes.Clear();
  const CVyString prompt = promptOf(run);
  // The modes of a multi-function grip are answered as the other keywords are.
  CVyKeywordArray inForce = run.full;
  inForce.Append(run.gripModes);
  // Replaces the shorter list that promptOf set for the prompt; without this the mode words would
  // not be among the request's keywords.
  run.io->SetInputFlagsAndKeywords(0, inForce);

  CVyHighlightIdArray edited(run.document);
  edited.ids() = CVyGripTracker::EditedIds(run.document, run.active, run.mode);
  // Optional so that emplace can destroy this helper and build another when copying starts during
  // the request.
  std::optional<VyConstraints::Helper> constraints;
  constraints.emplace(run.document, run.copy ? 5 : 1, &edited.ids());
  CVyDimRailTracker rail(run.document);
  CVyMultiModesGripTracker multi(run.document, run.shown, run.full, run.mode);
  std::vector<CVyTracker*> deferred{&rail};
  if (run.mode == CVyGripTracker::kStretch)
    deferred.push_back(&multi);

  Answer answer = ask(run, prompt, deferred);
  // Checked before the answer is applied, so that copying holds for this very pick: the edit below
  // already gets the copy flag, and the run does not end after it.
  if (copyRequested(run))
  {
    run.copy = true;
    constraints.emplace(run.document, 5);
  }
  // Lives until the iteration returns, so it covers the edit and the keyword handling. Whether the
  // run records was read earlier, in Execute, and travels in run.recording.
  CVyRecordSwitchOff switchOff(run.document->GetActionRecorder());

  bool afterValue = false;
  if (answer.result == kVyNormal &&
      (run.mode == CVyGripTracker::kRotate || run.mode == CVyGripTracker::kScale))
  {
    double value = run.mode == CVyGripTracker::kRotate ? answer.angle : answer.factor;
    // With a base point the answer is a point, measured from the grip point and not from the base
    // point: grip (0,0) and answer (3,4) scale by 5.
    if (run.basePoint)
      value = run.mode == CVyGripTracker::kRotate
                ? CVyGripTracker::AngleOfPoint(run.database, run.gripPoint, answer.point)
                : answer.point.distanceTo(run.gripPoint);
    // A scaling by nothing would collapse the entities.
    if (run.mode == CVyGripTracker::kRotate || value > 1e-10)
      VyGripEditApply::RotateOrScale(run.context, run.database, run.mode, run.gripPoint, value, run.copy,
                                     edited.ids());
    // Sends a finished rotation or scaling through handleKeyword too, with afterValue marking that
    // the user gave a value in this round.
    answer.result = kVyKeyword;
    afterValue = true;
  }
  else if (answer.result == kVyNormal)
  {
    const VyGripEditApply::Edit edit{run.context,   run.document,  run.database,
                                     run.mode,      run.gripPoint, run.basePoint ? &*run.basePoint : nullptr,
                                     run.active,    run.copy,      run.recording,
                                     run.copies};
    VyGripEditApply::StretchMoveMirror(edit, answer.point);
    constraints->Calculate();
    // One stretch, move or mirror finishes the run; while copying, the loop goes on for further
    // copies.
    run.exit = !run.copy;
  }

  if (answer.result == kVyKeyword)
  {
    if (handleKeyword(run, multi, afterValue, code) == Next::End)
      return Next::End;
  }
  else if (answer.result == kVyCancel)
  {
    code = kVyCancel;
    return Next::End;
  }
  else if (answer.result == kVyNone)
  {
    code = kVyNormal;
    return Next::End;
  }
  else if (answer.result != kVyNormal)
  {
    // Other failures lead to a new request with the code handed back; Execute ends the loop when
    // the next round gives the same one.
    code = answer.result;
    return Next::Continue;
  }
  code = kVyNormal;
  return run.exit ? Next::End : Next::Continue;
}
} // namespace

CVyCommandGRIP_EDIT::CVyCommandGRIP_EDIT()
{
  AddFlags(0x800000);
  AddFlags(0x2);
  AddFlags(0x4000000);
  AddFlags(0x10000000);
}

CVyCommandGRIP_EDIT_TEST::CVyCommandGRIP_EDIT_TEST()
{
  RemoveFlags(0x10000000);
  AddFlags(0x4000);
}

OdString CVyCommandGRIP_EDIT::localName() const
{
  return tr("SNAPGRIP", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandGRIP_EDIT::Execute(CVyCommandContext* context)
{
  CVyDocument* document = context->getDocument();
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  CVyUserIO* first = GetVyUserIO(context);
  if (!document || !database || !first)
    return kVyError;
  CVyUserIO* io = document->getUserIO();

  // The grip point: the host hands over the picked grip's position, a script types it.
  OdGePoint3d gripPoint;
  const int firstResult = first->GetPoint(CVyString(), nullptr, nullptr, gripPoint);
  if (firstResult != kVyNormal)
    return firstResult == kVyNone ? kVyNormal : firstResult;

  CVyActionRecorder* recorder = document->GetActionRecorder();
  const bool recording = recorder && recorder->TakesRecord();
  CVyGripPointSetEx* grips = CVyGripPointSetEx::GetInstance(document);
  if (!grips)
    return kVyError;
  CVyGripPointExArray active = grips->GetActiveGrips();
  // Declared ahead of the loop so that its destructor ends the click on every way out, matching
  // DoClickBegin below.
  ActivatedGrips activated;
  if (active.empty())
    grips->UpdateGrips();
  // The grip at the given point is made active only when no other is; grips already active stay as
  // they are.
  if (active.empty() && CanEvaluateGrips())
    if (CVyGripPointExPtr grip = grips->GetGripByPoint(gripPoint, true))
    {
      active.push_back(grip);
      grips->DoClickBegin(active, gripPoint);
      activated.set = grips;
      activated.grips = active;
    }
  const bool keywordsDisabled = CVyGripPointSetEx::IsGripEditKeywordDisabled(active);
  grips->UpdateSelectionSetForActiveEntities(document->GetCurrentSelection());

  CVyGripWorkingPlane plane(database.get(), active, gripPoint);
  // Filled by position: the values must keep the order of the first nine fields of Run, and the
  // rest take their defaults.
  Run run{context, document, database.get(), io, grips, plane, gripPoint, recording, keywordsDisabled};
  buildKeywords(run);

  // An input that keeps failing alike would ask for ever: the second failure in a row ends it.
  int lastError = kVyNormal;
  for (;;)
  {
    int code = kVyNormal;
    if (iterate(run, code) == Next::End)
      return code;
    if (code != kVyNormal && code == lastError)
      return code;
    // A successful round stores kVyNormal, so two equal failures with a success between them do
    // not end the run.
    lastError = code;
  }
}

// Clones into the active space, wherever the sources live, and appends the ids of the clones to
// copies without clearing it. With no database, space or ids it does nothing.
void CVyCommandGRIP_EDIT::AllowMultipleObjects(CVyCommandContext* context, const std::vector<OdDbObjectId>& ids,
                                               std::vector<OdDbObjectId>& copies)
{
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(context);
  if (!database || !space || ids.empty())
    return;
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcCopy, database.get());
  database->deepCloneObjects(ids, space->objectId(), *mapping, false);
  for (OdDbObjectId id : ids)
  {
    // Sources that are no entities go through the clone call with the rest, but their clones are
    // not reported; nor is an id without a mapping.
    OdDbObjectPtr object = id.openObject();
    if (!object || !object->isKindOf(OdDbEntity::desc()))
      continue;
    const OdDbObjectId clone = mapping->lookup(id);
    if (!clone.isNull())
      copies.push_back(clone);
  }
}
