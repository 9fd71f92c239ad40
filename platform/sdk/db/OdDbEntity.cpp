/*
 * Keeps the display properties shared by drawing entities (layer, linetype, colour, lineweight,
 * plot style, material and so on), routes geometry requests to overridable hooks, and reads and
 * writes the properties as DXF groups. Property setters turn bad arguments into result codes,
 * store the new value and, if asked, pass the properties on to subentities. Geometry calls such as
 * transformBy assert read or write access and then call the matching sub... method, whose default
 * here mostly refuses. A null layer, linetype or material id means the property was never set, so
 * the getters supply a fallback. Ids belong to one drawing, which is why copying between drawings
 * goes through names.
 */
#include "OdDbEntity.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbFiler.h"
#include "OdDbLayerTable.h"
#include "OdDbLine.h"
#include "OdDbRay.h"
#include "OdDbLinetypeTable.h"
#include "OdDbMaterial.h"
#include "OdDbDictionary.h"
#include "OdDbStub.h"
#include "OdDbValueChecks.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGiSubEntityTraits.h"

VYRX_DEFINE_ABSTRACT(OdDbEntity, OdDbObject);

namespace
{
// A database passed by the caller wins over the entity's own. The result is null when neither
// exists.
OdDbDatabase* dbOf(const OdDbEntity* e, OdDbDatabase* given = nullptr)
{
  return given ? given : e->database();
}
} // namespace

// Unlike layerId(), this needs no database for an unset layer: it answers "0" directly.
OdString OdDbEntity::layer() const
{
  assertReadEnabled();
  if (m_layer.isNull())
    return L"0";
  return OdDbSymbolTableRecord::nameOf(m_layer);
}

// An unset layer resolves to the database's layer zero. Outside a database the null id itself
// comes back, so callers must be ready for it.
OdDbObjectId OdDbEntity::layerId() const
{
  assertReadEnabled();
  if (m_layer.isNull() && database())
    return database()->getLayerZeroId();
  return m_layer;
}

// An entity not yet in a drawing finds names in the drawing its defaults came from.
static OdDbDatabase* namesDatabase(const OdDbEntity* e, OdDbObjectId a, OdDbObjectId b)
{
  // The entity's own database comes first, then that of a, then that of b. Each setter passes the
  // id it is about to replace as a, and the result is null if none of the three leads to a
  // drawing.
  return e->database() ? e->database() : a.database() ? a.database() : b.database();
}

// Looks the name up in the drawing's layer table and leaves the type check and the store to the id
// overload. A failed lookup changes nothing.
OdResult OdDbEntity::setLayer(const OdString& name, bool doSubents)
{
  OdDbDatabase* db = namesDatabase(this, m_layer, m_linetype);
  if (!db)
    return eNotInDatabase;
  OdDbObjectId id = OdDbSymbolTable::findRecord(db->getLayerTableId(), name);
  if (id.isNull())
    return eKeyNotFound;
  return setLayer(id, doSubents);
}

OdResult OdDbEntity::setLayer(OdDbObjectId id, bool doSubents)
{
  if (id.isNull())
    return eNullObjectId;
  // The typed pointer is null when the object is not a layer record, so an id of another kind of
  // object is refused before anything is stored.
  if (!OdDbLayerTableRecordPtr(OdDbObjectPtr(id.openObject())).get())
    return eWrongObjectType;
  assertWriteEnabled();
  m_layer = id;
  // Runs after m_layer is stored, so that the hook can hand the new value down. The other setters
  // keep the same order.
  if (doSubents)
    subSetPropertiesToSubents();
  return eOk;
}

OdResult OdDbEntity::setLayer(OdDbObjectId id, bool doSubents, bool allowHiddenLayer)
{
  OdDbLayerTableRecordPtr layer = OdDbObjectPtr(id.openObject());
  // Only a layer that opened and is hidden is refused here. An id that gives no layer falls
  // through to the two-argument overload, which reports the fitting error.
  if (layer && layer->isHidden() && !allowHiddenLayer)
    return eInvalidInput;
  return setLayer(id, doSubents);
}

