/*
 * Shows a block's entities at a place in space. Position, scale, rotation and normal are stored
 * apart, and blockTransform joins them with the block's origin into the matrix that drawing,
 * measuring and exploding use; setBlockTransform splits a matrix back into the same values.
 * Snapping, intersecting and both ways of exploding go through explodeParts, which works cell by
 * cell so that a subclass can show an array. Attributes lie in world coordinates, outside that
 * matrix. They wait as loose objects until the reference enters a database, when subObjectAdded
 * turns them into owned ids.
 */
#include "OdDbBlockReference.h"
#include "OdDbProxyEntity.h"
#include "OdDbAttribute.h"
#include "OdDbAttributeDefinition.h"
#include "OdDbBlockTable.h"
#include "OdDbCurveGeometry.h"
#include "OdDbDatabase.h"
#include "OdDbFiler.h"
#include "OdDbIdMapping.h"
#include "OdDbObjectExtras.h"
#include "OdDbSequenceEnd.h"
#include "OdDbValueChecks.h"
#include "OdGeExtents3d.h"
#include "OdGiWorldDraw.h"

#include <algorithm>
#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDbBlockReference, OdDbEntity, L"INSERT", L"");

namespace
{
// Blocks that (through other blocks) show themselves are drawn and measured only this deep.
const int kMaxNesting = 32;
// One count per thread, shared by measuring, drawing, snapping and intersecting, so a draw that
// measures on its way adds to the same depth.
thread_local int t_nesting = 0;
// Above this many entities (nested blocks counted in) a turned reference is measured by the box
// of its definition.
const double kMeasuredOneByOne = 4096;

// More parts than an explode gives; beyond it the entities would not fit in memory.
const double kMaxExplodedParts = 4e6;

struct NestingGuard
{
  // The count goes up even when the level turns out too deep, and the destructor takes it back on
  // every way out, exceptions included.
  NestingGuard() { ++t_nesting; }
  ~NestingGuard() { --t_nesting; }
  // With a limit of 32, the 33rd guard alive on a thread is the first to be refused.
  bool tooDeep() const { return t_nesting > kMaxNesting; }
};

// The normal goes into the matrix as its z axis unchanged, so it must have unit length or the
// block would be scaled along it. For normal (0,0,1) and a quarter turn, x becomes (0,1,0) and y
// becomes (-1,0,0).
OdGeMatrix3d ocsRotation(const OdGeVector3d& normal, double rotation)
{
  const OdGeVector3d x = OdGeVector3d(odDbOcsXAxis(normal)).rotateBy(rotation, normal);
  const OdGeVector3d y = normal.crossProduct(x);
  OdGeMatrix3d m;
  m.setCoordSystem(OdGePoint3d::kOrigin, x, y, normal);
  return m;
}

// The inverse of ocsRotation, for a direction lying in the plane. Only the ratio of the two
// products matters, so d may have any length above zero. The angle comes back between -pi and pi:
// 270 degrees returns as -90.
double angleInPlane(const OdGeVector3d& d, const OdGeVector3d& normal)
{
  const OdGeVector3d x = odDbOcsXAxis(normal), y = normal.crossProduct(x);
  return std::atan2(d.dotProduct(y), d.dotProduct(x));
}

// The copy of a block's entity as the reference shows it.
OdResult transformedCopy(const OdDbEntity* e, const OdGeMatrix3d& x, OdDbEntityPtr& copy)
{
  // The matrix is tried on a clone first; a class that refuses it in place gets a second try
  // through getTransformedCopy. After a failure copy may still hold the clone, so callers go by
  // the result and not by the pointer.
  copy = OdDbEntityPtr(e->clone());
  if (copy->transformBy(x) == eOk)
    return eOk;
  return e->getTransformedCopy(x, copy);
}
} // namespace

