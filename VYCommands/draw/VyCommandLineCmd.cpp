/*
 * Draws line entities one segment at a time. Execute runs two nested loops, the outer asking for
 * the start of a chain and the inner for the next points, and turns accepted pairs of points into
 * entities. DoGetPoint handles one prompt with its keywords and answers with a code that steers
 * those loops. A start snapped tangent or perpendicular stays provisional until the end is given;
 * CalculateLine then moves it onto the curve, so it has to run before CreateLine. The Run record
 * and the mode word carry the state, and UpdateInitialPoint must follow each CreateLine because it
 * decides whether Close is offered.
 */
#include "VyCommandLineCmd.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyInputPointManager.h"
#include "CVyUserIO.h"
#include "OdDbArc.h"
#include "OdDbLine.h"
#include "OdDbValueChecks.h"
#include "VyCmdLineTracker.h"
#include "VyCommandUtils.h"
#include "VyElasticLengthTracker.h"
#include "VyLineRules.h"
#include "VyPreviousPointHandler.h"
#include "geometry/CVyGeomUtils.h"
#include "geometry/VyCurvesHelper.h"

#include <QCoreApplication>

#include <algorithm>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandLineCmd", text, comment));
}

const char* const kMainGroup = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kCloseGroup = "[GROUP CLOSE] Command Option: Upper- and Lowercase letters are relevant.";

// Bits of the run's mode word.
const int kStartPrompt = 0x10;
// Set, the end of a segment becomes the start of the next; cleared, each segment asks for its own
// start.
const int kContinuous = 0x100;
// Set by UpdateInitialPoint once the last two lines join. A run begins with 0x110 and offers Close
// when the three bits read 0x1100, that is at a next point prompt in continuous mode.
const int kClosable = 0x1000;

// Results of one prompt that exist only between DoGetPoint and Execute.
enum PromptResult
{
  kNewChain = 1,
  kFromArc = 2,
  kClose = 3,
  // Kept apart from kVyNormal because Enter at a next point gives no point and ends the command
  // without drawing.
  kEnterAtNext = 4
};

// Used with ids from run.lines, which CreateLine fills with nothing but lines; for another kind of
// object the cast gives null.
OdSmartPtr<OdDbLine> openLine(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead)
{
  return OdDbLine::cast(id.openObject(mode).get());
}
} // namespace

// Lives on the stack of Execute, so nothing in it survives from one run of the command to the
// next.
struct CVyCommandLineCmd::Run
{
  CVyCommandContext* context = nullptr;
  CVyUserIO* io = nullptr;
  CVyDocument* document = nullptr;
  CVyDatabase* database = nullptr;
  // In drawing order, the newest last. DoUndo removes the ids it erases, so back() is the line
  // that the next segment continues from.
  LineIds lines;
  OdGePlane plane;
  OdGeMatrix3d worldToPlane;
  // The curve under a start that is still to be solved, with its snap kind in startKind. An empty
  // path and -1 mean a fixed start, and the two must be reset together.
  OdDbFullSubentPath startEntity;
  int startKind = -1;
  // Taken before the first prompt, so that undoing every line can put these values back.
  Trail atStart;
};

