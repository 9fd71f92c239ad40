/*
 * Runs a prompt loop that turns each picked point into one trimming action. A pick on nothing or
 * on a hatch starts a fence drag, while a pick on a curve goes to the click or the corner trim,
 * depending on the mode. The actions share one PowerTrimContext, which carries the database, the
 * undo bookkeeping and, during a drag, the queue of trim requests. Constraints are recalculated
 * after each action and each undo, before the next prompt appears.
 */
#include "VyCommandPowerTrim.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyDynamicInputTracker.h"
#include "CVyEscEnterKeyTracker.h"
#include "CVyFilterTracker.h"
#include "CVyKeywordArray.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyCommandUtils.h"
#include "VyConstraintsHelper.h"
#include "VyPTClickClickTracker.h"
#include "VyPTCornerTrimTracker.h"
#include "VyPTInitialTracker.h"
#include "VyPowerTrimSelHelper.h"
#include "VyPowerTrimTracker.h"
#include "VyTrimCalculator.h"

#include <QCoreApplication>
#include <memory>

namespace
{
CVyCommandPowerTrim::PowerTrimMode g_PowerTrimMode = CVyCommandPowerTrim::kPowerTrim;

QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandPowerTrim", text);
}

CVyString option(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandPowerTrim", text,
                                               "Command Option: Upper- and Lowercase letters are relevant."));
}

// While a prompt runs, what it writes (the last point) stays out of the undo history: after an
// in-command Undo it would open a step of its own, and the next Undo would seem to do nothing.
class PromptOutOfUndo
{
public:
  // Remembers the earlier state so that the destructor restores it rather than simply switching
  // recording on; with a null database both ends do nothing.
  explicit PromptOutOfUndo(OdDbDatabase* database)
    : m_database(database), m_was(database && database->isUndoRecordingDisabled())
  {
    if (m_database)
      m_database->disableUndoRecording(true);
  }
  ~PromptOutOfUndo()
  {
    if (m_database)
      m_database->disableUndoRecording(m_was);
  }

private:
  OdDbDatabase* m_database;
  bool m_was;
};

OdDbDatabase* databaseOf(CVyCommandContext* context)
{
  CVyDocument* document = context ? context->getDocument() : nullptr;
  return document ? document->GetDatabase() : nullptr;
}

// The dynamic-input boxes stay hidden while a fence is dragged (DYNMODE above 0), and come
// back however the drag ends.
class DynamicInputHidden
{
public:
  DynamicInputHidden()
  {
    CVyApplicationServices* app = GetVySystemServices() ? GetVySystemServices()->GetApplicationServices() : nullptr;
    // With DYNMODE at 0 or below m_tracker stays null, so the destructor only brings back boxes
    // that were hidden here.
    if (app && app->GetInt(L"DYNMODE") > 0)
      m_tracker = CVyDynamicInputTracker::GetTracker(ACTIVE_DOCUMENT());
    if (m_tracker)
      m_tracker->setHideTrackerWithInCommand(true);
  }
  ~DynamicInputHidden()
  {
    if (m_tracker)
      m_tracker->setHideTrackerWithInCommand(false);
  }

private:
  CVyDynamicInputTracker* m_tracker = nullptr;
};

