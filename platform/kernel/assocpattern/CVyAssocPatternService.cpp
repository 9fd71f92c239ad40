/*
 * Creates, changes, queries, explodes and copies associative patterns. A pattern is a block
 * reference to an anonymous block, whose items are references to the block of the sources or to
 * replacement blocks. The parameters kept with the reference are the shared state: getters load
 * them, and setters that affect the items pass through Update, which loads them, lets the setter
 * alter them and calls Regenerate. Overrides name an item by its place in the pattern block, so
 * code that copies items must keep their order.
 */
#include "CVyAssocPatternService.h"

#include "CVyAssocPatternParams.h"
#include "OdDbBlockTable.h"
#include "OdDbCurve.h"
#include "OdDbDatabase.h"
#include "OdDbIdMapping.h"
#include "VyAssocPatternItems.h"
#include "geometry/VyPatternPlacement.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace VyAssocPatternItems;

namespace
{
// The database's transaction around one change: aborted unless ended, so that a change that
// fails half way leaves nothing behind.
class Transaction
{
public:
  // The database must not be null. Declare the object outside the try block, so that an early
  // return or a caught error also leads to the abort.
  explicit Transaction(OdDbDatabase* database) : m_database(database) { m_database->startTransaction(); }
  ~Transaction()
  {
    if (m_database)
      m_database->abortTransaction();
  }
  void End()
  {
    // Clearing the pointer afterwards is what keeps the destructor from aborting a finished
    // transaction.
    m_database->endTransaction();
    m_database = nullptr;
  }
  // A copy would end or abort the same transaction a second time.
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

private:
  OdDbDatabase* m_database;
};

// Gives null for an id that is null or erased, for an object that is no block reference and for a
// reference without valid pattern parameters. Without params the record is still read, into a
// local, so that the check is the same in both cases.
OdDbBlockReferencePtr openPattern(OdDbObjectId id, OdDb::OpenMode mode, CVyAssocPatternParams* params = nullptr)
{
  if (id.isNull() || id.isErased())
    return OdDbBlockReferencePtr();
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject(mode).get());
  CVyAssocPatternParams read;
  if (reference.isNull() || !(params ? params : &read)->Read(reference.get()))
    return OdDbBlockReferencePtr();
  return reference;
}

int kindOf(const OdDbEntity* entity)
{
  // -1 stands for everything that is not a readable pattern. It differs from each Kind value, so
  // the callers can compare directly.
  CVyAssocPatternParams params;
  return OdDbBlockReference::cast(entity).get() && params.Read(entity) ? params.kind : -1;
}

// The pattern's base point in the world: the block's origin shown through the reference.
OdGePoint3d worldOrigin(const OdDbBlockReference* reference)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
  return reference->blockTransform() * (block.isNull() ? OdGePoint3d::kOrigin : block->origin());
}

// Moves the point by which the pattern is placed without moving what it shows.
void relocate(OdDbBlockReference* reference, const OdGePoint3d& world)
{
  OdDbBlockTableRecordPtr block =
    OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject(OdDb::kForWrite).get());
  if (block.isNull())
    return;
  // The inverse must be taken before origin or position changes, because both take part in the
  // transform. With no rotation or scale, position 10 and origin 0 on the x axis, moving to 13
  // gives origin 3: the block's point 5 was shown at 10 + 5 = 15 and still is, at 13 + 5 - 3.
  const OdGePoint3d inBlock = reference->blockTransform().inverse() * world;
  block->setOrigin(inBlock);
  reference->setPosition(world);
}

bool finitePoint(const OdGePoint3d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

OdGeVector3d planeNormal(const OdGeVector3d& normal)
{
  // A zero or non-finite normal falls back to the Z axis, and a usable one is brought to unit
  // length: (0, 0, 5) gives (0, 0, 1).
  const bool usable = std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(normal.z) &&
                      !normal.isZeroLength();
  return usable ? normal.normal() : OdGeVector3d::kZAxis;
}

// Drops null and erased ids, objects that are not entities, and repeats, keeping the order of
// first appearance. Create depends on this: it takes the database, space and properties from the
// first entity, and it compares the number of clones with the number of sources.
std::vector<OdDbObjectId> entitiesOf(const std::vector<OdDbObjectId>& ids)
{
  std::vector<OdDbObjectId> entities;
  for (OdDbObjectId id : ids)
    if (!id.isNull() && !id.isErased() && OdDbEntity::cast(id.openObject().get()).get())
      if (std::find(entities.begin(), entities.end(), id) == entities.end())
        entities.push_back(id);
  return entities;
}
} // namespace

