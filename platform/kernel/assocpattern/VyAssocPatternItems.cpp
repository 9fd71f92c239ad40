/*
 * Turns a pattern's parameters into one transform per item and rebuilds the pattern's block from
 * them. Compute checks the parameters and hands them to the routine for the pattern's kind;
 * Regenerate runs it first, then swaps the old item references for new ones and writes the
 * parameters back. An item's index in the list is its identity: overrides are keyed by it, so the
 * order in which transforms are pushed must stay stable. The remaining functions create, fill,
 * copy and erase the blocks that items refer to.
 */
#include "VyAssocPatternItems.h"

#include "CVyAssocPatternParams.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbCurve.h"
#include "OdDbDatabase.h"
#include "OdDbIdMapping.h"
#include "geometry/VyPatternPlacement.h"

#include <cmath>

namespace
{
// Absorbs rounding in the quotient: 0.3 / 0.1 comes out just under 3 in doubles, and floor would
// lose an item without this.
constexpr double kCountTolerance = 1e-9;

// NaN fails every comparison, so range checks written as "less than" would let it through; this
// test stops it and infinities.
bool finite(std::initializer_list<double> values)
{
  for (double v : values)
    if (!std::isfinite(v))
      return false;
  return true;
}

// The angle, in radians, turns both grid axes within the block's XY plane: at a quarter turn x
// becomes (0,1,0) and y becomes (-1,0,0). Levels stay on Z.
void rectangularItems(const CVyAssocPatternParams& p, std::vector<OdGeMatrix3d>& items)
{
  const OdGeVector3d x(std::cos(p.angle), std::sin(p.angle), 0.0);
  const OdGeVector3d y(-std::sin(p.angle), std::cos(p.angle), 0.0);
  items = VyPatternPlacement::Grid(p.rows, p.columns, p.levels, p.rowSpacing, p.columnSpacing, p.levelSpacing, x, y,
                                   OdGeVector3d::kZAxis);
}

void polarItems(const CVyAssocPatternParams& p, std::vector<OdGeMatrix3d>& items)
{
  const OdGeVector3d z = OdGeVector3d::kZAxis;
  OdGeVector3d radial = p.basePoint - p.centre;
  // With the base point on the centre there is no direction to normalize, so rows grow along X
  // instead.
  radial = radial.isZeroLength() ? OdGeVector3d::kXAxis : radial.normal();
  // Only angleBetween sets the step; fillAngle plays no part in placement, so the two must be
  // brought into line before this runs.
  const double step = p.clockwise ? -p.angleBetween : p.angleBetween;
  // Item index is (l * rows + r) * count + i. With 2 rows of 4, level 1, row 0, item 3 has index
  // 11.
  for (int l = 0; l < p.levels; ++l)
    for (int r = 0; r < p.rows; ++r)
    {
      // Row r lies r spacings further out. The item is first moved by this vector and then placed
      // with a base point moved equally, so the two agree; row 0 has no shift.
      const OdGeVector3d out = radial * (r * p.rowSpacing);
      const OdGeMatrix3d ring = OdGeMatrix3d::translation(z * (l * p.levelSpacing));
      for (int i = 0; i < p.count; ++i)
        items.push_back(ring *
                        VyPatternPlacement::PolarItem(p.centre, p.basePoint + out, i * step, p.rotateItems, z) *
                        OdGeMatrix3d::translation(out));
    }
}

// The count and spacing of the path method; false when the path cannot carry the items.
bool pathSpacing(CVyAssocPatternParams& p, double length, bool closed)
{
  if (length <= 0.0)
    return false;
  // Method 1 keeps the count and derives the distance. For length 100 and 5 items a closed path
  // gives 20, an open one 25, since it has an item at both ends. A single item on an open path
  // gets 0 to avoid dividing by zero.
  if (p.method == 1)
    p.itemDistance = closed ? length / p.count : (p.count > 1 ? length / (p.count - 1) : 0.0);
  else if (p.method == 2)
  {
    if (p.itemDistance <= 0.0)
      return false;
    // Method 2 keeps the distance and derives the count. Length 100 at distance 30 fits 3 times: 3
    // items on a closed path, 4 on an open one.
    const double fit = std::floor(length / p.itemDistance + kCountTolerance);
    // A larger value could overflow the conversion to int below.
    if (fit > 1e9)
      return false;
    p.count = std::max(1, int(fit) + (closed ? 0 : 1));
  }
  return true;
}

bool pathItems(const OdDbBlockReference* pattern, CVyAssocPatternParams& p, std::vector<OdGeMatrix3d>& items)
{
  OdDbCurvePtr curve = p.path.isNull() ? OdDbCurvePtr() : OdDbCurve::cast(p.path.openObject().get());
  if (curve.isNull())
    return false;
  bool closed = false;
  const double length = VyPatternPlacement::PathLength(curve.get(), closed);
  // The item limit is tested after pathSpacing because method 2 only knows its count then.
  if (!pathSpacing(p, length, closed) || p.ItemCount() > VyPatternPlacement::MaxItemCount())
    return false;
  const bool fromStart = VyPatternPlacement::StartsAtStart(curve.get(), p.basePoint);
  OdGePoint3d p0;
  OdGeVector3d t0;
  // The point and tangent at the starting end are the reference that every item is placed against.
  if (!VyPatternPlacement::PathPointAt(curve.get(), fromStart ? 0.0 : length, length, p0, t0))
    return false;
  const OdGeVector3d normal = VyPatternPlacement::PathNormal(curve.get(), t0, pattern->normal());
  const double side = fromStart ? 1.0 : -1.0;
  const OdGeMatrix3d toWorld = pattern->blockTransform();
  const OdGeMatrix3d toBlock = toWorld.inverse();
  for (int l = 0; l < p.levels; ++l)
    for (int r = 0; r < p.rows; ++r)
      for (int i = 0; i < p.count; ++i)
      {
        // From the far end the distance runs backwards: length 100 and spacing 25 put item 1 at
        // 75.
        const double d = fromStart ? i * p.itemDistance : length - i * p.itemDistance;
        OdGePoint3d pi;
        OdGeVector3d ti;
        if (!VyPatternPlacement::PathPointAt(curve.get(), d, length, pi, ti))
          return false;
        const OdGeVector3d shift = VyPatternPlacement::RowDirection(ti, normal) * (side * r * p.rowSpacing) +
                                   normal * (l * p.levelSpacing);
        const OdGeMatrix3d world =
          OdGeMatrix3d::translation(shift) * VyPatternPlacement::PathItem(p0, t0, pi, ti, p.align, normal);
        // The path is measured in world coordinates but items live in the block. Read right to
        // left: out to world, place, back into the block.
        items.push_back(toBlock * world * toWorld);
      }
  return true;
}
} // namespace

