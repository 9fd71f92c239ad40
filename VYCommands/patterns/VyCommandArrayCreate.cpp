/*
 * Turns the values of the pattern dialog into entities, in two forms: createEntities lays plain
 * copies into the active block table record, CreateAssocArray has the pattern service build one
 * associative pattern. Both branch on the dialog's current page and read it through the getData
 * overload of that kind, then bring polar and rectangular angles through getAngleOf. A caller that
 * passes a created list gets back the ids of what was added. For the associative form that list
 * also marks the run as a preview, which works on clones instead of the user's entities.
 */
#include "VyCommandArray.h"

#include "CVyAssocPatternUtils.h"
#include "CVyConstraintUtils.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyUtils.h"
#include "OdDbBlockTable.h"
#include "VyArrayRun.h"
#include "VyCommandUtils.h"
#include "VyDlgArray.h"

#include <cmath>

namespace
{
// The normal of the working plane in world coordinates.
OdGeVector3d planeNormal(const OdGeMatrix3d& toPlane)
{
  // toPlane leads from world to plane, so the plane's axes in world coordinates are those of its
  // inverse. An identity matrix gives (0,0,1).
  return toPlane.inverse().getCsZAxis().normal();
}
} // namespace

// Without an active block table record nothing is read from the dialog and nothing is made.
void CVyCommandArray::createEntities(VyArrayRun& run, std::vector<OdDbObjectId>* created)
{
  CVyDlgArray& dialog = run.dialog;
  OdDbBlockTableRecordPtr target = GetActiveBlockTableRecord(run.context);
  if (!target)
    return;
  // Plane to world. The rectangular lattice and the path's base point are given in the plane and
  // need it; the polar points do not.
  const OdGeMatrix3d toWorld = run.toPlane.inverse();
  std::vector<OdDbObjectId> ids;
  switch (dialog.currentPage())
  {
  case kPolar:
  {
    OdGePoint3d centre, basePoint;
    int total = 0, levels = 1, rows = 1;
    double between = 0.0, fill = 0.0, levelSpacing = 1.0, rowSpacing = 1.0;
    bool rotate = false, baseGiven = false, clockwise = false;
    dialog.getData(ids, centre, basePoint, total, between, rotate, baseGiven, clockwise, fill, levels, levelSpacing,
                   rows, rowSpacing);
    // Both points come back in world coordinates; the items turn about the plane's normal.
    between = CVyUtils::getAngleOf(between, run.database);
    // The default comes from the source entities, so it can be found only after getData has filled
    // ids.
    if (!baseGiven)
      basePoint = getBasePoint(ids);
    createPolarArray(run.database, target.get(), ids, centre, basePoint, total, between, rotate,
                     planeNormal(run.toPlane), created);
    break;
  }
  case kRectangular:
  {
    int rows = 1, columns = 1, levels = 1;
    double rowSpacing = 1.0, columnSpacing = 1.0, angle = 0.0, levelSpacing = 1.0;
    OdGePoint3d basePoint;
    bool baseGiven = false;
    dialog.getData(ids, rows, columns, rowSpacing, columnSpacing, angle, basePoint, baseGiven, levels, levelSpacing);
    const double turn = CVyUtils::getAngleOf(angle, run.database);
    // The right factor acts first: the lattice is turned about the plane's own Z axis and then
    // carried into the world. With a quarter turn, a column step along the plane's X runs along
    // its Y before toWorld is applied. Swapped, the turn would be about the world's Z axis.
    createRectangularArray(run.database, target.get(), ids, rows, columns, rowSpacing, columnSpacing,
                           toWorld * OdGeMatrix3d::rotation(turn, OdGeVector3d::kZAxis), created);
    break;
  }
  case kPath:
  {
    OdGePoint3d basePoint;
    int method = 0, count = 1, rows = 1, levels = 1;
    double spacing = 1.0, rowSpacing = 1.0, levelSpacing = 1.0, angle = 0.0;
    bool align = true, baseGiven = false;
    OdGeVector3d tangent;
    dialog.getData(ids, basePoint, method, count, spacing, rows, rowSpacing, levels, levelSpacing, align, baseGiven,
                   angle, tangent);
    // Path creation moves and turns the sources besides adding clones, so both belong to one
    // transaction.
    VyCommandUtils::TransactionScope transaction(run.database);
    // Unlike the polar page, this page gives its base point in plane coordinates. When none was
    // given the value stays unconverted, since createPathArray then works from the centre of the
    // sources' extents.
    if (baseGiven)
      basePoint = toWorld * basePoint;
    // This call records in the command object what it does to the sources, so a later
    // resetInitBasePoint has to be made on the same object.
    createPathArray(run.database, target.get(), ids, run.path, basePoint, run.pathPick, tangent, count, spacing, rows,
                    rowSpacing, angle, align, baseGiven, created);
    transaction.End();
    break;
  }
  default: break;
  }
}

