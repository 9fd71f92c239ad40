/*
 * Prompts for a first point or an option, then appends infinite lines to the active block until a
 * prompt is ended. Execute collects the context, the drawing and the working plane's axes in a Run
 * and hands it to a mode function, directly for a point or through dispatch for a keyword. The
 * modes differ in how they find a base point and a direction; appendLine makes the entity from the
 * two. The last angle stays in a module variable, while the offset distance is kept in the
 * drawing.
 */
#include "VyCommandXline.h"

#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdGeLine3d.h"
#include "VyResultCodes.h"
#include "VyXlineBisectTracker.h"
#include "VyXlineDirectionTracker.h"
#include "VyXlineStartTracker.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace
{
// Passed to tr as the comment, these strings are part of the key of a translation. Changing one
// here without the translation files makes the keywords of its group fall back to the source text.
const char* kMainGroup = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";
const char* kAngleGroup = "[GROUP ANGLE] Command Option: Upper- and Lowercase letters are relevant.";
const char* kPositionGroup = "[GROUP POSITION] Command Option: Upper- and Lowercase letters are relevant.";

// The angle of the last Angle run; the default of the next one while the module is loaded.
double g_defaultAngle = 0;

// Qt looks the text up by context, source text and comment together, and gives the source text
// back when it finds nothing.
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandXline", text, comment));
}

// What the mode functions share for one run of the command. Execute fills it by position, so the
// order of the first three fields matters, and sets the axes before any mode starts.
struct Run
{
  CVyCommandContext* context;
  CVyUserIO* io;
  OdDbDatabasePtr database;
  OdGeVector3d xAxis, yAxis, normal;
};

// The direction may have any length, as it is normalised here, but it must not be zero.
// throughPoints and bisectMode test for that before they call.
void appendLine(const Run& run, const OdGePoint3d& base, const OdGeVector3d& direction)
{
  OdDbXlinePtr line = OdDbXline::createObject();
  line->setDatabaseDefaults(run.database.get(), true);
  line->setBasePoint(base);
  line->setUnitDir(direction.normal(OdGeContext::gTol));
  GetActiveBlockTableRecord(run.context)->appendOdDbEntity(line.get());
}

// A point on a line of the series makes that line again: the lines are unbounded.
bool onSeries(const std::vector<OdGeLine3d>& series, const OdGePoint3d& point)
{
  // Much tighter than the general tolerance, so that a point close to an earlier line, but not on
  // it, still gives a line of its own.
  const OdGeTol tol(1e-15, 1e-15);
  for (const OdGeLine3d& line : series)
    if (line.isOn(point, tol))
      return true;
  return false;
}

// A keyword that ends a placement loop counts as a normal end; cancel and the other results go
// back to the caller unchanged.
int placementEnd(int result) { return result == kVyKeyword ? kVyNormal : result; }

// Sets the flags and the Enter hint anew for its prompt, so a mode need not restore them after
// another kind of input. Both base and tracker may be null.
int getNextPoint(const Run& run, int flags, const OdGePoint3d* base, OdGePoint3d& point,
                 CVyEdInputTracker* tracker, const char* message = "Specify next position")
{
  run.io->SetInputFlags(flags);
  run.io->SetEnterHint(tr("Enter to exit"));
  return run.io->GetPoint(run.io->FormatPrompt(tr(message)), base, point, tracker);
}

// Lines through one fixed base. With base (1,1) the point (4,5) gives the direction (3,4), which
// appendLine shortens to (0.6,0.8). A next point (7,9) lies on that same line and is refused.
int throughPoints(const Run& run, const OdGePoint3d& base)
{
  CVyXlineDirectionTracker tracker(nullptr, base, run.database);
  std::vector<OdGeLine3d> series;
  for (;;)
  {
    OdGePoint3d through;
    const int result = getNextPoint(run, 0, &base, through, &tracker);
    if (result != kVyNormal)
      return placementEnd(result);
    const OdGeVector3d direction = through - base;
    // A point on the base gives no direction. Either refusal prints the message and asks again
    // without ending the series.
    if (direction.isZeroLength(OdGeContext::gTol) || onSeries(series, through))
    {
      run.io->PrintMessage(tr("Invalid Point."));
      continue;
    }
    series.emplace_back(through, base);
    appendLine(run, base, direction);
  }
}