OdDbObjectId OdDbBlockReference::blockTableRecord() const { assertReadEnabled(); return m_block; }
void OdDbBlockReference::setBlockTableRecord(OdDbObjectId b) { assertWriteEnabled(); m_block = b; }
OdGePoint3d OdDbBlockReference::position() const { assertReadEnabled(); return m_position; }
void OdDbBlockReference::setPosition(const OdGePoint3d& p)
{
  odDbCheckFinite(p);
  assertWriteEnabled();
  m_position = p;
}
OdGeScale3d OdDbBlockReference::scaleFactors() const { assertReadEnabled(); return m_scale; }
void OdDbBlockReference::setScaleFactors(const OdGeScale3d& s)
{
  odDbCheckFinite(s);
  // A zero factor would flatten the block and leave blockTransform without an inverse. Negative
  // factors pass, since they mirror. The test comes before write access is asked for, so a refused
  // value changes nothing.
  if (s.sx == 0 || s.sy == 0 || s.sz == 0 || !std::isfinite(s.sx) || !std::isfinite(s.sy) || !std::isfinite(s.sz))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_scale = s;
}
double OdDbBlockReference::rotation() const { assertReadEnabled(); return m_rotation; }
void OdDbBlockReference::setRotation(double a) { odDbCheckFinite(a); assertWriteEnabled(); m_rotation = a; }
OdGeVector3d OdDbBlockReference::normal() const { assertReadEnabled(); return m_normal; }
void OdDbBlockReference::setNormal(const OdGeVector3d& n)
{
  odDbCheckFinite(n);
  if (n.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  // Kept at unit length because ocsRotation uses it as an axis: (0,0,5) is stored as (0,0,1).
  m_normal = n.normal();
}

// The product works from right to left: the origin goes to zero, then scale, rotation and position
// follow. With origin (1,0,0), scale 2, no rotation and position (10,0,0), the block point (3,0,0)
// becomes (2,0,0), (4,0,0) and at last (14,0,0). A block that cannot be opened counts as having
// the default origin.
OdGeMatrix3d OdDbBlockReference::blockTransform() const
{
  assertReadEnabled();
  OdGePoint3d origin;
  if (OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(m_block.openObject().get()))
    origin = btr->origin();
  OdGeMatrix3d scale;
  scale.setToScaling(m_scale);
  return OdGeMatrix3d::translation(m_position.asVector()) * ocsRotation(m_normal, m_rotation) * scale *
         OdGeMatrix3d::translation(-origin.asVector());
}

OdResult OdDbBlockReference::setBlockTransform(const OdGeMatrix3d& x)
{
  assertWriteEnabled();
  OdGePoint3d origin;
  if (OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(m_block.openObject().get()))
    origin = btr->origin();
  // Cancels the shift by the origin that blockTransform puts last in its product. What remains has
  // the scaled axes in its first three columns and the position in the fourth.
  const OdGeMatrix3d m = x * OdGeMatrix3d::translation(origin.asVector());
  // A NaN must be caught here, because the comparisons below are false for it and would let it
  // through.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      if (!std::isfinite(m(r, c)))
        return eInvalidInput;
  const OdGeVector3d c0(m(0, 0), m(1, 0), m(2, 0)), c1(m(0, 1), m(1, 1), m(2, 1)), c2(m(0, 2), m(1, 2), m(2, 2));
  const double l0 = c0.length(), l1 = c1.length(), l2 = c2.length();
  // The lengths divide the columns next, so an axis that has collapsed must stop here.
  if (l0 < 1e-12 || l1 < 1e-12 || l2 < 1e-12)
    return eDegenerateGeometry;
  const OdGeVector3d u0 = c0 / l0, u1 = c1 / l1, u2 = c2 / l2;
  // A reference shows its block scaled along its own axes only.
  const double tol = 1e-9;
  if (std::fabs(u0.dotProduct(u1)) > tol || std::fabs(u0.dotProduct(u2)) > tol || std::fabs(u1.dotProduct(u2)) > tol)
    return eCannotScaleNonUniformly;
  // The triple product is negative when the three axes form a left-handed system.
  const bool mirrored = u0.crossProduct(u1).dotProduct(u2) < 0;
  // A mirror becomes a negative x scale, the x axis turned round.
  m_normal = u2;
  // Columns (-2,0,0), (0,2,0) and (0,0,2) give rotation 0 and scale (-2,2,2). The signs may come
  // back differently from how they were set: scale (2,-2,2) without rotation returns as (-2,2,2)
  // turned by half a circle, which is the same matrix. The members are written only after all the
  // checks, so an error leaves them as they were.
  m_rotation = angleInPlane(mirrored ? -u0 : u0, u2);
  m_scale = OdGeScale3d(mirrored ? -l0 : l0, l1, l2);
  m_position = OdGePoint3d(m(0, 3), m(1, 3), m(2, 3));
  return eOk;
}

// Does not assert read access as blockTableRecord does: getBlockReferenceIds calls it straight on
// the objects of the database, without opening them.
OdDbObjectId OdDbBlockReference::subBlockReference() const { return m_block; }

OdGeMatrix3d OdDbBlockReference::cellTransform(OdUInt64) const { return blockTransform(); }
std::vector<OdGeMatrix3d> OdDbBlockReference::boundingCellTransforms() const { return {blockTransform()}; }

// Attribute definitions are in the list too; callers that show attributes in their place filter
// them out. A missing block gives an empty list, so the callers' loops do nothing.
std::vector<OdDbEntityPtr> OdDbBlockReference::blockEntities() const
{
  std::vector<OdDbEntityPtr> out;
  OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(m_block.openObject().get());
  if (!btr)
    return out;
  for (OdDbObjectIteratorPtr it = btr->newIterator(); !it->done(); it->step())
    if (OdDbEntityPtr e = it->entity())
      out.push_back(e);
  return out;
}

// Attributes --------------------------------------------------------------------------------

OdDbObjectId OdDbBlockReference::appendAttribute(OdDbAttribute* a)
{
  // Only an attribute that belongs to no database can be taken over.
  if (!a || a->database())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  OdDbDatabase* db = database();
  if (!db)
  {
    // Without a database there is no id to give, so the caller gets a null one. The attribute gets
    // its id when subObjectAdded passes it through here again.
    m_looseAttributes.push_back(OdDbObjectPtr(a));
    return OdDbObjectId();
  }
  const OdDbObjectId id = db->addOdDbObject(a, objectId());
  m_attributes.push_back(id);
  // The first attribute brings the sequence end with it, and later ones find it there. It takes
  // this reference's properties, as subSetPropertiesToSubents keeps it doing afterwards.
  if (m_seqEnd.isNull())
  {
    OdDbSequenceEndPtr end = OdDbSequenceEnd::createObject();
    end->setPropertiesFrom(this, false);
    m_seqEnd = db->addOdDbObject(end, objectId());
  }
  return id;
}

OdDbObjectIteratorPtr OdDbBlockReference::attributeIterator() const
{
  assertReadEnabled();
  return OdDbObjectIteratorPtr(new OdDbObjectIterator(m_attributes, m_looseAttributes, true));
}

OdDbAttributePtr OdDbBlockReference::openAttribute(OdDbObjectId id, OdDb::OpenMode mode, bool openErased) const
{
  assertReadEnabled();
  // Membership in the list decides, so the id of an attribute of some other reference gives a null
  // pointer.
  if (std::find(m_attributes.begin(), m_attributes.end(), id) == m_attributes.end())
    return OdDbAttributePtr();
  return OdDbAttribute::cast(id.openObject(mode, openErased).get());
}

void OdDbBlockReference::setAttributesFromBlock()
{
  assertWriteEnabled();
  // The attributes are placed by the transform as it stands now, so block, position, scale,
  // rotation and normal must be set first. Attributes already present are not looked for: a second
  // call adds a second set.
  const OdGeMatrix3d x = blockTransform();
  for (const OdDbEntityPtr& e : blockEntities())
  {
    const OdDbAttributeDefinition* def = OdDbAttributeDefinition::cast(e.get()).get();
    if (!def || def->isConstant())
      continue;
    OdDbAttributePtr a = OdDbAttribute::createObject();
    a->setDatabaseDefaults(database());
    a->setAttributeFromBlock(def, x);
    appendAttribute(a);
  }
}

void OdDbBlockReference::subObjectAdded()
{
  OdDbDatabase* db = database();
  if (!db || m_looseAttributes.empty())
    return;
  std::vector<OdDbObjectPtr> loose;
  // The list is emptied before anything is appended, because the iterator prefers loose objects
  // while there are some and would hide the ids. The local list keeps the attributes alive during
  // the move.
  loose.swap(m_looseAttributes);
  for (OdDbObjectPtr& o : loose)
    appendAttribute(static_cast<OdDbAttribute*>(o.get()));
}

OdResult OdDbBlockReference::subErase(bool erasing)
{
  // The sequence end shares the fate of the attributes, so that erasing or restoring the reference
  // leaves none of them behind.
  std::vector<OdDbObjectId> owned = m_attributes;
  owned.push_back(m_seqEnd);
  for (OdDbObjectId id : owned)
    if (OdDbObjectPtr o = id.openObject(OdDb::kForWrite, true))
      if (o->isErased() != erasing)
        o->erase(erasing);
  return eOk;
}

void OdDbBlockReference::subSetPropertiesToSubents()
{
  for (OdDbObjectPtr o : m_looseAttributes)
    OdDbEntityPtr(o)->setPropertiesFrom(this, false);
  std::vector<OdDbObjectId> owned = m_attributes;
  owned.push_back(m_seqEnd);
  for (OdDbObjectId id : owned)
    if (OdDbEntityPtr e = OdDbEntityPtr(id.openObject(OdDb::kForWrite)))
      e->setPropertiesFrom(this, false);
}

// While a file is read the attributes have not arrived yet, so the flag from group 66 answers for
// them until subSetSeqEndId clears it. After that the list itself decides.
bool OdDbBlockReference::subHasDxfFollowers() const { return m_attributesFollow || !subDxfFollowers().empty(); }

std::vector<OdDbObjectId> OdDbBlockReference::subDxfFollowers() const
{
  std::vector<OdDbObjectId> ids;
  // Erased attributes stay in m_attributes but are not written, and a reference with only erased
  // ones writes no group 66.
  for (OdDbObjectId id : m_attributes)
    if (!id.isErased())
      ids.push_back(id);
  return ids;
}

void OdDbBlockReference::subAppendDxfFollower(OdDbObjectId f)
{
  // Only attributes follow an insert; anything else a file puts there is left with it.
  if (OdDbAttribute::cast(f.openObject().get()))
    m_attributes.push_back(f);
}

void OdDbBlockReference::copyFrom(const OdRxObject* source)
{
  OdDbEntity::copyFrom(source);
  // A copy outside the database gets copies of the attributes, never the originals.
  const auto* src = static_cast<const OdDbBlockReference*>(source);
  // Has to come after the base copy: ids that it brought along would name the source's own
  // attributes, and two references would then own them.
  m_attributes.clear();
  // Left null so that appendAttribute makes a new one when the copy enters a database.
  m_seqEnd = OdDbObjectId();
  m_looseAttributes.clear();
  for (OdDbObjectIteratorPtr it = src->attributeIterator(); !it->done(); it->step())
    if (OdDbEntityPtr a = it->entity())
      m_looseAttributes.push_back(OdDbObjectPtr(a->clone()));
}

void OdDbBlockReference::ownedObjects(std::vector<OdDbObjectId>& ids) const
{
  // Loose attributes have no ids yet and cannot be listed here.
  ids.insert(ids.end(), m_attributes.begin(), m_attributes.end());
  if (!m_seqEnd.isNull())
    ids.push_back(m_seqEnd);
}

// Geometry ----------------------------------------------------------------------------------

OdResult OdDbBlockReference::subTransformBy(const OdGeMatrix3d& x)
{
  const OdGeMatrix3d before = blockTransform();
  // The old values are kept so that a matrix the reference cannot follow, such as one with shear,
  // leaves it where it was. The attributes are moved only once the reference itself has accepted
  // the matrix.
  const OdGeVector3d n = m_normal;
  const double r = m_rotation;
  const OdGeScale3d s = m_scale;
  const OdGePoint3d p = m_position;
  const OdResult res = setBlockTransform(x * before);
  if (res != eOk)
  {
    m_normal = n;
    m_rotation = r;
    m_scale = s;
    m_position = p;
    return res;
  }
  // Attributes hold world coordinates, so they take x itself and not the new block transform.
  for (OdDbObjectPtr o : m_looseAttributes)
    OdDbEntityPtr(o)->transformBy(x);
  for (OdDbObjectId id : m_attributes)
    if (OdDbEntityPtr a = OdDbEntityPtr(id.openObject(OdDb::kForWrite)))
      a->transformBy(x);
  return eOk;
}

OdResult OdDbBlockReference::subGetGeomExtents(OdGeExtents3d& ext) const
{
  NestingGuard guard;
  if (guard.tooDeep())
    return eInvalidExtents;
  // Starts from an empty box, so nothing the caller had in ext is kept.
  ext = OdGeExtents3d();
  bool any = false;
  const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_block.openObject().get());
  const OdDbBlockTableRecord::Contents shown = block ? block->contents() : OdDbBlockTableRecord::Contents();
  std::vector<OdDbEntityPtr> entities; // measured one by one, when turned
  // For an array only the bounding cells are visited. A block with nothing to measure gives no
  // cells at all, and only the attributes count.
  for (const OdGeMatrix3d& x : shown.extents.isValidExtents() ? boundingCellTransforms() : std::vector<OdGeMatrix3d>())
  {
    // The test is exact: the six values off the diagonal must all be zero. A quarter turn puts
    // values there, so it is measured entity by entity.
    const bool axisAligned = std::fabs(x(0, 1)) + std::fabs(x(0, 2)) + std::fabs(x(1, 0)) + std::fabs(x(1, 2)) +
                                 std::fabs(x(2, 0)) + std::fabs(x(2, 1)) ==
                             0;
    // A box moved and scaled along the axes stays exact. Turned, the entities give a closer
    // box, but a definition that shows many is taken as its box, to stay quick.
    if (axisAligned || shown.entities > kMeasuredOneByOne)
    {
      OdGeExtents3d part = shown.extents;
      part.transformBy(x);
      ext.addExt(part);
      any = true;
      continue;
    }
    // Fetched at the first turned cell and used again for the others.
    if (entities.empty())
      entities = blockEntities();
    for (const OdDbEntityPtr& e : entities)
    {
      const OdDbAttributeDefinition* def = OdDbAttributeDefinition::cast(e.get()).get();
      if (def && !def->isConstant())
        continue; // shown through the attributes
      OdGeExtents3d part;
      OdDbEntityPtr copy;
      // The copy is measured after turning, which keeps the box close: a circle of radius 1 turned
      // by 45 degrees stays 2 wide, where its turned box would be about 2.83 wide. An entity that
      // cannot follow the matrix falls back to its turned box.
      if (transformedCopy(e, x, copy) == eOk)
      {
        if (copy->getGeomExtents(part) != eOk)
          continue;
      }
      else if (e->getGeomExtents(part) == eOk)
        part.transformBy(x);
      else
        continue;
      ext.addExt(part);
      any = true;
    }
  }
  for (OdDbObjectIteratorPtr it = attributeIterator(); !it->done(); it->step())
  {
    OdGeExtents3d part;
    OdDbAttributePtr a = OdDbAttribute::cast(it->entity().get());
    if (a && !a->isInvisible() && a->getGeomExtents(part) == eOk)
    {
      ext.addExt(part);
      any = true;
    }
  }
  if (!any)
  {
    // With nothing to measure, the box is the insertion point alone and the call still succeeds.
    ext.addPoint(m_position);
    return eOk;
  }
  return eOk;
}

