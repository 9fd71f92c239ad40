/*
 * Carries out the width, half-width, length and undo options on the last vertex of the polyline.
 * The width options store their answers on that vertex and in PLINEWID, for the segment still to
 * be drawn; DoLength adds a straight segment itself. m_widthStack links the options with Undo:
 * DoWidth rewrites its top entry, DoHalfWidth leaves it alone, and DoUndo pops it and restores the
 * widths it then finds on top.
 */
#include "VyPlineCommands.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyDynamicInputTracker.h"
#include "CVyElasticPlineLengthTracker.h"
#include "CVyElasticPlinePreviewTracker.h"
#include "CVyUserIO.h"
#include "OdError.h"
#include "OdGeMatrix3d.h"
#include "VyPolySolidData.h"
#include "VyPreviousPointHandler.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyPlineCommands", text));
}

// Input flags of the width prompts (no negative width) and of the length prompt (no Enter, no
// zero: a segment of no length would repeat the last vertex).
const int kWidthInputFlags = 0x24;
const int kLengthInputFlags = 0x21 | kVyInputNoZero;

// What the dynamic input offers while an option asks: 2 a width, 0 a length, -1 nothing.
void setDynamicType(CVyDocument* document, int type)
{
  if (CVyDynamicInputTracker* tracker = CVyDynamicInputTracker::GetTracker(document))
    tracker->setTrackerType(type);
}

// Asks the start and the end value of a width pair; the end value defaults to the start one.
int askWidthPair(CVyUserIO* io, CVyDocument* document, const OdGePoint3d& base, double startDefault,
                 const char* startText, const char* endText, double* startValue, double* endValue,
                 CVyElasticPlinePreviewTracker& tracker, bool dynamic)
{
  if (dynamic)
    setDynamicType(document, 2);
  io->SetInputFlags(kWidthInputFlags);
  int result =
      io->GetDistance(io->FormatDistancePrompt(tr(startText), &startDefault), &startDefault, &base, *startValue, &tracker);
  if (result != kVyNormal)
    return result;
  // The preview needs the new start width before the end width is asked.
  tracker.SetStartWidth(*startValue);
  if (dynamic)
    setDynamicType(document, 2);
  io->SetInputFlags(kWidthInputFlags);
  // Entering 2 as the start and accepting the default at the next prompt gives 2 for both ends.
  const double endDefault = *startValue;
  result = io->GetDistance(io->FormatDistancePrompt(tr(endText), &endDefault), &endDefault, &base, *endValue, &tracker);
  return result;
}
} // namespace

// Asks full widths and, once both are given, applies them to the last vertex, the width stack and
// PLINEWID together.
int CVyPlineCommands::DoWidth(CVyCommandContext* context, double* startWidth, double* endWidth,
                              const OdDbObjectId& polyline)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* database = GetActiveVyDatabase(context);
  const int n = numVerts(polyline);
  if (!io || !database || n == 0)
    return kVyError;
  CVyDocument* document = context->getDocument();
  const OdGePoint3d last = getPointAt(polyline, unsigned(n - 1));
  // PLINEWID holds a single value, the last end width, so the stack is preferred because it
  // remembers the start width too.
  const double startDefault = m_widthStack.empty() ? database->getPLINEWID() : m_widthStack.back().startWidth;
  CVyElasticPlinePreviewTracker tracker(nullptr, document, polyline);
  const int result = askWidthPair(io, document, last, startDefault, "Specify start width", "Specify end width",
                                  startWidth, endWidth, tracker, true);
  if (result == kVyNormal)
  {
    // A vertex carries the widths of the segment that begins at it, so the last vertex shapes the
    // next segment and not the one already drawn.
    setWidthsAt(polyline, unsigned(n - 1), *startWidth, *endWidth);
    // Replaced rather than pushed, so an option does not change how many times Undo can step back.
    if (!m_widthStack.empty())
      m_widthStack.back() = {*startWidth, *endWidth};
    database->setPLINEWID(*endWidth);
  }
  // Runs after a cancelled prompt too, so that the dynamic input does not go on offering a width;
  // an early return above would skip it.
  setDynamicType(document, -1);
  return result;
}

// Asks half-widths but stores full ones: a PLINEWID of 4 is offered as 2, and an answer of 3 is
// stored as 6.
int CVyPlineCommands::DoHalfWidth(CVyCommandContext* context, double* startWidth, double* endWidth,
                                  const OdDbObjectId& polyline)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* database = GetActiveVyDatabase(context);
  const int n = numVerts(polyline);
  if (!io || !database || n == 0)
    return kVyError;
  const OdGePoint3d last = getPointAt(polyline, unsigned(n - 1));
  CVyElasticPlinePreviewTracker tracker(nullptr, context->getDocument(), polyline);
  // The tracker is fed the values as typed, so it must know that they are halves.
  tracker.SetHalfWidths(true);
  const int result = askWidthPair(io, context->getDocument(), last, database->getPLINEWID() * 0.5,
                                  "Specify start half-width", "Specify end half-width", startWidth, endWidth, tracker,
                                  false);
  if (result != kVyNormal)
    return result;
  // The width stack stays: Undo of the next segment gives back the widths from before.
  *startWidth *= 2.0;
  *endWidth *= 2.0;
  setWidthsAt(polyline, unsigned(n - 1), *startWidth, *endWidth);
  database->setPLINEWID(*endWidth);
  return kVyNormal;
}