OdCmColor OdDbEntity::color() const { assertReadEnabled(); return m_color; }
OdResult OdDbEntity::setColor(const OdCmColor& c, bool doSubents)
{
  assertWriteEnabled();
  m_color = c;
  if (doSubents)
    subSetPropertiesToSubents();
  return eOk;
}
OdUInt16 OdDbEntity::colorIndex() const { assertReadEnabled(); return m_color.colorIndex(); }
OdResult OdDbEntity::setColorIndex(OdUInt16 index, bool doSubents)
{
  // 0 to 256 are accepted, where 0 stands for by block and 256 for by layer. 257 is refused and
  // the colour stays as it was.
  if (index > 256)
    return eInvalidInput;
  OdCmColor c;
  c.setColorIndex(index);
  return setColor(c, doSubents);
}

OdString OdDbEntity::linetype() const
{
  assertReadEnabled();
  if (m_linetype.isNull())
    return L"ByLayer";
  return OdDbSymbolTableRecord::nameOf(m_linetype);
}

OdDbObjectId OdDbEntity::linetypeId() const
{
  assertReadEnabled();
  // An unset linetype means by layer, so it resolves to the database's by-layer record. Without a
  // database the id stays null, while linetype() still answers "ByLayer".
  if (m_linetype.isNull() && database())
    return database()->getLinetypeByLayerId();
  return m_linetype;
}

OdResult OdDbEntity::setLinetype(const OdString& name, bool doSubents)
{
  // The argument order is the reverse of setLayer(): the present linetype's drawing is tried
  // before the layer's.
  OdDbDatabase* db = namesDatabase(this, m_linetype, m_layer);
  if (!db)
    return eNotInDatabase;
  OdDbObjectId id = OdDbSymbolTable::findRecord(db->getLinetypeTableId(), name);
  if (id.isNull())
    return eKeyNotFound;
  return setLinetype(id, doSubents);
}

OdResult OdDbEntity::setLinetype(OdDbObjectId id, bool doSubents)
{
  if (id.isNull())
    return eNullObjectId;
  if (!OdDbLinetypeTableRecordPtr(OdDbObjectPtr(id.openObject())).get())
    return eWrongObjectType;
  assertWriteEnabled();
  m_linetype = id;
  if (doSubents)
    subSetPropertiesToSubents();
  return eOk;
}

double OdDbEntity::linetypeScale() const { assertReadEnabled(); return m_linetypeScale; }
OdResult OdDbEntity::setLinetypeScale(double s, bool doSubents)
{
  odDbCheckFinite(s);
  // Written as a negated comparison so that NaN fails it as well as zero and negative scales; a
  // test for s <= 0.0 would let NaN through.
  if (!(s > 0.0))
    return eInvalidInput;
  assertWriteEnabled();
  m_linetypeScale = s;
  if (doSubents)
    subSetPropertiesToSubents();
  return eOk;
}
OdDb::LineWeight OdDbEntity::lineWeight() const { assertReadEnabled(); return OdDb::LineWeight(m_lineWeight); }
OdResult OdDbEntity::setLineWeight(OdDb::LineWeight w, bool doSubents)
{
  // The range starts at kLnWtByLwDefault, so the special by-layer, by-block and default values
  // pass along with the real widths.
  if (w < OdDb::kLnWtByLwDefault || w > OdDb::kLnWt211)
    return eInvalidInput;
  assertWriteEnabled();
  m_lineWeight = OdInt16(w);
  if (doSubents)
    subSetPropertiesToSubents();
  return eOk;
}
OdCmTransparency OdDbEntity::transparency() const { assertReadEnabled(); return m_transparency; }
OdResult OdDbEntity::setTransparency(const OdCmTransparency& t, bool doSubents)
{
  assertWriteEnabled();
  m_transparency = t;
  if (doSubents)
    subSetPropertiesToSubents();
  return eOk;
}
OdDb::Visibility OdDbEntity::visibility() const { assertReadEnabled(); return OdDb::Visibility(m_visibility); }
void OdDbEntity::setTempHiddenFlags(OdUInt32 mask, bool set)
{
  assertWriteEnabled();
  // Sets or clears just the bits in mask and keeps the others. With flags 1, setting mask 2 gives
  // 3, and clearing mask 1 then leaves 2. The lasting visibility is held separately in
  // m_visibility.
  m_tempHidden = set ? (m_tempHidden | mask) : (m_tempHidden & ~mask);
}
OdResult OdDbEntity::setVisibility(OdDb::Visibility v, bool doSubents)
{
  assertWriteEnabled();
  m_visibility = OdUInt8(v);
  if (doSubents)
    subSetPropertiesToSubents();
  return eOk;
}