OdString CVyCommandLineCmd::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandLineCmd", "LINE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandLineCmd::Execute(CVyCommandContext* context)
{
  Run run;
  run.io = GetVyUserIO(context);
  if (!run.io)
    return kVyError;
  run.context = context;
  run.document = context->getDocument();
  run.database = GetActiveVyDatabase(context);
  if (!run.database)
    return kVyError;
  run.plane = run.io->GetWorkingPlane();
  // Read once, so the lines of a run all get their LASTANGLE from the same coordinate system.
  run.worldToPlane = run.database->GetWorldToUcs();
  run.atStart.lastAngle = run.database->getLASTANGLE();
  run.atStart.lastPoint = run.database->getLASTPOINT();
  run.atStart.hasPrevious = CVyPreviousPointHandler::IsValidPreviousData(run.document);
  run.atStart.previousPoint = CVyPreviousPointHandler::GetPreviousPoint(run.document);
  run.atStart.previousDirection = CVyPreviousPointHandler::GetPreviousDirection(run.document);
  run.atStart.previousIsArc = CVyPreviousPointHandler::IsPreviousObjArc(run.document);

  OdGePoint3d start, next, chainStart;
  int mode = kContinuous | kStartPrompt;
  for (;;)
  {
    // The start point of a chain (or of a segment in segments mode).
    mode |= kStartPrompt;
    run.startEntity = OdDbFullSubentPath();
    run.startKind = -1;
    int result = DoGetPoint(run, mode, start, nullptr);
    if (result == kFromArc)
    {
      // The line leaves the arc in the direction stored with the previous point, so a length is
      // asked for instead of a next point.
      result = DoFromArc(run, next, start);
      if (result != kVyNormal)
        return result;
      CreateLine(run, start, next);
      UpdateInitialPoint(run, mode, chainStart);
      // In segments mode that line is complete, and the outer loop asks for a fresh start.
      if (!(mode & kContinuous))
        continue;
      start = next;
    }
    else if (result != kVyNormal)
      return result;

    // Next points, until the chain ends.
    for (;;)
    {
      mode &= ~kStartPrompt;
      // The start goes in by pointer because the call may change it: Undo steps it back, and a
      // tangent or perpendicular solve shifts it along its curve.
      result = DoGetPoint(run, mode, next, &start);
      if (result == kEnterAtNext)
        return kVyNormal;
      if (result == kNewChain)
        break;
      if (result == kClose)
      {
        // The point from DoGetPoint is not used for Close; the closing line ends at the start of
        // the chain.
        next = chainStart;
        CreateLine(run, start, next);
        UpdateInitialPoint(run, mode, chainStart);
        return kVyNormal;
      }
      if (result != kVyNormal)
        return result;
      CreateLine(run, start, next);
      UpdateInitialPoint(run, mode, chainStart);
      if (!(mode & kContinuous))
        break;
      start = next;
      // The new start is the fixed end of the line just drawn. With the old curve kept, the next
      // solve would pull this start away from that end.
      run.startEntity = OdDbFullSubentPath();
      run.startKind = -1;
    }
  }
}