OdResult OdDbBlockReference::subExplode(OdRxObjectPtrArray& entitySet) const
{
  return explodeParts(entitySet, nullptr);
}

OdResult OdDbBlockReference::explodeParts(OdRxObjectPtrArray& entitySet, std::vector<OdDbObjectId>* sources) const
{
  OdDbDatabase* db = database();
  // Outside a database both ids stay null, and the tests for layer 0 and for the linetype by block
  // are skipped. Color and line weight by block are still replaced.
  const OdDbObjectId layer0 = db ? db->getLayerZeroId() : OdDbObjectId();
  const OdDbObjectId ltByBlock = db ? db->getLinetypeByBlockId() : OdDbObjectId();
  const std::vector<OdDbEntityPtr> entities = blockEntities();
  // Multiplied as doubles so that huge arrays cannot wrap round: 1,000,000 cells of 4 entities
  // just pass, 5 entities are refused. The test comes before any copy is made.
  if (double(cellCount()) * double(entities.size()) > kMaxExplodedParts)
    return eOutOfMemory; // an array of that many cells would not fit in memory as entities
  // Collected apart and handed over only at the end, so a failure leaves the caller's lists as
  // they were.
  OdRxObjectPtrArray out;
  std::vector<OdDbObjectId> from;
  for (OdUInt64 cell = 0; cell < cellCount(); ++cell)
    for (const OdDbEntityPtr& e : entities)
    {
      const OdGeMatrix3d x = cellTransform(cell);
      OdDbEntityPtr copy;
      const OdResult r = transformedCopy(e, x, copy);
      if (r != eOk && e->isA() == OdDbProxyEntity::desc())
        continue; // its geometry cannot follow the reference; the caller tells the user
      if (r != eOk)
        return r; // nothing is given rather than a part of the block
      // What the block leaves to its inserts comes from this reference.
      if (!layer0.isNull() && e->layerId() == layer0)
        copy->setLayer(layerId(), false);
      if (e->color().isByBlock())
        copy->setColor(color(), false);
      if (!ltByBlock.isNull() && e->linetypeId() == ltByBlock)
        copy->setLinetype(linetypeId(), false);
      if (e->lineWeight() == OdDb::kLnWtByBlock)
        copy->setLineWeight(lineWeight(), false);
      out.push_back(copy);
      // Pushed together with the part, so both lists keep the same length and order even when
      // proxies are skipped; subExplodeToBlock pairs them by index.
      from.push_back(e->objectId());
    }
  entitySet.insert(entitySet.end(), out.begin(), out.end());
  if (sources)
    sources->insert(sources->end(), from.begin(), from.end());
  return eOk;
}