// Extends the polyline straight on from its current direction by a typed length.
int CVyPlineCommands::DoLength(CVyCommandContext* context, double* startWidth, double* endWidth,
                               const OdDbObjectId& polyline)
{
  CVyUserIO* io = GetVyUserIO(context);
  const int n = numVerts(polyline);
  if (!io || n == 0)
    return kVyError;
  CVyDocument* document = context->getDocument();
  const OdGePoint3d last = getPointAt(polyline, unsigned(n - 1));
  io->SetInputFlags(kLengthInputFlags);
  const CVyString prompt = io->FormatPrompt(tr("Specify segment length"));
  // In plane coordinates, as the tracker takes it; it is turned to world only for the new vertex.
  const OdGeVector3d tangent = GetDirectionVector(polyline);
  setDynamicType(document, 0);
  CVyElasticPlineLengthTracker tracker(nullptr, document, polyline, tangent);
  double length = 0.0;
  const int result = io->GetDistance(prompt, nullptr, &last, length, &tracker);
  if (result == kVyNormal)
  {
    // Direction (0.6,0.8,0) and length 5 give a step of (3,4,0). The transform must come before
    // the sum, because last is a world point.
    OdGeVector3d step = tangent * length;
    step.transformBy(OdGeMatrix3d::planeToWorld(GetNormal(polyline)));
    AddVertex(polyline, last + step, 0.0, startWidth, endWidth, document, false);
  }
  setDynamicType(document, -1);
  return result;
}

// Removes the last vertex by stepping the database back, then brings the widths, PLINEWID, the
// previous-point memory and the wall into line with what is left.
int CVyPlineCommands::DoUndo(CVyCommandContext* context, const OdDbObjectId& polyline, double& startWidth,
                             double& endWidth, bool polySolid)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* database = GetActiveVyDatabase(context);
  if (!io || !database)
    return kVyError;
  const int n = numVerts(polyline);
  // The bottom entry always stays, so the widths in force at the start survive any number of
  // undos.
  if (m_widthStack.size() >= 2)
    m_widthStack.pop_back();
  const LineWidth_st top =
      m_widthStack.empty() ? LineWidth_st{database->getPLINEWID(), database->getPLINEWID()} : m_widthStack.back();
  // The first vertex is not undone here. kVyNormal lets the prompt go on after the message.
  if (n < 2)
  {
    database->setPLINEWID(top.endWidth);
    io->PrintMessage(tr("All segments already undone."));
    return kVyNormal;
  }
  getWidthsAt(polyline, unsigned(n - 1), startWidth, endWidth);

  // Back to before the step that added the last vertex. Widths and settings changed after it
  // (an option, an earlier Undo) are steps of their own and go with it.
  while (numVerts(polyline) >= n)
  {
    // One undo may take back only a width change, so the loop goes on until the vertex count drops
    // below n. An OdError from undo ends it early.
    try
    {
      database->undo();
    }
    catch (const OdError&)
    {
      break;
    }
  }
  // Set after the loop, since the undo steps can bring back an older value.
  database->setPLINEWID(top.endWidth);

  const int left = numVerts(polyline);
  if (left == 0)
    return kVyError;
  // With a single vertex left there is no segment to take a direction from, so the stored start
  // direction serves.
  OdGeVector3d direction = startDirection;
  bool arc = false;
  if (left >= 2)
  {
    direction = GetDirectionVector(polyline);
    direction.transformBy(OdGeMatrix3d::planeToWorld(GetNormal(polyline)));
    // A bulge belongs to the vertex where its segment begins: with 3 vertices left, the last
    // segment has its bulge at index 1.
    arc = getBulgeAt(polyline, unsigned(left - 2)) != 0.0;
  }
  CVyPreviousPointHandler::SetPreviousData(context->getDocument(), getPointAt(polyline, unsigned(left - 1)),
                                           direction, arc);
  // The undone steps may have changed these widths as well, so the remaining last vertex gets the
  // pair that Undo returns to.
  setWidthsAt(polyline, unsigned(left - 1), top.startWidth, top.endWidth);

  POLYSOLID_DATA data;
  // A wall needs at least one segment, so nothing is rebuilt when a single vertex is left.
  if (left >= 2 && polySolid && getPolySolidData(data))
  {
    OdDbObjectId id = polyline;
    if (!makeWall(context, id, data, true))
      return kVyError;
  }
  // The caller draws its next segment with these values, so they match what was just set on the
  // last vertex.
  startWidth = top.startWidth;
  endWidth = top.endWidth;
  return kVyNormal;
}
