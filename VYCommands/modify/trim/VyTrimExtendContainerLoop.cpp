// The loop of TRIM and EXTEND: the edge prompt, then the segment prompt with its options
// until Enter, each gesture handed to the engine.
#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbMText.h"
#include "OdDbText.h"
#include "OdError.h"
#include "OdResBuf.h"
#include "VyNonBlockReferenceSelectionSetFilter.h"
#include "VySelectionSetHelper.h"
#include "VyTrimExtendRun.h"

#include <QCoreApplication>

namespace
{
// Runs the dialogue of both commands. Execute prepares the shared Run, lets EdgePrompt fill the
// boundary and then stays in SegmentLoop, which sends keywords to Dispatch and picks to
// EngineCall. EngineCall chooses between InvokeTrim, InvokeExtend and InvokeExtendFast by the mode
// of the pick, which Shift can turn round, and by whether boundaries are stored. The boundary must
// be set up before the first pick, and Execute puts back the selection set pointer and the undo
// state on the way out, also after an exception.
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyTrimExtendContainer", text, comment));
}

const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";

// Pick data: A tells the callback who runs and where the pick mode lives, B holds it.
struct PickDataB
{
  CVyUserIO* io;
  int pickMode;
  bool flag;
};
struct PickDataA
{
  CVyUserIO* inputState;
  int by;
  // Points at PickDataB::pickMode, so the callback's answer is there for SegmentLoop when Select
  // returns.
  int* pickMode;
};
struct PickData
{
  PickDataA* a;
  PickDataB* b;
};

// Stage 0 settles the mode of the pick, stage 1 accepts or refuses an entity; text and multiline
// text are refused. Any other stage gives false.
bool SelectionByApertureFilter1(int stage, void* item, void* data)
{
  if (stage == 0)
  {
    PickDataA* a = static_cast<PickData*>(data)->a;
    const bool shift = a->inputState && a->inputState->IsShiftHeld();
    if (a->by != 0 && a->by != 1)
    {
      // Any by other than 0 or 1 has no opposite for Shift to switch to, so the item is marked as
      // an error.
      static_cast<VySelectionSetHelper::CallbackItem*>(item)->result = kVyError;
      return false;
    }
    *a->pickMode = (a->by == 0) == shift ? 1 : 0;
    return true;
  }
  if (stage == 1)
  {
    const OdDbEntity* entity = static_cast<VySelectionSetHelper::CallbackItem*>(item)->entity;
    return entity && !entity->isKindOf(OdDbText::desc()) && !entity->isKindOf(OdDbMText::desc());
  }
  return false;
}

} // namespace

// Returns before undo recording is blocked if the setup, the view or the document is not there, so
// these early exits have nothing to restore. Without a settings service the edge mode counts as 0.
int CVyTrimExtendContainer::Execute(int by, CVyCommandContext* context)
{
  const CVyApplicationServices* settings = GetVySystemServices()->GetApplicationServices();
  const int edgeMode = settings ? settings->GetInt(EdgeModeSetting()) : 0;
  if (!Init(by, context, edgeMode != 0))
    return kVyError;
  Run run;
  run.by = by;
  run.io = GetVyUserIO(context);
  run.view = getView();
  if (!run.io || !run.view || !context->getDocument())
    return kVyError;
  run.database = context->getDocument()->GetDatabase();
  run.database->blockUndoRecording(true);
  CVySelectionSet* const remembered = m_pBoundarySelectionSet;
  CVyActionRecorder* recorder = context->getDocument()->GetActionRecorder();
  // Read once before the prompts, because EngineCall switches capturing off while an engine runs.
  run.recording = recorder && recorder->IsRecording() && recorder->IsCapturingInputs();
  int result = kVyError;
  try
  {
    run.io->PrintMessage(
      CVyString(tr("Active settings: Projection=%1, Edge=%2")
                  .toQString()
                  .arg(projectionTypeToString().toQString(), edgeModeToString().toQString())));
    run.io->PrintMessage(by == kTrim ? tr("Specify cutting edges ...") : tr("Specify boundary edges ..."));
    result = EdgePrompt(run);
    // Being empty is an error of choice only when edges were picked one by one; after Enter the
    // boundary stands for all entities and the loop starts regardless.
    if (result == kVyNormal && !m_boundary.IsSelectAll() && m_boundary.IsEmpty(true))
      run.io->PrintMessage(tr("No entities found"));
    else if (result == kVyNormal)
    {
      if (run.recording)
        RecordEdges(run);
      result = SegmentLoop(run);
    }
  }
  catch (...)
  {
    m_pBoundarySelectionSet = remembered;
    run.edgeSet.reset();
    run.database->startUndoRecord();
    run.database->blockUndoRecording(false);
    throw;
  }
  // The member may still point at run.edgeSet, so it gets its old value back before the set is
  // destroyed. The handler above takes the same steps in the same order.
  m_pBoundarySelectionSet = remembered;
  run.edgeSet.reset();
  run.database->startUndoRecord();
  run.database->blockUndoRecording(false);
  return result;
}