OdResult OdDbBlockReference::explodeToOwnerSpace(std::vector<OdDbObjectId>* newIds) const
{
  assertReadEnabled();
  // Opened for write because the parts are appended to it. The reference itself stays in place,
  // and erasing it is left to the caller.
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(ownerId().openObject(OdDb::kForWrite).get());
  if (!owner)
    return eNotInDatabase;
  return const_cast<OdDbBlockReference*>(this)->subExplodeToBlock(owner.get(), newIds);
}

OdResult OdDbBlockReference::subExplodeToBlock(OdDbBlockTableRecord* block, std::vector<OdDbObjectId>* ids)
{
  OdRxObjectPtrArray parts;
  std::vector<OdDbObjectId> sources;
  const OdResult r = explodeParts(parts, &sources);
  if (r != eOk)
    return r;
  for (size_t k = 0; k < parts.size(); ++k)
  {
    OdDbEntityPtr part(parts[k]);
    // Appending comes first, because takeExtensionDictionary clones into the part's database.
    const OdDbObjectId id = block->appendOdDbEntity(part);
    takeExtensionDictionary(sources[k], part);
    if (ids)
      ids->push_back(id);
  }
  return eOk;
}

// An entity of the drawing made from one of the block keeps a copy of that one's extension
// dictionary, owned by it.
void OdDbBlockReference::takeExtensionDictionary(OdDbObjectId source, OdDbEntity* part)
{
  // A source without an extension dictionary ends at the null test below, and the part then gets
  // none.
  OdDbObjectPtr src = source.openObject();
  const OdDbObjectId dict = src ? src->extensionDictionary() : OdDbObjectId();
  OdDbObjectPtr original = dict.openObject();
  if (!original)
    return;
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcExplode, part->database());
  // The part is passed as the owner of the clone, so the dictionary hangs on the new entity and
  // not on the one in the block.
  OdDbObjectPtr copy = original->deepClone(*mapping, part, false);
  if (copy)
    part->extrasForWrite().extensionDictionary = copy->objectId();
}

