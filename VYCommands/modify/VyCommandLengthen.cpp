/*
 * Runs the dialogue of the EDITLENGTH command: it asks for a curve or a mode, reads a value, and
 * then lets the user pick curve after curve to change. Execute repeats MainPrompt until that
 * returns something other than kAgain. The increment, percent and total modes hand their value and
 * an apply method to applyCommand, while DynamicMode drags an end by itself. Both pick loops get
 * their entity from selectObjects. They share m_changeCount, which startChange raises for each
 * change and which decides whether Undo is offered at the next pick.
 */
#include "VyCommandLengthen.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyElasticLengthenTracker.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbArc.h"
#include "OdDbLine.h"
#include "OdDbUndoRecordName.h"
#include "VyCommandUtils.h"

#include <QCoreApplication>
#include <memory>

namespace
{
// The text itself is the lookup key within the CVyCommandLengthen context, so rewording a literal
// also detaches it from its translation.
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandLengthen", text, comment));
}

// These strings go to Qt as the disambiguating comment, which lets the same word, such as Angle,
// be translated separately for each prompt. They are part of the lookup key too.
const char* const kMainGroup = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kDeltaGroup = "[GROUP DELTA] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kTotalGroup = "[GROUP TOTAL] Command Option: Upper- and Lowercase letters are relevant.";
// Sends Execute back to the main prompt. It must differ from every kVy code that is meant to end
// the command.
constexpr int kAgain = 0;

bool emptyKeyword(int result, const CVyUserIO* io)
{
  return result == kVyKeyword && io->GetInputKeyword().isEmpty();
}

// The comparison ignores case, so L"_ANGLE" matches the keyword registered as L"_Angle".
bool isKeyword(int result, const CVyUserIO* io, const wchar_t* name)
{
  return result == kVyKeyword && io->GetInputKeyword().equalNoCase(CVyString(name));
}

CVyKeywordArray angleOption(const char* group)
{
  CVyKeywordArray keywords;
  keywords.push_back(L"_Angle", tr("Angle", group));
  return keywords;
}
} // namespace

// Starting values offered at the prompts, with angles in radians (the last one is 180 degrees).
// They are static, so a value stored by a mode is offered again in the next run.
double CVyCommandLengthen::defaultDeltaAngle = 0.0;
double CVyCommandLengthen::defaultPercentage = 100.0;
double CVyCommandLengthen::defaultTotal = 1.0;
double CVyCommandLengthen::defaultTotalAngle = 3.141592653589793;

OdString CVyCommandLengthen::localName() const
{
  return tr("EDITLENGTH", "Command Name: Needs to be unique and all uppercase.");
}

// Fails with kVyError before prompting when there is no user interface, document or database. The
// undo block is opened before the first prompt and lives until the method returns, so it spans
// every change of the run.
int CVyCommandLengthen::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  m_document = context->getDocument();
  CVyDatabase* db = m_document ? m_document->GetDatabase() : nullptr;
  if (!db)
    return kVyError;
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  VyCommandUtils::UndoBlock block(db);
  // A count left over from an earlier run on the same object would offer Undo before this run has
  // changed anything.
  m_changeCount = 0;
  for (;;)
  {
    const int result = MainPrompt(io, set.get(), db);
    if (result != kAgain)
      return result;
  }
}

