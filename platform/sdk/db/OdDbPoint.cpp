/*
 * Implements a point entity: a position, a normal, a thickness along that normal and a rotation.
 * Setters check their value before they assert write access. Extents, grips, snaps and drawing all
 * derive from the position, and extents and drawing use the normal as well. DXF reading fills the
 * fields directly and repairs a zero normal at the end.
 */
#include "OdDbPoint.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGiWorldDraw.h"

VYRX_DEFINE_MEMBERS2(OdDbPoint, OdDbEntity, L"POINT", L"");

OdGePoint3d OdDbPoint::position() const { assertReadEnabled(); return m_position; }
void OdDbPoint::setPosition(const OdGePoint3d& p) { odDbCheckFinite(p); assertWriteEnabled(); m_position = p; }
double OdDbPoint::thickness() const { assertReadEnabled(); return m_thickness; }
void OdDbPoint::setThickness(double t) { odDbCheckFinite(t); assertWriteEnabled(); m_thickness = t; }
OdGeVector3d OdDbPoint::normal() const { assertReadEnabled(); return m_normal; }
// Stores the direction at unit length, so that m_normal * m_thickness in the extents has the
// length of the thickness.
void OdDbPoint::setNormal(const OdGeVector3d& n)
{
  odDbCheckFinite(n);
  if (n.isZeroLength())
    throw OdError(eInvalidInput, L"Zero normal");
  assertWriteEnabled();
  m_normal = n.normal();
}
double OdDbPoint::ecsRotation() const { assertReadEnabled(); return m_rotation; }
void OdDbPoint::setEcsRotation(double a) { odDbCheckFinite(a); assertWriteEnabled(); m_rotation = a; }

OdResult OdDbPoint::subTransformBy(const OdGeMatrix3d& x)
{
  m_position.transformBy(x);
  OdGeVector3d n = m_normal;
  n.transformBy(x);
  // Scaling changes the length, so the normal is made unit again. A matrix that flattens space
  // along the normal reduces it to zero; the old one is then kept.
  if (!n.isZeroLength())
    m_normal = n.normal();
  return eOk;
}

OdResult OdDbPoint::subGetGeomExtents(OdGeExtents3d& ext) const
{
  ext = OdGeExtents3d();
  ext.addPoint(m_position);
  // The far end of the extrusion; a thickness of -5 with normal +z adds a point 5 below the
  // position.
  if (m_thickness != 0)
    ext.addPoint(m_position + m_normal * m_thickness);
  return eOk;
}

OdResult OdDbPoint::subGetGripPoints(OdGePoint3dArray& points) const
{
  points.push_back(m_position);
  return eOk;
}

OdResult OdDbPoint::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  // The point has one grip, so which indices are given does not matter; the offset is applied once
  // however many there are.
  if (!indices.empty())
    m_position += offset;
  return eOk;
}

OdResult OdDbPoint::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                      const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
  if (mode == OdDb::kOsModeNode || mode == OdDb::kOsModeNear)
    points.push_back(m_position);
  return eOk;
}

bool OdDbPoint::subWorldDraw(OdGiWorldDraw* wd) const
{
  const OdGePoint3d pts[2] = {m_position, m_position};
  wd->geometry().polyline(2, pts, &m_normal);
  return true;
}

void OdDbPoint::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbEntity::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbPoint");
  f->wrPoint3d(10, m_position);
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  // A file leaves out a zero thickness or rotation, and reading then keeps the member's default of
  // 0. Other filers get both items each time.
  if (!file || m_thickness != 0)
    f->wrDouble(39, m_thickness);
  f->wrNormal(210, m_normal);
  if (!file || m_rotation != 0)
    f->wrAngle(50, m_rotation);
}

OdResult OdDbPoint::dxfInFields(OdDbDxfFiler* f)
{
  OdDbEntity::dxfInFields(f);
  // An entity of a file that gave none of its own fields is left out, not made up.
  if (!f->atClassFields(L"AcDbPoint"))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 10: m_position = f->rdPoint3d(); break;
    case 39: m_thickness = f->rdDouble(); break;
    case 210: m_normal = f->rdVector3d(); break;
    case 50: m_rotation = f->rdAngle(); break;
    default: break;
    }
  }
  // Later code takes the normal to have a direction, so a zero one from the input becomes the z
  // axis.
  if (m_normal.isZeroLength())
    m_normal = OdGeVector3d::kZAxis;
  return eOk;
}
