#pragma once
#include "OdDbObjectId.h"
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

#include <QtGlobal>
#include <vector>

class CVyArrayDistTracker;
class CVyDlgArray;
class CVyView;
class CVyCommandContext;
class CVyDatabase;
class CVyString;
class CVyUserIO;
class OdDbBlockTableRecord;
class OdDbEntity;
struct vyt_resbufW;

// The shared base of the pattern commands: the item limit, the one-element notice, the signed
// angle prompt, the default base point of a selection and the creation of plain patterns.
class CVyCommandArrayBase
{
public:
  enum ArrayType
  {
    kPolar = 0,
    kRectangular = 1,
    kPath = 2
  };

  // The most items a pattern may hold (the profile's "Patterns/MaxItems", 100000 when missing).
  static int GetMaxArrayCount();
  // True when count is within the limit; otherwise a warning naming both and false. Counts are
  // 64-bit so that products of large counts cannot wrap past the check.
  static bool isInputValid(qint64 count, CVyUserIO* io);
  static void write1ElementMsg(CVyUserIO* io);
  // The selection filter of the source entities: nothing on a constraint layer, and not
  // exclude (when given). Allocated by the active document's node allocator; the caller
  // releases it there after the selection. Null without an active document.
  static vyt_resbufW* getFilter(const OdDbObjectId& exclude);
  // An angle that keeps the sign the user typed, counter-clockwise; a typed full turn is 2π.
  static int getAngle(CVyUserIO* io, const CVyString& prompt, double& angle, const double* defaultAngle,
                      const OdGePoint3d* basePoint);
  // The base point of the last entity of ids: a circle's, arc's or ellipse's centre, another
  // curve's start point (while new patterns are not associative), a shape's position, a block
  // reference's insertion point (unless useExtentsForBlocks), an ordinate dimension's defining
  // point, else the middle of its extents.
  static OdGePoint3d getBasePoint(const std::vector<OdDbObjectId>& ids, bool useExtentsForBlocks = false);

  // The two corners of a unit cell: width and height along the working plane (worldToPlane),
  // signed. Cancel or error at the first corner leaves both unchanged.
  static int DoCells(CVyUserIO* io, const OdGeMatrix3d& worldToPlane, double& width, double& height);
  // The pattern dialog's distance pick (with its Cell keyword) into the dialog; the result of
  // the distance input, or of the cell picks when `viaCells` comes back true.
  static int askDialogDistance(CVyUserIO* io, CVyDlgArray& dialog, const OdGeMatrix3d& toPlane,
                               const CVyString& prompt, bool& viaCells);
  // The pattern dialog's angle pick about its axis point into the dialog.
  static int askDialogAngle(CVyUserIO* io, CVyDlgArray& dialog, const OdGeMatrix3d& toPlane);
  // The direction of path items from two points: the working plane's X turned by the angle.
  static int getTangentDir(CVyUserIO* io, OdGeVector3d& direction);
  // A distance the tracker saw given by two points is negative when it runs against the working
  // plane's axis it measures: pickMode 1 vertical (y), 2 horizontal (x); other modes keep it.
  static double signedDistance(const CVyArrayDistTracker& tracker, const OdGeMatrix3d& worldToPlane, int pickMode,
                               double distance);
  // The same rule for the two points (in the plane's coordinates) of a distance.
  static double signedDistance(const OdGePoint3d& first, const OdGePoint3d& second, int pickMode, double distance);
  // The spacing between path rows. plain: asked without default and taken as given;
  // otherwise (only when spacing is still 0) with 1.5 times the sources' size as default,
  // never 0, and negative when two points give it against the working plane's X axis.
  static int getRowDistance(CVyUserIO* io, double& spacing, const std::vector<OdDbObjectId>& ids, bool plain);
  // What a path cannot be: no curve, or a ray, an infinite line or a 3D polyline.
  static bool isRefusedPath(const OdDbEntity* entity);
  // The path pick seen along the view, on the plane of the path; as picked where the path has
  // no plane, there is no view or the view looks along the plane.
  static OdGePoint3d pickOnPathPlane(const OdDbEntity* path, const OdGePoint3d& pick, const CVyView* view);

  // Copies of ids in the active space for a preview: the sources are hidden meanwhile and the
  // clones come back in their order. False when the copy failed.
  static bool CloneObjectIds(CVyCommandContext* context, const std::vector<OdDbObjectId>& ids,
                             std::vector<OdDbObjectId>& clones);

  // Copies of ids into target, one item per matrix; the sources are the item of the identity.
  static void cloneObjects(CVyDatabase* database, OdDbBlockTableRecord* target, const std::vector<OdDbObjectId>& ids,
                           const OdGeMatrix3d& matrix, std::vector<OdDbObjectId>* allClones);
  static void createRectangularArray(CVyDatabase* database, OdDbBlockTableRecord* target,
                                     const std::vector<OdDbObjectId>& ids, int rows, int columns, double rowSpacing,
                                     double columnSpacing, const OdGeMatrix3d& planeToWorld,
                                     std::vector<OdDbObjectId>* allClones);
  // Items turn by itemAngle about the plane's normal through centre; without rotateItems
  // only basePoint moves along the circle and the items keep their orientation.
  static void createPolarArray(CVyDatabase* database, OdDbBlockTableRecord* target,
                               const std::vector<OdDbObjectId>& ids, const OdGePoint3d& centre,
                               const OdGePoint3d& basePoint, int count, double itemAngle, bool rotateItems,
                               const OdGeVector3d& normal, std::vector<OdDbObjectId>* allClones);

  // The diagonal of the joined extents of the entities (maximum less minimum corner); an empty
  // list, or one without extents, leaves it unchanged.
  static void getEntitiesExtentVect(const std::vector<OdDbObjectId>& ids, OdGeVector3d& diagonal);

  // The length of a curve, 0 for what is none; closed is set when the curve closes.
  static double getTotalPathLength(const OdDbObjectId& id, bool& closed);
  // True when items are laid from the path's start: the pick lies on its first half.
  static bool getPathArrayDir(const OdDbObjectId& path, const OdGePoint3d& pick);
  // Items along a path, count of them spacing apart, in rows beside it. The sources become
  // the first item: they are moved (an element base point onto the path) and turned, and
  // the two matrices record what was done to them.
  void createPathArray(CVyDatabase* database, OdDbBlockTableRecord* target, const std::vector<OdDbObjectId>& ids,
                       const OdDbObjectId& path, const OdGePoint3d& elementBase, const OdGePoint3d& pathPick,
                       const OdGeVector3d& tangentDirection, int count, double spacing, int rows, double rowSpacing,
                       double itemAngle, bool align, bool elementBaseGiven, std::vector<OdDbObjectId>* allClones);
  // Takes back what path creation did to the sources.
  void resetInitBasePoint(const std::vector<OdDbObjectId>& ids, bool undoMove);

protected:
  // The centre of the sources' extents; with an element base point the sources first move
  // so that it lies on pathPoint.
  OdGePoint3d calculatePathArrayBasePoint(const std::vector<OdDbObjectId>& ids, const OdGePoint3d& pathPoint,
                                          const OdGePoint3d& elementBase, bool elementBaseGiven);
  static void transformSources(const std::vector<OdDbObjectId>& ids, const OdGeMatrix3d& matrix);

  OdGeMatrix3d m_initMove;
  OdGeMatrix3d m_initRotation;
};
