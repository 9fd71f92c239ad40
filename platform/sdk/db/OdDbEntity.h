#pragma once
#include "OdCmColor.h"
#include "OdDbGripData.h"
#include "OdDbObject.h"
#include "OdGeArrays.h"

class OdGeExtents3d;
class OdGeMatrix3d;
class OdGePlane;
class OdDbBlockTableRecord;
class OdDbEntity;
typedef OdSmartPtr<OdDbEntity> OdDbEntityPtr;
typedef std::vector<OdRxObjectPtr> OdRxObjectPtrArray;
typedef std::vector<int> OdIntArray;
typedef std::int64_t OdGsMarker;

// Base of everything drawn: layer, colour, linetype and scale, lineweight, transparency,
// visibility and plot style, and the geometric operations that commands use on any entity.
// The public operations check the open mode and call the sub* operations that classes override.
class OdDbEntity : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbEntity);

  OdDbObjectId blockId() const { return ownerId(); }

  OdString layer() const;
  OdDbObjectId layerId() const;
  // By name: eKeyNotFound when the drawing has no such layer.
  OdResult setLayer(const OdString& name, bool doSubents = true);
  OdResult setLayer(OdDbObjectId layer, bool doSubents = true);
  // A hidden layer is refused (eInvalidInput) unless allowed.
  OdResult setLayer(OdDbObjectId layer, bool doSubents, bool allowHiddenLayer);
  OdCmColor color() const;
  OdResult setColor(const OdCmColor& color, bool doSubents = true);
  OdUInt16 colorIndex() const;
  OdResult setColorIndex(OdUInt16 index, bool doSubents = true);
  OdString linetype() const;
  OdDbObjectId linetypeId() const;
  OdResult setLinetype(const OdString& name, bool doSubents = true);
  OdResult setLinetype(OdDbObjectId linetype, bool doSubents = true);
  double linetypeScale() const;
  OdResult setLinetypeScale(double scale, bool doSubents = true);
  OdDb::LineWeight lineWeight() const;
  OdResult setLineWeight(OdDb::LineWeight weight, bool doSubents = true);
  OdCmTransparency transparency() const;
  OdResult setTransparency(const OdCmTransparency& t, bool doSubents = true);
  OdDb::Visibility visibility() const;
  // Marks the entity's graphics for regeneration (a style it shows changed); open for write.
  virtual void recordGraphicsModified(bool modified = true) { assertWriteEnabled(); (void)modified; }
  OdResult setVisibility(OdDb::Visibility v, bool doSubents = true);
  // Flags of temporary hiding, never filed: an entity with any of them set is not drawn,
  // picked or snapped until they are cleared. Setting them needs the entity open for write.
  OdUInt32 tempHiddenFlags() const { return m_tempHidden; }
  void setTempHiddenFlags(OdUInt32 mask, bool set);
  OdString plotStyleName() const;
  OdResult setPlotStyleName(const OdString& name, bool doSubents = true);
  // The kind of the plot style; `id` gets the entry of the plot-style name dictionary for
  // kPlotStyleNameById, null otherwise.
  OdDb::PlotStyleNameType getPlotStyleNameId(OdDbObjectId& id) const;
  // kPlotStyleNameById needs the id of an entry of the plot-style name dictionary
  // (eInvalidInput otherwise); the other kinds take no id.
  OdResult setPlotStyleName(OdDb::PlotStyleNameType type, OdDbObjectId id = OdDbObjectId(), bool doSubents = true);
  // The material: an OdDbMaterial of the drawing; none set is the drawing's by-layer one.
  OdDbObjectId materialId() const;
  OdResult setMaterial(OdDbObjectId material, bool doSubents = true);

  // The current layer, colour, linetype, scale, lineweight and transparency of the drawing
  // (this entity's, or `db` when it is not in one).
  void setDatabaseDefaults(OdDbDatabase* db = nullptr, bool doSubents = false);
  // The properties of another entity.
  void setPropertiesFrom(const OdDbEntity* source, bool doSubents = true);

  // Geometry. eNotApplicable from classes that do not support an operation.
  OdResult transformBy(const OdGeMatrix3d& xform);
  // A transformed copy outside the database (for non-uniform scaling classes may give
  // another class).
  OdResult getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult explode(OdRxObjectPtrArray& entitySet) const;
  // The parts that explode makes, appended to `block` (the block that owns this entity, as a
  // rule) in order, their ids added to `ids`. The entity itself stays; eNotApplicable (and
  // nothing appended) for an entity that has no parts.
  OdResult explodeToBlock(OdDbBlockTableRecord* block, std::vector<OdDbObjectId>* ids = nullptr);
  OdResult getGripPoints(OdGePoint3dArray& gripPoints) const;
  OdResult moveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset);
  // The grips as records, one per grip point in the order of getGripPoints (appData is the
  // index). The view's unit size, the grip size and direction and the flags are for classes
  // whose grips depend on the view; the records are new on every call.
  OdResult getGripPoints(OdDbGripDataPtrArray& grips, double curViewUnitSize, int gripSize,
                         const OdGeVector3d& curViewDir, int bitFlags) const;
  // Moves the grip points of the records (by their appData) by the offset.
  OdResult moveGripPointsAt(const OdDbGripDataPtrArray& grips, const OdGeVector3d& offset, int bitFlags);
  OdResult getStretchPoints(OdGePoint3dArray& stretchPoints) const;
  OdResult moveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset);
  OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                          OdGePoint3dArray& snapPoints) const;
  OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                         OdGsMarker thisGsMarker = 0, OdGsMarker otherGsMarker = 0) const;
  // Projected on `plane` along `direction` before intersecting.
  OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect type, const OdGePlane& projPlane,
                         OdGePoint3dArray& points, OdGsMarker thisGsMarker = 0, OdGsMarker otherGsMarker = 0) const;
  bool isPlanar() const { return subIsPlanar(); }
  OdResult getPlane(OdGePlane& plane, bool& isPlanar) const;
  // The same, telling a straight entity (linear) from a flat one.
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const;

  virtual OdResult subTransformBy(const OdGeMatrix3d& xform);
  virtual OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const;
  virtual OdResult subGetGeomExtents(OdGeExtents3d& extents) const;
  virtual OdResult subExplode(OdRxObjectPtrArray& entitySet) const;
  virtual OdResult subExplodeToBlock(OdDbBlockTableRecord* block, std::vector<OdDbObjectId>* ids);
  virtual OdResult subGetGripPoints(OdGePoint3dArray& gripPoints) const;
  virtual OdResult subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset);
  virtual OdResult subGetGripData(OdDbGripDataPtrArray& grips, double curViewUnitSize, int gripSize,
                                  const OdGeVector3d& curViewDir, int bitFlags) const;
  virtual OdResult subGetStretchPoints(OdGePoint3dArray& stretchPoints) const;
  virtual OdResult subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset);
  virtual OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                                     const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                     OdGePoint3dArray& snapPoints) const;
  virtual OdResult subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                                    OdGsMarker thisGsMarker, OdGsMarker otherGsMarker) const;
  virtual bool subIsPlanar() const { return false; }
  virtual OdResult subGetPlane(OdGePlane& plane, bool& isPlanar) const;
  // Called for each property change, so that complex entities can pass it to their parts.
  virtual void subSetPropertiesToSubents() {}
  // The block a block reference shows; null for other entities.
  virtual OdDbObjectId subBlockReference() const { return OdDbObjectId(); }
  // Entities that a file writes after this one (vertices, attributes, ending with SEQEND);
  // the reader hands them back through subAppendDxfFollower until SEQEND.
  virtual bool subHasDxfFollowers() const { return false; }
  virtual std::vector<OdDbObjectId> subDxfFollowers() const { return {}; }
  virtual void subAppendDxfFollower(OdDbObjectId follower) {}
  virtual OdDbObjectId subSeqEndId() const { return OdDbObjectId(); }
  virtual void subSetSeqEndId(OdDbObjectId seqEnd) {}

  OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdDbObjectId m_layer;
  OdDbObjectId m_linetype;
  double m_linetypeScale = 1.0;
  OdCmColor m_color;
  OdCmTransparency m_transparency;
  OdInt16 m_lineWeight = OdDb::kLnWtByLayer;
  OdUInt8 m_visibility = OdDb::kVisible;
  OdUInt32 m_tempHidden = 0;
  OdUInt8 m_plotStyleType = OdDb::kPlotStyleNameByLayer;
  OdDbObjectId m_plotStyle;
  OdDbObjectId m_material;
};
