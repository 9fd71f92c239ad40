/*
 * Measures a path and lays copies of entities along it, in rows beside it. createPathArray lets
 * the pick decide from which end to count, moves the sources onto that end when an element base
 * point is given, clones them for the later items and turns the sources themselves last. The move
 * and the turn stay in m_initMove and m_initRotation until resetInitBasePoint takes them back from
 * the same ids. Points, tangents and item matrices come from VyPatternPlacement.
 */
#include "VyCommandArrayBase.h"

#include "CVyDatabase.h"
#include "OdDbBlockTable.h"
#include "OdDbCurve.h"
#include "OdGeExtents3d.h"
#include "geometry/VyPatternPlacement.h"

#include <cmath>

using VyPatternPlacement::PathNormal;
using VyPatternPlacement::RowDirection;

// For a null id or an entity that is no curve, closed keeps the value the caller gave it.
double CVyCommandArrayBase::getTotalPathLength(const OdDbObjectId& id, bool& closed)
{
  OdDbCurvePtr curve = id.isNull() ? OdDbCurvePtr() : OdDbCurve::cast(id.openObject().get());
  return curve.isNull() ? 0.0 : VyPatternPlacement::PathLength(curve.get(), closed);
}

// A null id or an entity that is no curve counts as laid from the start.
bool CVyCommandArrayBase::getPathArrayDir(const OdDbObjectId& path, const OdGePoint3d& pick)
{
  OdDbCurvePtr curve = path.isNull() ? OdDbCurvePtr() : OdDbCurve::cast(path.openObject().get());
  return curve.isNull() || VyPatternPlacement::StartsAtStart(curve.get(), pick);
}

OdGePoint3d CVyCommandArrayBase::calculatePathArrayBasePoint(const std::vector<OdDbObjectId>& ids,
                                                             const OdGePoint3d& pathPoint,
                                                             const OdGePoint3d& elementBase, bool elementBaseGiven)
{
  OdGeExtents3d all;
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    OdGeExtents3d extents;
    // Entities without extents are passed over, so they do not pull the centre towards a default
    // box.
    if (entity && entity->getGeomExtents(extents) == eOk)
      all.addExt(extents);
  }
  const OdGePoint3d centre = all.isValidExtents() ? all.center() : OdGePoint3d::kOrigin;
  if (!elementBaseGiven)
    return centre;
  m_initMove = OdGeMatrix3d::translation(pathPoint - elementBase);
  transformSources(ids, m_initMove);
  // The centre is shifted by the same vector instead of being measured again. With the element
  // base at (2,1,0) and the path point at (10,5,0) the shift is (8,4,0), so a centre of (3,1,0)
  // comes back as (11,5,0).
  return centre + (pathPoint - elementBase);
}

void CVyCommandArrayBase::transformSources(const std::vector<OdDbObjectId>& ids, const OdGeMatrix3d& matrix)
{
  for (const OdDbObjectId& id : ids)
    if (OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get()))
      entity->transformBy(matrix);
}

void CVyCommandArrayBase::resetInitBasePoint(const std::vector<OdDbObjectId>& ids, bool undoMove)
{
  // The sources were moved first and turned second, so the turn has to be undone first; it is the
  // right factor and acts first. Both records become the identity below, so a second call changes
  // nothing, and a move that was not undone is forgotten.
  const OdGeMatrix3d undo = (undoMove ? m_initMove.inverse() : OdGeMatrix3d()) * m_initRotation.inverse();
  transformSources(ids, undo);
  m_initMove = OdGeMatrix3d();
  m_initRotation = OdGeMatrix3d();
}