// ---- creation -------------------------------------------------------------------------------

OdDbObjectId CVyAssocPatternService::Create(const std::vector<OdDbObjectId>& ids, CVyAssocPatternParams& params,
                                            const OdGePoint3d& position, const OdGeVector3d& normal)
{
  // Expects a unit normal, which the three callers get from planeNormal, and points in world
  // coordinates. It changes params in place: the source block is filled in, and a polar pattern's
  // points are converted. A null id means that nothing was created and the sources are still
  // there.
  const std::vector<OdDbObjectId> sources = entitiesOf(ids);
  if (sources.empty() || !finitePoint(position))
    return OdDbObjectId();
  OdDbDatabase* database = sources.front().database();
  OdDbEntityPtr first = OdDbEntity::cast(sources.front().openObject().get());
  // The pattern goes into the space that owns the first source.
  const OdDbObjectId spaceId = first->ownerId();
  Transaction transaction(database);
  try
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceId.openObject(OdDb::kForWrite).get());
    if (space.isNull())
      return OdDbObjectId();
    const OdDbObjectId patternBlock = NewAnonymousBlock(database);
    params.sourceBlock = NewAnonymousBlock(database);

    OdDbBlockReferencePtr pattern = OdDbBlockReference::createObject();
    // The pattern as a whole takes its general properties from the first source, whatever the
    // others have.
    pattern->setPropertiesFrom(first.get());
    pattern->setBlockTableRecord(patternBlock);
    pattern->setNormal(normal);
    pattern->setPosition(position);
    const OdDbObjectId id = space->appendOdDbEntity(pattern);
    // The block's origin is the position seen from the block: the block's coordinates are
    // those of the normal's plane.
    OdDbBlockTableRecordPtr(patternBlock.openObject(OdDb::kForWrite))
      ->setOrigin(pattern->blockTransform().inverse() * position);
    // Computed after the origin is set, since the origin takes part in the transform. The same
    // matrix carries the sources and the polar points, so they keep their positions relative to
    // each other.
    const OdGeMatrix3d toBlock = pattern->blockTransform().inverse();
    // Only polar points are stored in block coordinates. A path pattern's base point stays in the
    // world, where it is used to choose the end of the path.
    if (params.kind == CVyAssocPatternParams::kPolar)
    {
      params.centre = toBlock * params.centre;
      params.basePoint = toBlock * params.basePoint;
    }
    // Lets go of the first source, which would otherwise still be open for read when it is opened
    // for write to be erased.
    first = nullptr;
    // The sources are erased further down, so one that could not be cloned would be lost. The
    // whole creation fails instead.
    if (CloneInto(sources, params.sourceBlock, toBlock).size() != sources.size())
      return OdDbObjectId();
    // Regenerate comes before the erasing; if it refuses the parameters, the return aborts the
    // transaction and removes the new blocks and the reference again.
    if (!Regenerate(pattern.get(), params))
      return OdDbObjectId();
    // The sources now live in the item block.
    for (OdDbObjectId source : sources)
      if (OdDbObjectPtr object = source.openObject(OdDb::kForWrite))
        object->erase();
    transaction.End();
    return id;
  }
  catch (const OdError&)
  {
    return OdDbObjectId();
  }
}