// Lines of one direction through each point given; a new preview for each prompt when asked.
int fixedDirection(const Run& run, const OdGeVector3d& direction, bool trackerPerPrompt)
{
  // This preview serves the whole loop unless a new one is asked for; the pointer owns it either
  // way and frees it on return.
  std::unique_ptr<CVyXlineStartTracker> tracker(new CVyXlineStartTracker(nullptr, direction, run.database));
  for (;;)
  {
    if (trackerPerPrompt)
      tracker.reset(new CVyXlineStartTracker(nullptr, direction, run.database));
    OdGePoint3d point;
    const int result = getNextPoint(run, 0x200, nullptr, point, tracker.get());
    if (result != kVyNormal)
      return placementEnd(result);
    appendLine(run, point, direction);
  }
}

// The angle of the picked reference line, counter-clockwise from the plane's X axis.
int referenceAngle(const Run& run, double& angle)
{
  // The set is owned here and reused for each try, so filters and contents are reset at the top of
  // the loop.
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(run.context));
  run.io->SetInputFlags(0);
  const CVyString prompt = run.io->FormatPrompt(tr("Specify source entity"));
  for (;;)
  {
    set->ClearClassFilters();
    set->AddClassFilter(OdDb2dPolyline::desc());
    set->AddClassFilter(OdDbPolyline::desc());
    set->AddClassFilter(OdDbLine::desc());
    set->AddClassFilter(OdDbRay::desc());
    set->AddClassFilter(OdDbXline::desc());
    set->Clear();
    OdGePoint3d pick;
    const int result = run.io->GetEntity(prompt, set.get(), pick, 2, 121);
    // Cancel is the one result that leaves without an angle. Enter or a miss leaves the set empty
    // and leads to another pick.
    if (result == kVyCancel)
      return kVyCancel;
    if (set->IsEmpty())
    {
      run.io->PrintMessage(tr("No entity was found there. Please pick again."));
      continue;
    }
    const OdGeVector3d direction = CVyCommandXline::getReferenceDirection(
      OdDbCurve::cast(set->FirstId().openObject().get()), pick);
    // Covers entities that pass the class filter but have no straight direction at the pick point,
    // such as an arc segment of a polyline.
    if (direction.isZeroLength(OdGeContext::gTol))
    {
      run.io->PrintMessage(tr("No usable entity selected."));
      continue;
    }
    // Measuring from the line to the X axis about the reversed normal equals measuring from the X
    // axis to the line about the normal. A line along the Y axis gives 90 degrees, not 270.
    angle = direction.angleTo(run.xAxis, -run.normal);
    return kVyNormal;
  }
}

// The angle is typed or picked directly, or built from a reference line plus an angle relative to
// it. Both ways lead to the same default and the same placing loop.
int angleMode(const Run& run, CVyKeywordArray& keywords)
{
  keywords.push_back(L"_Reference", tr("Reference", kAngleGroup));
  run.io->SetInputFlagsAndKeywords(0, keywords);
  double angle = 0;
  int result = run.io->GetDirectionAngle(run.io->FormatAnglePrompt(tr("Specify angle"), &g_defaultAngle, 0),
                                         &g_defaultAngle, nullptr, angle);
  if (result == kVyKeyword)
  {
    if (!run.io->GetInputKeyword().equalNoCase(L"_REFERENCE"))
      return kVyNormal;
    double reference = 0;
    result = referenceAngle(run, reference);
    if (result != kVyNormal)
      return result;
    run.io->SetInputFlags(0);
    const double zero = 0;
    double fromSource = 0;
    result = run.io->GetAngle(run.io->FormatAnglePrompt(tr("Specify angle from source"), nullptr, 0), &zero,
                              nullptr, fromSource);
    if (result != kVyNormal)
      return result;
    // A reference line at 30 degrees and an entry of 15 give lines at 45 degrees.
    angle = reference + fromSource;
  }
  else if (result != kVyNormal)
    return result;
  // Stored only once the input is complete, so a cancelled prompt leaves the old default. After
  // Reference it is the sum that is kept, measured from the X axis.
  g_defaultAngle = angle;
  OdGeVector3d direction = run.xAxis;
  direction.rotateBy(angle, run.normal);
  return fixedDirection(run, direction, true);
}