OdString OdDbEntity::plotStyleName() const
{
  assertReadEnabled();
  switch (m_plotStyleType)
  {
  case OdDb::kPlotStyleNameByBlock: return L"ByBlock";
  case OdDb::kPlotStyleNameIsDictDefault: return L"Normal";
  case OdDb::kPlotStyleNameById:
  {
    // The name of its entry in the plot-style name dictionary that owns it.
    OdDbObjectPtr entry = m_plotStyle.openObject();
    // Two objects must open, the entry and then its owning dictionary. If either is missing the
    // name comes back empty.
    OdDbDictionaryPtr names = entry ? OdDbObjectPtr(entry->ownerId().openObject()) : OdDbObjectPtr();
    return names ? names->nameAt(m_plotStyle) : OdString();
  }
  // Takes by layer and also any stored type that matches none of the cases above.
  default: return L"ByLayer";
  }
}

OdDb::PlotStyleNameType OdDbEntity::getPlotStyleNameId(OdDbObjectId& id) const
{
  assertReadEnabled();
  // The id is reported only for the by-id type. For the others the caller gets a null id, even if
  // m_plotStyle still holds one.
  id = m_plotStyleType == OdDb::kPlotStyleNameById ? m_plotStyle : OdDbObjectId();
  return OdDb::PlotStyleNameType(m_plotStyleType);
}

OdResult OdDbEntity::setPlotStyleName(OdDb::PlotStyleNameType type, OdDbObjectId id, bool doSubents)
{
  // Type and id must agree: the by-id type needs an id that is neither null nor erased, and the
  // other types must come with a null id.
  if (type == OdDb::kPlotStyleNameById ? id.isNull() || id.isErased() : !id.isNull())
    return eInvalidInput;
  // This range test relies on by layer being the lowest enumerator and by id the highest.
  if (type < OdDb::kPlotStyleNameByLayer || type > OdDb::kPlotStyleNameById)
    return eInvalidInput;
  assertWriteEnabled();
  m_plotStyleType = OdUInt8(type);
  m_plotStyle = id;
  if (doSubents)
    subSetPropertiesToSubents();
  return eOk;
}

OdDbObjectId OdDbEntity::materialId() const
{
  assertReadEnabled();
  // Works as layerId() does: an unset material becomes the database's by-layer material, or stays
  // null outside a database.
  if (m_material.isNull() && database())
    return database()->byLayerMaterial();
  return m_material;
}

OdResult OdDbEntity::setMaterial(OdDbObjectId id, bool doSubents)
{
  if (id.isNull())
    return eNullObjectId;
  if (!OdDbMaterialPtr(OdDbObjectPtr(id.openObject())).get())
    return eWrongObjectType;
  assertWriteEnabled();
  m_material = id;
  if (doSubents)
    subSetPropertiesToSubents();
  return eOk;
}

// The three fixed names set only the type and then share the clearing of the id at the end. Other
// names are looked up in the drawing's plot style dictionary.
OdResult OdDbEntity::setPlotStyleName(const OdString& name, bool)
{
  assertWriteEnabled();
  if (name.iCompare(L"ByLayer") == 0)
    m_plotStyleType = OdDb::kPlotStyleNameByLayer;
  else if (name.iCompare(L"ByBlock") == 0)
    m_plotStyleType = OdDb::kPlotStyleNameByBlock;
  else if (name.iCompare(L"Normal") == 0)
    m_plotStyleType = OdDb::kPlotStyleNameIsDictDefault;
  else
  {
    OdDbDatabase* db = database();
    OdDbDictionaryPtr names = db ? OdDbObjectPtr(db->getPlotStyleNameDictionaryId().openObject()) : OdDbObjectPtr();
    const OdDbObjectId entry = names ? names->getAt(name) : OdDbObjectId();
    // Tested before either field is touched, so an unknown name, or an entity with no database to
    // search, leaves the plot style as it was.
    if (entry.isNull())
      return eKeyNotFound;
    m_plotStyleType = OdDb::kPlotStyleNameById;
    m_plotStyle = entry;
    // Returns here because the shared ending below would wipe the id just stored.
    return eOk;
  }
  m_plotStyle = OdDbObjectId();
  return eOk;
}

