#include "VyCommandCopy.h"

#include "CVyApplicationServices.h"
#include "CVyAssocPatternUtils.h"
#include "CVyCommandContext.h"
#include "CVyCommandState.h"
#include "CVyCopyCommands.h"
#include "CVyCustomActionData.h"
#include "CVyDocument.h"
#include "CVySelectionSetTranslateTracker.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "VyCommandUtils.h"
#include "VyConstraintsHelper.h"
#include "VySelectionSetTransform.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandCopy", text, comment));
}

CVyString option(const char* text)
{
  return tr(text, "Command Option: Upper- and Lowercase letters are relevant.");
}

constexpr int kActionKind = 2;
constexpr int kDefaultCount = 5;

} // namespace

struct CVyCommandCopy::Run
{
  CVyCommandContext* context;
  CVyUserIO* io;
  CVyDocument* document;
  CVyDatabase* database;
  const std::vector<OdDbObjectId>& ids;
  std::vector<OdDbObjectId> viewports;
  CVyActionRecorder* recorder;
  bool record;
  std::vector<CVyCustomActionData> values;
  bool multiple = false;
  bool displacementMode = false;
  bool fit = false;
  bool assign = false;
  OdGePoint3d basePoint;
  OdGePoint3d ucsOrigin;
  OdGeVector3d displacement;
  int count = 1;
  int placed = 0;
  VyConstraints::Helper* constraints = nullptr;
};

CVyCommandCopy::CVyCommandCopy() : CVyCommandReset(this)
{
  AddFlags(2);
}

OdString CVyCommandCopy::localName() const
{
  return tr("COPY", "Command Name: Needs to be unique and all uppercase.");
}

void CVyCommandCopy::ResetToDefaults(CVyCommandContext*)
{
  SetAssignToActiveLayer(false);
}

int CVyCommandCopy::BasePoint(Run& run)
{
  for (;;)
  {
    CVyKeywordArray keywords;
    keywords.push_back(CVyString(L"_Displacement"), option("Displacement"));
    const bool layer = IsActiveLayerFeatureEnabled();
    if (layer)
      keywords.push_back(CVyString(L"_Layer"), option("active Layer"));
    if (!run.multiple)
      keywords.push_back(CVyString(L"_Multiple"), option("Multiple"));
    const CVyString defaultLocal = layer ? option("active Layer") : option("Displacement");
    run.io->SetInputFlagsAndKeywords(0, keywords);
    const CVyString prompt = run.io->FormatOptionsPrompt(defaultLocal, tr("Specify from point"));
    keywords.push_back(CVyString(L"_Relative point"), tr("Relative point"));
    run.io->SetInputFlagsAndKeywords(8, keywords);
    const int result = run.io->GetPoint(prompt, nullptr, nullptr, run.basePoint);
    if (result == kVyNormal)
      return kVyNormal;
    if (result != kVyKeyword)
      return result;
    CVyString keyword = run.io->GetInputKeyword();
    if (keyword.isEmpty())
      keyword = CVyString(layer ? L"_LAYER" : L"_DISPLACEMENT");
    if (keyword.equalNoCase(CVyString(L"_DISPLACEMENT")) || keyword.equalNoCase(CVyString(L"_RELATIVE")))
      return Displacement(run);
    if (keyword.equalNoCase(CVyString(L"_MULTIPLE")))
      run.multiple = true;
    else if (keyword.equalNoCase(CVyString(L"_LAYER")))
    {
      const int answer = PromptAssignToActiveLayer(run.context);
      if (answer != kVyNormal)
        return answer;
    }
  }
}