// Enter arrives as kVyNone and makes every entity that passes the filter a boundary. Cancel and
// errors go back to Execute unchanged, and the segment prompt is then never shown.
int CVyTrimExtendContainer::EdgePrompt(Run& run)
{
  run.edgeSet.reset(CreateVySelectionSet(m_pContext));
  // Edges on locked layers cut as well as any others.
  run.edgeSet->SetLockedLayersAllowed(true);
  m_pBoundarySelectionSet = run.edgeSet.get();
  run.io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  run.io->SetEnterHint(tr("Enter to specify all entities"));
  const CVyString prompt =
    run.io->FormatPrompt(run.by == kTrim ? tr("Specify cutting edges") : tr("Specify boundary edges"));
  run.edgeSet->Clear();
  // The set keeps the filter: the edges gathered after Enter pass it as well.
  run.edgeSet->SetFilterList(BoundaryFilter().get());
  const int result = run.io->GetSelection(prompt, run.edgeSet.get());
  if (result == kVyNormal)
  {
    m_boundary.Init(run.view, run.edgeSet.get(), false);
    return kVyNormal;
  }
  if (result != kVyNone)
    return result;
  m_boundary.Init(run.view, run.edgeSet.get(), true);
  m_pBoundarySelectionSet = nullptr;
  return kVyNormal;
}

// Enter ends the loop with kVyNormal; cancel, a failed selection and an OdError end it with their
// own results. The inner loop repeats the prompt with the current method, the outer one starts
// over after a gesture.
int CVyTrimExtendContainer::SegmentLoop(Run& run)
{
  run.pickMode = run.by;
  PickDataB b{run.io, run.pickMode, false};
  PickDataA a{run.io, run.by, &b.pickMode};
  PickData data{&a, &b};
  for (;;)
  {
    CVyKeywordArray keywords;
    keywords.Add(L"_Crossing", tr("Crossing", kOptionComment));
    keywords.Add(L"_CRossline", tr("CRossline", kOptionComment));
    keywords.Add(L"_Project", tr("Project", kOptionComment));
    keywords.Add(L"_Edge", tr("Edge", kOptionComment));
    keywords.Add(L"_eRase", tr("eRase", kOptionComment));
    keywords.Add(L"_Undo", tr("Undo", kOptionComment));
    keywords.Add(L"_Fence", tr("Fence", kOptionComment));
    run.io->SetInputFlagsAndKeywords(1, keywords);
    run.io->SetEnterHint(run.by == kTrim ? tr("Shift + select to extend") : tr("Shift + select to trim"));
    const CVyString prompt =
      run.io->FormatPrompt(run.by == kTrim ? tr("Specify segments to remove") : tr("Specify segments to extend"));
    // Each gesture starts with crossing again: a fence chosen by keyword lasts until a pick has
    // been handled.
    run.method = CVySelectionData::kCrossing;
    for (bool outer = false; !outer;)
    {
      VySelectionSetHelper::SelectionStatus status;
      std::vector<CVySelectionPoint> picks;
      b.pickMode = run.pickMode;
      if (!VySelectionSetHelper::Select(run.view, m_pContext, run.method, 0x7e, prompt, keywords, picks,
                                        &SelectionByApertureFilter1, &data, status,
                                        new CVyNonBlockReferenceSelectionSetFilter()) ||
          status.error != 0)
        return kVyError;
      run.pickMode = b.pickMode;
      if (status.result == kVyNormal && !picks.empty())
      {
        try
        {
          // Recorded first, while the picked entity is still as the user saw it; the engine may
          // change it.
          if (run.recording)
            RecordPick(run, picks.front());
          EngineCall(run, picks);
        }
        catch (const OdError&)
        {
          // Only OdError becomes a result. Other exceptions pass on to Execute, which restores its
          // state and rethrows them.
          return kVyError;
        }
        outer = true;
      }
      else if (status.result == kVyNormal)
        run.io->PrintMessage(run.pickMode == kTrim ? tr("No entities that can be trimmed are selected.")
                                                   : tr("No entities that can be extended are selected."));
      else if (status.result == kVyKeyword)
      {
        const CVyString keyword = run.io->GetInputKeyword();
        // An empty keyword is Enter, the regular end of the command.
        if (keyword.isEmpty())
        {
          if (run.recording)
            RecordFinal(run);
          return kVyNormal;
        }
        bool handled = false;
        int result = kVyError;
        try
        {
          result = Dispatch(run, keyword, handled);
        }
        catch (const OdError&)
        {
          return kVyError;
        }
        if (handled)
          continue;
        // Only cancel and none leave the loop. An unknown keyword gives kVyError from Dispatch and
        // simply leads back to the prompt.
        if (result == kVyCancel || result == kVyNone)
          return result;
      }
      else if (status.result == kVyCancel)
        return kVyCancel;
      else if (status.result == kVyError)
        outer = true;
    }
  }
}

