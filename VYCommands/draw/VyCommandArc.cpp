/*
 * Runs the arc command, from the prompts for its points to the finished entity. Execute fills a
 * Run with the context's objects and the UCS plane, asks for the start and then for a second
 * point, and passes the Run on to ThreePoints, StartAndEnd or Continue, or its parts to DoCenter.
 * AppendArc creates the arc and, once it is drawn, updates the remembered end point and LASTANGLE,
 * which is what lets the next arc continue from this one.
 */
#include "VyCommandArc.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDbArc.h"
#include "VyArcMemory.h"
#include "VyCommandArcRun.h"
#include "VyCommandUtils.h"
#include "VyElasticArcTracker.h"
#include "VyPreviousPointHandler.h"

using namespace VyCommandArcText;

namespace
{
const char* const kFirstPick = "[FIRST PICK] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kSecondPick = "[SECOND PICK] Command Option: Upper- and Lowercase letters are relevant.";

// A fresh iterator is done at once only when the space is empty, so nothing has to be counted.
bool hasEntity(OdDbBlockTableRecord* space)
{
  OdDbObjectIteratorPtr it = space->newIterator();
  return !it->done();
}
}  // namespace

OdString CVyCommandArc::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandArc", "ARC",
                                               "Command Name: Needs to be unique and all uppercase."));
}

// A nonzero ANGDIR means that angles are measured clockwise, which lastAngle has to know to turn
// the direction into an angle.
void CVyCommandArc::setLASTANGLE(OdSmartPtr<CVyDatabase> database, const OdGeVector3d& direction)
{
  database->setLASTANGLE(VyArcGeometry::lastAngle(direction, database->getANGDIR() != 0));
}

// The entity is built inside the callback, so a failure in any of these steps is left to
// TryToDraw, which gets the message for it. When it answers false, the remembered point and
// LASTANGLE stay as they were.
bool CVyCommandArc::AppendArc(CVyUserIO* io, CVyDocument* document, CVyDatabase* database,
                              OdDbBlockTableRecord* blockTableRecord, const VyArcData& arc)
{
  const bool drawn = VyCommandUtils::TryToDraw(io, tr("Value is out of range."), [&] {
    OdDbArcPtr entity = OdDbArc::createObject();
    entity->setDatabaseDefaults(database, true);
    entity->setThickness(database->getTHICKNESS());
    entity->setNormal(arc.normal);
    entity->setCenter(arc.center);
    entity->setRadius(arc.radius);
    entity->setStartAngle(arc.startAngle);
    entity->setEndAngle(arc.endAngle);
    blockTableRecord->appendOdDbEntity(entity);
  });
  if (drawn)
    setLASTANGLE(database, VyArcGeometry::rememberArc(document, arc));
  return drawn;
}