int CVyCommandCopy::Displacement(Run& run)
{
  // The displacement is typed in the user coordinate system: its offset from that system's
  // origin, which the preview starts from.
  const auto known = m_lastDisplacement.find(run.document->GetSerial());
  const OdGeVector3d last = known == m_lastDisplacement.end() ? OdGeVector3d() : known->second;
  const OdGePoint3d defaultPoint = run.ucsOrigin + last;
  run.io->SetInputFlagsAndKeywords(8, CVyKeywordArray());
  const CVyString prompt = run.io->FormatPointPrompt(tr("Specify displacement"), &defaultPoint);
  OdGePoint3d entered = defaultPoint;
  int result;
  {
    CVySelectionSetTranslateTracker tracker(run.document, run.ids, run.ucsOrigin, 1, true);
    result = run.io->GetPoint(prompt, &defaultPoint, &run.ucsOrigin, entered, &tracker);
  }
  if (result == kVyNormal)
  {
    run.displacement = entered - run.ucsOrigin;
    m_lastDisplacement[run.document->GetSerial()] = run.displacement;
  }
  run.displacementMode = true;
  run.multiple = false;
  return result;
}

int CVyCommandCopy::AskCount(Run& run)
{
  const auto known = m_lastCount.find(run.document->GetSerial());
  const int defaultCount = known == m_lastCount.end() ? kDefaultCount : known->second;
  run.io->SetEnterHint(CVyString());
  run.io->SetInputFlagsAndKeywords(6, CVyKeywordArray());
  int value = defaultCount;
  const int result = run.io->GetInteger(
    run.io->FormatIntegerPrompt(tr("Specify number of elements to pattern"), &defaultCount), &defaultCount, value, 2,
    32767);
  // An answer without a value keeps single copies: the next placement still copies.
  if (result == kVyNormal)
  {
    m_lastCount[run.document->GetSerial()] = value;
    run.count = value - 1;
  }
  run.fit = false;
  return result;
}

void CVyCommandCopy::Place(Run& run, const OdGeVector3d& offset)
{
  OdDbBlockTableRecordPtr target = GetActiveBlockTableRecord(run.context);
  if (run.database->getCLAYER().isNull())
    run.assign = false;
  const OdGePlane plane = run.io->GetWorkingPlane();
  CVyAssocPatternUtils* patterns = CVyAssocPatternUtils::Get();
  {
    CVyRecordSwitchOff switchOff(run.recorder);
    run.database->startUndoRecord();
    VyCommandUtils::TransactionScope transaction(run.database);
    for (int i = 1; i <= run.count; ++i)
    {
      const double factor = run.fit ? double(i) / run.count : double(i);
      const OdGeVector3d element = offset * factor;
      if (run.record)
        run.values.push_back(CVyCustomActionData(OdGePoint3d::kOrigin + element, true));
      std::vector<OdDbObjectId> plain, patternIds;
      for (OdDbObjectId id : run.ids)
      {
        OdDbEntityPtr entity = patterns ? OdDbEntity::cast(id.openObject().get()) : OdDbEntityPtr();
        const bool isPattern = entity && (patterns->IsAssocPattern(entity.get()) || patterns->IsAssocPatternItem(entity.get()));
        (isPattern ? patternIds : plain).push_back(id);
      }
      if (!plain.empty())
        CVyCopyCommands::CopyEntities(run.database, plain, element, target.get(), run.viewports, plane, run.assign);
      if (!patternIds.empty())
        patterns->CopyPatterns(run.database, target.get(), patternIds, element, run.assign);
    }
    transaction.End();
    run.count = 1;
    run.fit = false;
    run.constraints->Calculate();
  }
  ++run.placed;
}

