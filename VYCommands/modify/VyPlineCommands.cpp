/*
 * Runs the frame of interactive polyline drawing: CreatePLINE resets the input state, gets a start
 * point, creates a polyline of one vertex and lets RunSegments switch between line and arc input
 * until a mode or a result ends it. The polyline is in the active block from its first vertex on
 * and is passed along by id. Undo recording stays blocked from just before the creation until
 * FinishInput lifts it. The width stack and startDirection are static, so instances share them and
 * each input begins by resetting them.
 */
#include "VyPlineCommands.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbBlockTable.h"
#include "OdDbPolyline.h"
#include "OdGeMatrix3d.h"
#include "VyCmdLineTracker.h"
#include "VyPolySolidData.h"
#include "VyPolylineType.h"
#include "VyPreviousPointHandler.h"

#include <QCoreApplication>

std::vector<CVyPlineCommands::LineWidth_st> CVyPlineCommands::m_widthStack;
OdGeVector3d CVyPlineCommands::startDirection;

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyPlineCommands", text));
}

// Enter at the start prompt takes the default point; bit 0x200 of the input flags.
const int kStartInputFlags = 0x200;
} // namespace

CVyPlineCommands::CVyPlineCommands(KeywordsType keywordsType) : m_keywordsType(keywordsType) {}

CVyPlineCommands::~CVyPlineCommands() = default;

bool CVyPlineCommands::getPolySolidData(POLYSOLID_DATA&)
{
  // With false here, no wall is drawn: CreatePLINE leaves out finishWall and DoArcClose leaves out
  // makeWall.
  return false;
}

void CVyPlineCommands::finishWall(POLYSOLID_DATA&) {}

bool CVyPlineCommands::makeWall(CVyCommandContext*, OdDbObjectId&, const POLYSOLID_DATA&, bool)
{
  return true;
}

void CVyPlineCommands::ResetStartSnap()
{
  m_startEntity = OdDbFullSubentPath();
  m_startSnapType = -1;
  m_trackerMode = kTrackerStartPoint;
}

int CVyPlineCommands::CreatePLINE(CVyCommandContext* context, OdDbObjectId& polylineId, bool boundaryPrompts,
                                  bool requirePolyline, OdGePoint3d* startPoint, bool interactiveStart)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!database)
    return kVyError;
  POLYSOLID_DATA data;
  const bool polySolid = getPolySolidData(data);
  io->SetInputFlags(0);
  OdGePoint3d start = startPoint ? *startPoint : OdGePoint3d::kOrigin;
  startDirection = OdGeVector3d();
  m_widthStack.clear();
  // This record is for the segment that will leave the start vertex; both of its ends begin at
  // PLINEWID.
  m_widthStack.push_back({database->getPLINEWID(), database->getPLINEWID()});

  // Every start forgets the deferred snap of the input before, also a start without prompt:
  // a stale snap would move the new polyline's first vertex.
  ResetStartSnap();
  if (startPoint && !interactiveStart)
    m_trackerMode = kTrackerFixedStart;
  else
  {
    // This runs before undo recording is blocked and before a polyline exists, so a cancelled
    // start prompt can return with nothing to clean up.
    const int result = AskStartPoint(context, start, boundaryPrompts, requirePolyline, interactiveStart, polySolid);
    if (result != kVyNormal)
      return result;
  }

  // FinishInput lifts this block, so whatever can throw from here on belongs inside the try.
  database->blockUndoRecording(true);
  int result = kVyError;
  try
  {
    polylineId = CreatePolyline(start, database);
    result = RunSegments(context, polylineId, boundaryPrompts, requirePolyline);
  }
  catch (...)
  {
    // The input ends the same way on every way out: undo recording is never left blocked and
    // no polyline of one vertex stays.
    FinishInput(context, polylineId, data, polySolid);
    throw;
  }
  FinishInput(context, polylineId, data, polySolid);
  // A rejected step, such as an arc close for which no tangent arc exists, ends the input with a
  // message but counts as success, and the segments drawn so far stay.
  if (result == kVyRejected)
  {
    io->PrintMessage(CVyUtils::getBaseString(0));
    result = kVyNormal;
  }
  return result;
}