OdResult OdDbBlockReference::subGetGripPoints(OdGePoint3dArray& points) const
{
  points.push_back(m_position);
  return eOk;
}

OdResult OdDbBlockReference::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  // Index 0 is the only grip, so other indices change nothing. Moving goes through subTransformBy
  // and takes the attributes along.
  if (std::find(indices.begin(), indices.end(), 0) != indices.end())
    return subTransformBy(OdGeMatrix3d::translation(offset));
  return eOk;
}

OdResult OdDbBlockReference::subGetStretchPoints(OdGePoint3dArray& points) const
{
  points.push_back(m_position);
  return eOk;
}

OdResult OdDbBlockReference::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  // Works because the one stretch point is the same point, with the same index, as the one grip.
  return subMoveGripPointsAt(indices, offset);
}

OdResult OdDbBlockReference::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pick,
                                               const OdGePoint3d& last, const OdGeMatrix3d& worldToEye,
                                               OdGePoint3dArray& points) const
{
  // The insertion snap needs no exploding: it is the position, followed by whatever the attributes
  // add.
  if (mode == OdDb::kOsModeIns)
  {
    points.push_back(m_position);
    for (OdDbObjectIteratorPtr it = attributeIterator(); !it->done(); it->step())
      if (OdDbEntityPtr a = it->entity())
        a->getOsnapPoints(mode, marker, pick, last, worldToEye, points);
    return eOk;
  }
  // Nested references among the parts come back into this method, one level deeper each time.
  NestingGuard guard;
  if (guard.tooDeep())
    return eOk;
  // The snaps of the block's entities as this reference shows them.
  OdRxObjectPtrArray parts;
  // A block that cannot be exploded simply offers no snaps; subIntersectWith passes the same error
  // on to its caller.
  if (explode(parts) != eOk)
    return eOk;
  for (const OdRxObjectPtr& p : parts)
    OdDbEntityPtr(p)->getOsnapPoints(mode, 0, pick, last, worldToEye, points);
  return eOk;
}

