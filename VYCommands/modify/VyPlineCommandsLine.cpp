/*
 * Runs the straight-segment mode of the polyline prompt. DoLine repeats LinePass, which reads one
 * answer: a point becomes a segment, a keyword runs an option or changes the mode, and mode tells
 * the caller how the line mode ended. The start may rest on a snapped entity held in
 * m_startEntity; CalculateLine settles it with the first solved end point, after which the entity
 * is cleared. When polysolid data exists, BuildWall and DoClose rebuild the wall and undo the last
 * segment if the wall would cross itself.
 */
#include "VyPlineCommands.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyInputPointManager.h"
#include "CVyUserIO.h"
#include "VyCmdLineTracker.h"
#include "VyCommandLineCmd.h"
#include "VyPolySolidData.h"
#include "VyPreviousPointHandler.h"

#include <QCoreApplication>

#include <memory>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyPlineCommands", text, comment));
}

const char* const kLineGroup = "[GROUP LINE] Command Option: Upper- and Lowercase letters are relevant.";

bool is(const CVyString& keyword, const wchar_t* upper)
{
  return keyword.EqualsNoCase(CVyString(upper));
}

// Offers only what can be done now. A polysolid gets no widths and no Length, and needs three
// vertices to close where a plain polyline needs two, so with two vertices it is offered just Arc
// and Undo.
CVyKeywordArray lineKeywords(int vertices, bool polySolid, CVyPlineCommands::KeywordsType type)
{
  const bool widths = !polySolid && type == CVyPlineCommands::kPolylineKeywords;
  CVyKeywordArray keywords;
  // LinePass compares the answer with each of these words, so a new keyword needs a branch there
  // too; without one it ends in kVyError.
  keywords.push_back(CVyString(L"_Arc"), tr("Arc", kLineGroup));
  if (vertices >= (polySolid ? 3 : 2))
    keywords.push_back(CVyString(L"_Close"), tr("Close", kLineGroup));
  if (widths)
    keywords.push_back(CVyString(L"_Halfwidth"), tr("Halfwidth,H", kLineGroup));
  if (!polySolid)
    keywords.push_back(CVyString(L"_Length"), tr("Length", kLineGroup));
  keywords.push_back(CVyString(L"_Undo"), tr("Undo", kLineGroup));
  if (widths)
    keywords.push_back(CVyString(L"_Width"), tr("Width", kLineGroup));
  return keywords;
}
} // namespace

// Returns to the caller when a pass leaves again false, be it for a change of mode, a cancelled
// prompt or an error.
int CVyPlineCommands::DoLine(int& mode, CVyCommandContext* context, const OdDbObjectId& polyline, double& startWidth,
                             double& endWidth, bool boundaryPrompts, bool requirePolyline)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  for (;;)
  {
    // Cleared for each pass, so that an early return in LinePass ends the loop with its own
    // result.
    bool again = false;
    const int result =
        LinePass(mode, context, polyline, startWidth, endWidth, boundaryPrompts, requirePolyline, again);
    if (!again)
      return result;
  }
}

