/*
 * Stores one corner point of a polyface mesh, refuses points that are not finite, and carries the
 * point through DXF under its own subclass marker. The mesh reaches it through position and
 * setPosition.
 */
#include "OdDbPolyFaceMeshVertex.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"
#include "OdGeMatrix3d.h"

#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDbPolyFaceMeshVertex, OdDbVertex, L"VERTEX", L"");

OdGePoint3d OdDbPolyFaceMeshVertex::position() const
{
  assertReadEnabled();
  return m_position;
}

void OdDbPolyFaceMeshVertex::setPosition(const OdGePoint3d& p)
{
  odDbCheckFinite(p);
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_position = p;
}

OdResult OdDbPolyFaceMeshVertex::subTransformBy(const OdGeMatrix3d& x)
{
  m_position.transformBy(x);
  return eOk;
}

void OdDbPolyFaceMeshVertex::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbVertex::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbPolyFaceMeshVertex");
  f->wrPoint3d(10, m_position);
  // The flag is the same for each of these vertices, and dxfInFields does not read it back.
  f->wrInt16(70, 192);
}

OdResult OdDbPolyFaceMeshVertex::dxfInFields(OdDbDxfFiler* f)
{
  OdDbVertex::dxfInFields(f);
  if (!f->atSubclassData(L"AcDbPolyFaceMeshVertex"))
    return eOk;
  // Other groups are passed over, and a repeated group 10 replaces the earlier point.
  while (!f->atEOF())
    if (f->nextItem() == 10)
      m_position = f->rdPoint3d();
  if (!std::isfinite(m_position.x) || !std::isfinite(m_position.y) || !std::isfinite(m_position.z))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  return eOk;
}