OdResult OdDbBlockReference::subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                                              OdGsMarker, OdGsMarker) const
{
  NestingGuard guard;
  if (guard.tooDeep())
    return eOk;
  OdRxObjectPtrArray parts;
  const OdResult r = explode(parts);
  if (r != eOk)
    return r;
  for (const OdRxObjectPtr& p : parts)
    OdDbEntityPtr(p)->intersectWith(other, type, points);
  return eOk;
}

OdUInt32 OdDbBlockReference::subSetAttributes(OdGiDrawableTraits* traits) const
{
  return OdDbEntity::subSetAttributes(traits) | kDrawableIsCompoundObject;
}

bool OdDbBlockReference::subWorldDraw(OdGiWorldDraw* wd) const
{
  NestingGuard guard;
  if (guard.tooDeep())
    return true;
  const std::vector<OdDbEntityPtr> entities = blockEntities();
  for (OdUInt64 cell = 0; cell < cellCount(); ++cell)
  {
    if (wd->regenAbort())
      break;
    // The entities are drawn in block coordinates under this matrix, so nothing is copied.
    wd->geometry().pushModelTransform(cellTransform(cell));
    for (const OdDbEntityPtr& e : entities)
    {
      // Leaves only the inner loop, so the pop below still matches the push. The test in the outer
      // loop comes before the push for the same reason.
      if (wd->regenAbort())
        break;
      const OdDbAttributeDefinition* def = OdDbAttributeDefinition::cast(e.get()).get();
      if (!def)
        wd->geometry().draw(e.get());
      else if (def->isConstant() && !def->isInvisible())
        def->OdDbText::subWorldDraw(wd); // a constant attribute shows its value, not its tag
    }
    wd->geometry().popModelTransform();
  }
  // Drawn after the pop, since attributes already lie in world coordinates.
  for (OdDbObjectIteratorPtr it = attributeIterator(); !it->done(); it->step())
    if (OdDbEntityPtr a = it->entity())
      wd->geometry().draw(a.get());
  return true;
}