void CVyAssocPatternService::CreateRectangularPattern(const std::vector<OdDbObjectId>& sources, int rows, int levels,
                                                      int columns, OdDbObjectId* out, double rowSpacing, double,
                                                      double levelSpacing, double columnSpacing, double angle,
                                                      OdGePoint3d basePoint, OdGeVector3d normal)
{
  // The unnamed double in the signature is accepted from callers but has no effect. Fields not set
  // here, such as count, keep their defaults.
  CVyAssocPatternParams params;
  params.kind = CVyAssocPatternParams::kRectangular;
  params.rows = rows;
  params.levels = levels;
  params.columns = columns;
  params.rowSpacing = rowSpacing;
  params.levelSpacing = levelSpacing;
  params.columnSpacing = columnSpacing;
  params.angle = angle;
  const OdDbObjectId id = Create(sources, params, basePoint, planeNormal(normal));
  // On failure the caller's id is overwritten with null and does not keep its old value.
  if (out)
    *out = id;
}

void CVyAssocPatternService::CreatePolarPattern(const std::vector<OdDbObjectId>& sources, int rows, int levels,
                                                int count, bool rotateItems, double rowSpacing, double,
                                                double levelSpacing, double angleBetween, double fillAngle, double,
                                                OdGePoint3d centre, OdGePoint3d basePoint, OdGeVector3d normal,
                                                bool counterClockwise, OdDbObjectId* out)
{
  CVyAssocPatternParams params;
  params.kind = CVyAssocPatternParams::kPolar;
  params.rows = rows;
  params.levels = levels;
  params.count = count;
  params.rotateItems = rotateItems;
  params.rowSpacing = rowSpacing;
  params.levelSpacing = levelSpacing;
  params.angleBetween = angleBetween;
  params.fillAngle = fillAngle;
  params.centre = centre;
  params.basePoint = basePoint;
  // Callers say whether the items run counter-clockwise, while the parameters keep the opposite
  // sense.
  params.clockwise = !counterClockwise;
  // The centre, not the base point, is the position of a polar pattern. Create checks only the
  // position it is given, so the base point has to be checked here.
  const OdDbObjectId id = finitePoint(basePoint) ? Create(sources, params, centre, planeNormal(normal)) : OdDbObjectId();
  if (out)
    *out = id;
}

void CVyAssocPatternService::CreatePathPattern(OdDbObjectId path, const std::vector<OdDbObjectId>& sources, int rows,
                                               int levels, int count, double rowSpacing, double, double levelSpacing,
                                               double itemDistance, double, double, OdGePoint3d basePoint,
                                               OdGeVector3d normal, int method, bool align, OdDbObjectId* out)
{
  CVyAssocPatternParams params;
  params.kind = CVyAssocPatternParams::kPath;
  // Only the id of the path is kept. The curve is not cloned into the pattern, so it has to remain
  // in the drawing for the items to follow it.
  params.path = path;
  params.rows = rows;
  params.levels = levels;
  params.count = count;
  params.rowSpacing = rowSpacing;
  params.levelSpacing = levelSpacing;
  params.itemDistance = itemDistance;
  params.basePoint = basePoint;
  params.method = method;
  params.align = align;
  // The base point serves twice: as the position of the reference here, and as the stored world
  // point that chooses the starting end.
  const OdDbObjectId id = Create(sources, params, basePoint, planeNormal(normal));
  if (out)
    *out = id;
}

// ---- kinds ----------------------------------------------------------------------------------

bool CVyAssocPatternService::IsAssocPattern(const OdDbEntity* reference) const
{
  return kindOf(reference) >= 0;
}

bool CVyAssocPatternService::IsRectangularPattern(const OdDbEntity* reference) const
{
  return kindOf(reference) == CVyAssocPatternParams::kRectangular;
}

bool CVyAssocPatternService::IsPolarPattern(const OdDbEntity* reference) const
{
  return kindOf(reference) == CVyAssocPatternParams::kPolar;
}

bool CVyAssocPatternService::IsPathPattern(const OdDbEntity* reference) const
{
  return kindOf(reference) == CVyAssocPatternParams::kPath;
}

bool CVyAssocPatternService::IsAssocPatternItem(const OdDbEntity* entity) const
{
  // An item is a block reference that lies in an anonymous block shown by a pattern. The owner is
  // tested first, so that the references to a block are opened only when it is anonymous.
  if (!OdDbBlockReference::cast(entity).get())
    return false;
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(entity->ownerId().openObject().get());
  if (owner.isNull() || !owner->isAnonymous())
    return false;
  // One pattern among the references is enough, since an anonymous block may be shown by other
  // references too.
  for (OdDbObjectId id : owner->getBlockReferenceIds())
    if (IsAssocPattern(OdDbEntity::cast(id.openObject().get()).get()))
      return true;
  return false;
}

