/*
 * Keeps an entity as the group codes of its record, held in m_data. Reading and writing run the
 * base entity's fields first, then choose by filer type between the file form and an in-memory one
 * behind a marker. Extents come from points among the items.
 */
#include "OdDbProxyEntity.h"
#include "OdDbFiler.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"

VYRX_DEFINE_MEMBERS2(OdDbProxyEntity, OdDbEntity, L"ACAD_PROXY_ENTITY", L"");

namespace
{
// dxfInMemory skips groups until it meets this text, so writing and reading must share it.
const wchar_t* const kMarker = L"OdDbProxyEntity";
}

OdString OdDbProxyEntity::originalClassName() const
{
  return m_data.className;
}

OdString OdDbProxyEntity::originalDxfName() const
{
  return m_data.dxfName.isEmpty() ? isA()->dxfName() : m_data.dxfName;
}

void OdDbProxyEntity::setOriginalNames(const OdString& className, const OdString& dxfName)
{
  assertWriteEnabled();
  m_data.className = className;
  m_data.dxfName = dxfName;
}

OdResult OdDbProxyEntity::subTransformBy(const OdGeMatrix3d& xform)
{
  // Items stay uninterpreted text, so only the identity, which changes nothing, succeeds.
  return xform.isEqualTo(OdGeMatrix3d::kIdentity) ? eOk : eNotApplicable;
}

OdDbProxyEntity::GraphicsMetafileType OdDbProxyEntity::graphicsMetafileType() const
{
  assertReadEnabled();
  OdGeExtents3d extents;
  return m_data.pointExtents(extents) ? kBoundingBox : kNoMetafile;
}

OdResult OdDbProxyEntity::subGetGeomExtents(OdGeExtents3d& extents) const
{
  return m_data.pointExtents(extents) ? eOk : eInvalidExtents;
}

void OdDbProxyEntity::dxfOutFields(OdDbDxfFiler* f) const
{
  // Must come first: m_data's entityItems continue the common group written here.
  OdDbEntity::dxfOutFields(f);
  if (f->filerType() == OdDbDxfFiler::kFileFiler)
    m_data.dxfOutFile(f);
  else
    m_data.dxfOutMemory(f, kMarker);
}

OdResult OdDbProxyEntity::dxfInFields(OdDbDxfFiler* f)
{
  OdDbEntity::dxfInFields(f);
  if (f->filerType() == OdDbDxfFiler::kFileFiler)
    m_data.dxfInFile(f, true);
  else
    m_data.dxfInMemory(f, kMarker);
  return eOk;
}