// Fields ------------------------------------------------------------------------------------

void OdDbBlockReference::dxfOutInsertFields(OdDbDxfFiler* f, const wchar_t* marker) const
{
  f->wrSubclassMarker(marker);
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  if (file && !subDxfFollowers().empty())
    f->wrInt16(66, 1);
  f->wrNameOrId(2, m_block);
  // Written in the coordinates of the plane of the normal; dxfInInsertFields turns it back.
  f->wrPoint3d(10, OdGeMatrix3d::worldToPlane(m_normal) * m_position);
  // A file leaves out factors of 1 and a rotation of 0, which the reader puts in by itself. Other
  // filers get every value.
  if (!file || m_scale.sx != 1)
    f->wrDouble(41, m_scale.sx);
  if (!file || m_scale.sy != 1)
    f->wrDouble(42, m_scale.sy);
  if (!file || m_scale.sz != 1)
    f->wrDouble(43, m_scale.sz);
  if (!file || m_rotation != 0)
    f->wrAngle(50, m_rotation);
  dxfOutArrayFields(f);
  f->wrNormal(210, m_normal);
  if (!file)
  {
    // In a file the attributes follow as entities of their own, so only the other filers carry the
    // ids.
    for (OdDbObjectId id : m_attributes)
      f->wrObjectId(360, id);
    f->wrObjectId(361, m_seqEnd);
  }
}

