/*
 * Scales a selection about a base point through a chain of prompts. Execute gathers the entities
 * and the point, AskFactor gets one positive factor, and a single uniform matrix is then applied
 * to the whole set. AskFactor hands over to AskReference on the Reference keyword, which hands
 * over to AskPoints on Points; each passes its result code back up, and the entities change only
 * when kVyNormal arrives. A Run carries the data of one call, while the remembered factor and
 * lengths stay in the command object as defaults for later calls.
 */
#include "VyCommandScale.h"

#include "CVyCommandContext.h"
#include "CVyCustomActionData.h"
#include "CVyDocument.h"
#include "CVySelectionSetScaleTracker.h"
#include "CVyUserIO.h"
#include "VyCommandUtils.h"
#include "VyConstraintsHelper.h"
#include "VySelectionSetTransform.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandScale", text, comment));
}

CVyString option(const char* text)
{
  return tr(text, "Command Option: Upper- and Lowercase letters are relevant.");
}

constexpr int kActionKind = 5;
// Factors up to this are refused; lengths only up to zero.
constexpr double kSmallestFactor = 1e-10;

// A prompt that is asked again after an answer it cannot use stops when the same answer
// comes twice in a row: input that keeps failing must not hold the command for ever.
class RepeatGuard
{
public:
  // Whether the prompt may be asked again after the answer.
  bool AskAgain(int result)
  {
    // The first failure is asked again, since m_last starts as kVyNormal; the same code straight
    // after it is not. So kVyError, kVyError stops at the second, while kVyError, kVyKeyword,
    // kVyError goes on.
    const bool again = result != m_last;
    m_last = result;
    return again;
  }
  // Called after a number that was read but refused: the user is answering, so an earlier failure
  // no longer counts as the one before.
  void Reset() { m_last = kVyNormal; }

private:
  int m_last = kVyNormal;
};
} // namespace

struct CVyCommandScale::Run
{
  CVyUserIO* io;
  CVyDocument* document;
  // A reference, so the list has to outlive the Run; Execute declares the selection first for that
  // reason.
  const std::vector<OdDbObjectId>& ids;
  OdGePoint3d basePoint;
  // The document serial, the key under which both length maps keep their defaults.
  quint64 drawing;
};

CVyCommandScale::CVyCommandScale()
{
  AddFlags(0x2);
}