int CVyCommandArc::Execute(CVyCommandContext* context)
{
  Run run;
  run.context = context;
  run.io = GetVyUserIO(context);
  if (!run.io)
    return kVyError;
  run.document = context->getDocument();
  run.database = GetActiveVyDatabase(context);
  run.blockTableRecord = GetActiveBlockTableRecord(context);
  if (!run.document || run.database.isNull() || run.blockTableRecord.isNull() || !GetActiveVyView(context))
    return kVyError;
  OdGePoint3d origin;
  run.database->GetUcs(origin, run.xAxis, run.yAxis);
  // The normal comes from the UCS axes, so the arc lies parallel to the current UCS plane and not
  // necessarily to the world's.
  run.normal = run.xAxis.crossProduct(run.yAxis).normal();
  run.workingPlane = OdGePlane(origin, run.xAxis, run.yAxis);
  // A picked start point replaces this plane by a parallel one through that point, so later picks
  // are projected to the start's height. workingPlane keeps the UCS plane itself.
  run.plane = run.workingPlane;

  CVyUserIO* io = run.io;
  CVyKeywordArray startOptions;
  startOptions.push_back(L"_Center", option("Center", kFirstPick));
  if (hasEntity(run.blockTableRecord) && CVyPreviousPointHandler::IsValidPreviousData(run.document))
    startOptions.push_back(L"_Append", option("Append", kFirstPick));

  for (;;)
  {
    // This is asked again on each pass, because Continue can send the loop back here; the keyword
    // list is built only once.
    const bool remembered = CVyPreviousPointHandler::IsValidPreviousData(run.document);
    io->SetInputFlagsAndKeywords(0x200, startOptions);
    if (remembered)
      io->SetEnterHint(tr("Enter to continue from last point"));
    const CVyString prompt = io->FormatPrompt(tr("Specify start point"));
    const int code = io->GetPoint(prompt, nullptr, nullptr, run.start);
    if (code == kVyNormal)
    {
      run.plane = OdGePlane(run.start, run.xAxis, run.yAxis);
      break;
    }
    if (code == kVyCancel)
      return kVyCancel;
    if (code != kVyKeyword)
      break;
    const CVyString keyword = io->GetInputKeyword();
    // An empty keyword is a plain Enter. With a remembered point it becomes the start and the
    // second prompt follows; without one, Continue is called with false, while the Append keyword
    // calls it with true.
    if (keyword.isEmpty() && remembered)
    {
      run.start = CVyPreviousPointHandler::GetPreviousPoint(run.document);
      break;
    }
    if (keyword.EqualsNoCase(L"_CENTER"))
      return DoCenter(io, run.document, run.database, run.blockTableRecord, OdGePoint3d(), false, run.workingPlane);
    if (!keyword.isEmpty() && !keyword.EqualsNoCase(L"_APPEND"))
      break;
    // Besides a final result, Continue can answer with a step: kStartAgain repeats this prompt and
    // kSecondPoint goes on to the next. Other values end the command and are returned as they are.
    const int next = Continue(run, !keyword.isEmpty());
    if (next == kStartAgain)
      continue;
    if (next != kSecondPoint)
      return next;
    break;
  }

  for (;;)
  {
    CVyKeywordArray options;
    options.push_back(L"_Center", option("Center", kSecondPick));
    options.push_back(L"_End", option("End", kSecondPick));
    io->SetInputFlagsAndKeywords(1, options);
    const CVyString prompt = io->FormatPrompt(tr("Specify through point"));
    const int code = io->GetPoint(prompt, nullptr, &run.start, run.second, nullptr,
                                  tr("2D point or option keyword required."), 0, nullptr, &run.plane);
    if (code == kVyCancel)
      return kVyCancel;
    if (code == kVyKeyword)
    {
      const CVyString keyword = io->GetInputKeyword();
      // Here the start is already known, so it is passed along with true, whereas the first prompt
      // passes a default point with false.
      if (keyword.EqualsNoCase(L"_CENTER"))
        return DoCenter(io, run.document, run.database, run.blockTableRecord, run.start, true, run.plane);
      if (keyword.EqualsNoCase(L"_END"))
        return StartAndEnd(run);
      break;
    }
    if (code != kVyNormal)
      break;
    // The point is projected before it is compared. With a start at (1,2,0) in the XY plane, a
    // pick at (1,2,7) falls on the start and is refused, and the prompt comes again.
    run.second = run.second.orthoProject(run.plane);
    if (!run.second.isEqualTo(run.start))
      break;
    io->PrintMessage(tr("The distance between the two points must be nonzero."));
  }
  return ThreePoints(run);
}

