/*
 * Stores one 3D point and a three-way type for a vertex, and carries both through DXF. The
 * subclass marker and one flag bit come from virtual hooks that a derived class overrides.
 * dxfOutFields folds the type into group 70 and dxfInFields unfolds it, so the two must change
 * together.
 */
#include "OdDbPointVertex.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"
#include "OdGeMatrix3d.h"

#include <cmath>

VYRX_DEFINE_ABSTRACT(OdDbPointVertex, OdDbVertex);

OdDbPointVertex::Vertex3dType OdDbPointVertex::vertexType() const
{
  assertReadEnabled();
  return m_type;
}

void OdDbPointVertex::setVertexType(Vertex3dType type)
{
  assertWriteEnabled();
  m_type = type;
}

OdGePoint3d OdDbPointVertex::position() const
{
  assertReadEnabled();
  return m_position;
}

void OdDbPointVertex::setPosition(const OdGePoint3d& p)
{
  odDbCheckFinite(p);
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_position = p;
}

OdResult OdDbPointVertex::subTransformBy(const OdGeMatrix3d& x)
{
  m_position.transformBy(x);
  return eOk;
}

void OdDbPointVertex::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbVertex::dxfOutFields(f);
  f->wrSubclassMarker(marker());
  f->wrPoint3d(10, m_position);
  // The type is added to the kind bit as 8 or 16: with a kindFlag of 64, a control vertex writes
  // 80.
  f->wrInt16(70, OdInt16(kindFlag() | (m_type == k3dFitVertex ? 8 : m_type == k3dControlVertex ? 16 : 0)));
}

OdResult OdDbPointVertex::dxfInFields(OdDbDxfFiler* f)
{
  OdDbVertex::dxfInFields(f);
  if (!f->atSubclassData(marker()))
    return eOk;
  int flags = kindFlag();
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 10: m_position = f->rdPoint3d(); break;
    case 70: flags = f->rdInt16(); break;
    default: break;
    }
  }
  // Bit 16 wins over bit 8, and a missing group 70 leaves just kindFlag.
  m_type = (flags & 16) ? k3dControlVertex : (flags & 8) ? k3dFitVertex : k3dSimpleVertex;
  if (!std::isfinite(m_position.x) || !std::isfinite(m_position.y) || !std::isfinite(m_position.z))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  return eOk;
}
