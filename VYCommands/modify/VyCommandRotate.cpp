/*
 * Rotates a selection about a pivot in the plane of the current UCS, in place or as copies.
 * Execute collects the selection, the pivot and the drawing's angle settings in a Run, which the
 * prompt helpers and Apply share. Whatever way the user gives the angle, it is brought to a turn
 * about run.axis, and Apply builds the transformation from that. The latest turn is kept in
 * m_angle as the default of the next angle prompt.
 */
#include "VyCommandRotate.h"

#include "CVyCommandContext.h"
#include "CVyCopyCommands.h"
#include "CVyCustomActionData.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "OdUnitsFormatter.h"
#include "VyCommandUtils.h"
#include "VyConstraintsHelper.h"
#include "VySelectionSetReferenceRotateTracker.h"
#include "VySelectionSetTransform.h"

#include <QCoreApplication>
#include <cmath>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandRotate", text, comment));
}

CVyString option(const char* text)
{
  return tr(text, "Command Option: Upper- and Lowercase letters are relevant.");
}

// The kind under which a rotation is handed to the action recorder.
constexpr int kActionKind = 4;

} // namespace

// State of one rotation. Execute fills it by position, so the order of the fields must match its
// initializer.
struct CVyCommandRotate::Run
{
  CVyCommandContext* context;
  CVyUserIO* io;
  CVyDocument* document;
  CVyDatabase* database;
  // A reference into the selection held by Execute, which therefore has to outlive the Run.
  const std::vector<OdDbObjectId>& ids;
  OdGePoint3d pivot;
  OdGeVector3d xAxis;
  // Normal of the UCS plane; turns are positive about it, whatever ANGDIR says.
  OdGeVector3d axis;
  double angleBase;
  bool clockwise;
  bool copy = false;
  // Can become true only after copy, as the keyword is accepted in that state alone.
  bool multiple = false;
};

CVyCommandRotate::CVyCommandRotate()
{
  AddFlags(0x2);
}

OdString CVyCommandRotate::localName() const
{
  return tr("ROTATE", "Command Name: Needs to be unique and all uppercase.");
}

// Asks for one rotation angle with a live preview. The turn is written only on kVyNormal, so after
// a keyword or a cancel the caller still holds its former value.
int CVyCommandRotate::AskAngle(Run& run, double& turn)
{
  CVySelectionSetRotateTracker preview(run.document, run.ids, run.pivot, -run.angleBase, run.xAxis, run.axis, false);
  // The default is shown as the user reads angles, and given back as the turn it is.
  const double shown = run.clockwise ? -m_angle : m_angle;
  // With clockwise angles a stored turn of -0.5 is shown as 0.5, while GetAngle below receives the
  // unchanged m_angle as its default.
  const CVyString prompt = run.io->FormatAnglePrompt(tr("Specify rotation angle"), &shown);
  double answer = m_angle;
  const int result = run.io->GetAngle(prompt, &m_angle, &run.pivot, answer, &preview);
  // Clears the caller's keywords along with the flags, so they have to be set again before each
  // call.
  run.io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  if (result == kVyNormal)
    turn = VyCommandUtils::TurnOfAngleAnswer(run.io, answer);
  return result;
}

// Derives an angle from the direction between two points, already as a turn, so the caller must
// not convert it again. Cancel and plain Enter end it without touching angle.
int CVyCommandRotate::PointsAngle(Run& run, double& angle)
{
  OdGePoint3d first, second;
  run.io->SetInputFlagsAndKeywords(0x200, CVyKeywordArray());
  int result = run.io->GetPoint(run.io->FormatPrompt(tr("Specify first point")), nullptr, first);
  if (result == kVyCancel || (result == kVyKeyword && run.io->GetInputKeyword().isEmpty()))
    return result;
  const OdGeMatrix3d toPlane = run.database->GetWorldToUcs();
  for (;;)
  {
    run.io->SetInputFlagsAndKeywords(0x200, CVyKeywordArray());
    result = run.io->GetPoint(run.io->FormatPrompt(tr("Specify second point")), &first, second);
    if (result == kVyCancel || (result == kVyKeyword && run.io->GetInputKeyword().isEmpty()))
      return result;
    // Both points are taken into UCS coordinates and z is dropped below. From (0, 0) to (0, 5) the
    // direction is pi/2: with ANGBASE 0 the result is pi/2, with ANGBASE pi/2 it is 0.
    const OdGeVector3d d = (toPlane * second) - (toPlane * first);
    // Points that differ only in height have no direction in the plane, and atan2 would quietly
    // give 0 for them. Only the second point is asked for again.
    if (OdGeVector3d(d.x, d.y, 0.0).length() > 1e-10)
    {
      // The direction as a turn from ANGBASE, like an angle shown by points.
      angle = std::atan2(d.y, d.x) - run.angleBase;
      return kVyNormal;
    }
    run.io->PrintMessage(tr("The two points have no direction: specify a second point apart from the first."));
  }
}