// The bisector of the angle at the vertex; none where the two sides cancel out.
bool bisector(const OdGePoint3d& vertex, const OdGePoint3d& first, const OdGePoint3d& second, OdGeVector3d& direction)
{
  const OdGeVector3d a = first - vertex;
  const OdGeVector3d b = second - vertex;
  // Tested before normalising, because a side of no length has no unit vector to add.
  if (a.isZeroLength(OdGeContext::gTol) || b.isZeroLength(OdGeContext::gTol))
    return false;
  // Unit vectors make the sum independent of how far away the points were picked. Sides (4,0) and
  // (0,2) give (1,0) + (0,1) = (1,1), which is 45 degrees; the raw sum (4,2) would lean towards
  // the longer side. Opposite sides add up to zero.
  direction = a.normal(OdGeContext::gTol) + b.normal(OdGeContext::gTol);
  return !direction.isZeroLength(OdGeContext::gTol);
}

// Vertex and first side are asked once; after that each second side gives one bisector through the
// same vertex.
int bisectMode(const Run& run)
{
  OdGePoint3d vertex;
  int result = getNextPoint(run, 0x200, nullptr, vertex, nullptr, "Specify vertex position");
  if (result != kVyNormal)
    return result;
  OdGePoint3d first;
  for (;;)
  {
    result = getNextPoint(run, 0, &vertex, first, nullptr, "Specify first angle");
    if (result != kVyNormal)
      return result;
    // With the first side settled here, a later failure of bisector comes from the second point
    // alone.
    if (!(first - vertex).isZeroLength(OdGeContext::gTol))
      break;
    run.io->PrintMessage(tr("Invalid Point."));
  }
  std::vector<OdGeLine3d> series;
  for (;;)
  {
    // Built per prompt from the same vertex and first side, and passed on for that one prompt.
    CVyXlineBisectTracker tracker(nullptr, vertex, first, run.database);
    OdGePoint3d second;
    result = getNextPoint(run, 0, &vertex, second, &tracker, "Specify second angle");
    if (result != kVyNormal)
      return placementEnd(result);
    OdGeVector3d direction;
    if (!bisector(vertex, first, second, direction) || onSeries(series, second))
    {
      run.io->PrintMessage(tr("Invalid Point."));
      continue;
    }
    series.emplace_back(second, vertex);
    appendLine(run, vertex, direction);
  }
}

// Returned by placeParallel to go on with the next pick.
const int kNextPick = 1;

// The parallel of one picked straight entity.
int placeParallel(const Run& run, CVySelectionSet* set, bool through, double distance)
{
  run.io->SetInputFlags(0);
  run.io->SetEnterHint(tr("Enter to exit"));
  OdGePoint3d pick;
  int result = run.io->GetEntity(run.io->FormatPrompt(tr("Specify source entity")), set, pick, 2, 121);
  if (result != kVyNormal)
    return result == kVyError ? kVyNormal : result; // Enter ends the command normally
  OdGePoint3d base;
  OdGeVector3d direction;
  // The count is tested first, so that FirstId is not asked of an empty set.
  if (set->Count() != 1 ||
      !CVyCommandXline::getPoints(OdDbEntity::cast(set->FirstId().openObject().get()), pick, base, direction))
  {
    run.io->PrintMessage(tr("No usable entity selected."));
    return kNextPick;
  }
  OdGePoint3d side;
  // The one point has two meanings: in through mode it becomes the base of the new line, otherwise
  // it merely tells the side.
  result = getNextPoint(run, 0x200, nullptr, side, nullptr,
                        through ? "Specify position" : "Specify destination side");
  if (result != kVyNormal)
    return result;
  if (through)
    base = side;
  else
  {
    // Across the line within the working plane; a side point on the line counts as negative.
    const OdGeVector3d across = run.normal.crossProduct(direction).normal(OdGeContext::gTol);
    // For a line along X with the normal along Z, across is +Y. With distance 2 and a base at the
    // origin, a side point (3,5) moves the base to (0,2), and (3,-5) moves it to (0,-2).
    base += across * (across.dotProduct(side - base) > 0 ? distance : -distance);
  }
  appendLine(run, base, direction);
  // Through mode keeps Through for OFFSET too, which reads a negative distance so.
  run.database->setOFFSETDIST(through ? -1.0 : distance);
  return kNextPick;
}