// ---- setters --------------------------------------------------------------------------------

template <class Change>
bool CVyAssocPatternService::Update(OdDbObjectId id, int kind, Change change)
{
  CVyAssocPatternParams params;
  // A negative kind accepts each kind of pattern. The reference opened for read here lives only
  // until the condition is evaluated, so it does not stand in the way of opening it for write
  // below.
  if (openPattern(id, OdDb::kForRead, &params).isNull() || (kind >= 0 && params.kind != kind))
    return false;
  Transaction transaction(id.database());
  try
  {
    OdDbBlockReferencePtr pattern = OdDbBlockReference::cast(id.openObject(OdDb::kForWrite).get());
    // The change runs first and may refuse by returning false, in which case Regenerate is not
    // called. A change may already have touched the drawing, as relocate does; every failing
    // return leaves End uncalled, so that is undone as well.
    if (!change(pattern.get(), params) || !Regenerate(pattern.get(), params))
      return false;
  }
  catch (const OdError&)
  {
    return false;
  }
  // The pattern pointer went out of scope with the try block, so the reference is no longer held
  // open here when the transaction ends.
  transaction.End();
  return true;
}

bool CVyAssocPatternService::SetRectangularParams(OdDbObjectId id, int rows, int columns, double rowSpacing,
                                                  double columnSpacing, double angle, const OdGePoint3d& basePoint)
{
  return Update(id, CVyAssocPatternParams::kRectangular, [&](OdDbBlockReference* pattern, CVyAssocPatternParams& p) {
    if (!finitePoint(basePoint))
      return false;
    p.rows = rows;
    p.columns = columns;
    p.rowSpacing = rowSpacing;
    p.columnSpacing = columnSpacing;
    p.angle = angle;
    // A rectangular pattern's base point is not a parameter but the origin of its block. It is
    // moved only if it differs, which spares opening the block for write when only numbers change.
    if (!basePoint.isEqualTo(worldOrigin(pattern)))
      relocate(pattern, basePoint);
    return true;
  });
}

bool CVyAssocPatternService::SetLevelsAndRows(OdDbObjectId id, int levels, int rows, double levelSpacing,
                                              double rowSpacing, double fifth)
{
  // Levels and rows exist in all three kinds, hence -1 for the kind.
  return Update(id, -1, [&](OdDbBlockReference*, CVyAssocPatternParams& p) {
    p.levels = levels;
    p.rows = rows;
    p.levelSpacing = levelSpacing;
    p.rowSpacing = rowSpacing;
    p.fifth = fifth;
    return true;
  });
}

bool CVyAssocPatternService::SetPolarParams(OdDbObjectId id, bool clockwise, int count, bool centreMoved,
                                            double angleBetween, double fillAngle, const OdGePoint3d& basePoint,
                                            const OdGePoint3d& centre)
{
  return Update(id, CVyAssocPatternParams::kPolar, [&](OdDbBlockReference*, CVyAssocPatternParams& p) {
    // Both points must be finite even when centreMoved is false and the centre is then left as
    // stored.
    if (!finitePoint(basePoint) || !finitePoint(centre))
      return false;
    p.clockwise = clockwise;
    p.count = count;
    p.angleBetween = angleBetween;
    p.fillAngle = fillAngle;
    p.basePoint = basePoint;
    if (centreMoved)
      p.centre = centre;
    return true;
  });
}

bool CVyAssocPatternService::SetRotateItems(OdDbObjectId id, bool rotate)
{
  return Update(id, CVyAssocPatternParams::kPolar, [&](OdDbBlockReference*, CVyAssocPatternParams& p) {
    p.rotateItems = rotate;
    return true;
  });
}

