/*
 * Moves a selection by a displacement, given either as two points or as one vector. Execute asks
 * for the selection and the first point, and the answer decides between the two ways; both end in
 * applyMove. Vectors entered as such are remembered for each document and offered again the next
 * time. Whatever the way, the displacement is recorded as a single value.
 */
#include "VyCommandMove.h"

#include "CVyCommandContext.h"
#include "CVyCustomActionData.h"
#include "CVyDocument.h"
#include "CVySelectionSetTranslateTracker.h"
#include "CVyUserIO.h"
#include "VyCommandUtils.h"
#include "VyConstraintsHelper.h"
#include "VySelectionSetTransform.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandMove", text, comment));
}

const wchar_t* const kDisplacement = L"_DISPLACEMENT";
constexpr int kActionKind = 3;

// The state of one run after the selection.
struct MoveRun
{
  CVyUserIO* io;
  CVyDocument* document;
  CVyDatabase* database;
  // A reference into the selection of Execute, which must therefore outlive the run.
  const std::vector<OdDbObjectId>& ids;
  CVyActionRecorder* recorder;
  bool record;
  std::vector<CVyCustomActionData> values;
  OdGePoint3d ucsOrigin;
};

void applyMove(MoveRun& run, const OdGeVector3d& displacement)
{
  TransformSelectionSet(run.database, run.ids, OdGeMatrix3d::translation(displacement), false);
}

int askPoint(MoveRun& run, const CVyString& prompt, const OdGePoint3d& basePoint, OdGePoint3d& point)
{
  // The tracker lives just as long as this prompt, so its preview from the base point does not
  // reach into the next one.
  CVySelectionSetTranslateTracker tracker(run.document, run.ids, basePoint, 1, true);
  return run.io->GetPoint(prompt, nullptr, &basePoint, point, &tracker);
}
} // namespace

CVyCommandMove::CVyCommandMove()
{
  AddFlags(0x2);
}

OdString CVyCommandMove::localName() const
{
  return tr("MOVE", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandMove::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!document || !database)
    return kVyError;

  CVyHighlightIdArray selection(document);
  int result = GetVySelectionSetIds(context, selection, tr("Specify entities"), 0x69, {});
  selection.highlighter()->Highlight(true);
  if (result != kVyNormal)
    return result;
  if (selection.isEmpty())
    return kVyNormal;

  CVyActionRecorder* recorder = document->GetActionRecorder();
  // The values follow the member order of MoveRun. The null test comes first, so a document
  // without a recorder simply records nothing.
  MoveRun run{io, document, database.get(), selection.ids(), recorder, recorder && recorder->TakesRecord(), {}, {}};
  OdGeVector3d xAxis, yAxis;
  database->GetUcs(run.ucsOrigin, xAxis, yAxis);

  // A typed point is in the user coordinate system; its offset from that system's origin is
  // the displacement the user means, and what the preview from that origin shows.
  OdGePoint3d from = run.ucsOrigin;
  CVyKeywordArray keywords;
  const CVyString displacementLocal = tr("Displacement", "Command Option: Upper- and Lowercase letters are relevant.");
  keywords.push_back(CVyString(L"_Displacement"), displacementLocal);
  io->SetInputFlagsAndKeywords(0, keywords);
  result = io->GetPoint(io->FormatOptionsPrompt(displacementLocal, tr("Specify from point")), nullptr, nullptr, from);
  VyConstraints::Helper constraints(document, 1);

  OdGeVector3d displacement;
  // Read before the next prompt, which sets a keyword of its own.
  const CVyString keyword = io->GetInputKeyword();
  if (result == kVyNormal)
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    // The hint has to be set before the prompt text is formatted and is cleared right after, so
    // that it does not turn up in other prompts.
    io->SetEnterHint(tr("Enter to use from point as displacement"));
    const CVyString prompt = io->FormatPrompt(tr("Specify destination"));
    io->SetEnterHint(CVyString());
    OdGePoint3d second;
    result = askPoint(run, prompt, from, second);
    if (run.record)
      VyCommandUtils::AppendHandlesAndClasses(run.ids, run.values);
    CVyRecordSwitchOff switchOff(recorder);
    if (result == kVyNormal)
    {
      displacement = second - from;
      applyMove(run, displacement);
    }
    else if (result == kVyKeyword && io->GetInputKeyword().isEmpty())
    {
      // Enter turns the first point into the vector. With the user origin at (10,0,0) and a first
      // point at (13,4,0), the selection moves by (3,4,0).
      displacement = from - run.ucsOrigin;
      applyMove(run, displacement);
      // Remembered because it was meant as a vector; the difference of two picked points above is
      // not.
      m_lastDisplacement[document->GetSerial()] = displacement;
    }
    else if (result == kVyCancel)
      return kVyCancel;
  }
  else if (result == kVyKeyword && (keyword.isEmpty() || keyword.equalNoCase(CVyString(kDisplacement))))
  {
    const auto remembered = m_lastDisplacement.find(document->GetSerial());
    // The first time in a document there is nothing remembered, and the zero vector is offered.
    const OdGeVector3d start = remembered == m_lastDisplacement.end() ? OdGeVector3d() : remembered->second;
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    const CVyString shown(io->DistanceToString(start.x).toQString() + ',' + io->DistanceToString(start.y).toQString());
    const CVyString prompt = io->FormatStringPrompt(tr("Specify displacement"), &shown);
    OdGePoint3d second = run.ucsOrigin + start;
    result = askPoint(run, prompt, run.ucsOrigin, second);
    if (run.record)
      VyCommandUtils::AppendHandlesAndClasses(run.ids, run.values);
    CVyRecordSwitchOff switchOff(recorder);
    if (result == kVyNormal)
      displacement = second - run.ucsOrigin;
    else if (result == kVyKeyword)
      displacement = start;
    else
      return result;
    applyMove(run, displacement);
    m_lastDisplacement[document->GetSerial()] = displacement;
  }
  else if (result == kVyCancel)
    return kVyCancel;

  if (run.record)
  {
    // The vector is stored as a point measured from the world origin: a move by (3,4,0) is
    // recorded as the point (3,4,0), whichever way it was entered.
    run.values.push_back(CVyCustomActionData(OdGePoint3d::kOrigin + displacement, true));
    recorder->addAction(kActionKind, run.values);
  }
  // The helper was built before the move and calculates only now, when the entities are in their
  // new place.
  constraints.Calculate();
  return kVyNormal;
}