// The distance or Through is settled once and then holds for all picks of this run.
int offsetMode(const Run& run, CVyKeywordArray& keywords)
{
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(run.context));
  keywords.push_back(L"_specify Position", tr("specify Position", kPositionGroup));
  const double stored = run.database->getOFFSETDIST();
  run.io->SetInputFlagsAndKeywords(0, keywords);
  // Formatted from the keywords set so far; Through joins the list afterwards, so it is accepted
  // at the prompt without being part of this text.
  const CVyString prompt = run.io->FormatDistancePrompt(tr("Specify destination distance"), &stored);
  keywords.push_back(L"_Through", tr("Through", kPositionGroup));
  run.io->SetInputFlagsAndKeywords(6, keywords);
  double distance = 0;
  const int result = run.io->GetDistance(prompt, &stored, nullptr, distance);
  if (result != kVyNormal && result != kVyKeyword)
    return result;
  // Enter on a stored negative distance (Through) keeps Through.
  const bool through = result == kVyKeyword || distance < 0;
  // placeParallel needs an empty set at each pick, as it accepts exactly one entity.
  for (;;)
  {
    set->Clear();
    set->ClearClassFilters();
    const int placed = placeParallel(run, set.get(), through, distance);
    if (placed != kNextPick)
      return placed;
  }
}

// Runs the option chosen at the first prompt. Horizontal and Vertical mean the axes of the working
// plane, not those of the world.
int dispatch(const Run& run, CVyKeywordArray& keywords)
{
  const CVyString keyword = run.io->GetInputKeyword();
  if (keyword.isEmpty())
    return kVyNormal;
  // The modes add their own keywords to this array, so those of the first prompt have to go first.
  // The keyword itself was copied above.
  keywords.Clear();
  if (keyword.equalNoCase(L"_HORIZONTAL"))
    return fixedDirection(run, run.xAxis, false);
  if (keyword.equalNoCase(L"_VERTICAL"))
    return fixedDirection(run, run.yAxis, false);
  if (keyword.equalNoCase(L"_ANGLE"))
    return angleMode(run, keywords);
  // The comparison ignores case, so this matches both spellings that Execute registers, _Bisect
  // and _BIsect.
  if (keyword.equalNoCase(L"_BISECT") || keyword.equalNoCase(L"BISECT"))
    return bisectMode(run);
  if (keyword.equalNoCase(L"_OFFSET"))
    return offsetMode(run, keywords);
  return kVyNormal;
}
} // namespace

OdString CVyCommandXline::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandXline", "INFINITELINE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandXline::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  // The axes start out empty and are set below, after the first prompt.
  Run run{context, io, OdDbDatabasePtr(GetActiveVyDatabase(context)), {}, {}, {}};

  CVyKeywordArray keywords;
  keywords.push_back(L"_Angle", tr("Angle", kMainGroup));
  keywords.push_back(L"_Bisect", tr("angle Bisect,B", kMainGroup));
  keywords.push_back(L"_Horizontal", tr("Horizontal", kMainGroup));
  keywords.push_back(L"_Offset", tr("Offset", kMainGroup));
  keywords.push_back(L"_Vertical", tr("Vertical", kMainGroup));
  io->SetInputFlagsAndKeywords(0, keywords);
  io->SetEnterHint(tr("Enter to exit"));
  const CVyString prompt = io->FormatPrompt(tr("Specify position"));
  keywords.push_back(L"_BIsect", tr("BIsect,BI", kMainGroup));
  io->SetInputFlagsAndKeywords(0x200, keywords);

  OdGePoint3d first;
  const int result = io->GetPoint(prompt, nullptr, first);
  OdGePoint3d origin;
  // Read after the prompt, so the modes work in the plane that is in force once the point or
  // keyword has been given.
  io->GetWorkingPlane().getCoordSystem(origin, run.xAxis, run.yAxis);
  run.normal = run.xAxis.crossProduct(run.yAxis);
  if (result == kVyNormal)
    return throughPoints(run, first);
  if (result == kVyKeyword)
    return dispatch(run, keywords);
  return result;
}