void CVyCommandArrayBase::createPathArray(CVyDatabase* database, OdDbBlockTableRecord* target,
                                          const std::vector<OdDbObjectId>& ids, const OdDbObjectId& path,
                                          const OdGePoint3d& elementBase, const OdGePoint3d& pathPick,
                                          const OdGeVector3d& tangentDirection, int count, double spacing, int rows,
                                          double rowSpacing, double itemAngle, bool align, bool elementBaseGiven,
                                          std::vector<OdDbObjectId>* allClones)
{
  // What is recorded is exactly what was done to the sources of this run.
  m_initRotation = OdGeMatrix3d();
  OdDbCurvePtr curve = path.isNull() ? OdDbCurvePtr() : OdDbCurve::cast(path.openObject().get());
  if (curve.isNull())
    return;
  double startParam = 0.0, endParam = 0.0, length = 0.0;
  OdGePoint3d start, end;
  if (curve->getStartParam(startParam) != eOk || curve->getEndParam(endParam) != eOk ||
      curve->getDistAtParam(endParam, length) != eOk)
    return;
  curve->getStartPoint(start);
  curve->getEndPoint(end);
  const bool fromStart = getPathArrayDir(path, pathPick);
  const OdGePoint3d p0 = fromStart ? start : end;
  OdGeVector3d t0;
  // A tangent without length gives no direction to turn items by.
  if (curve->getFirstDeriv(fromStart ? startParam : endParam, t0) != eOk || t0.isZeroLength())
    return;
  const OdGeVector3d normal = PathNormal(curve.get(), t0, database->GetUcsNormal());
  // This may already move the sources, so the checks that can refuse the path stand before it.
  const OdGePoint3d base = calculatePathArrayBasePoint(ids, p0, elementBase, elementBaseGiven);
  // t0 follows the curve's own direction at either end. Counting from the end runs against it, so
  // the sign keeps the rows on the same side of the direction of travel: for row 2 at spacing 5
  // the offset is 10 from the start and -10 from the end.
  const double side = fromStart ? 1.0 : -1.0;
  const bool turned = !tangentDirection.isZeroLength();
  // The turn about the normal that brings the given direction onto the direction of travel, which
  // at the curve's end is the reversed tangent. A direction along X on a path that starts along Y,
  // with the normal along Z, gives a quarter turn.
  const double angle0 = turned ? tangentDirection.angleTo(fromStart ? t0 : -t0, normal) : 0.0;
  const OdGeMatrix3d initRotation =
    OdGeMatrix3d::rotation(angle0 + itemAngle, normal, turned || elementBaseGiven ? p0 : base);

  bool stopped = false;
  for (int i = 0; i < count && !stopped; ++i)
  {
    std::vector<OdDbObjectId> itemIds;
    OdGeVector3d rowDir = RowDirection(t0, normal);
    // Item 0 is the sources themselves. They stay unturned until the loop is done, because each
    // later item is cloned from them and brings its own turn; turning them here would turn the
    // clones twice.
    if (i == 0)
      itemIds = ids;
    else
    {
      // With a length of 100 and a spacing of 30, item 2 lies at 60 when counted from the start
      // and at 40 when counted from the end.
      const double d = fromStart ? i * spacing : length - i * spacing;
      OdGePoint3d pi;
      OdGeVector3d ti;
      if (!VyPatternPlacement::PathPointAt(curve.get(), d, length, pi, ti))
      {
        stopped = true;
        break;
      }
      rowDir = RowDirection(ti, normal);
      const OdGeMatrix3d along = VyPatternPlacement::PathItem(p0, t0, pi, ti, align, normal);
      const OdGePoint3d qi = along * base;
      // The item is first carried to its place by along and then turned there. The pivot follows
      // the choice made for item 0: the path point, or the spot where the centre of the extents
      // has landed.
      const OdGeMatrix3d orient =
        OdGeMatrix3d::rotation(angle0 + itemAngle, normal, turned || elementBaseGiven ? pi : qi);
      std::vector<OdDbObjectId> clones;
      // The clones are collected apart because the rows of this item are copied from them.
      cloneObjects(database, target, ids, orient * along, &clones);
      if (allClones)
        allClones->insert(allClones->end(), clones.begin(), clones.end());
      itemIds = clones;
    }
    for (int j = 1; j < rows; ++j)
    {
      const OdGeMatrix3d shift = OdGeMatrix3d::translation(rowDir * (side * j * rowSpacing));
      // Rows of item 0 are copied from sources not yet turned, so their matrix includes the turn;
      // the clones of later items have theirs already.
      cloneObjects(database, target, itemIds, i == 0 ? shift * initRotation : shift, allClones);
    }
  }
  if (stopped)
    return;
  // Recorded together with the turn it describes, so that resetInitBasePoint can invert it.
  m_initRotation = initRotation;
  transformSources(ids, m_initRotation);
}