void OdDbEntity::setDatabaseDefaults(OdDbDatabase* given, bool doSubents)
{
  // With neither a given database nor one of its own, the entity keeps its present properties.
  OdDbDatabase* db = dbOf(this, given);
  if (!db)
    return;
  assertWriteEnabled();
  m_layer = db->getCLAYER();
  m_linetype = db->getCELTYPE();
  m_color = db->getCECOLOR();
  m_linetypeScale = db->getCELTSCALE();
  m_lineWeight = OdInt16(db->getCELWEIGHT());
  m_transparency.serializeIn(OdUInt32(db->getCETRANSPARENCY()));
  // -1 means no explicit transparency, so a default-constructed value is used. The test has to
  // follow serializeIn(), as it replaces what that call made of -1.
  if (db->getCETRANSPARENCY() == -1)
    m_transparency = OdCmTransparency();
  if (doSubents)
    subSetPropertiesToSubents();
}

// Copies the properties stored by value in every case, and those stored as ids according to
// whether both entities share a drawing. A null source raises an error, since there is no result
// code to return.
void OdDbEntity::setPropertiesFrom(const OdDbEntity* src, bool doSubents)
{
  if (!src)
    throw OdError(eNullPtr);
  src->assertReadEnabled();
  assertWriteEnabled();
  // Ids can be taken over directly within one drawing. An entity with no drawing also takes them,
  // and namesDatabase() can later find the source's drawing through them.
  if (src->database() == database() || !database())
  {
    m_layer = src->m_layer;
    m_linetype = src->m_linetype;
  }
  else
  {
    // The source's ids mean nothing in another drawing, so the layer and linetype are matched by
    // name. A name this drawing lacks leaves the present value in place.
    setLayer(src->layer(), false);
    setLinetype(src->linetype(), false);
  }
  m_color = src->m_color;
  m_linetypeScale = src->m_linetypeScale;
  m_lineWeight = src->m_lineWeight;
  m_transparency = src->m_transparency;
  m_visibility = src->m_visibility;
  m_plotStyleType = src->m_plotStyleType;
  // A plot style id cannot cross to another drawing either, so a by-id style falls back to by
  // layer there, and the material stays as it was.
  if (src->database() == database() || !database())
  {
    m_plotStyle = src->m_plotStyle;
    m_material = src->m_material;
  }
  else if (m_plotStyleType == OdDb::kPlotStyleNameById)
    m_plotStyleType = OdDb::kPlotStyleNameByLayer;
  if (doSubents)
    subSetPropertiesToSubents();
}

OdResult OdDbEntity::transformBy(const OdGeMatrix3d& xform)
{
  assertWriteEnabled();
  return subTransformBy(xform);
}

OdResult OdDbEntity::getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  assertReadEnabled();
  return subGetTransformedCopy(xform, copy);
}

OdResult OdDbEntity::getGeomExtents(OdGeExtents3d& extents) const
{
  assertReadEnabled();
  return subGetGeomExtents(extents);
}

OdResult OdDbEntity::explode(OdRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  return subExplode(entitySet);
}

OdResult OdDbEntity::explodeToBlock(OdDbBlockTableRecord* block, std::vector<OdDbObjectId>* ids)
{
  // Read access is enough because the default implementation puts the parts in the block and
  // leaves this entity as it is.
  assertReadEnabled();
  if (!block)
    return eNullPtr;
  return subExplodeToBlock(block, ids);
}

// Explodes first and touches the block only if that worked. Parts that are not entities are
// skipped, so ids gains one entry per appended entity, after whatever the vector already held.
OdResult OdDbEntity::subExplodeToBlock(OdDbBlockTableRecord* block, std::vector<OdDbObjectId>* ids)
{
  OdRxObjectPtrArray parts;
  const OdResult r = explode(parts);
  if (r != eOk)
    return r;
  for (const OdRxObjectPtr& part : parts)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(part.get());
    if (!entity)
      continue;
    const OdDbObjectId id = block->appendOdDbEntity(entity);
    if (ids)
      ids->push_back(id);
  }
  return eOk;
}