int CVyPlineCommands::AskStartPoint(CVyCommandContext* context, OdGePoint3d& start, bool boundaryPrompts,
                                    bool requirePolyline, bool interactiveStart, bool polySolid)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context->getDocument();
  CVyDatabase* database = GetActiveVyDatabase(context);
  const double width = database->getPLINEWID();
  CVyCmdLineTracker tracker(document);
  tracker.SetStartEntity(m_startEntity);
  tracker.SetStartType(m_startSnapType);
  tracker.SetStartPoint(&start);
  tracker.SetMode(m_trackerMode);
  tracker.SetIsPLine(true);
  tracker.setPlineStartWidth(width);
  tracker.setPlineEndWidth(width);
  std::vector<CVyTracker*> trackers{&tracker};
  const CVyString text = boundaryPrompts ? tr("Specify first boundary point") : tr("Specify start point");
  const CVyString invalid = tr("Invalid 2D point.");

  bool asked = false;
  if (CVyPreviousPointHandler::IsValidPreviousData(document) && !requirePolyline)
  {
    if (!interactiveStart)
    {
      io->SetInputFlagsAndKeywords(kStartInputFlags, CVyKeywordArray());
      io->SetEnterHint(tr("Enter to continue from last point"));
      const CVyString prompt = io->FormatPrompt(text);
      const OdGePoint3d previous = CVyPreviousPointHandler::GetPreviousPoint(document);
      const int result = io->GetPoint(prompt, &previous, nullptr, start, nullptr, invalid, 0, &trackers);
      // The keyword list is empty here, so kVyKeyword can only stand for Enter and is accepted
      // like a point.
      if (result != kVyNormal && result != kVyKeyword)
        return result;
      asked = true;
    }
  }
  else if (!polySolid)
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    if (!requirePolyline)
      io->SetEnterHint(tr("Enter to continue from last point"));
    const CVyString prompt = io->FormatPrompt(text);
    io->SetInputFlags(kStartInputFlags);
    // LASTPOINT is the default when the document has no valid previous data. With requirePolyline
    // no default is passed, and Enter is then handed back to the caller as the result instead of
    // starting a polyline.
    const OdGePoint3d last = database->getLASTPOINT();
    const int result =
        io->GetPoint(prompt, requirePolyline ? nullptr : &last, nullptr, start, nullptr, invalid, 0, &trackers);
    if (result != kVyNormal && (requirePolyline || result != kVyKeyword))
      return result;
    asked = true;
  }

  // A point picked with a deferred tangent or perpendicular snap stays pending on its curve
  // until the first segment's end is known; a typed point or Enter is an ordinary start.
  if (asked && io->LastInputWasPick())
  {
    m_startEntity = tracker.GetEntity();
    m_startSnapType = tracker.GetIconType();
    // An empty path means an ordinary pick, and the point from GetPoint stands. Otherwise the
    // tracker's point replaces it, and LASTPOINT is set to match the vertex that will be created.
    if (!m_startEntity.objectIds().empty())
    {
      start = tracker.GetPoint();
      database->setLASTPOINT(start);
    }
  }
  m_trackerMode = kTrackerFixedStart;
  return kVyNormal;
}