bool VyAssocPatternItems::Compute(const OdDbBlockReference* pattern, CVyAssocPatternParams& p,
                                  std::vector<OdGeMatrix3d>& items)
{
  // A false return may leave some transforms in the list, so use it only after true.
  items.clear();
  // Measuring gives the count of its own.
  if (p.kind == CVyAssocPatternParams::kPath && p.method == 2)
    p.count = std::max(p.count, 1);
  // These limits hold for every kind, so fields a kind does not use must still carry valid values,
  // such as a count of 1.
  if (p.rows < 1 || p.columns < 1 || p.levels < 1 || p.count < 1 || p.method < 0 || p.method > 2)
    return false;
  if (!finite({p.rowSpacing, p.columnSpacing, p.levelSpacing, p.angle, p.angleBetween, p.fillAngle, p.itemDistance,
               p.basePoint.x, p.basePoint.y, p.basePoint.z, p.centre.x, p.centre.y, p.centre.z}))
    return false;
  if (p.kind != CVyAssocPatternParams::kPath && p.ItemCount() > VyPatternPlacement::MaxItemCount())
    return false;
  switch (p.kind)
  {
  case CVyAssocPatternParams::kRectangular: rectangularItems(p, items); return true;
  case CVyAssocPatternParams::kPolar: polarItems(p, items); return true;
  case CVyAssocPatternParams::kPath: return pathItems(pattern, p, items);
  default: return false;
  }
}