// Either starts a mode, whose result it passes on, or reports on the picked curve and returns
// kAgain so that another can be picked. Only cancelling here, or a mode, ends the command.
int CVyCommandLengthen::MainPrompt(CVyUserIO* io, CVySelectionSet* set, CVyDatabase* db)
{
  set->Clear();
  CVyKeywordArray keywords;
  keywords.push_back(L"_Dynamic", tr("Dynamic", kMainGroup));
  keywords.push_back(L"_Increment", tr("Increment", kMainGroup));
  keywords.push_back(L"_Percent", tr("Percent", kMainGroup));
  keywords.push_back(L"_Total", tr("Total", kMainGroup));
  io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt = io->FormatPrompt(tr("Specify entity for length"));
  // DElta is taken as Increment without being listed.
  keywords.push_back(L"_DElta", tr("DElta", kMainGroup));
  // The list is handed over a second time because it has grown by one keyword since the prompt
  // text was built.
  io->SetInputFlagsAndKeywords(0, keywords);
  OdGePoint3d pick;
  const int result = io->GetEntity(prompt, set, pick, 0xF7, 0x79);
  if (result == kVyCancel)
    return kVyCancel;
  if (result == kVyKeyword)
  {
    const CVyString keyword = io->GetInputKeyword();
    if (keyword.equalNoCase(CVyString(L"_DELTA")) || keyword.equalNoCase(CVyString(L"_Increment")))
      return IncrementMode(io, set, db);
    if (keyword.equalNoCase(CVyString(L"_PERCENT")))
      return PercentMode(io, set, db);
    if (keyword.equalNoCase(CVyString(L"_TOTAL")))
      return TotalMode(io, set, db);
    if (keyword.equalNoCase(CVyString(L"_DYNAMIC")))
      return DynamicMode(io, set, db);
    return kAgain;
  }
  if (result != kVyNormal || set->IsEmpty())
    return kAgain;
  OdSmartPtr<OdDbCurve> curve = OdDbCurve::cast(set->FirstId().openObject().get());
  if (!curve)
  {
    io->PrintMessage(tr("This entity has no length definition."));
    return kAgain;
  }
  displayCurveInfo(io, curve.get());
  // The reported length is also left in PERIMETER. This does not go through startChange, so it
  // does not count as a step for the command's Undo.
  db->setPERIMETER(getLength(curve.get()));
  return kAgain;
}

// Reads a length, or an angle after the Angle keyword, and applies it to the picks that follow.
// The sign is not checked here: a negative increment shortens, and checkLength or checkAngle later
// refuses one that goes too far for the picked curve.
int CVyCommandLengthen::IncrementMode(CVyUserIO* io, CVySelectionSet* set, CVyDatabase* db)
{
  io->SetInputFlagsAndKeywords(0, angleOption(kDeltaGroup));
  double value = 0;
  int result = io->GetDistance(io->FormatPrompt(tr("Specify increment")), nullptr, nullptr, value);
  if (result == kVyNormal)
  {
    // The result of the pick loop is not passed on: however the picking ends, the command then
    // finishes normally.
    applyCommand(set, &CVyCommandLengthen::applyDeltaLengthen, value, tr("Cannot edit the length of this entity."),
                 db, io);
    return kVyNormal;
  }
  // No default is offered for the length, so an answer without a value leaves nothing to apply and
  // ends the command.
  if (result == kVyNone || emptyKeyword(result, io))
    return kVyNormal;
  if (result == kVyCancel)
    return kVyCancel;
  if (!isKeyword(result, io, L"_ANGLE"))
    return kAgain;
  io->SetInputFlags(0);
  const double current = defaultDeltaAngle;
  result = io->GetAngle(io->FormatAnglePrompt(tr("Specify angle increment"), &current, 1), &current, nullptr, value);
  if (result == kVyCancel)
    return kVyCancel;
  if (result != kVyNormal)
    return kAgain;
  // Stored before picking starts, so the angle is remembered even if no arc is changed with it.
  defaultDeltaAngle = value;
  applyCommand(set, &CVyCommandLengthen::applyDeltaAngleLengthen, value,
               tr("Cannot edit the length of this entity by angle."), db, io);
  return kVyNormal;
}

// Asks until it gets a percentage above zero. 100 keeps the length, 50 halves it and 200 doubles
// it.
int CVyCommandLengthen::PercentMode(CVyUserIO* io, CVySelectionSet* set, CVyDatabase* db)
{
  bool refused = false;
  for (;;)
  {
    io->SetInputFlags(0);
    const double current = defaultPercentage;
    double value = current;
    const int result = io->GetReal(io->FormatRealPrompt(tr("Specify percentage"), &current), &current, value);
    if (result == kVyNormal && value <= 0)
    {
      io->PrintMessage(tr("Value must be positive and nonzero."));
      refused = true;
      continue;
    }
    if (result == kVyNormal)
    {
      defaultPercentage = value;
      applyCommand(set, &CVyCommandLengthen::applyPercentageLengthen, value,
                   tr("Cannot edit the length of this entity."), db, io);
      return kVyNormal;
    }
    if (emptyKeyword(result, io))
      return kVyNormal;
    if (result == kVyCancel)
      return kVyCancel;
    // Once a value has been refused, the user stays at this prompt; before that, an unexpected
    // result goes back to the main prompt.
    if (!refused)
      return kAgain;
  }
}