// Finds the turn that brings a reference direction onto a new one: a reference of 30 degrees and a
// new angle of 90 give a turn of 60. The turn is written only when both answers have succeeded.
int CVyCommandRotate::ReferenceTurn(Run& run, double& turn)
{
  double reference = 0.0;
  const double zero = 0.0;
  run.io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  int result = run.io->GetAngle(run.io->FormatAnglePrompt(tr("Specify reference angle"), &zero), &zero, nullptr,
                                reference);
  if (result == kVyKeyword && run.io->GetInputKeyword().isEmpty())
    return kVyKeyword;
  if (result != kVyNormal && result != kVyKeyword)
    return result;
  if (result == kVyNormal)
    reference = VyCommandUtils::TurnOfAngleAnswer(run.io, reference);

  double fresh = 0.0;
  {
    // The reference is subtracted from the preview's start angle, so that it shows the difference
    // that will be applied. The enclosing block ends the preview before PointsAngle asks for its
    // points.
    CVySelectionSetReferenceRotateTracker preview(run.document, run.ids, run.pivot, -run.angleBase - reference,
                                                  run.xAxis, run.axis, false);
    CVyKeywordArray keywords;
    keywords.push_back(CVyString(L"_Points"), option("Points"));
    run.io->SetInputFlagsAndKeywords(0, keywords);
    result = run.io->GetAngle(run.io->FormatAnglePrompt(tr("Specify new angle"), &zero), &zero, &run.pivot, fresh,
                              &preview);
  }
  if (result == kVyNormal)
    fresh = VyCommandUtils::TurnOfAngleAnswer(run.io, fresh);
  else if (result == kVyKeyword)
  {
    const CVyString keyword = run.io->GetInputKeyword();
    // Plain Enter comes as an empty keyword and also leaves here, without a turn.
    if (!keyword.equalNoCase(CVyString(L"_POINTS")))
      return kVyKeyword;
    result = PointsAngle(run, fresh);
    if (result != kVyNormal)
      return result;
  }
  else
    return result;
  // Both angles are measured from ANGBASE, so it cancels out in the difference.
  turn = fresh - reference;
  return kVyNormal;
}

// Turns the entities themselves, or leaves them alone and adds turned copies. As copying does not
// move the sources, turns of 30 and then 60 degrees put copies at 30 and 60, not at 30 and 90.
void CVyCommandRotate::Apply(Run& run, double turn)
{
  const OdGeMatrix3d transform = OdGeMatrix3d::rotation(turn, run.axis, run.pivot);
  if (!run.copy)
  {
    TransformSelectionSet(run.database, run.ids, transform, false);
    return;
  }
  std::vector<OdDbObjectId> viewports;
  CVyUtils::GetNonRectViewports(run.ids, viewports, false);
  // The copies go to the current layer only if that setting is on and the drawing has a valid
  // current layer id.
  const bool assign = GetAssignToActiveLayer() && !run.database->getCLAYER().isNull();
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(run.context);
  CVyCopyCommands::CopyEntities(run.database, run.ids, transform, space.get(), viewports, run.io->GetWorkingPlane(),
                                assign);
}