// One pass of the main prompt: the point, or the keyword in `keyword`.
int askEntity(CVyUserIO* io, OdDbDatabase* database, CVyCommandPowerTrim::PowerTrimMode mode, OdGePoint3d& point,
              CVyString& keyword)
{
  const QString name = mode == CVyCommandPowerTrim::kPowerTrim ? tr("Power Trim") : tr("Corner Trim");
  io->PrintMessage(CVyString(tr("Active Mode: %1").arg(name)));
  // The mode decides which list each mode word goes into: in kPowerTrim, _Powertrim lands in
  // active and _Corner in shown, so the prompt offers only the switch to the other mode.
  CVyKeywordArray shown, active;
  (mode == CVyCommandPowerTrim::kPowerTrim ? active : shown).push_back(L"_Powertrim", option("Powertrim"));
  (mode == CVyCommandPowerTrim::kCornerTrim ? active : shown).push_back(L"_Corner", option("Corner"));
  shown.push_back(L"_Undo", option("Undo"));
  shown.push_back(L"_eXit", option("eXit"));
  // FormatOptionsPrompt is given no keyword list of its own, so it runs while only the offered
  // words are registered; the second call below then registers the full list for the input.
  io->beginInputWithKeywords(0, shown);
  const CVyString prompt = io->FormatOptionsPrompt(option("eXit"), CVyString(tr("Specify entity to trim")));
  // The mode in force is accepted, not offered; other text comes back as a keyword.
  CVyKeywordArray all = shown;
  all.Append(active);
  io->beginInputWithKeywords(kVyInputArbitraryText, all);
  // A press in empty space starts a fence at once: the drag that follows goes to its tracker.
  io->SetPressPicks(true);
  CVyPTInitialTracker initial(mode);
  CVyFilterTracker filter(false, 255);
  // The vector holds plain pointers to locals, so both trackers have to stay alive until GetPoint
  // returns.
  std::vector<CVyTracker*> trackers{&initial, &filter};
  // Recording gets its earlier state back when this function returns, before the chosen action
  // changes the drawing.
  PromptOutOfUndo outOfUndo(database);
  const int result = io->GetPoint(prompt, nullptr, nullptr, point, nullptr, CVyString(), 0, &trackers);
  keyword = io->GetInputKeyword();
  return result;
}

void undoOne(CVyUserIO* io, PowerTrimContext& run, VyConstraints::Helper& constraints)
{
  // The count keeps Undo inside this run: with undoCount at 2, two requests step back and the
  // third only prints the message, instead of reaching edits made before the command.
  if (run.undoCount > 0 && run.database && run.database->hasUndo())
  {
    --run.undoCount;
    run.database->undo();
    constraints.Calculate();
    return;
  }
  io->PrintMessage(CVyString(tr("Command has been completely undone.")));
}

// A second point of a click or corner trim; kVyNormal with the point.
int askSecond(CVyCommandContext* context, const OdDbObjectId& curve, const CVyString& text, CVyTracker* tracker,
              OdGePoint3d& point)
{
  CVyUserIO* io = GetVyUserIO(context);
  // The set with the first curve lives until the prompt has returned; if none could be created,
  // the prompt runs without it.
  std::unique_ptr<CVySelectionSet> held(CreateVySelectionSet(context));
  if (held)
    held->Add(curve);
  io->beginInputWithKeywords(0, CVyKeywordArray());
  CVyFilterTracker filter(false, 255);
  std::vector<CVyTracker*> trackers{tracker, &filter};
  PromptOutOfUndo outOfUndo(databaseOf(context));
  const int result = io->GetPoint(io->FormatPrompt(text), nullptr, nullptr, point, nullptr, CVyString(), 0, &trackers);
  // Folds the input codes into three: a cancel, a point, and kVyNone for the rest. The callers
  // answer kVyNone with kVyNormal, so an Enter here drops only this trim and the main prompt
  // returns, while a cancel ends the command.
  return result == kVyCancel ? kVyCancel : result == kVyNormal ? kVyNormal : kVyNone;
}
} // namespace

OdString CVyCommandPowerTrim::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandPowerTrim", "POWERTRIM",
                                               "Command Name: Needs to be unique and all uppercase."));
}

CVyCommandPowerTrim::PowerTrimMode CVyCommandPowerTrim::GetMode()
{
  return g_PowerTrimMode;
}

void CVyCommandPowerTrim::SetMode(PowerTrimMode mode)
{
  g_PowerTrimMode = mode;
}