int CVyCommandLineCmd::DoGetPoint(Run& run, int& mode, OdGePoint3d& point, OdGePoint3d* segmentStart)
{
  CVyUserIO* io = run.io;
  for (;;)
  {
    const bool atStart = (mode & kStartPrompt) != 0;
    CVyKeywordArray keywords;
    if (!(mode & kContinuous))
      keywords.push_back(CVyString(L"_Continuous"), tr("Continuous", kMainGroup));
    else
      keywords.push_back(CVyString(L"_Segments"), tr("Segments", kMainGroup));
    // At a next point Undo can also drop a start that has no line yet, so it is offered even when
    // the run has drawn nothing.
    if (!atStart || run.lines.size() > 1)
      keywords.push_back(CVyString(L"_Undo"), tr("Undo", kMainGroup));
    if ((mode & (kStartPrompt | kContinuous | kClosable)) == (kContinuous | kClosable))
      keywords.push_back(CVyString(L"_Close"), tr("Close", kCloseGroup));

    io->SetInputFlagsAndKeywords(atStart ? 0x200 : 0, keywords);
    CVyString text;
    if (!atStart)
    {
      io->SetEnterHint(tr("Enter to exit"));
      text = tr("Specify next point");
    }
    else
    {
      if (CVyPreviousPointHandler::IsValidPreviousData(run.document))
        io->SetEnterHint(tr("Enter to continue from last point"));
      text = tr("Specify start point");
    }
    const CVyString prompt = io->FormatPrompt(text);

    CVyCmdLineTracker tracker(run.document);
    tracker.SetStartEntity(run.startEntity);
    tracker.SetStartType(run.startKind);
    tracker.SetStartPoint(segmentStart);
    tracker.SetMode(mode);
    std::vector<CVyTracker*> deferred{&tracker};

    // Read before the point is asked for, as the origin from which a typed displacement is
    // measured below.
    const OdGePoint3d reference = run.database->getLASTPOINT();
    const bool plainStart = run.startEntity.objectIds().empty();
    // A start still to be solved on a curve gives no base point, since its final place depends on
    // the end being asked for.
    const OdGePoint3d* base = !atStart && plainStart ? segmentStart : nullptr;
    const int result = io->GetPoint(prompt, nullptr, base, point, nullptr, CVyString(), 1, &deferred);

    if (result == kVyKeyword)
    {
      const CVyString keyword = io->GetInputKeyword();
      // An empty keyword is plain Enter: it ends the command at a next point and continues from
      // the previous line or arc at a start point.
      if (keyword.isEmpty())
      {
        if (!atStart)
          return kEnterAtNext;
        if (CVyPreviousPointHandler::IsValidPreviousData(run.document))
        {
          point = CVyPreviousPointHandler::GetPreviousPoint(run.document);
          return CVyPreviousPointHandler::IsPreviousObjArc(run.document) ? int(kFromArc) : int(kVyNormal);
        }
        io->PrintMessage(tr("No line or arc to continue."));
        continue;
      }
      if (keyword.EqualsNoCase(CVyString(L"_CONTINUOUS")))
      {
        mode |= kContinuous;
        // Switching to continuous at a start prompt joins on to the last line: its end becomes the
        // start without another question.
        if (atStart && !run.lines.empty())
        {
          point = openLine(run.lines.back())->endPoint();
          return kVyNormal;
        }
        continue;
      }
      if (keyword.EqualsNoCase(CVyString(L"_SEGMENTS")))
      {
        mode &= ~kContinuous;
        // A start that is merely the end of the last line is given up, and a new one is asked for.
        // A start picked on its own stays, and the prompt for its end is repeated.
        if (!atStart && !run.lines.empty() && segmentStart &&
            openLine(run.lines.back())->endPoint().isEqualTo(*segmentStart, OdGeContext::gTol))
          return kNewChain;
        continue;
      }
      if (keyword.EqualsNoCase(CVyString(L"_UNDO")))
      {
        // After a normal undo the loop asks again from the start that DoUndo may have moved;
        // kNewChain sends Execute back to the start prompt.
        const int undone = DoUndo(run, segmentStart, mode);
        if (undone == kVyNormal)
          continue;
        return undone;
      }
      if (keyword.EqualsNoCase(CVyString(L"_CLOSE")))
      {
        point = OdGePoint3d::kOrigin;
        return kClose;
      }
      return kVyError;
    }
    if (result != kVyNormal)
      return result;

    // A typed point is a fixed point even when the cursor rested on a curve before.
    const bool picked = io->GetLastInputText().isEmpty();
    const OdDbFullSubentPath found = picked ? tracker.GetEntity() : OdDbFullSubentPath();
    if (atStart)
    {
      run.startEntity = found;
      run.startKind = picked ? tracker.GetIconType() : -1;
      if (!run.startEntity.objectIds().empty())
      {
        // The tracker's point on the curve replaces the one from GetPoint. It also serves later as
        // the pick that chooses between several solutions.
        point = tracker.GetPoint();
        run.database->setLASTPOINT(point);
      }
      return kVyNormal;
    }

    OdGeVector3d direction;
    bool hasDirection = false;
    OdGePoint3d typed;
    int kind = 0;
    // Only input that StringToPoint reports as kind 1 fixes a direction. With the reference at
    // (2,3) and a typed point of (5,7) the direction is (3,4).
    if (io->StringToPoint(io->GetLastInputText(), reference, typed, kind) == kVyNormal && kind == 1)
    {
      direction = typed - reference;
      hasDirection = true;
    }
    OdGePlane scratch;
    const int endKind = found.objectIds().empty() ? -1 : tracker.GetIconType();
    // Both points are in and out parameters here. With a fixed start the call returns kSolved at
    // once and changes neither.
    const int solved = CalculateLine(*segmentStart, point, scratch, run.startEntity, found, run.startKind, endKind,
                                     io->GetInputPointManager()->GetWorldToEye(),
                                     hasDirection ? &direction : nullptr);
    if (solved == kSolved)
    {
      // Stored after the solve, because the end may have moved too.
      run.database->setLASTPOINT(point);
      return kVyNormal;
    }
    // On failure the start and its curve are kept, and the loop asks for another end.
    if (solved == kNoPerpendicular)
      io->PrintMessage(tr("No perpendicular possible"));
    else if (solved == kNoTangent)
      io->PrintMessage(tr("No tangent possible"));
  }
}