bool VyAssocPatternItems::Regenerate(OdDbBlockReference* pattern, CVyAssocPatternParams& params)
{
  std::vector<OdGeMatrix3d> items;
  // Must come before the block is touched, so a refusal leaves the old items in place.
  if (!Compute(pattern, params, items))
    return false;
  OdDbBlockTableRecordPtr block =
    OdDbBlockTableRecord::cast(pattern->blockTableRecord().openObject(OdDb::kForWrite).get());
  if (block.isNull())
    return false;
  for (OdDbObjectId old : block->entityIds())
    if (OdDbObjectPtr item = old.openObject(OdDb::kForWrite))
      item->erase();
  // Replacements of items that are no more are dropped.
  std::vector<std::pair<int, OdDbObjectId>> kept;
  // Going from 12 items to 8 drops the overrides for indexes 8 to 11 along with their blocks.
  for (const auto& o : params.overrides)
    if (o.first < int(items.size()))
      kept.push_back(o);
    else
      EraseBlock(o.second);
  params.overrides = kept;
  OdDbDatabase* database = pattern->database();
  for (size_t i = 0; i < items.size(); ++i)
  {
    OdDbBlockReferencePtr item = OdDbBlockReference::createObject();
    item->setDatabaseDefaults(database);
    // Comes after setDatabaseDefaults, which would otherwise leave the item on the current layer.
    item->setLayer(database->getLayerZeroId());
    item->setBlockTableRecord(params.BlockOfItem(int(i)));
    item->setBlockTransform(items[i]);
    block->appendOdDbEntity(item);
  }
  // Written last and from the same object, because Compute may have changed a path's count or
  // distance.
  params.Write(pattern);
  return true;
}

// Counts up from 1 to the first free name: with *U1 and *U2 taken, the result is *U3.
OdDbObjectId VyAssocPatternItems::NewAnonymousBlock(OdDbDatabase* database)
{
  OdDbBlockTablePtr table = database->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdString name;
  for (int n = 1;; ++n)
  {
    name = OdString::format(L"*U%d", n);
    if (table->getAt(name, true).isNull())
      break;
  }
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  return table->add(block);
}

// Ids whose clone does not open as an entity are skipped, so the result can be shorter than the
// input and indexes need not match.
std::vector<OdDbObjectId> VyAssocPatternItems::CloneInto(const std::vector<OdDbObjectId>& ids, OdDbObjectId block,
                                                         const OdGeMatrix3d& transform)
{
  std::vector<OdDbObjectId> clones;
  if (ids.empty())
    return clones;
  OdDbDatabase* database = block.database();
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcObjects, database);
  database->deepCloneObjects(ids, block, *mapping);
  for (OdDbObjectId id : ids)
  {
    const OdDbObjectId clone = mapping->lookup(id);
    OdDbEntityPtr entity = OdDbEntity::cast(clone.openObject(OdDb::kForWrite).get());
    if (entity.isNull())
      continue;
    entity->transformBy(transform);
    clones.push_back(clone);
  }
  return clones;
}

OdDbObjectId VyAssocPatternItems::CopyBlock(OdDbObjectId source)
{
  OdDbBlockTableRecordPtr from = OdDbBlockTableRecord::cast(source.openObject().get());
  if (from.isNull())
    return OdDbObjectId();
  const OdDbObjectId copy = NewAnonymousBlock(source.database());
  // The origin must match the source's, or references switched to the copy would shift.
  OdDbBlockTableRecordPtr(copy.openObject(OdDb::kForWrite))->setOrigin(from->origin());
  CloneInto(from->entityIds(), copy, OdGeMatrix3d::kIdentity);
  return copy;
}

// Does nothing when the id is not a block. References to the block are not looked for, so callers
// must have dealt with them.
void VyAssocPatternItems::EraseBlock(OdDbObjectId block)
{
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject(OdDb::kForWrite).get());
  if (record.isNull())
    return;
  for (OdDbObjectId id : record->entityIds())
    if (OdDbObjectPtr entity = id.openObject(OdDb::kForWrite))
      entity->erase();
  record->erase();
}
