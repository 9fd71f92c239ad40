/*
 * Implements a dimension whose measuring direction follows from its two extension line points. The
 * points, the dimension line point and the oblique angle live in m_lin, while the base class
 * supplies the normal and the shared drawing and DXF steps. Drawing and text placement both use
 * direction(), so they agree on the line's run.
 */
#include "OdDbAlignedDimension.h"
#include "OdDbCurveGeometry.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"

VYRX_DEFINE_MEMBERS2(OdDbAlignedDimension, OdDbDimension, L"DIMENSION", L"");

OdGePoint3d OdDbAlignedDimension::xLine1Point() const { assertReadEnabled(); return m_lin.x1; }
void OdDbAlignedDimension::setXLine1Point(const OdGePoint3d& p)
{
  // Checked before write access is asserted, so a value that is not finite leaves the dimension as
  // it was.
  odDbCheckFinite(p);
  assertWriteEnabled();
  m_lin.x1 = p;
  touched();
}
OdGePoint3d OdDbAlignedDimension::xLine2Point() const { assertReadEnabled(); return m_lin.x2; }
void OdDbAlignedDimension::setXLine2Point(const OdGePoint3d& p)
{
  odDbCheckFinite(p);
  assertWriteEnabled();
  m_lin.x2 = p;
  touched();
}
OdGePoint3d OdDbAlignedDimension::dimLinePoint() const { assertReadEnabled(); return m_lin.dimLine; }
void OdDbAlignedDimension::setDimLinePoint(const OdGePoint3d& p)
{
  odDbCheckFinite(p);
  assertWriteEnabled();
  m_lin.dimLine = p;
  touched();
}
double OdDbAlignedDimension::oblique() const { assertReadEnabled(); return m_lin.oblique; }
void OdDbAlignedDimension::setOblique(double a)
{
  odDbCheckFinite(a);
  assertWriteEnabled();
  m_lin.oblique = a;
  touched();
}

// Flattens the vector between the points into the dimension's plane and gives it unit length.
// Points that coincide in that plane have no direction, so the plane's own X axis stands in.
OdGeVector3d OdDbAlignedDimension::direction() const
{
  const OdGeVector3d d = (m_lin.x2 - m_lin.x1).orthoProject(m_normal);
  return d.isZeroLength() ? odDbOcsXAxis(m_normal) : d.normal();
}

double OdDbAlignedDimension::measurement() const
{
  // Any offset along the normal is not measured: with a Z normal, (0,0,0) to (3,4,5) gives 5, the
  // length of (3,4,0).
  return (m_lin.x2 - m_lin.x1).orthoProject(m_normal).length();
}

void OdDbAlignedDimension::buildGeometry(std::vector<OdDbEntityPtr>& parts) const
{
  buildLinear(m_lin.x1, m_lin.x2, m_lin.dimLine, direction(), parts);
}

OdGePoint3d OdDbAlignedDimension::computedTextPosition() const
{
  return linearTextPosition(m_lin.x1, m_lin.x2, m_lin.dimLine, direction());
}

void OdDbAlignedDimension::dxfOutFields(OdDbDxfFiler* f) const
{
  dxfOutBase(f, 1, m_lin.dimLine);
  m_lin.dxfOut(f, nullptr);
}

OdResult OdDbAlignedDimension::dxfInFields(OdDbDxfFiler* f)
{
  // The base part is read first and fills the dimension line point; if it fails, the extension
  // line points are not read.
  OdInt16 type = 0;
  const OdResult r = dxfInBase(f, type, m_lin.dimLine);
  if (r != eOk)
    return r;
  m_lin.dxfIn(f, nullptr);
  return eOk;
}