// Handles one prompt. With again set the result is dropped and the prompt repeated; otherwise the
// result goes to DoLine's caller, and mode says what comes next. DoLine has checked the user IO
// beforehand, and it is used here without a test.
int CVyPlineCommands::LinePass(int& mode, CVyCommandContext* context, const OdDbObjectId& polyline,
                               double& startWidth, double& endWidth, bool boundaryPrompts, bool requirePolyline,
                               bool& again)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context->getDocument();
  CVyDatabase* database = GetActiveVyDatabase(context);
  POLYSOLID_DATA data;
  bool polySolid = getPolySolidData(data);

  // A polyline with no vertex has no end to go on from.
  const int n = numVerts(polyline);
  if (n == 0)
    return kVyError;
  io->SetInputFlagsAndKeywords(0, lineKeywords(n, polySolid, m_keywordsType));
  io->SetEnterHint(tr("Enter to exit"));
  const CVyString prompt = io->FormatPrompt(boundaryPrompts ? tr("Specify next boundary point")
                                                            : tr("Specify next vertex"));

  // The tracker is given the address of this point, so it is declared first and outlives the
  // tracker.
  OdGePoint3d last = getPointAt(polyline, unsigned(n - 1));
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  io->GetWorkingPlane().getCoordSystem(origin, xAxis, yAxis);
  // The working plane's axes moved to the last vertex, so that the prompt works at the height of
  // the polyline.
  const OdGePlane plane(last, xAxis, yAxis);

  // Stays null when line mode is not active, and the list below is then empty. The list holds bare
  // pointers; ownership remains here.
  std::unique_ptr<CVyCmdLineTracker> tracker;
  std::vector<CVyTracker*> trackers;
  if (m_lineModeActive)
  {
    tracker = std::make_unique<CVyCmdLineTracker>(document);
    tracker->SetStartEntity(m_startEntity);
    tracker->SetStartType(m_startSnapType);
    tracker->SetStartPoint(&last);
    tracker->SetMode(m_trackerMode);
    tracker->SetIsPLine(true);
    tracker->setPlineStartWidth(startWidth);
    tracker->setPlineEndWidth(endWidth);
    trackers.push_back(tracker.get());
  }
  // Read before GetPoint, so that a relative entry is measured from the point the user was working
  // from.
  const OdGePoint3d lastPoint = database->getLASTPOINT();
  // A start on an entity, or one marked in the tracker mode, is not passed to GetPoint as a base
  // point.
  const bool plainStart = m_startEntity.objectIds().empty() && !(m_trackerMode & kTrackerStartPoint);

  OdGePoint3d end;
  const int result = io->GetPoint(prompt, nullptr, plainStart ? &last : nullptr, end, nullptr,
                                  tr("2D point or option keyword required."), 1, &trackers, &plane);
  if (result == kVyKeyword)
  {
    const CVyString keyword = io->GetInputKeyword();
    if (keyword.isEmpty())
    {
      // An empty keyword ends the mode. A lone vertex is no polyline, so when one is required the
      // result is marked abandoned instead of finished.
      mode = n == 1 && requirePolyline ? kModeAbandoned : kModeFinished;
      return kVyNormal;
    }
    if (is(keyword, L"_ARC"))
    {
      mode = kModeArc;
      return kVyNormal;
    }
    if (is(keyword, L"_CLOSE"))
      return DoClose(mode, context, polyline, startWidth, endWidth);
    // A finished option brings the prompt back, while a cancelled or failed one ends the mode with
    // its code. The width and length options do nothing for a polysolid and simply lead to the
    // next prompt.
    int option = kVyNormal;
    if (is(keyword, L"_HALFWIDTH"))
      option = polySolid ? kVyNormal : DoHalfWidth(context, &startWidth, &endWidth, polyline);
    else if (is(keyword, L"_LENGTH"))
      option = polySolid ? kVyNormal : DoLength(context, &startWidth, &endWidth, polyline);
    else if (is(keyword, L"_UNDO"))
      option = DoUndo(context, polyline, startWidth, endWidth, polySolid);
    else if (is(keyword, L"_WIDTH"))
      option = polySolid ? kVyNormal : DoWidth(context, &startWidth, &endWidth, polyline);
    else
      return kVyError;
    again = option == kVyNormal;
    return option;
  }
  if (result != kVyNormal)
    return result;

  // A relative typed point fixes the direction of a segment that starts on a curve.
  OdGeVector3d direction;
  bool fixedDirection = false;
  OdGePoint3d typed;
  int kind = 0;
  if (io->StringToPoint(io->GetLastInputText(), lastPoint, typed, kind) == kVyNormal && kind == 1)
  {
    // With a last point of (2,3) and an offset of (4,0), typed is (6,3) and the direction (4,0).
    direction = typed - lastPoint;
    fixedDirection = true;
  }
  const bool picked = io->LastInputWasPick();
  // Only a picked point can bring an end entity; after typed input the entity under the cursor
  // does not count.
  const OdDbFullSubentPath endEntity = tracker && picked ? tracker->GetEntity() : OdDbFullSubentPath();
  // A non-empty entity can only have come from the tracker, so the pointer is set here.
  const int endKind = endEntity.objectIds().empty() ? -1 : tracker->GetIconType();
  const OdGeMatrix3d worldToEye =
      io->GetInputPointManager() ? io->GetInputPointManager()->GetWorldToEye() : OdGeMatrix3d::kIdentity;
  OdGePlane scratch;
  // A copy, because solving may move the start along its entity while last keeps the vertex as
  // stored.
  OdGePoint3d start = last;
  const int solved = CVyCommandLineCmd::CalculateLine(start, end, scratch, m_startEntity, endEntity, m_startSnapType,
                                                      endKind, worldToEye, fixedDirection ? &direction : nullptr);
  // From here on a segment that cannot be solved or added leads back to the prompt rather than out
  // of the mode.
  again = true;
  if (solved != CVyCommandLineCmd::kSolved)
  {
    if (solved == CVyCommandLineCmd::kNoTangent)
      io->PrintMessage(tr("No tangent possible"));
    else if (solved == CVyCommandLineCmd::kNoPerpendicular)
      io->PrintMessage(tr("No perpendicular possible"));
    return kVyNormal;
  }
  database->setLASTPOINT(end);
  // Noted before the entity is cleared on the next line. The clearing makes the next segment begin
  // at a plain vertex.
  const bool deferredStart = !m_startEntity.objectIds().empty();
  m_startEntity = OdDbFullSubentPath();
  m_startSnapType = -1;

  polySolid = getPolySolidData(data);
  // The solved start moves within the segment's own undo step, so that Undo takes it back too.
  const bool added =
      AddSegment(polyline, deferredStart ? &start : nullptr, end, 0.0, &startWidth, &endWidth, document, polySolid);
  if (!added)
    return kVyNormal;
  const int wall = BuildWall(context, polyline, startWidth, endWidth);
  // BuildWall also returns kVyNormal after undoing a segment that crossed the wall, so the user
  // may try another point; other failures end the mode.
  again = wall == kVyNormal;
  return wall;
}