// The keyword of the segment prompt. handled: a selection method was chosen (the prompt
// goes on at once); otherwise the option's result.
int CVyTrimExtendContainer::Dispatch(Run& run, const CVyString& keyword, bool& handled)
{
  // Taken as true first and withdrawn below once no selection method has matched.
  handled = true;
  if (keyword.equalNoCase(L"_FENCE") || keyword.equalNoCase(L"_CROSSLINE"))
  {
    run.method = CVySelectionData::kFence;
    return kVyNormal;
  }
  if (keyword.equalNoCase(L"_CROSSING"))
  {
    run.method = CVySelectionData::kCrossing;
    return kVyNormal;
  }
  handled = false;
  if (keyword.equalNoCase(L"_PROJECT"))
    return selectProjectionType();
  if (keyword.equalNoCase(L"_EDGE"))
    return selectEdgeMode();
  if (keyword.equalNoCase(L"_ERASE"))
    return executeErase();
  if (keyword.equalNoCase(L"_UNDO"))
    return executeUndo();
  return kVyError;
}

// Capturing is off while the engine runs, and the earlier state is put back on both ways out, so
// that an exception does not leave the recorder silenced. The mode comes from the pick and not
// from the command, which is how Shift makes TRIM extend.
void CVyTrimExtendContainer::EngineCall(Run& run, const std::vector<CVySelectionPoint>& picks)
{
  CVyActionRecorder* recorder = m_pContext->getDocument()->GetActionRecorder();
  const bool capturing = recorder && recorder->IsCapturingInputs();
  if (recorder)
    recorder->SetCapturingInputs(false);
  try
  {
    if (run.pickMode == kTrim)
      InvokeTrim(picks, &run.trimResults, &run.sourceHandles, &run.sourceClasses, nullptr);
    else if (!m_boundary.IsEmpty(false))
      InvokeExtend(picks, nullptr);
    else
    {
      // No boundary is stored, so the fast search gathers its own for each pick. Reinit then
      // clears what the last window left behind, or the next gesture would take it for chosen
      // edges.
      InvokeExtendFast(picks, nullptr);
      m_boundary.Reinit();
    }
  }
  catch (...)
  {
    if (recorder)
      recorder->SetCapturingInputs(capturing);
    throw;
  }
  if (recorder)
    recorder->SetCapturingInputs(capturing);
}

// A chain of three links that reads as "not one of these types". Commas separate alternatives and
// the asterisk matches any beginning, so a LINE passes while a POINT or any type ending in
// DIMENSION does not. Head and tail have to stay paired around the type list.
OdSmartPtr<OdResBuf> CVyTrimExtendContainer::BoundaryFilter()
{
  OdResBufPtr head = OdResBuf::newRb(-4, OdString(L"<NOT"));
  OdResBufPtr types = OdResBuf::newRb(0, OdString(L"*DIMENSION,POINT,SOLID,3DSOLID"));
  OdResBufPtr tail = OdResBuf::newRb(-4, OdString(L"NOT>"));
  types->setNext(tail.get());
  head->setNext(types.get());
  return head;
}