OdString CVyCommandScale::localName() const
{
  return tr("SCALE", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandScale::AskFactor(Run& run, double& factor)
{
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Reference"), option("Reference"));
  for (;;)
  {
    // With a reference length of 1.0 the distance from the base point is the factor itself: a
    // point 2.5 units away gives 2.5.
    CVySelectionSetScaleTracker preview(run.document, run.ids, run.basePoint, 1.0);
    run.io->SetInputFlagsAndKeywords(0, keywords);
    double value = 0.0;
    const int result = run.io->GetDistance(run.io->FormatDistancePrompt(tr("Specify scale factor"), &m_scaleFactor),
                                           &m_scaleFactor, &run.basePoint, value, &preview);
    if (result == kVyNormal)
    {
      // Only an accepted value is stored, so a refused one cannot come back as the default. This
      // loop needs no RepeatGuard: it repeats for refused numbers only, and every other result
      // leaves it.
      if (value > kSmallestFactor)
      {
        m_scaleFactor = value;
        factor = value;
        return kVyNormal;
      }
      run.io->PrintMessage(tr("Value must be positive and nonzero."));
      continue;
    }
    if (result != kVyKeyword)
      return result;
    // Another keyword, an empty one included, goes back as kVyKeyword, and Execute then ends
    // without scaling.
    if (!run.io->GetInputKeyword().equalNoCase(CVyString(L"_REFERENCE")))
      return kVyKeyword;
    return AskReference(run, factor);
  }
}

int CVyCommandScale::AskReference(Run& run, double& factor)
{
  const auto known = m_refLengths.find(run.drawing);
  double reference = known == m_refLengths.end() ? 1.0 : known->second;
  RepeatGuard guard;
  for (;;)
  {
    run.io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    double value = reference;
    const int result = run.io->GetDistance(run.io->FormatDistancePrompt(tr("Specify reference length"), &reference),
                                           &reference, nullptr, value);
    if (result == kVyNormal && value > 0.0)
    {
      reference = value;
      // Kept as soon as it is accepted, so it is the next default for this drawing even if the new
      // length is then cancelled.
      m_refLengths[run.drawing] = reference;
      break;
    }
    if (result == kVyNormal)
    {
      run.io->PrintMessage(tr("Value must be positive and nonzero."));
      guard.Reset();
      continue;
    }
    // Cancel leaves at once. Other failures get one more try and are returned when they repeat.
    if (result == kVyCancel || !guard.AskAgain(result))
      return result;
  }

  const auto knownNew = m_newLengths.find(run.drawing);
  double fresh = knownNew == m_newLengths.end() ? 1.0 : knownNew->second;
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Points"), option("Points"));
  RepeatGuard errors;
  for (;;)
  {
    CVySelectionSetScaleTracker preview(run.document, run.ids, run.basePoint, reference);
    run.io->SetInputFlagsAndKeywords(0, keywords);
    double value = fresh;
    const int result = run.io->GetDistance(run.io->FormatDistancePrompt(tr("Specify new length"), &fresh), &fresh,
                                           &run.basePoint, value, &preview);
    if (result == kVyNormal && value > 0.0)
    {
      m_newLengths[run.drawing] = value;
      // Reference 4 and new length 10 give 2.5. The division is sound because the first loop lets
      // only a positive reference through. m_scaleFactor stays as it was, since it remembers
      // directly entered factors only.
      factor = value / reference;
      return kVyNormal;
    }
    if (result == kVyNormal)
    {
      run.io->PrintMessage(tr("Value must be positive and nonzero."));
      errors.Reset();
      continue;
    }
    // Only errors are retried here. A keyword has to fall through to the Points test below, and a
    // second error in a row is returned.
    if (result == kVyError && errors.AskAgain(result))
      continue;
    if (result == kVyKeyword)
      return run.io->GetInputKeyword().equalNoCase(CVyString(L"_POINTS")) ? AskPoints(run, reference, factor)
                                                                            : kVyKeyword;
    return result;
  }
}

int CVyCommandScale::AskPoints(Run& run, double referenceLength, double& factor)
{
  OdGePoint3d start, end;
  run.io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  int result = run.io->GetPoint(run.io->FormatPrompt(tr("Specify start point")), nullptr, nullptr, start);
  if (result == kVyCancel || (result == kVyKeyword && run.io->GetInputKeyword().isEmpty()))
    return kVyCancel;
  RepeatGuard guard;
  for (;;)
  {
    run.io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    result = run.io->GetPoint(run.io->FormatPrompt(tr("Specify end point")), nullptr, &start, end);
    if (result == kVyNormal)
    {
      const double measured = start.distanceTo(end);
      // Two equal points measure 0 and are refused. From (0,0) to (3,4) with reference 2 the
      // factor is 5 / 2 = 2.5, and 5 becomes the default for the next new length.
      if (measured / referenceLength > 0.0)
      {
        m_newLengths[run.drawing] = measured;
        factor = measured / referenceLength;
        return kVyNormal;
      }
      run.io->PrintMessage(tr("Value must be positive and nonzero."));
      guard.Reset();
      continue;
    }
    if (result == kVyCancel || !guard.AskAgain(result))
      return result;
  }
}

int CVyCommandScale::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!document || !database)
    return kVyError;
  // Written as a negation so that NaN, for which every comparison is false, also falls back to
  // 1.0.
  if (!(m_scaleFactor > kSmallestFactor))
    m_scaleFactor = 1.0;

  CVyHighlightIdArray selection(document);
  int result = GetVySelectionSetIds(context, selection, tr("Specify entities"), 0x79, {});
  selection.highlighter()->Highlight(true);
  if (result != kVyNormal)
    return result;
  if (selection.isEmpty())
    return kVyNormal;

  CVyActionRecorder* recorder = document->GetActionRecorder();
  const bool record = recorder && recorder->TakesRecord();
  Run run{io, document, selection.ids(), {}, document->GetSerial()};
  io->SetInputFlags(kVyInputNoEmpty);
  result = io->GetPoint(io->FormatPrompt(tr("Specify base point")), nullptr, nullptr, run.basePoint);
  if (result == kVyCancel)
    return kVyCancel;
  VyConstraints::Helper constraints(document, 1);
  std::vector<CVyCustomActionData> values;
  // Handles and classes come first in the record, followed by the base point and the factor;
  // anything that reads the action depends on this order.
  if (record)
    VyCommandUtils::AppendHandlesAndClasses(run.ids, values);
  CVyRecordSwitchOff switchOff(recorder);

  double factor = 1.0;
  result = AskFactor(run, factor);
  // Everything up to here only asks, so leaving now keeps the entities as they were.
  if (result != kVyNormal)
    return result;
  TransformSelectionSet(database.get(), run.ids, OdGeMatrix3d::scaling(factor, run.basePoint), true);
  // The constraints follow a scaling as they follow a move or a turn.
  constraints.Calculate();
  // Has to come before addAction, which needs the recorder switched on again to take the finished
  // action.
  switchOff.Restore();
  if (record)
  {
    values.push_back(CVyCustomActionData(run.basePoint));
    values.push_back(CVyCustomActionData(factor));
    recorder->addAction(kActionKind, values);
  }
  return kVyNormal;
}