int CVyCommandLineCmd::DoFromArc(Run& run, OdGePoint3d& end, const OdGePoint3d& start)
{
  const OdGeVector3d direction = CVyPreviousPointHandler::GetPreviousDirection(run.document);
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setDatabaseDefaults(run.database, true);
  line->setThickness(run.database->getTHICKNESS());
  line->setStartPoint(start);
  for (;;)
  {
    // A provisional end one unit along the direction gives the tracker a line that already points
    // the right way; the length typed or picked then sets its real end.
    line->setEndPoint(start + direction.normal(OdGeContext::gTol));
    CVyElasticLengthTracker tracker(nullptr, run.document, OdSmartPtr<OdDbCurve>(line.get()));
    run.io->SetInputFlags(1);
    double length = 0.0;
    const int result = run.io->GetDistance(run.io->FormatPrompt(tr("Specify length")), nullptr, &start, length,
                                           &tracker);
    if (result != kVyNormal)
      return result;
    // A length that carries the end beyond the numbers a drawing holds is asked again.
    const CVyString outOfRange = tr("Value is out of range.");
    bool reached = false;
    const bool computed = VyCommandUtils::TryToDraw(run.io, outOfRange, [&] {
      // The end is read back from the line itself, so the caller draws to the point that SetLength
      // reached.
      reached = CVyElasticLengthTracker::SetLength(line.get(), length) && line->getEndPoint(end) == eOk;
      odDbCheckFinite(end);
    });
    if (computed && reached)
      return kVyNormal;
    // Here the calculation ran through but the length could not be applied, so the message is
    // printed before asking again.
    if (computed)
      run.io->PrintMessage(outOfRange);
  }
}

// Appends the entity and records what it leaves behind. The id goes into run.lines before anything
// else, since UpdateInitialPoint and DoUndo work from the last id there.
int CVyCommandLineCmd::CreateLine(Run& run, const OdGePoint3d& start, const OdGePoint3d& end)
{
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setDatabaseDefaults(run.database, true);
  line->setThickness(run.database->getTHICKNESS());
  line->setStartPoint(start);
  line->setEndPoint(end);
  line->setNormal(run.plane.normal());
  OdDbBlockTableRecordPtr space = run.database->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
  run.lines.push_back(space->appendOdDbEntity(line.get()));
  SetLASTANGLE(run.database, run.worldToPlane, start, end);
  // The false marks a line, not an arc, so Enter at a later start prompt takes its end as the
  // start and leaves the direction free.
  CVyPreviousPointHandler::SetPreviousData(run.document, end, end - start, false);
  return kVyNormal;
}

// For a first line from (0,0) to (5,0) the chain start becomes (0,0) and Close is off. A second
// line from (5,0) meets the end of the first, so Close comes on and (0,0) is kept. The points come
// from the stored lines because a solve may have moved the picked start.
int CVyCommandLineCmd::UpdateInitialPoint(Run& run, int& mode, OdGePoint3d& chainStart)
{
  OdSmartPtr<OdDbLine> last = openLine(run.lines.back());
  const size_t n = run.lines.size();
  if (n >= 2 && openLine(run.lines[n - 2])->endPoint().isEqualTo(last->startPoint(), OdGeContext::gTol))
    mode |= kClosable;
  else
  {
    chainStart = last->startPoint();
    mode &= ~kClosable;
  }
  return kVyNormal;
}

