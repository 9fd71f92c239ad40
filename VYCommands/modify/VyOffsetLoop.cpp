/*
 * Alternates between picking a source curve and placing offset copies of it until the user exits
 * or an input result ends the run. run drives this: askSource fills the set, acceptSource prepares
 * a working clone, and side is repeated until its Step says the source is done or the loop is
 * over. Offsets are computed on the clone in transformed coordinates, and place carries the
 * results back into the drawing. Undo relies on m_offsetCount rising by one with each undo record
 * started, so the two must stay paired.
 */
#include "VyOffsetLoop.h"

#include "CVyApplicationServices.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyDynamicInputTracker.h"
#include "CVyDynamicOffsetTracker.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyCommandOffset.h"
#include "geometry/VyCurvesHelper.h"

#include <QCoreApplication>
#include <cmath>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandOffset", text, comment));
}

bool is(const CVyString& keyword, const wchar_t* name) { return keyword.equalNoCase(CVyString(name)); }

CVyKeywordArray exitUndo(const char* comment)
{
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Exit"), tr("Exit", comment));
  keywords.push_back(CVyString(L"_Undo"), tr("Undo", comment));
  return keywords;
}

// Qt takes these as the disambiguation part of a translation lookup, so rewording one can lose the
// translated text.
const char* const kSourceComment = "[GROUP SOURCE] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kSpecifyComment = "[GROUP SPECIFY] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kMultipleComment = "[GROUP MULTIPLE] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kBothComment = "[GROUP BOTHSIDES] Command Option: Upper- and Lowercase letters are relevant.";

bool dynamicInputOn()
{
  CVySystemServices* services = GetVySystemServices();
  CVyApplicationServices* app = services ? services->GetApplicationServices() : nullptr;
  // DYNMODE can be negative, which counts as off here, just as 0 does.
  return app && app->GetInt(L"DYNMODE") > 0;
}

// A value typed into the dynamic-input boxes, when the document has them.
bool typedOffset(CVyDocument* document, double& value, bool& useSide)
{
  CVyDynamicInputTracker* input = CVyDynamicInputTracker::GetTracker(document);
  OdGePoint3d from, to;
  bool typed = false, locked = false;
  return input && input->getOffsetData(from, to, value, typed, locked, useSide);
}
} // namespace

// What is kept for one source entity while its copies are made. copy is the working clone, move is
// the matrix that takes picked points to it, and positive and negative are the multipliers for the
// next copy on each side.
struct VyOffsetLoop::Source
{
  OdDbEntityPtr entity;
  OdDbCurvePtr copy;
  OdGeMatrix3d move;
  CVyKeywordArray keywords;
  CVyString defaultText;
  int positive = 1;
  int negative = 1;
  bool multiple = false;
  bool both = false;
};

int VyOffsetLoop::run()
{
  for (;;)
  {
    if (!askSource())
      return m_result;
    Source source;
    if (acceptSource(source))
    {
      Step step = kAskAgain;
      while (step == kAskAgain)
        step = side(source);
      if (step == kEnd)
        return m_result;
    }
    set->Clear();
  }
}

bool VyOffsetLoop::askSource()
{
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0, exitUndo(kSourceComment));
    const CVyString exitText = tr("Exit", kSourceComment);
    const CVyString prompt = io->FormatStringPrompt(tr("Specify source entity"), &exitText);
    OdGePoint3d pick;
    const int result = io->GetEntity(prompt, set, pick, 2, 0x79);
    if (result == kVyNormal)
    {
      if (set->IsEmpty())
        continue;
      return true;
    }
    // Exit by Enter or by keyword ends as kVyNormal; the branches for other results overwrite it.
    m_result = kVyNormal;
    // The service answers Enter at a pick as kVyError: the default, Exit.
    if (result == kVyError)
      return false;
    if (result != kVyKeyword)
    {
      m_result = result;
      return false;
    }
    const CVyString keyword = io->GetInputKeyword();
    if (keyword.isEmpty() || is(keyword, L"_EXIT"))
      return false;
    if (!is(keyword, L"_UNDO"))
    {
      m_result = kVyKeyword;
      return false;
    }
    undoStep();
  }
}