int CVyCommandCopy::Placements(Run& run)
{
  for (;;)
  {
    VyCommandUtils::SetLastPointUnrecorded(run.database, run.basePoint);
    if (run.displacementMode)
    {
      Place(run, run.displacement);
      return kVyNormal;
    }
    CVyKeywordArray keywords;
    if (run.fit || run.count == 1)
      keywords.push_back(CVyString(L"_Pattern"), option("Pattern"));
    if (run.count > 1 && !run.fit)
      keywords.push_back(CVyString(L"_Fit"), option("Fit"));
    CVyString prompt;
    if (run.placed == 0)
    {
      run.io->SetInputFlagsAndKeywords(0, keywords);
      if (run.count == 1)
        run.io->SetEnterHint(tr("Enter to use first point as displacement"));
      prompt = run.io->FormatPrompt(tr("Specify second point"));
    }
    else
    {
      keywords.push_back(CVyString(L"_Exit"), option("Exit"));
      keywords.push_back(CVyString(L"_Undo"), option("Undo"));
      run.io->SetInputFlagsAndKeywords(0, keywords);
      prompt = run.io->FormatOptionsPrompt(CVyKeywordArray::DisplayWord(keywords.At(0)), tr("Specify second point"));
    }
    run.io->SetEnterHint(CVyString());
    if (run.count == 1)
    {
      keywords.push_back(CVyString(L"_Array"), option("Array"));
      run.io->SetInputFlagsAndKeywords(0, keywords);
    }
    OdGePoint3d second;
    int result;
    {
      CVySelectionSetTranslateTracker tracker(run.document, run.ids, run.basePoint, run.count, !run.fit);
      result = run.io->GetPoint(prompt, nullptr, &run.basePoint, second, &tracker);
    }
    if (result == kVyNormal)
    {
      Place(run, second - run.basePoint);
      if (!run.multiple)
        return kVyNormal;
      continue;
    }
    if (result == kVyCancel)
      return kVyNormal;
    if (result != kVyKeyword)
      return result;
    const CVyString keyword = run.io->GetInputKeyword();
    if (keyword.isEmpty())
    {
      if (run.count > 1)
        continue;
      if (run.placed > 0)
        return kVyNormal;
      // The base point, as typed in the user system, is the displacement.
      run.multiple = false;
      Place(run, run.basePoint - run.ucsOrigin);
      return kVyNormal;
    }
    if (keyword.equalNoCase(CVyString(L"_EXIT")))
      return kVyNormal;
    if (keyword.equalNoCase(CVyString(L"_UNDO")))
      VyCommandUtils::UndoCountedStep(run.database, run.placed, run.io, tr("Command has been completely undone."));
    else if (keyword.equalNoCase(CVyString(L"_Fit")))
      run.fit = true;
    else if ((keyword.equalNoCase(CVyString(L"_Pattern")) || keyword.equalNoCase(CVyString(L"_Array"))) &&
             run.count == 1)
    {
      if (AskCount(run) == kVyCancel)
        return kVyNormal;
    }
    else if (keyword.equalNoCase(CVyString(L"_Pattern")))
      run.fit = false;
  }
}

int CVyCommandCopy::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!document || !database)
    return kVyError;
  io->PrintMessage(CVyString(
    tr("Active settings: Copy on active layer = %1").toQString().arg((GetAssignToActiveLayer() ? tr("On") : tr("Off")).toQString())));
  const unsigned short state = document->GetCommandState()->DrawingFlags();

  CVyHighlightIdArray selection(document);
  const int selected = GetVySelectionSetIds(context, selection, tr("Specify entities"), 0x69, {});
  CVyActionRecorder* recorder = document->GetActionRecorder();
  Run run{context, io, document, database.get(), selection.ids(), {}, recorder, recorder && recorder->TakesRecord(), {}};
  if (run.record)
    VyCommandUtils::AppendHandlesAndClasses(run.ids, run.values);
  CVyUtils::GetNonRectViewports(run.ids, run.viewports, true);
  selection.highlighter()->Highlight(true);
  if (selected != kVyNormal)
    return selected;
  if (selection.isEmpty())
    return kVyNormal;

  const bool interactive = !(state & CVyCommandState::kDrawingScript) && !(state & CVyCommandState::kDrawingCommandLineOnly);
  run.multiple = interactive && GetVySystemServices()->GetApplicationServices()->GetInt(L"COPYMODE") != 1;
  VyConstraints::Helper constraints(document, 5);
  run.constraints = &constraints;
  OdGeVector3d xAxis, yAxis;
  database->GetUcs(run.ucsOrigin, xAxis, yAxis);

  int result = BasePoint(run);
  if (result != kVyNormal)
    return result;
  run.assign = GetAssignToActiveLayer();
  {
    VyCommandUtils::UndoBlock block(database.get());
    result = Placements(run);
  }
  if (result != kVyNormal)
    return result;
  if (run.record)
    recorder->addAction(kActionKind, run.values);
  return kVyNormal;
}