int CVyCommandLineCmd::DoUndo(Run& run, OdGePoint3d* segmentStart, int mode)
{
  // With no line left, the pending start is what gets undone.
  if (run.lines.empty())
    return kNewChain;
  OdSmartPtr<OdDbLine> line = openLine(run.lines.back(), OdDb::kForWrite);
  // In continuous mode drawing resumes where the erased line began: undoing (5,0) to (5,5) puts
  // the start back at (5,0). In segments mode the pending start does not depend on that line and
  // stays.
  if (segmentStart && (mode & kContinuous))
    *segmentStart = line->startPoint();
  line->erase(true);
  run.lines.pop_back();

  // What the erased line left behind goes back to what the line now last left, or to what
  // the run found when no line of it is left.
  if (!run.lines.empty())
  {
    OdSmartPtr<OdDbLine> last = openLine(run.lines.back());
    SetLASTANGLE(run.database, run.worldToPlane, last->startPoint(), last->endPoint());
    run.database->setLASTPOINT(last->endPoint());
    CVyPreviousPointHandler::SetPreviousData(run.document, last->endPoint(),
                                             last->endPoint() - last->startPoint(), false);
  }
  else
  {
    run.database->setLASTANGLE(run.atStart.lastAngle);
    run.database->setLASTPOINT(run.atStart.lastPoint);
    if (run.atStart.hasPrevious)
      CVyPreviousPointHandler::SetPreviousData(run.document, run.atStart.previousPoint,
                                               run.atStart.previousDirection, run.atStart.previousIsArc);
    else
      CVyPreviousPointHandler::RemovePreviousData(run.document);
  }
  return kVyNormal;
}

void CVyCommandLineCmd::SetLASTANGLE(CVyDatabase* database, const OdGeMatrix3d& worldToPlane,
                                     const OdGePoint3d& start, const OdGePoint3d& end)
{
  database->setLASTANGLE(VyLineRules::LastAngle(worldToPlane, start, end));
}

// There are three cases: a fixed start needs no work, a curve at the start alone goes to
// CalculateSnapPoint, and curves at both ends are solved together. A curve at the end alone counts
// as the first case, so the end stays as picked.
int CVyCommandLineCmd::CalculateLine(OdGePoint3d& start, OdGePoint3d& end, OdGePlane&,
                                     const OdDbFullSubentPath& startPath, const OdDbFullSubentPath& endPath,
                                     int startKind, int endKind, const OdGeMatrix3d& worldToEye,
                                     const OdGeVector3d* displacement)
{
  auto known = [](int kind) { return kind == 1 || kind == 3; };
  if (startPath.objectIds().empty())
    return kSolved;
  if (!known(startKind))
    return kNoSnapKind;
  // The code names the kind at the start even when the end has the other kind: start 3 with end 1
  // fails as kNoPerpendicular.
  const int failed = startKind == 3 ? kNoPerpendicular : kNoTangent;

  if (endPath.objectIds().empty())
  {
    // The solution goes into a local first, so a failed solve leaves start alone.
    OdGePoint3d result = OdGePoint3d::kOrigin;
    const int mode = startKind == 1 ? OdDb::kOsModeTan : OdDb::kOsModePerp;
    if (CalculateSnapPoint(mode, result, startPath, end, start, worldToEye, displacement) != 0)
      return failed;
    start = result;
    return kSolved;
  }

  if (!known(endKind))
    return kNoSnapKind;
  std::unique_ptr<OdGeCurve3d> curves[2];
  const OdDbFullSubentPath* paths[2] = {&startPath, &endPath};
  const OdGePoint3d picks[2] = {start, end};
  for (int i = 0; i < 2; ++i)
  {
    OdDbEntityPtr copy = OdDbEntity::cast(paths[i]->objectIds().back().openObject().get());
    if (!copy)
      return failed;
    // The work is done on a clone, so the transform does not touch the entity in the drawing.
    copy = OdDbEntity::cast(copy->clone().get());
    OdGeMatrix3d transform;
    CVyGeomUtils::GetTransform(*paths[i], transform);
    copy->transformBy(transform);
    // This has to follow the transform, because the pick is compared with the curve in its
    // transformed place. A polyline is thereby reduced to the one segment that was picked.
    copy = CVyGeomUtils::GetPolySegment(copy, picks[i]);
    curves[i] = copy ? VyCurvesHelper::ConvertToGeObject(copy.get()) : nullptr;
    if (!curves[i])
      return failed;
  }
  // The point tolerance is used for vectors as well.
  OdGeTol tol(OdGeContext::gTol.equalPoint(), OdGeContext::gTol.equalPoint());
  auto snap = [](int kind) { return kind == 1 ? VyCurvesHelper::kSnapTangent : VyCurvesHelper::kSnapPerpendicular; };
  OdGeLineSeg3d segment;
  int info = 0;
  // Several segments may fit, as two separate circles have four common tangents; the picks decide
  // which one is taken. Both curves may be met on their extensions.
  if (!VyCurvesHelper::CalculateLineOsnapOsnapTo(*curves[0], start, VyIntersect::kExtendBoth, snap(startKind),
                                                 *curves[1], end, VyIntersect::kExtendBoth, snap(endKind), segment,
                                                 tol, VyCurvesHelper::kNearestToPicks, &info))
    return failed;
  start = segment.startPoint();
  end = segment.endPoint();
  return kSolved;
}