bool CVyAssocPatternService::SetPathParams(OdDbObjectId id, int method, int count, int rows, bool align,
                                           double itemDistance, double rowSpacing, const OdGePoint3d& basePoint)
{
  return Update(id, CVyAssocPatternParams::kPath, [&](OdDbBlockReference*, CVyAssocPatternParams& p) {
    if (!finitePoint(basePoint))
      return false;
    p.method = method;
    p.count = count;
    p.rows = rows;
    p.align = align;
    p.itemDistance = itemDistance;
    p.rowSpacing = rowSpacing;
    // Only the parameter changes: the position of the reference and the origin of its block are
    // left alone here.
    p.basePoint = basePoint;
    return true;
  });
}

bool CVyAssocPatternService::SetBasePoint(OdDbObjectId id, const OdGePoint3d& basePoint)
{
  if (!finitePoint(basePoint))
    return false;
  CVyAssocPatternParams params;
  if (openPattern(id, OdDb::kForRead, &params).isNull())
    return false;
  // A polar pattern's base point is one of its parameters, so changing it goes through Update and
  // the items are made again. For the other kinds the point is only where the reference is held,
  // and relocate moves it while the items stay in place.
  if (params.kind == CVyAssocPatternParams::kPolar)
    return Update(id, CVyAssocPatternParams::kPolar, [&](OdDbBlockReference*, CVyAssocPatternParams& p) {
      p.basePoint = basePoint;
      return true;
    });
  OdDbBlockReferencePtr pattern = openPattern(id, OdDb::kForWrite);
  relocate(pattern.get(), basePoint);
  return true;
}

bool CVyAssocPatternService::ResetPattern(OdDbObjectId id)
{
  CVyAssocPatternParams params;
  OdDbBlockReferencePtr pattern = openPattern(id, OdDb::kForWrite, &params);
  if (pattern.isNull())
    return false;
  // With no replaced item there is nothing to put back, and that counts as success.
  if (params.overrides.empty())
    return true;
  Transaction transaction(id.database());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(pattern->blockTableRecord().openObject().get());
  if (block.isNull())
    return false;
  // The items are turned back to the source block before the replacement blocks are erased; in the
  // other order they would refer to erased blocks. Their placement does not change, so no
  // regeneration is needed and writing the parameters is enough.
  for (OdDbObjectId itemId : block->entityIds())
    if (OdDbBlockReferencePtr item = OdDbBlockReference::cast(itemId.openObject(OdDb::kForWrite).get()))
      if (item->blockTableRecord() != params.sourceBlock)
        item->setBlockTableRecord(params.sourceBlock);
  for (const auto& o : params.overrides)
    EraseBlock(o.second);
  params.overrides.clear();
  params.Write(pattern.get());
  transaction.End();
  return true;
}

// ---- getters --------------------------------------------------------------------------------

bool CVyAssocPatternService::GetRectangularParams(OdDbObjectId id, int& rows, double& rowSpacing, int& columns,
                                                  double& columnSpacing, double& angle, OdGePoint3d& basePoint) const
{
  // As in the other getters, the outputs are assigned only after the checks, so on false the
  // caller's variables are untouched.
  CVyAssocPatternParams p;
  OdDbBlockReferencePtr pattern = openPattern(id, OdDb::kForRead, &p);
  if (pattern.isNull() || p.kind != CVyAssocPatternParams::kRectangular)
    return false;
  rows = p.rows;
  rowSpacing = p.rowSpacing;
  columns = p.columns;
  columnSpacing = p.columnSpacing;
  angle = p.angle;
  // Read from the block and reference, because for this kind the base point is not taken from the
  // parameters. It is in world coordinates.
  basePoint = worldOrigin(pattern.get());
  return true;
}

bool CVyAssocPatternService::GetLevelsAndRows(OdDbObjectId id, int& levels, double& levelSpacing, int& rows,
                                              double& rowSpacing, double& fifth) const
{
  CVyAssocPatternParams p;
  if (openPattern(id, OdDb::kForRead, &p).isNull())
    return false;
  levels = p.levels;
  levelSpacing = p.levelSpacing;
  rows = p.rows;
  rowSpacing = p.rowSpacing;
  fifth = p.fifth;
  return true;
}