// Does nothing and returns kVyNormal when there is no polysolid data, so callers need not ask
// first.
int CVyPlineCommands::BuildWall(CVyCommandContext* context, const OdDbObjectId& polyline, double& startWidth,
                                double& endWidth)
{
  POLYSOLID_DATA data;
  if (!getPolySolidData(data))
    return kVyNormal;
  OdDbObjectId id = polyline;
  if (makeWall(context, id, data, true))
    return kVyNormal;
  // The data is fetched again because the status that explains the failure is looked up after
  // makeWall has run.
  getPolySolidData(data);
  if (data.status != POLYSOLID_DATA::kSelfIntersection)
    return kVyError;
  GetVyUserIO(context)->PrintMessage(tr("No self intersection allowed."));
  // Takes the offending segment away and, with the last argument true, rebuilds the wall on those
  // that remain.
  return DoUndo(context, polyline, startWidth, endWidth, true);
}

int CVyPlineCommands::DoClose(int& mode, CVyCommandContext* context, const OdDbObjectId& polyline,
                              double& startWidth, double& endWidth)
{
  CVyUserIO* io = GetVyUserIO(context);
  // Closed before the wall is made, so that the wall includes the closing segment.
  setClosed(polyline, true);
  POLYSOLID_DATA data;
  if (getPolySolidData(data))
  {
    OdDbObjectId id = polyline;
    if (!makeWall(context, id, data, true))
    {
      getPolySolidData(data);
      if (data.status != POLYSOLID_DATA::kSelfIntersection)
        return kVyError;
      io->PrintMessage(tr("No self intersection allowed."));
      // Opened again before the undo, which then also removes the last segment. mode is not
      // changed on this path.
      setClosed(polyline, false);
      return DoUndo(context, polyline, startWidth, endWidth, true);
    }
  }
  const int n = numVerts(polyline);
  const OdGePoint3d first = getPointAt(polyline, 0);
  // A unit direction, as every other writer of the memory leaves it.
  OdGeVector3d direction = first - getPointAt(polyline, unsigned(n - 1));
  if (direction.length() > 1e-10)
    direction.normalize();
  CVyPreviousPointHandler::SetPreviousData(context->getDocument(), first, direction, false);
  mode = kModeFinished;
  return kVyNormal;
}