OdResult OdDbEntity::getGripPoints(OdGePoint3dArray& points) const
{
  assertReadEnabled();
  return subGetGripPoints(points);
}

OdResult OdDbEntity::moveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  assertWriteEnabled();
  return subMoveGripPointsAt(indices, offset);
}

OdResult OdDbEntity::getGripPoints(OdDbGripDataPtrArray& grips, double curViewUnitSize, int gripSize,
                                   const OdGeVector3d& curViewDir, int bitFlags) const
{
  assertReadEnabled();
  return subGetGripData(grips, curViewUnitSize, gripSize, curViewDir, bitFlags);
}

// Wraps the plain grip points, storing each point's position in the list as its appData.
// moveGripPointsAt() turns that number back into an index: the third point carries 2 and comes
// back as index 2.
OdResult OdDbEntity::subGetGripData(OdDbGripDataPtrArray& grips, double, int, const OdGeVector3d&, int) const
{
  OdGePoint3dArray points;
  const OdResult result = subGetGripPoints(points);
  if (result != eOk)
    return result;
  for (size_t i = 0; i < points.size(); ++i)
    grips.push_back(std::make_shared<OdDbGripData>(points[i], static_cast<int>(i)));
  return eOk;
}

OdResult OdDbEntity::moveGripPointsAt(const OdDbGripDataPtrArray& grips, const OdGeVector3d& offset, int)
{
  assertWriteEnabled();
  OdIntArray indices;
  // Null grips and those with a negative appData name no grip point and are left out. If nothing
  // remains, the call succeeds without reaching the hook.
  for (const OdDbGripDataPtr& grip : grips)
    if (grip && grip->appData() >= 0)
      indices.push_back(grip->appData());
  if (indices.empty())
    return eOk;
  return subMoveGripPointsAt(indices, offset);
}

OdResult OdDbEntity::getStretchPoints(OdGePoint3dArray& points) const
{
  assertReadEnabled();
  return subGetStretchPoints(points);
}

OdResult OdDbEntity::moveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  assertWriteEnabled();
  return subMoveStretchPointsAt(indices, offset);
}

OdResult OdDbEntity::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pick,
                                    const OdGePoint3d& last, const OdGeMatrix3d& worldToEye,
                                    OdGePoint3dArray& points) const
{
  assertReadEnabled();
  return subGetOsnapPoints(mode, marker, pick, last, worldToEye, points);
}

OdResult OdDbEntity::intersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                                   OdGsMarker thisMarker, OdGsMarker otherMarker) const
{
  if (!other)
    return eNullPtr;
  assertReadEnabled();
  // Remembers how many points the caller already had, so that a second attempt can drop what the
  // first one added without losing those.
  const size_t before = points.size();
  OdResult res = subIntersectWith(other, type, points, thisMarker, otherMarker);
  if (res == eNotImplemented || res == eNotApplicable)
  {
    // The other class may know how to intersect with this one; swap the extend modes.
    OdDb::Intersect swapped = type == OdDb::kExtendThis ? OdDb::kExtendArg
                              : type == OdDb::kExtendArg ? OdDb::kExtendThis
                                                         : type;
    points.resize(before);
    // Calls the other entity's hook rather than its intersectWith(), which would swap back to this
    // entity when neither class knows the other and never end. Markers are exchanged along with
    // the roles.
    res = other->subIntersectWith(this, swapped, points, otherMarker, thisMarker);
  }
  return res;
}

OdResult OdDbEntity::intersectWith(const OdDbEntity* other, OdDb::Intersect type, const OdGePlane& plane,
                                   OdGePoint3dArray& points, OdGsMarker thisMarker, OdGsMarker otherMarker) const
{
  // Projected intersections: project both onto the plane, intersect the projections and
  // keep the points on the plane.
  if (!other)
    return eNullPtr;
  // Projects along the plane's own normal, so both copies lie in the plane and the points found do
  // too. They need not lie on the original entities.
  const OdGeMatrix3d proj = OdGeMatrix3d::projection(plane, plane.normal());
  OdDbEntityPtr a, b;
  // An entity that cannot be transformed has no projection, and whatever the cause the caller gets
  // eNotApplicable.
  if (getTransformedCopy(proj, a) != eOk || other->getTransformedCopy(proj, b) != eOk)
    return eNotApplicable;
  return a->intersectWith(b, type, points, thisMarker, otherMarker);
}

