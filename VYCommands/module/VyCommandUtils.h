#pragma once
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

#include "CVyKeywordArray.h"
#include "CVyString.h"
#include "OdGePlane.h"

#include "OdDbObjectId.h"

#include <functional>
#include <vector>

class CVyCustomActionData;
class CVyEdInputTracker;
class CVyTracker;
class CVyUserIO;
class CVyView;
class OdDbDatabase;
class OdGeBoundBlock3d;
class OdGeTol;

// Placement helpers of the modelling commands.
namespace VyCommandUtils
{
// Runs `draw`, which builds an entity from the answers given and appends it. When the SDK
// refuses a value of it (OdError: a number too large to draw, no number at all, a shape of no
// size) nothing is appended, `message` is printed and the result is false, so that the
// command asks again; the SDK's own text never reaches the command line.
bool TryToDraw(CVyUserIO* userIO, const CVyString& message, const std::function<void()>& draw);

// The placement of a solid whose own z axis runs from p1 towards p2, x along `normal`:
// origin p1 (atFirstPoint) or the midpoint. Coincident points, a zero normal or a normal along
// p2 - p1 give no axes: the result is then the translation to that origin alone.
OdGeMatrix3d getSolidTransform(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGeVector3d& normal,
                               bool atFirstPoint);

// The signed height of the cursor point above the working plane (origin and z axis of
// `workingPlane`), as seen in the active document's view: face-on, the distance from the
// origin, negative below the plane; seen at an angle, the height where the line of sight
// through the point meets the upright plane through the origin that faces the viewer.
double getHeight(const OdGeMatrix3d& workingPlane, const OdGePoint3d& point, const OdGeVector3d& unused);
// The same with a given view; none counts as the plan view.
double getHeight(const OdGeMatrix3d& workingPlane, const OdGePoint3d& point, const CVyView* view);

// Bit of GetPointEx's options: a length of zero is refused.
constexpr int kPointExNoZero = 2;

// Asks for a length as a point: a second point, a typed distance laid off from `basePoint`
// along `direction`, or one of the options. With dynamic input on, a typed distance follows
// the side of the plane the cursor stands on. Hidden options are accepted but not shown.
// kVyNormal with the point; kVyKeyword for an option (the point then holds the preset: the
// default distance along the direction); any other code of the point request as it came.
int GetPointEx(CVyUserIO* userIO, CVyKeywordArray& options, const CVyString& prompt,
               const double* defaultDistance, const OdGePoint3d* basePoint, OdGePoint3d* result,
               CVyEdInputTracker* tracker, const OdGeVector3d& direction, const OdGePlane* plane,
               const CVyString& invalidMessage, bool flag, std::vector<CVyTracker*>* deferredTrackers,
               int pointOptions, CVyKeywordArray* hiddenOptions);

// A point tolerance fitted to the extents of the view, for intersection searches; false and
// the default tolerance without a view.
bool GetViewportToleranceForFindIntersect(const CVyView* view, OdGeTol& tol);

// The action values that name the entities of a recorded action: the list of their handles,
// then the list of their classes, in the order of ids. Ids that cannot be opened are skipped.
void AppendHandlesAndClasses(const std::vector<OdDbObjectId>& ids, std::vector<CVyCustomActionData>& values);

// The turn (counter-clockwise about the working plane's normal) of the angle the user-input
// service just answered: it answers a typed angle as such a turn, but an angle shown by points
// in the sense of ANGDIR, while the rotation previews turn counter-clockwise.
double TurnOfAngleAnswer(const CVyUserIO* io, double answer);

// The in-command Undo of a run whose changes are counted, each one undo record of the database:
// takes back the newest and prints `allUndone` once none is left (or when there was none).
void UndoCountedStep(OdDbDatabase* database, int& count, CVyUserIO* io, const CVyString& allUndone);

// Sets LASTPOINT without an undo record: the point a prompt offers is no change to take back,
// so an in-command Undo takes back the last placement and not that point.
void SetLastPointUnrecorded(OdDbDatabase* database, const OdGePoint3d& point);

// Keeps undo recording off while it lives, so that a run's changes form one step; on every way
// out it closes that step with a record of its own and turns recording on again.
class UndoBlock
{
public:
  explicit UndoBlock(OdDbDatabase* database);
  ~UndoBlock();
  UndoBlock(const UndoBlock&) = delete;
  UndoBlock& operator=(const UndoBlock&) = delete;

private:
  OdDbDatabase* m_database;
};

// PICKSTYLE at 0 while it lives (a pick takes single entities, not their groups), back at its
// value on every way out.
class PickStyleOff
{
public:
  PickStyleOff();
  ~PickStyleOff();
  PickStyleOff(const PickStyleOff&) = delete;
  PickStyleOff& operator=(const PickStyleOff&) = delete;

private:
  int m_saved;
};

// Zooms the drawing's active view to a world box as the view sees it (null: to what the view
// shows), times the margin factor. Without extents the view stays as it is.
void ZoomActiveView(OdDbDatabase* database, const OdGeBoundBlock3d* worldBox, double margin);

// A transaction that is given back (the entities as they were) on every way out unless End()
// was called, so that an SDK failure half way leaves no entity half changed.
class TransactionScope
{
public:
  explicit TransactionScope(OdDbDatabase* database);
  ~TransactionScope();
  TransactionScope(const TransactionScope&) = delete;
  TransactionScope& operator=(const TransactionScope&) = delete;
  void End();

private:
  OdDbDatabase* m_database;
};
} // namespace VyCommandUtils