void OdDbBlockReference::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbEntity::dxfOutFields(f);
  dxfOutInsertFields(f, L"AcDbBlockReference");
}

OdResult OdDbBlockReference::dxfInInsertFields(OdDbDxfFiler* f, const wchar_t* marker, OdDbObjectId blocks)
{
  // An entity of a file that gave none of its own fields is left out, not made up.
  if (!f->atClassFields(marker))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  // Position and normal wait in locals, because the position comes before the normal and can be
  // converted only when both are known.
  OdGePoint3d pos;
  OdGeVector3d n = OdGeVector3d::kZAxis;
  // Back to the defaults first, since a missing field means the default and not the value held
  // before.
  m_scale = OdGeScale3d(1, 1, 1);
  m_rotation = 0;
  m_attributesFollow = false;
  if (!file)
  {
    // The ids from the filer replace the lists. From a file the attributes come later, through
    // subAppendDxfFollower.
    m_attributes.clear();
    m_seqEnd = OdDbObjectId();
  }
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    switch (code)
    {
    case 2: m_block = f->rdNameOrId(blocks); break;
    case 66: m_attributesFollow = file && f->rdBool(); break;
    case 10: pos = f->rdPoint3d(); break;
    case 41: m_scale.sx = f->rdDouble(); break;
    case 42: m_scale.sy = f->rdDouble(); break;
    case 43: m_scale.sz = f->rdDouble(); break;
    case 50: m_rotation = f->rdAngle(); break;
    case 210: n = f->rdVector3d(); break;
    case 360:
      if (!file)
        m_attributes.push_back(f->rdObjectId());
      break;
    case 361:
      if (!file)
        m_seqEnd = f->rdObjectId();
      break;
    // The array fields of a subclass end up here; the base class takes none of them.
    default: dxfInArrayField(f, code); break;
    }
  }
  // The factors were stored without setScaleFactors, so its rule is applied here.
  if (m_scale.sx == 0 || m_scale.sy == 0 || m_scale.sz == 0 || !std::isfinite(m_scale.sx) ||
      !std::isfinite(m_scale.sy) || !std::isfinite(m_scale.sz))
    return eBadDxfFile;
  // A reference whose record names no block shows nothing (other readers drop it).
  if (m_block.isNull() && f->filerType() == OdDbDxfFiler::kFileFiler)
    return eBadDxfFile;
  m_normal = n.isZeroLength() ? OdGeVector3d::kZAxis : n.normal();
  // Needs m_normal in its final form. With normal (0,0,-1) the plane's x axis is (-1,0,0), so
  // (5,2,0) in the record becomes (-5,2,0) in the world.
  m_position = OdGeMatrix3d::planeToWorld(m_normal) * pos;
  return eOk;
}

OdResult OdDbBlockReference::dxfInFields(OdDbDxfFiler* f)
{
  OdDbEntity::dxfInFields(f);
  // An object still being read may have no database yet, so the filer's stands in. Its block table
  // is where the name in group 2 is looked up.
  OdDbDatabase* db = database() ? database() : f->database();
  return dxfInInsertFields(f, L"AcDbBlockReference", db ? db->getBlockTableId() : OdDbObjectId());
}