OdResult OdDbEntity::getPlane(OdGePlane& plane, bool& planar) const
{
  assertReadEnabled();
  return subGetPlane(plane, planar);
}

// A class that does not override this cannot be moved. With the default subGetTransformedCopy() it
// then yields no transformed copy and no projected intersections either.
OdResult OdDbEntity::subTransformBy(const OdGeMatrix3d&) { return eNotApplicable; }

// Transforms a clone, so this entity stays unchanged. The caller's pointer is assigned only after
// the transform succeeds.
OdResult OdDbEntity::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  OdDbEntityPtr c = OdDbEntityPtr(clone());
  const OdResult res = c->transformBy(xform);
  if (res != eOk)
    return res;
  copy = c;
  return eOk;
}

OdResult OdDbEntity::subGetGeomExtents(OdGeExtents3d&) const { return eInvalidExtents; }
OdResult OdDbEntity::subExplode(OdRxObjectPtrArray&) const { return eNotApplicable; }
OdResult OdDbEntity::subGetGripPoints(OdGePoint3dArray&) const { return eNotApplicable; }
OdResult OdDbEntity::subMoveGripPointsAt(const OdIntArray&, const OdGeVector3d&) { return eNotApplicable; }
// Stretch points default to the grip points. The two stretch hooks belong together, since the
// indices given to the move refer to the list returned here; a class that changes one must change
// the other to match.
OdResult OdDbEntity::subGetStretchPoints(OdGePoint3dArray& points) const { return subGetGripPoints(points); }
OdResult OdDbEntity::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  return subMoveGripPointsAt(indices, offset);
}
OdResult OdDbEntity::subGetOsnapPoints(OdDb::OsnapMode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                       const OdGeMatrix3d&, OdGePoint3dArray&) const
{
  // Having no snap points is not an error, so this succeeds and adds none.
  return eOk;
}
OdResult OdDbEntity::subIntersectWith(const OdDbEntity*, OdDb::Intersect, OdGePoint3dArray&, OdGsMarker,
                                      OdGsMarker) const
{
  // This code is what makes intersectWith() try the other entity's hook.
  return eNotImplemented;
}
OdResult OdDbEntity::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  bool planar = false;
  const OdResult res = getPlane(plane, planar);
  planarity = planar ? OdDb::kPlanar : OdDb::kNonPlanar;
  // Lines and rays, including classes derived from them, are reported as linear whatever the
  // planar flag says, but only if a plane was obtained.
  if (res == eOk && (isKindOf(OdDbLine::desc()) || isKindOf(OdDbRay::desc())))
    planarity = OdDb::kLinear;
  return res;
}

OdResult OdDbEntity::subGetPlane(OdGePlane&, bool& planar) const
{
  planar = false;
  return eNotApplicable;
}

OdUInt32 OdDbEntity::subSetAttributes(OdGiDrawableTraits* traits) const
{
  // Traits of another kind are left alone, yet the visibility below is still reported.
  if (auto* t = dynamic_cast<OdGiSubEntityTraits*>(traits))
  {
    t->setTrueColor(m_color.color());
    // Goes through layerId() and linetypeId() rather than the fields, so unset ids arrive with
    // their fallbacks applied.
    t->setLayer(layerId().stub());
    t->setLineType(linetypeId().stub());
    t->setLineWeight(m_lineWeight);
    t->setLineTypeScale(m_linetypeScale);
  }
  return m_visibility == OdDb::kInvisible ? kDrawableIsInvisible : kDrawableNone;
}