void VyOffsetLoop::undoStep()
{
  // The count keeps Undo from reaching past the offsets into earlier work in the drawing.
  if (command->m_offsetCount < 1)
  {
    io->PrintMessage(tr("Nothing to undo."));
    return;
  }
  --command->m_offsetCount;
  database->undo();
}

bool VyOffsetLoop::acceptSource(Source& source)
{
  source.entity = set->FirstId().openObject();
  const CVyString refused = tr("Cannot offset that entity.");
  if (!source.entity || source.entity->isA()->name().iCompare(L"CENTERLINE") == 0 ||
      !dynamic_cast<OdDbCurve*>(source.entity.get()))
  {
    io->PrintMessage(refused);
    return false;
  }
  // Working on a clone lets the curve be transformed and measured while the entity in the drawing
  // stays as it is.
  source.copy = OdDbCurve::cast(source.entity->clone().get());
  source.move = CVyCommandOffset::TransformCurve(source.copy.get());
  if (!source.copy || !source.copy->isPlanar() || !CVyCommandOffset::CheckCurveForCurrentView(source.copy.get(), view))
  {
    io->PrintMessage(refused);
    return false;
  }
  source.keywords.push_back(CVyString(L"_Both sides"), tr("Both sides", kSpecifyComment));
  source.keywords.push_back(CVyString(L"_Exit"), tr("Exit", kSpecifyComment));
  source.keywords.push_back(CVyString(L"_Multiple"), tr("Multiple", kSpecifyComment));
  source.keywords.push_back(CVyString(L"_Undo"), tr("Undo", kSpecifyComment));
  source.defaultText = tr("Exit", kSpecifyComment);
  return true;
}

VyOffsetLoop::Step VyOffsetLoop::side(Source& source)
{
  io->SetInputFlagsAndKeywords(0, source.keywords);
  const CVyString prompt = io->FormatStringPrompt(
    through ? tr("Specify through point") : tr("Specify side for destination"), &source.defaultText);
  // With a given distance, both sides need no point: positive starts at 1, so d is distance, and
  // makeCopies offsets by d and by -d.
  if (!through && source.both)
  {
    const double d = source.positive * distance;
    ++source.positive;
    return makeCopies(source, d);
  }
  const CVyString invalid = tr("Invalid through point.");
  const bool dynamic = dynamicInputOn();
  OdGePoint3d point;
  int result = kVyNormal;
  if (dynamic)
  {
    CVyDynamicOffsetTracker tracker(source.entity ? OdDbCurve::cast(source.entity.get()).get() : nullptr,
                                    source.copy.get(), source.move, command->m_gapType, false,
                                    through ? source.both : false, source.multiple, source.positive, source.negative,
                                    through ? -1.0 : distance, view);
    std::vector<CVyTracker*> trackers{&tracker};
    tracker.startTracker();
    result = io->GetPoint(prompt, nullptr, nullptr, point, nullptr, invalid, 0, &trackers);
    double typed = distance;
    bool useSide = true;
    const bool hasTyped = result == kVyNormal && typedOffset(document, typed, useSide);
    // Stopped on every way out, so that no preview stays with the view.
    tracker.stopTracker();
    if (hasTyped && !useSide)
      return kAskAgain;
    // Only the size is kept, since the side comes from the picked point: -3 becomes 3.
    if (hasTyped)
      distance = std::fabs(typed);
  }
  else
  {
    distance = database->getOFFSETDIST();
    result = io->GetPoint(prompt, nullptr, nullptr, point, nullptr, invalid);
  }
  // The pick has to be in the clone's coordinates, because the signed distance is measured against
  // source.copy.
  point.transformBy(source.move);

  if (result == kVyKeyword)
  {
    const CVyString keyword = io->GetInputKeyword();
    if (keyword.isEmpty() || is(keyword, L"_EXIT"))
    {
      m_result = kVyNormal;
      return kEnd;
    }
    if (is(keyword, L"_MULTIPLE"))
    {
      // The new list drops Both sides and Multiple, so the two modes are not offered together.
      source.keywords = exitUndo(kMultipleComment);
      source.defaultText = tr("Specify next entity");
      source.multiple = true;
    }
    else if (is(keyword, L"_BOTH"))
    {
      source.keywords = exitUndo(kBothComment);
      source.defaultText = tr("Exit", kBothComment);
      source.both = true;
    }
    else if (is(keyword, L"_UNDO"))
    {
      // Undo also gives up the current source: kFinished leads back to the source prompt.
      set->Clear();
      undoStep();
      return kFinished;
    }
    return kAskAgain;
  }
  if (result == kVyCancel)
  {
    m_result = kVyCancel;
    return kEnd;
  }
  if (result != kVyNormal)
  {
    io->PrintMessage(invalid);
    return kAskAgain;
  }
  double s = 0;
  // A point whose side cannot be told is refused in both modes: taking the previous side would
  // copy to where the user did not point.
  if (VyCurvesHelper::GetSignedDistance(point, source.copy.get(), view, s) != 0)
  {
    io->PrintMessage(invalid);
    return kAskAgain;
  }
  // In through mode the signed distance to the point is the offset itself. Otherwise it only gives
  // the side, and the counters space the copies: in multiple mode with distance 5, picks on the +,
  // + and - sides give 5, 10 and -5.
  double d = s;
  if (!through)
  {
    if (s >= 0)
      d = source.positive++ * distance;
    else
      d = -(source.negative++ * distance);
    // A value typed in multiple mode is used unmultiplied: 4 typed for the third copy on the
    // positive side gives 4, not 12. The counter has still moved on.
    double typed = distance;
    bool useSide = true;
    if (dynamic && source.multiple && typedOffset(document, typed, useSide))
      d = s >= 0 ? distance : -distance;
  }
  return makeCopies(source, d);
}

