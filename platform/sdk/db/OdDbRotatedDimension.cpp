/*
 * Measures and draws the distance between two points along a direction given by an angle in the
 * dimension's plane. The angle is stored, and direction() turns it into a world vector that the
 * measurement, the geometry and the text position all share. Setters check the value, open the
 * object for writing, store and then call touched(), in that order. After a transform the angle is
 * worked out afresh from the turned direction.
 */
#include "OdDbRotatedDimension.h"
#include "OdDbCurveGeometry.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"
#include "OdGeMatrix3d.h"

#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDbRotatedDimension, OdDbDimension, L"DIMENSION", L"");

OdGePoint3d OdDbRotatedDimension::xLine1Point() const { assertReadEnabled(); return m_lin.x1; }
void OdDbRotatedDimension::setXLine1Point(const OdGePoint3d& p)
{
  odDbCheckFinite(p);
  assertWriteEnabled();
  m_lin.x1 = p;
  touched();
}
OdGePoint3d OdDbRotatedDimension::xLine2Point() const { assertReadEnabled(); return m_lin.x2; }
void OdDbRotatedDimension::setXLine2Point(const OdGePoint3d& p)
{
  odDbCheckFinite(p);
  assertWriteEnabled();
  m_lin.x2 = p;
  touched();
}
OdGePoint3d OdDbRotatedDimension::dimLinePoint() const { assertReadEnabled(); return m_lin.dimLine; }
void OdDbRotatedDimension::setDimLinePoint(const OdGePoint3d& p)
{
  odDbCheckFinite(p);
  assertWriteEnabled();
  m_lin.dimLine = p;
  touched();
}
double OdDbRotatedDimension::oblique() const { assertReadEnabled(); return m_lin.oblique; }
void OdDbRotatedDimension::setOblique(double a)
{
  odDbCheckFinite(a);
  assertWriteEnabled();
  m_lin.oblique = a;
  touched();
}
double OdDbRotatedDimension::rotation() const { assertReadEnabled(); return m_rotation; }
void OdDbRotatedDimension::setRotation(double r)
{
  odDbCheckFinite(r);
  assertWriteEnabled();
  m_rotation = r;
  touched();
}

OdGeVector3d OdDbRotatedDimension::direction() const
{
  return OdGeVector3d(odDbOcsXAxis(m_normal)).rotateBy(m_rotation, m_normal);
}

// For points (0,0) and (3,4) in the XY plane the result is 3 at rotation 0 and 4 at a quarter
// turn; fabs makes the order of the points irrelevant.
double OdDbRotatedDimension::measurement() const
{
  return std::fabs((m_lin.x2 - m_lin.x1).dotProduct(direction()));
}

void OdDbRotatedDimension::buildGeometry(std::vector<OdDbEntityPtr>& parts) const
{
  buildLinear(m_lin.x1, m_lin.x2, m_lin.dimLine, direction(), parts);
}

OdGePoint3d OdDbRotatedDimension::computedTextPosition() const
{
  return linearTextPosition(m_lin.x1, m_lin.x2, m_lin.dimLine, direction());
}

void OdDbRotatedDimension::transformed(const OdGeMatrix3d& x, const OdGeVector3d& oldNormal)
{
  // The measuring direction turns with the points (the normal is already the new one).
  const OdGeVector3d before = OdGeVector3d(odDbOcsXAxis(oldNormal)).rotateBy(m_rotation, oldNormal);
  OdGeVector3d after = before;
  after.transformBy(x);
  after = after.orthoProject(m_normal);
  // The direction now stands along the normal and has no angle in the plane, so the old rotation
  // stays.
  if (after.isZeroLength())
    return;
  const OdGeVector3d ax = odDbOcsXAxis(m_normal), ay = m_normal.crossProduct(ax);
  // Only the ratio counts, so uniform scaling does not matter: a direction along X turned a
  // quarter about Z gives atan2(1, 0), half pi.
  m_rotation = std::atan2(after.dotProduct(ay), after.dotProduct(ax));
}

void OdDbRotatedDimension::dxfOutFields(OdDbDxfFiler* f) const
{
  dxfOutBase(f, 0, m_lin.dimLine);
  m_lin.dxfOut(f, &m_rotation);
  f->wrSubclassMarker(L"AcDbRotatedDimension");
}

OdResult OdDbRotatedDimension::dxfInFields(OdDbDxfFiler* f)
{
  OdInt16 type = 0;
  const OdResult r = dxfInBase(f, type, m_lin.dimLine);
  if (r != eOk)
    return r;
  m_lin.dxfIn(f, &m_rotation);
  return eOk;
}