// Returns 0 on success, otherwise 4 or the status of the failed call; the caller tests only for 0.
// result and otherEnd are meaningful only after 0.
int CVyCommandLineCmd::CalculateSnapPoint(int mode, OdGePoint3d& result, const OdDbFullSubentPath& path,
                                          OdGePoint3d& otherEnd, const OdGePoint3d& pick,
                                          const OdGeMatrix3d& worldToEye, const OdGeVector3d* displacement)
{
  const int kNoPoint = 4;
  OdDbEntityPtr source = OdDbEntity::cast(path.objectIds().back().openObject().get());
  OdDbEntityPtr copy = source ? OdDbEntity::cast(source->clone().get()) : OdDbEntityPtr();
  if (!copy)
    return kNoPoint;
  OdGeMatrix3d transform;
  OdResult status = CVyGeomUtils::GetTransform(path, transform);
  if (status == eOk)
    status = copy->transformBy(transform);
  if (status != eOk)
    return status;
  copy = CVyGeomUtils::GetPolySegment(copy, pick);
  if (!copy)
    return kNoPoint;

  if (!displacement)
  {
    // For a circle of radius 3 about the origin and the other end at (5,0), the tangent points are
    // (1.8,2.4) and (1.8,-2.4). A pick at (2,2) selects the first.
    OdGePoint3dArray points;
    status = copy->getOsnapPoints(static_cast<OdDb::OsnapMode>(mode), 0, pick, otherEnd, worldToEye, points);
    if (status != eOk)
      return status;
    if (points.empty())
      return kNoPoint;
    // Of the points the entity gives (two tangents of a circle) the one on the side the user
    // picked.
    result = *std::min_element(points.begin(), points.end(), [&](const OdGePoint3d& a, const OdGePoint3d& b) {
      return a.distanceTo(pick) < b.distanceTo(pick);
    });
    return 0;
  }

  // With the direction fixed, the touching point no longer depends on the other end, so the
  // entity's own snap cannot be used. For a circle of radius 3 about the origin and direction
  // (4,0) the tangent points are (0,3) and (0,-3). Only circles and arcs are solved this way, and
  // an arc must be touched on the arc itself.
  const bool isArc = copy->isKindOf(OdDbArc::desc());
  if (!isArc && !copy->isKindOf(OdDbCircle::desc()))
    return kNoPoint;
  std::unique_ptr<OdGeCurve3d> curve = VyCurvesHelper::ConvertToGeObject(copy.get());
  if (!curve)
    return kNoPoint;
  OdGeExtents3d extents;
  copy->getGeomExtents(extents);
  // The tolerance is fitted to the extents of the curve.
  const OdGeTol tol = VyCurvesHelper::NormalizeGeometricTolerance(OdGeContext::gTol, extents);
  const int kernelMode = mode == OdDb::kOsModeTan ? VyCurvesHelper::kSnapTangent : VyCurvesHelper::kSnapPerpendicular;
  OdGeLineSeg3d segment;
  if (!VyCurvesHelper::CalculateLineOsnapTo(*curve, pick, isArc ? VyIntersect::kExtendNone : VyIntersect::kExtendBoth,
                                            kernelMode, *displacement, segment, tol, VyCurvesHelper::kNearestToPicks,
                                            nullptr))
    return kNoPoint;
  result = segment.startPoint();
  otherEnd = segment.endPoint();
  return 0;
}