// Loops until eXit or an empty keyword, an input that is neither point nor keyword, or an action
// that returns something other than kVyNormal; in the last two cases that code becomes the
// command's result.
int CVyCommandPowerTrim::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context ? context->getDocument() : nullptr;
  CVyDatabase* database = document ? document->GetDatabase() : nullptr;
  if (!io || !database || document != ACTIVE_DOCUMENT())
    return kVyError;
  VyCommandUtils::UndoBlock undoBlock(database);
  VyCommandUtils::PickStyleOff pickStyle;
  // Lives across the whole loop, so Undo at the main prompt can step back through the trims of
  // earlier passes.
  PowerTrimContext run;
  run.database = database;
  PowerTrimMode mode = GetMode();
  bool fenceRequested = false;
  VyConstraints::Helper constraints(document, 9);
  int result = kVyNormal;
  for (bool going = true; going;)
  {
    OdGePoint3d point;
    CVyString keyword;
    const int input = askEntity(io, database, mode, point, keyword);
    if (input == kVyKeyword)
    {
      const bool fence = keyword.equalNoCase(L"_POWERTRIM_FENCE");
      // Evaluated anew for each keyword: after the fence word the next point skips PickBoundary
      // and starts a drag even if a curve lies under it, and any other keyword takes that back.
      fenceRequested = fence;
      if (keyword.isEmpty() || keyword.equalNoCase(L"_eXit"))
      {
        result = kVyNormal;
        going = false;
      }
      else if (keyword.equalNoCase(L"_Undo"))
        undoOne(io, run, constraints);
      else if (keyword.equalNoCase(L"_Corner"))
        SetMode(mode = kCornerTrim);
      else if (keyword.equalNoCase(L"_Powertrim"))
        SetMode(mode = kPowerTrim);
      else if (!fence && !keyword.equalNoCase(L"_Extend"))
        io->PrintMessage(CVyString(tr("Invalid option keyword.")));
      continue;
    }
    if (input != kVyNormal)
    {
      result = input;
      break;
    }
    // The flag starts afresh with each point, which keeps the undo step of one action apart from
    // that of the next.
    run.undoStarted = false;
    int action = kVyNormal;
    OdDbFullSubentPath path;
    const int code = fenceRequested ? SelHelper::kNothing
                                    : SelHelper::PickBoundary(document, point, path, true, true, true);
    // The fence starts in either mode; the mode matters only once a curve was hit. A path with
    // several ids, as for an entity nested in a block reference, is no curve to trim here and ends
    // in the message below.
    if (code == SelHelper::kNothing || code == SelHelper::kHatch)
      action = ExecutePowerTrim(context, &run);
    else if (code == SelHelper::kLocked)
      io->PrintMessage(CVyString(tr("The entity is on a locked layer.")));
    else if (code == SelHelper::kFound && path.objectIds().size() == 1)
      action = mode == kCornerTrim ? ExecuteCornerTrim(context, &run, path.objectIds().front(), point)
                                   : ExecuteClickTrim(context, &run, path.objectIds().front(), point);
    else
      io->PrintMessage(CVyString(tr("Pick a curve to trim or click in empty space and start dragging.")));
    // Runs before the action's code is looked at, so constraints also follow whatever a cancelled
    // action has already changed.
    constraints.Calculate();
    if (action != kVyNormal)
    {
      result = action;
      break;
    }
  }
  constraints.Calculate();
  return result;
}

int CVyCommandPowerTrim::ExecuteClickTrim(CVyCommandContext* context, PowerTrimContext* run,
                                          const OdDbObjectId& curve, const OdGePoint3d& pick)
{
  if (!GetVyUserIO(context))
    return kVyError;
  OdGePoint3d point;
  CVyPTClickClickTracker tracker(curve, pick);
  const int input =
    askSecond(context, curve, CVyString(tr("Specify a cutting edge or a point to trim to")), &tracker, point);
  if (input != kVyNormal)
    return input == kVyCancel ? kVyCancel : kVyNormal;
  // A click where the tracker last looked takes the edge it found there.
  OdDbFullSubentPath path;
  // The tracker's edge counts only if the point matches its last cursor position within gTol. A
  // point given elsewhere, for example by typed coordinates, is picked anew.
  if (point.isEqualTo(tracker.CursorPoint(), OdGeContext::gTol) && !tracker.BoundaryPath().isEmpty())
    path = tracker.BoundaryPath();
  else
    SelHelper::PickBoundary(context->getDocument(), point, path, true, false, false);
  // The curve cannot cut itself: a path that leads back to it is emptied, which turns the action
  // into a trim to the clicked point.
  if (!path.isEmpty() && path.objectIds().front() == curve)
    path = OdDbFullSubentPath();
  TrimResults results;
  const bool done = path.isEmpty() ? TrimCalculator::TrimToPoint(curve, pick, point, results)
                                   : TrimCalculator::TrimToBoundary(curve, pick, path, results);
  // A failed calculation saves nothing, and the kVyNormal below still leads back to the main
  // prompt.
  if (done)
    TrimCalculator::SaveTrimResults(curve, results, run);
  return kVyNormal;
}

