#pragma once
#include "CVyCommand.h"
#include <vector>
#include "OdDbFullSubentPath.h"
#include "OdDbObjectId.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"

class CVyDatabase;
class CVyDocument;

// LINE: line entities segment by segment, in continuous or segments mode, with Undo and
// Close, continuation from the last line or arc, and ends taken tangent or perpendicular to a
// curve before the other end is known.
class CVyCommandLineCmd : public CVyCommand
{
public:
  typedef std::vector<OdDbObjectId> LineIds;

  // Codes of CalculateLine.
  enum SolveResult
  {
    kSolved = 0,
    kNoSnapKind = 1,
    kNoTangent = 2,
    kNoPerpendicular = 3
  };

  OdString globalName() const override { return L"_LINE"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1101; }
  int Execute(CVyCommandContext* context) override;

  // Moves the ends of a segment whose start (and maybe end) was snapped tangent (kind 1) or
  // perpendicular (kind 3) to a curve before the other end was known, so that the segment
  // really touches those curves. An empty start path: nothing to do. On failure both points
  // stay as they were. displacement, when given for a start-only solve, is the direction the
  // segment must follow; the end then moves too.
  static int CalculateLine(OdGePoint3d& start, OdGePoint3d& end, OdGePlane& plane,
                           const OdDbFullSubentPath& startPath, const OdDbFullSubentPath& endPath,
                           int startKind, int endKind, const OdGeMatrix3d& worldToEye,
                           const OdGeVector3d* displacement);

  // The run's values that a line leaves behind: LASTANGLE, LASTPOINT and the last-point memory.
  struct Trail
  {
    double lastAngle = 0.0;
    OdGePoint3d lastPoint;
    bool hasPrevious = false;
    OdGePoint3d previousPoint;
    OdGeVector3d previousDirection;
    bool previousIsArc = false;
  };

private:
  struct Run;
  static int CalculateSnapPoint(int mode, OdGePoint3d& result, const OdDbFullSubentPath& path,
                                OdGePoint3d& otherEnd, const OdGePoint3d& pick, const OdGeMatrix3d& worldToEye,
                                const OdGeVector3d* displacement);
  int DoGetPoint(Run& run, int& mode, OdGePoint3d& point, OdGePoint3d* segmentStart);
  int DoFromArc(Run& run, OdGePoint3d& end, const OdGePoint3d& start);
  int CreateLine(Run& run, const OdGePoint3d& start, const OdGePoint3d& end);
  int UpdateInitialPoint(Run& run, int& mode, OdGePoint3d& chainStart);
  int DoUndo(Run& run, OdGePoint3d* segmentStart, int mode);
  static void SetLASTANGLE(CVyDatabase* database, const OdGeMatrix3d& worldToPlane, const OdGePoint3d& start,
                           const OdGePoint3d& end);
};