bool CVyAssocPatternService::GetPolarParams(OdDbObjectId id, bool& clockwise, double& angleBetween,
                                            double& fillAngle, int& count, OdGePoint3d& basePoint,
                                            OdGePoint3d& centre) const
{
  CVyAssocPatternParams p;
  if (openPattern(id, OdDb::kForRead, &p).isNull() || p.kind != CVyAssocPatternParams::kPolar)
    return false;
  clockwise = p.clockwise;
  angleBetween = p.angleBetween;
  fillAngle = p.fillAngle;
  count = p.count;
  // Both points are returned as they are stored, in the pattern block's coordinates. A caller that
  // needs world points has to apply the reference's transform.
  basePoint = p.basePoint;
  centre = p.centre;
  return true;
}

bool CVyAssocPatternService::GetRotateItems(OdDbObjectId id, bool& rotate) const
{
  CVyAssocPatternParams p;
  if (openPattern(id, OdDb::kForRead, &p).isNull() || p.kind != CVyAssocPatternParams::kPolar)
    return false;
  rotate = p.rotateItems;
  return true;
}

bool CVyAssocPatternService::GetPolarAxisPoints(OdDbObjectId id, OdGePoint3d& centre, OdGePoint3d& basePoint) const
{
  CVyAssocPatternParams p;
  if (openPattern(id, OdDb::kForRead, &p).isNull() || p.kind != CVyAssocPatternParams::kPolar)
    return false;
  centre = p.centre;
  basePoint = p.basePoint;
  return true;
}

bool CVyAssocPatternService::GetPathParams(OdDbObjectId id, int& method, int& count, double& itemDistance,
                                           OdGePoint3d& basePoint, int& rows, double& rowSpacing, bool& align,
                                           double& pathLength) const
{
  CVyAssocPatternParams p;
  if (openPattern(id, OdDb::kForRead, &p).isNull() || p.kind != CVyAssocPatternParams::kPath)
    return false;
  method = p.method;
  count = p.count;
  itemDistance = p.itemDistance;
  basePoint = p.basePoint;
  rows = p.rows;
  rowSpacing = p.rowSpacing;
  align = p.align;
  bool closed = false;
  // The length is measured on the curve as it is now, not stored. A path that is null, erased or
  // no curve gives 0.0, and the other values are still returned with true.
  OdDbCurvePtr curve = p.path.isNull() || p.path.isErased() ? OdDbCurvePtr() : OdDbCurve::cast(p.path.openObject().get());
  pathLength = curve.isNull() ? 0.0 : VyPatternPlacement::PathLength(curve.get(), closed);
  return true;
}

// ---- items ----------------------------------------------------------------------------------

int CVyAssocPatternService::ExplodePattern(OdDbEntity* entity, std::vector<OdDbObjectId>& made)
{
  // The result is an error code, and the entity may come open for read or for write. The caller's
  // list is extended only after the transaction has ended, so it does not receive ids from an
  // explosion that was undone.
  CVyAssocPatternParams params;
  OdDbBlockReferencePtr pattern = OdDbBlockReference::cast(entity);
  if (pattern.isNull() || !params.Read(pattern.get()) || !pattern->database())
    return eInvalidInput;
  OdDbDatabase* database = pattern->database();
  Transaction transaction(database);
  try
  {
    const OdDbObjectId space = pattern->ownerId();
    // Taken while the pattern still exists; it is erased further down.
    const OdGeMatrix3d toWorld = pattern->blockTransform();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(pattern->blockTableRecord().openObject().get());
    if (block.isNull() || space.isNull())
      return eInvalidInput;
    std::vector<OdDbObjectId> pieces;
    for (OdDbObjectId itemId : block->entityIds())
    {
      OdDbBlockReferencePtr item = OdDbBlockReference::cast(itemId.openObject().get());
      OdDbBlockTableRecordPtr itemBlock =
        item.isNull() ? OdDbBlockTableRecordPtr() : OdDbBlockTableRecord::cast(item->blockTableRecord().openObject().get());
      if (itemBlock.isNull())
        continue;
      // The rightmost transform acts first: from the item's block to the pattern block, then to
      // the world. With plain shifts, an item moved by 5 in a pattern shifted by 100 puts a piece
      // drawn at 1 to 106. The clones go into the pattern's own space.
      const std::vector<OdDbObjectId> clones =
        CloneInto(itemBlock->entityIds(), space, toWorld * item->blockTransform());
      pieces.insert(pieces.end(), clones.begin(), clones.end());
    }
    // The id is kept because the pattern pointer is released before the block is erased.
    const OdDbObjectId patternBlock = pattern->blockTableRecord();
    if (!pattern->isWriteEnabled())
      pattern->upgradeOpen();
    pattern->erase();
    pattern = nullptr;
    // Both pointers are dropped first, so that this method no longer holds the reference or the
    // pattern block open when the blocks are erased.
    block = nullptr;
    // From the outside in: the pattern block contains the items, and the items show the source and
    // replacement blocks.
    EraseBlock(patternBlock);
    EraseBlock(params.sourceBlock);
    for (const auto& o : params.overrides)
      EraseBlock(o.second);
    transaction.End();
    made.insert(made.end(), pieces.begin(), pieces.end());
    return eOk;
  }
  catch (const OdError& e)
  {
    return e.code();
  }
}