// Works like PercentMode, with the Angle keyword leading to a second prompt for an arc's included
// angle. The keywords are set anew in each round because the angle prompt clears them.
int CVyCommandLengthen::TotalMode(CVyUserIO* io, CVySelectionSet* set, CVyDatabase* db)
{
  bool refused = false;
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0, angleOption(kTotalGroup));
    const double current = defaultTotal;
    double value = current;
    int result = io->GetDistance(io->FormatDistancePrompt(tr("Specify total length"), &current), &current, nullptr,
                                 value);
    if (result == kVyNormal && value <= 0)
    {
      io->PrintMessage(tr("Value must be positive and nonzero."));
      refused = true;
      continue;
    }
    if (result == kVyNormal)
    {
      applyCommand(set, &CVyCommandLengthen::applyTotalLengthen, value, tr("Cannot edit the length of this entity."),
                   db, io);
      return kVyNormal;
    }
    if (emptyKeyword(result, io))
      return kVyNormal;
    if (result == kVyCancel)
      return kVyCancel;
    if (isKeyword(result, io, L"_ANGLE"))
    {
      io->SetInputFlags(0);
      const double angle = defaultTotalAngle;
      result = io->GetAngle(io->FormatAnglePrompt(tr("Specify total angle"), &angle, 1), &angle, nullptr, value);
      if (result == kVyCancel)
        return kVyCancel;
      // Without an angle the code falls through to the check below, which leads to the main prompt
      // or, after an earlier refusal, asks for the length again.
      if (result == kVyNormal)
      {
        defaultTotalAngle = value;
        applyCommand(set, &CVyCommandLengthen::applyTotalAngleLengthen, value,
                     tr("Cannot edit the length of this entity by angle."), db, io);
        return kVyNormal;
      }
    }
    if (!refused)
      return kAgain;
  }
}

// Loops over pick and drag until the user leaves or cancels. Only lines and arcs are accepted, and
// each successful drag becomes one undo step.
int CVyCommandLengthen::DynamicMode(CVyUserIO* io, CVySelectionSet* set, CVyDatabase* db)
{
  for (;;)
  {
    OdGePoint3d pick;
    int result = selectObjects(io, set, pick);
    // Enter at the pick (a pick of nothing) leaves, as the hint says.
    if (result == kVyNone || emptyKeyword(result, io) || (result == kVyError && set->IsEmpty()))
      return kVyNormal;
    // An error result that still delivered an entity is treated as a normal pick; the one with an
    // empty set has already left above.
    if (result == kVyError)
      result = kVyNormal;
    if (isKeyword(result, io, L"_UNDO"))
    {
      applyUndo(db, io);
      continue;
    }
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyNormal || set->IsEmpty())
      continue;
    OdSmartPtr<OdDbCurve> curve = OdDbCurve::cast(set->FirstId().openObject().get());
    if (!OdDbLine::cast(curve.get()) && !OdDbArc::cast(curve.get()))
    {
      io->PrintMessage(tr("Cannot edit the length of this entity."));
      continue;
    }
    OdGePoint3d start, end;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    // The end nearer the pick is the one that moves, and a tie goes to the end point. The choice
    // is kept in atStart, so that the trial and the real change move the same end.
    const bool atStart = pick.distanceTo(start) < pick.distanceTo(end);
    const OdGePoint3d base = atStart ? start : end;
    CVyElasticLengthenTracker tracker(nullptr, m_document, curve.get(), base);
    io->SetInputFlags(0);
    OdGePoint3d point;
    result = io->GetPoint(io->FormatPointPrompt(tr("Specify new end point"), &base), &base, &base, point, &tracker);
    if (result == kVyError || result == kVyCancel)
      return result;
    // A new point equal to the old one would open an undo record for a change that does nothing.
    if (result != kVyNormal || point.isEqualTo(base))
      continue;
    // Tried on a copy first, so that a refused point opens no undo record.
    OdSmartPtr<OdDbCurve> trial = OdDbCurve::cast(curve->clone().get());
    if (!CVyElasticLengthenTracker::MoveEnd(trial.get(), atStart, point))
    {
      io->PrintMessage(tr("Invalid length."));
      continue;
    }
    // The read pointer is let go before the same entity is opened for write, and the undo record
    // is opened in between so that the write falls inside it.
    curve.release();
    startChange(db);
    OdSmartPtr<OdDbCurve> writable = set->FirstId().openObject(OdDb::kForWrite);
    CVyElasticLengthenTracker::MoveEnd(writable.get(), atStart, point);
  }
}