// A null created asks for the final pattern, a list for a preview.
bool CVyCommandArray::CreateAssocArray(VyArrayRun& run, std::vector<OdDbObjectId>* created)
{
  CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
  if (!service)
    return true;
  CVyDlgArray& dialog = run.dialog;
  const OdGeVector3d normal = planeNormal(run.toPlane);
  VyCommandUtils::TransactionScope transaction(run.database);
  // The final pattern takes the user's entities; a preview is made of clones of them.
  std::vector<OdDbObjectId> clones;
  // Swaps ids for the clones in place, so the service call that follows takes those and leaves the
  // user's entities alone. False means the copy failed, and the caller leaves before the service
  // is reached.
  auto sources = [&](std::vector<OdDbObjectId>& ids) {
    if (!created)
      return true;
    if (!CloneObjectIds(run.context, ids, clones))
      return false;
    ids = clones;
    return true;
  };
  // Called ahead of sources in each case, so the constraint utilities see the user's entities and
  // not the preview's clones.
  auto prepare = [&](std::vector<OdDbObjectId>& ids) {
    if (CVyConstraintUtils* constraints = GetConstraintUtils())
      constraints->PrepareSourceIds(run.database, ids);
  };
  OdDbObjectId made;
  std::vector<OdDbObjectId> ids;
  switch (dialog.currentPage())
  {
  case kRectangular:
  {
    int rows = 1, columns = 1, levels = 1;
    double rowSpacing = 1.0, columnSpacing = 1.0, angle = 0.0, levelSpacing = 1.0;
    OdGePoint3d basePoint;
    bool baseGiven = false;
    dialog.getData(ids, rows, columns, rowSpacing, columnSpacing, angle, basePoint, baseGiven, levels, levelSpacing);
    prepare(ids);
    if (!sources(ids))
      return true;
    // The angle turns the same way as a plain pattern's, whatever the drawing's ANGDIR.
    service->CreateRectangularPattern(ids, rows, levels, columns, &made, rowSpacing, 0.0, levelSpacing, columnSpacing,
                                      CVyUtils::getAngleOf(angle, run.database), basePoint, normal);
    break;
  }
  case kPolar:
  {
    OdGePoint3d centre, basePoint;
    int total = 0, levels = 1, rows = 1;
    double between = 0.0, fill = 0.0, levelSpacing = 1.0, rowSpacing = 1.0;
    bool rotate = false, baseGiven = false, clockwise = false;
    dialog.getData(ids, centre, basePoint, total, between, rotate, baseGiven, clockwise, fill, levels, levelSpacing,
                   rows, rowSpacing);
    prepare(ids);
    between = CVyUtils::getAngleOf(between, run.database);
    // A base point at the origin counts as not given. The default is taken before sources replaces
    // ids, so it is measured on the user's entities, and the true asks for the extents of a block
    // reference instead of its insertion point.
    if (!baseGiven || basePoint.isEqualTo(OdGePoint3d()))
      basePoint = getBasePoint(ids, true);
    if (!sources(ids))
      return true;
    service->CreatePolarPattern(ids, rows, levels, total, rotate, rowSpacing, 0.0, levelSpacing, between, fill, 0.0,
                                centre, basePoint, normal, !clockwise, &made);
    break;
  }
  case kPath:
  {
    OdGePoint3d basePoint;
    int method = 0, count = 1, rows = 1, levels = 1;
    double spacing = 1.0, rowSpacing = 1.0, levelSpacing = 1.0, angle = 0.0;
    bool align = true, baseGiven = false;
    OdGeVector3d tangent;
    dialog.getData(ids, basePoint, method, count, spacing, rows, rowSpacing, levels, levelSpacing, align, baseGiven,
                   angle, tangent);
    prepare(ids);
    if (!sources(ids))
      return true;
    // The path goes in as it was picked even for a preview; the clones stand in for the sources
    // alone.
    service->CreatePathPattern(run.path, ids, rows, 1, count, rowSpacing, 0.0, 1.0, spacing, 0.0, 0.0, run.pathPick,
                               normal, method, align, &made);
    break;
  }
  default: break;
  }
  // A service that failed leaves no id: nothing to erase later but the clones it did not take.
  if (created && !made.isNull())
    created->push_back(made);
  else if (created)
    created->insert(created->end(), clones.begin(), clones.end());
  // The early returns after a failed copy leave the scope without coming here.
  transaction.End();
  return true;
}