void VyOffsetLoop::place(Source& source, OdDbEntity* copy)
{
  // Properties are taken over first, so that the current layer set below is not replaced by the
  // source's.
  copy->setPropertiesFrom(source.entity.get(), true);
  copy->transformBy(source.move.inverse());
  if (CVyCommandOffset::ms_layerCurrent)
    copy->setLayer(database->getCLAYER(), true);
  space->appendOdDbEntity(copy);
}

// Computes before it writes, so a refused type (result 3) leaves no copy and no undo record. The
// returned Step tells run whether to prompt for this source again.
VyOffsetLoop::Step VyOffsetLoop::makeCopies(Source& source, double d)
{
  const CVyString typeRefused =
    CVyString(tr("Cannot offset entities of type %1.").toQString().arg(source.entity->isA()->name().toQString()));
  const double a = VyCurvesHelper::GetOffsetDistanceByObjectType(source.copy.get(), d);
  OdRxObjectPtrArray first;
  const int r1 = command->computeOffset(OdDbEntityPtr(source.copy.get()), a, first);
  if (source.both)
  {
    OdRxObjectPtrArray second;
    const int r2 = command->computeOffset(OdDbEntityPtr(source.copy.get()), -a, second);
    if (r1 == 3 || r2 == 3)
    {
      io->PrintMessage(typeRefused);
      return kFinished;
    }
    // One record takes in both sides and the erasing of the source, so a single Undo reverts them
    // all.
    database->startUndoRecord();
    ++command->m_offsetCount;
    first.insert(first.end(), second.begin(), second.end());
    for (const OdRxObjectPtr& object : first)
      if (OdDbEntityPtr copy = OdDbEntity::cast(object.get()))
        place(source, copy.get());
    if (CVyCommandOffset::ms_erase)
      set->FirstId().openObject(OdDb::kForWrite)->erase(true);
    return kFinished;
  }
  bool made = false;
  if (r1 == 3)
    io->PrintMessage(typeRefused);
  else if (first.empty())
    io->PrintMessage(tr("Cannot offset that entity."));
  else
    for (const OdRxObjectPtr& object : first)
      if (OdDbEntityPtr copy = OdDbEntity::cast(object.get()))
      {
        // Here each resulting curve gets its own record and count, so an offset that yields three
        // pieces takes three Undo steps.
        database->startUndoRecord();
        place(source, copy.get());
        ++command->m_offsetCount;
        made = true;
      }
  if (source.multiple)
    return kAskAgain;
  // The source goes only when a copy was made. No new record is started, so the erase belongs to
  // the last copy's record and the first Undo brings the source back.
  if (made && CVyCommandOffset::ms_erase)
    set->FirstId().openObject(OdDb::kForWrite)->erase(true);
  return kFinished;
}