OdDbObjectId CVyPlineCommands::CreatePolyline(const OdGePoint3d& start, CVyDatabase* database)
{
  const OdGeVector3d normal = database->GetUcsNormal();
  const double width = database->getPLINEWID();
  OdGePoint3d p = start;
  // In plane coordinates x and y place the vertex and z becomes the elevation. With the normal
  // along world Z, a start of (3, 4, 5) gives a vertex at (3, 4) and elevation 5.
  p.transformBy(OdGeMatrix3d::worldToPlane(normal));

  OdDbEntityPtr entity;
  if (VyPolylineType::MakesOldPolylines(database))
  {
    OdSmartPtr<OdDb2dPolyline> polyline = OdDb2dPolyline::createObject();
    polyline->setDatabaseDefaults(database, true);
    polyline->setThickness(database->getTHICKNESS());
    OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::createObject();
    vertex->setDatabaseDefaults(database, true);
    vertex->setPosition(p);
    vertex->setStartWidth(width);
    vertex->setEndWidth(width);
    polyline->appendVertex(vertex.get());
    if (database->getPLINEGEN())
      polyline->setLinetypeGenerationOn();
    polyline->setNormal(normal);
    polyline->setElevation(p.z);
    entity = polyline;
  }
  else
  {
    OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
    polyline->setDatabaseDefaults(database, false);
    polyline->setThickness(database->getTHICKNESS());
    polyline->addVertexAt(0, OdGePoint2d(p.x, p.y), 0.0, width, width);
    polyline->setPlinegen(database->getPLINEGEN());
    polyline->setNormal(normal);
    polyline->setElevation(p.z);
    entity = polyline;
  }
  // safeOpenObject throws when the block cannot be opened for write; CreatePLINE then runs its
  // cleanup and passes the exception on.
  OdDbBlockTableRecordPtr block = database->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
  return block->appendOdDbEntity(entity.get());
}

int CVyPlineCommands::RunSegments(CVyCommandContext* context, const OdDbObjectId& polyline, bool boundaryPrompts,
                                  bool requirePolyline)
{
  CVyDatabase* database = GetActiveVyDatabase(context);
  // The running widths live outside the loop, so a width set in one mode still holds after a
  // switch to the other.
  double startWidth = database->getPLINEWID();
  double endWidth = startWidth;
  int mode = kModeLine;
  for (;;)
  {
    int result = kVyError;
    if (mode == kModeLine)
    {
      // The earlier value is put back, not simply false, and on an exception too, so that the flag
      // is right for whoever set it before.
      const bool wasActive = m_lineModeActive;
      m_lineModeActive = true;
      // A deferred start snap serves the first line segment only.
      if (!m_startEntity.objectIds().empty() && numVerts(polyline) >= 2)
        m_startEntity = OdDbFullSubentPath();
      try
      {
        result = DoLine(mode, context, polyline, startWidth, endWidth, boundaryPrompts, requirePolyline);
      }
      catch (...)
      {
        m_lineModeActive = wasActive;
        throw;
      }
      m_lineModeActive = wasActive;
    }
    else if (mode == kModeArc)
      result = DoArc(mode, context, polyline, startWidth, endWidth, requirePolyline);
    // The result is looked at before the mode: a pass that fails or is cancelled ends the input
    // whatever mode it left behind. After a normal result, the mode alone decides whether another
    // round follows.
    if (result != kVyNormal)
      return result;
    // Arc input sets this mode for Enter on the start vertex alone when a polyline is required.
    // The caller sees a cancel, and FinishInput erases the lone vertex.
    if (mode == kModeAbandoned)
      return kVyCancel;
    if (mode != kModeLine && mode != kModeArc)
      return kVyNormal;
  }
}

void CVyPlineCommands::FinishInput(CVyCommandContext* context, const OdDbObjectId& polyline, POLYSOLID_DATA& data,
                                   bool polySolid)
{
  if (polySolid)
    finishWall(data);
  // The erase comes while undo recording is still blocked; only then is a new undo record started
  // and the block lifted.
  if (numVerts(polyline) == 1)
    if (OdDbObjectPtr object = polyline.openObject(OdDb::kForWrite))
      object->erase(true);
  CVyDatabase* database = GetActiveVyDatabase(context);
  database->startUndoRecord();
  database->blockUndoRecording(false);
}