void OdDbEntity::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbObject::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbEntity");
  // A file gets names and leaves out properties at their default, while other filers get raw ids
  // and the default values too. A new property should follow the same split.
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  if (file)
  {
    OdDbDatabase* db = database();
    // Group 67 marks an entity owned by the paper space block.
    if (db && ownerId() == db->getPaperSpaceId())
      f->wrInt16(67, 1);
    f->wrString(8, layer());
    if (!m_linetype.isNull())
      f->wrString(6, linetype());
  }
  else
  {
    f->wrObjectId(8, m_layer);
    f->wrObjectId(6, m_linetype);
  }
  if (!file || !m_color.isByLayer())
  {
    f->wrInt16(62, OdInt16(m_color.colorIndex()));
    // The index in group 62 goes out even for a true colour, and group 420 adds the exact value,
    // cut to its low 24 bits.
    if (m_color.isByColor())
      f->wrInt32(420, OdInt32(m_color.color() & 0xFFFFFF));
  }
  if (!file || m_lineWeight != OdDb::kLnWtByLayer)
    f->wrInt16(370, m_lineWeight);
  if (!file || m_linetypeScale != 1.0)
    f->wrDouble(48, m_linetypeScale);
  if (!file || m_visibility)
    f->wrInt16(60, m_visibility);
  if (!file || !m_transparency.isByLayer())
    f->wrInt32(440, OdInt32(m_transparency.serializeOut()));
  if (!file || m_plotStyleType != OdDb::kPlotStyleNameByLayer)
    f->wrInt16(380, m_plotStyleType);
  // A file names only objects it holds.
  auto live = [](OdDbObjectId id) { return !id.isNull() && id.stub()->object && !id.isErased(); };
  // The null test in live comes first because the later ones need a stub. Other filers get the id
  // even when it is null.
  if (!file || live(m_plotStyle))
    f->wrObjectId(390, m_plotStyle);
  if (!file || live(m_material))
    f->wrObjectId(347, m_material);
}

OdResult OdDbEntity::dxfInFields(OdDbDxfFiler* f)
{
  OdDbObject::dxfInFields(f);
  // Data without this subclass section leaves the entity's properties as they are and still counts
  // as success.
  if (!f->atSubclassData(L"AcDbEntity"))
    return eOk;
  // An entity being read may not be in a drawing yet, so the filer's database serves for the name
  // lookups.
  OdDbDatabase* db = database() ? database() : f->database();
  const OdDbObjectId layers = db ? db->getLayerTableId() : OdDbObjectId();
  const OdDbObjectId linetypes = db ? db->getLinetypeTableId() : OdDbObjectId();
  bool trueColor = false;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    // Takes either form that dxfOutFields() writes, a name or an id.
    case 8: m_layer = f->rdNameOrId(layers); break;
    case 6: m_linetype = f->rdNameOrId(linetypes); break;
    case 62:
      // A true colour already read must survive a later group 62, so the groups may come in either
      // order.
      if (!trueColor)
      {
        const int aci = f->rdInt16();
        // A negative index is read as its absolute value and one above 256 becomes 256: -3 gives 3
        // and 300 gives 256.
        m_color.setColorIndex(OdUInt16(aci < 0 ? -aci : aci > 256 ? 256 : aci));
      }
      break;
    case 420:
    {
      const OdUInt32 rgb = OdUInt32(f->rdInt32());
      // Red is in the high byte of the 24 bits: 0xFF8000 gives 255, 128, 0. The casts drop
      // anything above each byte.
      m_color.setRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
      trueColor = true;
      break;
    }
    // Unlike setLineWeight(), which stores an in-range width as given, reading snaps to a standard
    // width.
    case 370: m_lineWeight = OdInt16(OdDb::validLineWeight(f->rdInt16())); break;
    case 48: m_linetypeScale = f->rdDouble(); break;
    case 60: m_visibility = OdUInt8(f->rdInt16() ? 1 : 0); break;
    case 440: m_transparency.serializeIn(OdUInt32(f->rdInt32())); break;
    case 380: m_plotStyleType = OdUInt8(f->rdInt16()); break;
    case 390: m_plotStyle = f->rdObjectId(); break;
    case 347: m_material = f->rdObjectId(); break;
    default: break;
    }
  }
  return eOk;
}

// Rounds a width to the nearest standard one. 22 gives 20, and anything above 211 gives 211.
OdDb::LineWeight OdDb::validLineWeight(int value)
{
  static const int standard[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60,
                                 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  // Negative numbers are special values, not widths, so they are kept rather than rounded. Those
  // below kLnWtByLwDefault become by layer.
  if (value < 0)
    return value >= kLnWtByLwDefault ? LineWeight(value) : kLnWtByLayer;
  int best = 0;
  for (int w : standard)
    if (std::abs(w - value) < std::abs(best - value))
      best = w;
  return LineWeight(best);
}