void CVyCommandLengthen::displayCurveInfo(CVyUserIO* io, const OdDbCurve* curve) const
{
  QString line = tr("Active length: %1").toQString().arg(io->DistanceToString(getLength(curve)).toQString());
  if (const OdDbArc* arc = OdDbArc::cast(curve).get())
    line += tr(", included angle: %1").toQString().arg(io->AngleToString(getAngle(arc)).toQString());
  io->PrintMessage(CVyString(line));
}

// Empties the set first, so that a failed pick cannot leave the previous entity in it. Undo and
// the Enter hint appear only once this run has made a change; until then the pick takes no
// keywords.
int CVyCommandLengthen::selectObjects(CVyUserIO* io, CVySelectionSet* set, OdGePoint3d& pick)
{
  set->Clear();
  if (m_changeCount > 0)
  {
    CVyKeywordArray keywords;
    keywords.push_back(L"_Undo", tr("Undo", "Command Option: Upper- and Lowercase letters are relevant."));
    io->SetInputFlagsAndKeywords(0, keywords);
    io->SetEnterHint(tr("Enter to exit"));
    return io->GetEntity(io->FormatPrompt(tr("Specify next entity")), set, pick, 0xF7, 0x79);
  }
  io->SetInputFlags(0);
  return io->GetEntity(io->FormatPrompt(tr("Specify entity")), set, pick, 2, 0x79);
}

// Applies one value to pick after pick and returns only on cancel, an error or an empty keyword.
// An Undo takes back a step and then asks for the next pick.
int CVyCommandLengthen::applyCommand(CVySelectionSet* set, ApplyFunction apply, double value,
                                     const CVyString& message, CVyDatabase* db, CVyUserIO* io)
{
  for (;;)
  {
    OdGePoint3d pick;
    const int result = selectObjects(io, set, pick);
    if (result == kVyCancel || result == kVyError)
      return result;
    if (emptyKeyword(result, io))
      return kVyCancel;
    if (isKeyword(result, io, L"_UNDO"))
    {
      applyUndo(db, io);
      continue;
    }
    if (result != kVyNormal || set->IsEmpty())
      continue;
    // Opened for write by the change itself, once its undo record is open.
    OdSmartPtr<OdDbObject> entity = set->FirstId().openObject();
    // False means the entity is of a kind or size the method does not take, and the mode's message
    // is printed. Refusals found later, on the trial copy, come back as true so that they are not
    // reported twice.
    if (entity && !(this->*apply)(entity, value, pick, db, io))
      io->PrintMessage(message);
  }
}

void CVyCommandLengthen::applyUndo(OdDbDatabase* db, CVyUserIO* io)
{
  VyCommandUtils::UndoCountedStep(db, m_changeCount, io, tr("Command has been completely undone."));
}

// Must be called before the curve is written to, or the change would land outside its own record
// and Undo would no longer match the count.
void CVyCommandLengthen::startChange(OdDbDatabase* db)
{
  // Each change is one step of the run's own undo.
  odDbStartNamedUndoRecord(db, OdString(tr("EditLength")));
  ++m_changeCount;
}
