/*
 * Measures one coordinate of a point from an origin, along the x or y axis of the plane that the
 * normal defines. The setters test for finite values and write access before they change a field
 * and call touched(). The drawn leader and text derive from the three points: the text's place
 * follows from the leader's direction and the length of the formatted measurement.
 */
#include "OdDbOrdinateDimension.h"
#include "OdDbCurveGeometry.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"

#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDbOrdinateDimension, OdDbDimension, L"DIMENSION", L"");

OdGePoint3d OdDbOrdinateDimension::origin() const { assertReadEnabled(); return m_origin; }
void OdDbOrdinateDimension::setOrigin(const OdGePoint3d& p)
{
  odDbCheckFinite(p);
  assertWriteEnabled();
  m_origin = p;
  touched();
}
OdGePoint3d OdDbOrdinateDimension::definingPoint() const { assertReadEnabled(); return m_defining; }
void OdDbOrdinateDimension::setDefiningPoint(const OdGePoint3d& p)
{
  odDbCheckFinite(p);
  assertWriteEnabled();
  m_defining = p;
  touched();
}
OdGePoint3d OdDbOrdinateDimension::leaderEndPoint() const { assertReadEnabled(); return m_leaderEnd; }
void OdDbOrdinateDimension::setLeaderEndPoint(const OdGePoint3d& p)
{
  odDbCheckFinite(p);
  assertWriteEnabled();
  m_leaderEnd = p;
  touched();
}
bool OdDbOrdinateDimension::isUsingXAxis() const { assertReadEnabled(); return m_xAxis; }
void OdDbOrdinateDimension::useXAxis()
{
  assertWriteEnabled();
  m_xAxis = true;
  touched();
}
void OdDbOrdinateDimension::useYAxis()
{
  assertWriteEnabled();
  m_xAxis = false;
  touched();
}

// The y axis is the normal crossed with x: (0,0,1) and (1,0,0) give (0,1,0).
OdGeVector3d OdDbOrdinateDimension::measuredAxis() const
{
  const OdGeVector3d x = odDbOcsXAxis(m_normal);
  return m_xAxis ? x : m_normal.crossProduct(x);
}

OdGeVector3d OdDbOrdinateDimension::leaderDirection() const
{
  // Across the measured axis, towards the leader's end.
  const OdGeVector3d x = odDbOcsXAxis(m_normal);
  OdGeVector3d across = m_xAxis ? m_normal.crossProduct(x) : x;
  if ((m_leaderEnd - m_defining).dotProduct(across) < 0)
    across = -across;
  return across;
}

// From origin (1,1) to point (4,6) with normal (0,0,1) this is 3 along x and 5 along y; the sign
// is dropped.
double OdDbOrdinateDimension::measurement() const
{
  return std::fabs((m_defining - m_origin).dotProduct(measuredAxis()));
}

void OdDbOrdinateDimension::buildGeometry(std::vector<OdDbEntityPtr>& parts) const
{
  const Sizes s = sizes();
  const OdGeVector3d d = m_leaderEnd - m_defining;
  // No line is drawn if the leader's end lies within the offset, which also keeps a zero vector
  // from being normalized.
  if (d.length() > s.extOffset)
    parts.push_back(makeLine(m_defining + d.normal() * s.extOffset, m_leaderEnd));
  parts.push_back(makeText(shownTextPosition(), leaderDirection()));
}

// Each character counts as wide as the text is high: four characters of height 2.5 with gap 1 put
// the text 1 + 5 = 6 beyond the leader's end.
OdGePoint3d OdDbOrdinateDimension::computedTextPosition() const
{
  const Sizes s = sizes();
  // Half the text's estimated width beyond the leader's end.
  const double width = formatMeasurement(measurement()).getLength() * s.textHeight;
  return m_leaderEnd + leaderDirection() * (s.gap + width / 2);
}

void OdDbOrdinateDimension::dxfOutFields(OdDbDxfFiler* f) const
{
  // The type is 6, plus 64 when x is measured, so 70 for x and 6 for y.
  dxfOutBase(f, OdInt16(6 | (m_xAxis ? 64 : 0)), m_origin);
  f->wrSubclassMarker(L"AcDbOrdinateDimension");
  f->wrPoint3d(13, m_defining);
  f->wrPoint3d(14, m_leaderEnd);
}

OdResult OdDbOrdinateDimension::dxfInFields(OdDbDxfFiler* f)
{
  OdInt16 type = 0;
  const OdResult r = dxfInBase(f, type, m_origin);
  if (r != eOk)
    return r;
  // The axis comes from the base data, so it is set even if the subclass data is missing; the two
  // points then keep their values.
  m_xAxis = (type & 64) != 0;
  if (!f->atSubclassData(L"AcDbOrdinateDimension"))
    return eOk;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 13: m_defining = f->rdPoint3d(); break;
    case 14: m_leaderEnd = f->rdPoint3d(); break;
    default: break;
    }
  }
  return eOk;
}
