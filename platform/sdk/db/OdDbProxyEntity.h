#pragma once
#include "OdDbEntity.h"
#include "OdDbProxyData.h"

// An entity of a class this library does not know, kept whole as its file gave it: its
// common entity fields are the entity's, everything else is kept as group codes and written
// back unchanged. It draws nothing; its extents are those of the points its record holds,
// where it holds any. Its geometry cannot be changed: a transform other than the identity
// gives eNotApplicable and leaves it as it was.
class OdDbProxyEntity : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbProxyEntity);

  // The names of the class it stands for, fixed when it is made (like its class, they need
  // no open); the record name falls back to this class's own.
  OdString originalClassName() const;
  OdString originalDxfName() const;
  void setOriginalNames(const OdString& className, const OdString& dxfName);

  // What the proxy can draw of itself: kBoundingBox where its record holds points, else
  // kNoMetafile. Full graphics are never kept.
  enum GraphicsMetafileType
  {
    kNoMetafile = 0,
    kBoundingBox = 1,
    kFullGraphics = 2
  };
  GraphicsMetafileType graphicsMetafileType() const;

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override { return true; }

  void ownedObjects(std::vector<OdDbObjectId>& ids) const override { m_data.ownedIds(ids); }
  OdString missingParts() const { return m_data.missingParts(); }
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdDbProxyData m_data;
};
typedef OdSmartPtr<OdDbProxyEntity> OdDbProxyEntityPtr;
