#pragma once
#include "OdDbEntity.h"
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"
#include "OdGeScale3d.h"
#include "OdGeVector3d.h"

class OdDbAttribute;
class OdDbBlockTableRecord;
class OdDbObjectIterator;
typedef OdSmartPtr<OdDbAttribute> OdDbAttributePtr;
typedef OdSmartPtr<OdDbObjectIterator> OdDbObjectIteratorPtr;

// An insert of a block: the block's entities shown through the block transform (the block's
// origin to the position, scaled, turned by the rotation in the plane of the normal). The
// reference owns its attributes; a file writes them after it, ended by a SEQEND.
class OdDbBlockReference : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbBlockReference);

  OdDbObjectId blockTableRecord() const;
  void setBlockTableRecord(OdDbObjectId block);
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& p);
  OdGeScale3d scaleFactors() const;
  // Raises OdError(eInvalidInput) when a factor is zero.
  void setScaleFactors(const OdGeScale3d& s);
  double rotation() const;
  void setRotation(double angle);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& n);
  // Block coordinates to world coordinates.
  OdGeMatrix3d blockTransform() const;
  // Sets position, scale, rotation and normal from a transform without shear.
  OdResult setBlockTransform(const OdGeMatrix3d& xform);

  // Attributes. A new attribute (not in a database) is owned from now on.
  OdDbObjectId appendAttribute(OdDbAttribute* attribute);
  OdDbObjectIteratorPtr attributeIterator() const;
  OdDbAttributePtr openAttribute(OdDbObjectId id, OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
  // Adds an attribute for each attribute definition of the block that is not constant.
  void setAttributesFromBlock();

  // The block's entities, transformed, appended to the space that owns this reference.
  OdResult explodeToOwnerSpace(std::vector<OdDbObjectId>* newIds = nullptr) const;

  OdDbObjectId subBlockReference() const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  // Transformed copies of the block's entities (and its attribute definitions); entities on
  // layer 0 or by block take this reference's properties. Entities of classes kept whole
  // (proxies) that cannot follow the reference's transform are left out.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // The parts keep copies of the extension dictionaries of the entities they come from.
  OdResult subExplodeToBlock(OdDbBlockTableRecord* block, std::vector<OdDbObjectId>* ids) override;
  OdResult subGetGripPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetStretchPoints(OdGePoint3dArray& points) const override;
  OdResult subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset) override;
  OdResult subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pick, const OdGePoint3d& last,
                             const OdGeMatrix3d& worldToEye, OdGePoint3dArray& points) const override;
  OdResult subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points, OdGsMarker,
                            OdGsMarker) const override;
  bool subIsPlanar() const override { return false; }
  bool subWorldDraw(OdGiWorldDraw* wd) const override;
  OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;
  void subSetPropertiesToSubents() override;
  OdResult subErase(bool erasing) override;

  bool subHasDxfFollowers() const override;
  std::vector<OdDbObjectId> subDxfFollowers() const override;
  void subAppendDxfFollower(OdDbObjectId follower) override;
  OdDbObjectId subSeqEndId() const override { return m_seqEnd; }
  void subSetSeqEndId(OdDbObjectId seqEnd) override
  {
    m_seqEnd = seqEnd;
    m_attributesFollow = false;
  }

  void copyFrom(const OdRxObject* source) override;
  void ownedObjects(std::vector<OdDbObjectId>& ids) const override;
  void subObjectAdded() override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

protected:
  // The block's copies this reference shows: one, or one per cell of an array of inserts
  // (cell = row * columns + column). Arrays can hold a billion cells, so they are never
  // gathered; the cells whose extents hold those of all (the corners) stand for them.
  virtual OdUInt64 cellCount() const { return 1; }
  virtual OdGeMatrix3d cellTransform(OdUInt64 cell) const;
  virtual std::vector<OdGeMatrix3d> boundingCellTransforms() const;
  // The subclass marker and fields after the position, scale and rotation.
  void dxfOutInsertFields(OdDbDxfFiler* filer, const wchar_t* marker) const;
  OdResult dxfInInsertFields(OdDbDxfFiler* filer, const wchar_t* marker, OdDbObjectId blocks);
  // The fields a file writes after the normal: array counts and spacing of subclasses.
  virtual void dxfOutArrayFields(OdDbDxfFiler*) const {}
  virtual bool dxfInArrayField(OdDbDxfFiler*, int) { return false; }
  std::vector<OdDbEntityPtr> blockEntities() const;

private:
  // subExplode, with the entity of the block each part was made from.
  OdResult explodeParts(OdRxObjectPtrArray& entitySet, std::vector<OdDbObjectId>* sources) const;
  static void takeExtensionDictionary(OdDbObjectId source, OdDbEntity* part);

  OdDbObjectId m_block;
  OdGePoint3d m_position;
  OdGeScale3d m_scale = OdGeScale3d(1, 1, 1);
  double m_rotation = 0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  std::vector<OdDbObjectId> m_attributes;
  std::vector<OdDbObjectPtr> m_looseAttributes; // while this reference is outside a database
  OdDbObjectId m_seqEnd;
  bool m_attributesFollow = false; // a file said attributes follow
};
typedef OdSmartPtr<OdDbBlockReference> OdDbBlockReferencePtr;