bool CVyAssocPatternService::ReplaceItems(OdDbObjectId id, OdDbDatabase* database,
                                          const std::vector<OdDbObjectId>& replacements,
                                          const std::vector<OdDbObjectId>& items, const OdGePoint3d& basePoint)
{
  CVyAssocPatternParams params;
  OdDbBlockReferencePtr pattern = openPattern(id, OdDb::kForRead, &params);
  const std::vector<OdDbObjectId> sources = entitiesOf(replacements);
  // The database serves only as a check that the caller means the pattern's own drawing; null
  // skips it.
  if (pattern.isNull() || sources.empty() || !finitePoint(basePoint) || (database && database != id.database()))
    return false;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(pattern->blockTableRecord().openObject().get());
  if (block.isNull())
    return false;
  // The chosen items by their place in the pattern; an item chosen twice is replaced once.
  const std::vector<OdDbObjectId> itemIds = block->entityIds();
  std::vector<int> chosen;
  for (OdDbObjectId item : items)
  {
    // Ids that are not in this pattern's block are passed over, so a mixed selection still works
    // as long as one real item is in it.
    const auto at = std::find(itemIds.begin(), itemIds.end(), item);
    const int index = int(at - itemIds.begin());
    if (at != itemIds.end() && std::find(chosen.begin(), chosen.end(), index) == chosen.end())
      chosen.push_back(index);
  }
  if (chosen.empty())
    return false;
  Transaction transaction(id.database());
  try
  {
    const OdGeMatrix3d toWorld = pattern->blockTransform();
    // The world point on which the replacement's base point is to land. For a polar pattern it
    // comes from the parameters and needs the transform; for the others it is the origin of the
    // block.
    const OdGePoint3d anchor =
      params.kind == CVyAssocPatternParams::kPolar ? toWorld * params.basePoint : worldOrigin(pattern.get());
    const OdDbObjectId replacement = NewAnonymousBlock(id.database());
    // The shift acts first, in the world, and then the result is brought into block coordinates.
    // With the anchor at x 10 and the base point at x 2 the shift is 8, so an entity at x 3 lands
    // at 11. The replacement entities themselves are not erased by this method.
    CloneInto(sources, replacement, toWorld.inverse() * OdGeMatrix3d::translation(anchor - basePoint));
    for (int index : chosen)
    {
      // The chosen items share one replacement block and keep their own transforms.
      OdDbBlockReferencePtr(itemIds[index].openObject(OdDb::kForWrite))->setBlockTableRecord(replacement);
      // An older override of the same item has to go, because BlockOfItem returns the first match
      // and would still find the old block.
      params.overrides.erase(std::remove_if(params.overrides.begin(), params.overrides.end(),
                                            [&](const auto& o) { return o.first == index; }),
                             params.overrides.end());
      params.overrides.emplace_back(index, replacement);
    }
    // Replacement blocks that no item shows any more go.
    std::vector<OdDbObjectId> shown;
    for (const auto& o : params.overrides)
      shown.push_back(o.second);
    // The record still holds the old overrides at this point, so it is read again for comparison;
    // this must happen before Write. If items 2 and 5 showed block R and only 2 is replaced, R
    // stays because 5 shows it; if both are replaced, R is erased.
    CVyAssocPatternParams before;
    before.Read(pattern.get());
    for (const auto& o : before.overrides)
      if (std::find(shown.begin(), shown.end(), o.second) == shown.end())
        EraseBlock(o.second);
    // The pattern was opened for read at the start and needs write access only to store the
    // parameters.
    pattern->upgradeOpen();
    params.Write(pattern.get());
  }
  catch (const OdError&)
  {
    return false;
  }
  transaction.End();
  return true;
}