// Only a cancel is passed on to the caller; other ends without a point, and points through which
// no arc can be laid, finish the command normally with nothing drawn.
int CVyCommandArc::ThreePoints(Run& run)
{
  CVyElasticArcEndPointTracker tracker(nullptr, run.document, run.start, run.second);
  run.io->SetInputFlags(1);
  const CVyString prompt = run.io->FormatPrompt(tr("Specify end point"));
  const int code =
    run.io->GetPoint(prompt, nullptr, nullptr, run.end, &tracker, tr("Invalid 2D point."), 0, nullptr, &run.plane);
  if (code == kVyCancel)
    return kVyCancel;
  if (code != kVyNormal)
    return kVyNormal;
  // Projected like the second point, so that both lie in run.plane before the arc is calculated.
  run.end = run.end.orthoProject(run.plane);
  VyArcData arc;
  if (!VyArcGeometry::threePoints(run.start, run.second, run.end, run.normal, arc))
  {
    run.io->PrintMessage(noArc());
    return kVyNormal;
  }
  AppendArc(run.io, run.document, run.database, run.blockTableRecord, arc);
  return kVyNormal;
}

// The answer is GetPoint's own code, so a caller has to check it before using result. The same
// holds for the other point prompts below.
int CVyCommandArc::GetStartPoint(CVyUserIO* io, CVyEdInputTracker* tracker, const OdGePoint3d* base,
                                 OdGePoint3d& result, const OdGePlane& plane)
{
  io->SetInputFlags(0x201);
  const CVyString prompt = io->FormatPrompt(tr("Specify start point"));
  return io->GetPoint(prompt, nullptr, base, result, tracker, tr("Invalid 2D point."), 0, nullptr, &plane);
}

// With keywords on offer the caller must also expect kVyKeyword, and then read the choice through
// GetInputKeyword as Execute does.
int CVyCommandArc::GetCenterPoint(CVyUserIO* io, CVyKeywordArray& keywords, CVyEdInputTracker* tracker,
                                  const OdGePoint3d* base, OdGePoint3d& result, const OdGePlane& plane)
{
  io->SetInputFlagsAndKeywords(0x201, keywords);
  const CVyString prompt = io->FormatPrompt(tr("Specify center point"));
  return io->GetPoint(prompt, nullptr, base, result, tracker, tr("2D point or option keyword required."), 0,
                      nullptr, &plane);
}

// Offers no keywords and passes an empty error text, where the other prompts name the kind of
// input they expect.
int CVyCommandArc::GetCenterPoint(CVyUserIO* io, CVyEdInputTracker* tracker, const OdGePoint3d* base,
                                  OdGePoint3d& result, const OdGePlane& plane)
{
  io->SetInputFlags(0x201);
  const CVyString prompt = io->FormatPrompt(tr("Specify center point"));
  return io->GetPoint(prompt, nullptr, base, result, tracker, CVyString(), 0, nullptr, &plane);
}

// The caller's tracker list goes to GetPoint directly, so a change made to it there would reach
// the caller; the overload without keywords passes a copy.
int CVyCommandArc::GetEndPoint(CVyUserIO* io, CVyKeywordArray& keywords, CVyEdInputTracker* tracker,
                               std::vector<CVyTracker*>* trackers, const OdGePoint3d* base, OdGePoint3d& result,
                               const OdGePlane& plane)
{
  io->SetInputFlagsAndKeywords(1, keywords);
  const CVyString prompt = io->FormatPrompt(tr("Specify end point"));
  return io->GetPoint(prompt, nullptr, base, result, tracker, tr("2D point or option keyword required."), 0,
                      trackers, &plane);
}

int CVyCommandArc::GetEndPoint(CVyUserIO* io, CVyEdInputTracker* tracker, std::vector<CVyTracker*>* trackers,
                               const OdGePoint3d* base, OdGePoint3d& result, const OdGePlane& plane)
{
  io->SetInputFlags(1);
  const CVyString prompt = io->FormatPrompt(tr("Specify end point"));
  // The caller's list stays as it is.
  std::vector<CVyTracker*> own;
  if (trackers)
    own = *trackers;
  // A null list and an empty one both arrive as null. Only the address of the copy is passed, so
  // it has to live until GetPoint returns.
  return io->GetPoint(prompt, nullptr, base, result, tracker, tr("Invalid 2D point."), 0,
                      own.empty() ? nullptr : &own, &plane);
}