// Takes the command from selection to result: pivot, angle or reference, then the change itself.
// Nothing in the drawing is transformed before a turn is known, so leaving at an earlier prompt
// changes no entity.
int CVyCommandRotate::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!document || !database)
    return kVyError;

  const bool clockwise = database->getANGDIR() != 0;
  const OdString base = OdUnitsFormatter::formatA(database->getANGBASE(), database->getAUNITS(), database->getAUPREC(),
                                                  database->getDIMZIN(), database->getUNITMODE());
  io->PrintMessage(CVyString(tr("Active positive angle in CCS: DIRECTION=%1 BASE=%2")
                               .toQString()
                               .arg((clockwise ? tr("clockwise") : tr("counterclockwise")).toQString())
                               .arg(CVyString(base).toQString())));

  CVyHighlightIdArray selection(document);
  int result = GetVySelectionSetIds(context, selection, tr("Specify entities"), 0x79, {});
  selection.highlighter()->Highlight(true);
  if (result != kVyNormal)
    return result;
  if (selection.isEmpty())
    return kVyNormal;

  CVyActionRecorder* recorder = document->GetActionRecorder();
  // Decided before the recorder is switched off below, and used again at the end.
  const bool record = recorder && recorder->TakesRecord();
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  database->GetUcs(origin, xAxis, yAxis);
  // The pivot starts empty and is filled by the loop that follows; copy and multiple keep their
  // default of false.
  Run run{context, io, document, database.get(), selection.ids(), {}, xAxis, xAxis.crossProduct(yAxis),
          database->getANGBASE(), clockwise};

  // The pivot: an answer that gives no point asks again.
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0x200, CVyKeywordArray());
    result = io->GetPoint(io->FormatPrompt(tr("Specify pivot point")), nullptr, run.pivot);
    if (result == kVyNormal)
      break;
    if (result == kVyCancel || result == kVyKeyword)
      return result;
  }
  VyConstraints::Helper constraints(document, 1);
  std::vector<CVyCustomActionData> values;
  // Handles and classes come first in the record, ahead of the pivot and the angle appended after
  // the rotation.
  if (record)
    VyCommandUtils::AppendHandlesAndClasses(run.ids, values);
  CVyRecordSwitchOff switchOff(recorder);

  double turn = 0.0;
  bool reference = false;
  for (;;)
  {
    // Built anew on each pass because the choice depends on the state: Reference and Copy at
    // first, Reference and Multiple once copying, none after Multiple. Reference can therefore not
    // be combined with Multiple once that is on.
    CVyKeywordArray keywords;
    if (!run.copy)
    {
      keywords.push_back(CVyString(L"_Reference"), option("Reference"));
      keywords.push_back(CVyString(L"_Copy"), option("Copy"));
    }
    else if (!run.multiple)
    {
      keywords.push_back(CVyString(L"_Reference"), option("Reference"));
      keywords.push_back(CVyString(L"_Multiple"), option("Multiple"));
    }
    io->SetInputFlagsAndKeywords(0, keywords);
    result = AskAngle(run, turn);
    if (result == kVyNormal)
      break;
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyKeyword)
      continue;
    const CVyString keyword = io->GetInputKeyword();
    // Enter without an angle ends the command before anything is turned.
    if (keyword.isEmpty())
      return kVyKeyword;
    if (keyword.equalNoCase(CVyString(L"_REFERENCE")))
    {
      reference = true;
      break;
    }
    if (keyword.equalNoCase(CVyString(L"_COPY")) && !run.copy)
    {
      io->PrintMessage(tr("Copy of the selected entity will be created by rotation.\n"));
      // Only switches the mode; the loop goes round again, since the angle is still to come.
      run.copy = true;
    }
    else if (keyword.equalNoCase(CVyString(L"_MULTIPLE")) && run.copy && !run.multiple)
    {
      io->PrintMessage(tr("Angle calculation will take place from base entity.\n"));
      run.multiple = true;
    }
  }
  if (reference)
  {
    // A reference that is not completed returns before m_angle is set, so the old default
    // survives.
    result = ReferenceTurn(run, turn);
    if (result != kVyNormal)
      return result;
  }
  // Stored before Apply and before any further prompt, which offers it as the default.
  m_angle = turn;
  Apply(run, turn);

  // Further copies, each turned from the selected entities' own position.
  while (run.multiple && !reference)
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    result = AskAngle(run, turn);
    // A keyword with text repeats the last turn; Enter and cancel leave the command here, with the
    // copies made so far in place.
    if (result == kVyKeyword && !io->GetInputKeyword().isEmpty())
      turn = m_angle;
    else if (result != kVyNormal)
      return result == kVyKeyword ? kVyKeyword : result;
    m_angle = turn;
    Apply(run, turn);
  }

  // The recorder has to be switched back on before the finished action is added to it.
  switchOff.Restore();
  if (record)
  {
    values.push_back(CVyCustomActionData(run.pivot));
    values.push_back(CVyCustomActionData(m_angle));
    recorder->addAction(kActionKind, values);
  }
  // Constraints are calculated after the transformation, when the entities have their new
  // positions.
  constraints.Calculate();
  return kVyNormal;
}