// ---- copies ---------------------------------------------------------------------------------

void CVyAssocPatternService::CopyPatterns(OdDbDatabase* database, OdDbBlockTableRecord* target,
                                          const std::vector<OdDbObjectId>& ids, const OdGeVector3d& offset,
                                          bool assignToActiveLayer)
{
  if (!database || !target || ids.empty())
    return;
  // The mapping filled by the deep clone leads from each original to its copy. Ids whose copy is
  // no block reference are cloned too, but are neither moved nor given a layer.
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcCopy, database);
  database->deepCloneObjects(ids, target->objectId(), *mapping);
  for (OdDbObjectId id : ids)
  {
    OdDbBlockReferencePtr copy = OdDbBlockReference::cast(mapping->lookup(id).openObject(OdDb::kForWrite).get());
    if (copy.isNull())
      continue;
    // The clones may still show the blocks of the originals. If a clone reactor has separated them
    // already, this call finds a single user and changes nothing.
    GiveOwnBlocks(copy.get());
    copy->transformBy(OdGeMatrix3d::translation(offset));
    // A null current layer leaves the copy on the layer it was cloned with.
    if (assignToActiveLayer && !database->getCLAYER().isNull())
      copy->setLayer(database->getCLAYER());
  }
}

// The reference must be open for write. It gets a new pattern block, a new source block and new
// replacement blocks, while the old ones stay with the other references.
void CVyAssocPatternService::GiveOwnBlocks(OdDbBlockReference* reference)
{
  CVyAssocPatternParams params;
  if (!params.Read(reference))
    return;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
  if (block.isNull())
    return;
  const std::vector<OdDbObjectId> users = block->getBlockReferenceIds();
  // A pattern block with one user is already its own, so calling this again does no further
  // copying.
  if (users.size() <= 1)
    return;
  std::map<OdDbObjectId, OdDbObjectId> copies;
  copies[params.sourceBlock] = CopyBlock(params.sourceBlock);
  for (auto& o : params.overrides)
  {
    // Each block is copied once, however many items show it: overrides (2, R) and (5, R) become
    // (2, S) and (5, S) with one copy S, so the sharing is preserved.
    if (!copies.count(o.second))
      copies[o.second] = CopyBlock(o.second);
    o.second = copies[o.second];
  }
  params.sourceBlock = copies[params.sourceBlock];
  const OdDbObjectId patternBlock = NewAnonymousBlock(reference->database());
  OdDbBlockTableRecordPtr own = patternBlock.openObject(OdDb::kForWrite);
  // The same origin keeps the contents where they were, since the position of the reference does
  // not change.
  own->setOrigin(block->origin());
  // Items are added in the order of the old block, because the copied overrides go on naming them
  // by their place.
  for (OdDbObjectId itemId : block->entityIds())
  {
    OdDbBlockReferencePtr item = OdDbBlockReference::cast(itemId.openObject().get());
    if (item.isNull())
      continue;
    OdDbBlockReferencePtr copy = OdDbBlockReference::createObject();
    copy->setPropertiesFrom(item.get());
    const auto mapped = copies.find(item->blockTableRecord());
    // A block that is neither the source nor a replacement has no copy, and the item goes on
    // showing the shared one.
    copy->setBlockTableRecord(mapped == copies.end() ? item->blockTableRecord() : mapped->second);
    copy->setBlockTransform(item->blockTransform());
    own->appendOdDbEntity(copy);
  }
  reference->setBlockTableRecord(patternBlock);
  // Stored last, when the ids in the parameters name the copies. Without this, a later change to
  // the clone would work on the original's blocks.
  params.Write(reference);
}