int CVyCommandPowerTrim::ExecuteCornerTrim(CVyCommandContext* context, PowerTrimContext* run,
                                           const OdDbObjectId& curve, const OdGePoint3d& pick)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  OdGePoint3d point;
  CVyPTCornerTrimTracker tracker(curve, pick);
  const int input =
    askSecond(context, curve, CVyString(tr("Specify the second curve for corner trim")), &tracker, point);
  if (input != kVyNormal)
    return input == kVyCancel ? kVyCancel : kVyNormal;
  OdDbObjectId second;
  // As in the click trim, the tracker's find is reused only for the position it was made at;
  // otherwise the second curve is picked again at the given point.
  if (point.isEqualTo(tracker.CursorPoint(), OdGeContext::gTol) && !tracker.SecondPath().isEmpty())
    second = tracker.SecondPath().objectIds().front();
  else
  {
    OdDbFullSubentPath path;
    const int code = SelHelper::PickBoundary(context->getDocument(), point, path, false, true, false);
    if (code == SelHelper::kLocked)
      io->PrintMessage(CVyString(tr("The entity is on a locked layer.")));
    if (code == SelHelper::kFound)
      second = path.objectIds().front();
  }
  // There is no fallback to a bare point here: without a second curve the action ends and nothing
  // is saved.
  if (second.isNull())
    return kVyNormal;
  TrimResults first, other;
  // Both curves are calculated before either is saved, so a failure never leaves just one of them
  // trimmed.
  if (TrimCalculator::CornerTrim(curve, pick, second, point, first, other))
  {
    // Both in the one undo step of the action.
    TrimCalculator::SaveTrimResults(curve, first, run);
    TrimCalculator::SaveTrimResults(second, other, run);
  }
  return kVyNormal;
}

int CVyCommandPowerTrim::ExecutePowerTrim(CVyCommandContext* context, PowerTrimContext* run)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  TrimQueue pending;
  // The queue is a local while the context outlives this call, so the pointer is set for the drag
  // only and cleared again before returning.
  run->trimQueue = &pending;
  DynamicInputHidden hidden;
  CVyPowerTrimTracker fence(&pending, run);
  CVyEscEnterKeyTracker keys;
  CVyFilterTracker filter(false, 255);
  const std::vector<CVyTracker*> trackers{&fence, &keys, &filter};
  CVyString input;
  // The drag changes the drawing while it runs: its input stays in the undo history.
  const int result = io->GetTrackingInput(trackers, input);
  // Requests left after the drag are worked off in a second pass; a cancel drops them.
  if (pending.size() != 0 && result != kVyCancel)
  {
    io->PrintMessage(CVyString(tr("trimming...")));
    // The same tracker goes through a second input, so a finished state is taken back to idle
    // before it is told to work off the rest.
    if (fence.State() == CVyPowerTrimTracker::kFinished)
      fence.SetState(CVyPowerTrimTracker::kIdle);
    fence.SetFinishing();
    // The first works the queue off, the next finds it empty and answers the input.
    fence.Update(nullptr, nullptr);
    fence.Update(nullptr, nullptr);
    io->GetTrackingInput(trackers, input);
  }
  run->trimQueue = nullptr;
  // A cancelled drag also ends as kVyNormal: it stops the fence only, and the command asks for the
  // next point.
  return kVyNormal;
}
