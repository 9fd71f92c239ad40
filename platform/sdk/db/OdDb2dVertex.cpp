/*
 * Holds the data of one 2D polyline vertex and carries it to and from DXF. Setters for position,
 * bulge, widths and tangent test the value before the write check and the assignment, so a refused
 * value leaves the member as it was. The vertex type and the tangent switch are separate members
 * here but share group 70 in DXF, where dxfOutFields packs them into bits and dxfInFields unpacks
 * them.
 */
#include "OdDb2dVertex.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"

#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDb2dVertex, OdDbVertex, L"VERTEX", L"");

OdDb2dVertex::Vertex2dType OdDb2dVertex::vertexType() const
{
  assertReadEnabled();
  return m_type;
}

void OdDb2dVertex::setVertexType(Vertex2dType type)
{
  assertWriteEnabled();
  m_type = type;
}

OdGePoint3d OdDb2dVertex::position() const
{
  assertReadEnabled();
  return m_position;
}

void OdDb2dVertex::setPosition(const OdGePoint3d& p)
{
  odDbCheckFinite(p);
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_position = p;
}

double OdDb2dVertex::bulge() const
{
  assertReadEnabled();
  return m_bulge;
}

void OdDb2dVertex::setBulge(double bulge)
{
  odDbCheckFinite(bulge);
  if (!std::isfinite(bulge))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_bulge = bulge;
}

double OdDb2dVertex::startWidth() const
{
  assertReadEnabled();
  return m_startWidth;
}

void OdDb2dVertex::setStartWidth(double w)
{
  odDbCheckFinite(w);
  // Written as a negated comparison so that NaN is refused along with negative widths; w < 0 would
  // be false for NaN.
  if (!(w >= 0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_startWidth = w;
}

double OdDb2dVertex::endWidth() const
{
  assertReadEnabled();
  return m_endWidth;
}

void OdDb2dVertex::setEndWidth(double w)
{
  odDbCheckFinite(w);
  if (!(w >= 0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_endWidth = w;
}

bool OdDb2dVertex::isTangentUsed() const
{
  assertReadEnabled();
  return m_tangentUsed;
}

double OdDb2dVertex::tangent() const
{
  assertReadEnabled();
  return m_tangent;
}

void OdDb2dVertex::setTangent(double angle)
{
  odDbCheckFinite(angle);
  assertWriteEnabled();
  m_tangent = angle;
  // Giving an angle also switches the tangent on, so no useTangent call is needed after it.
  m_tangentUsed = true;
}

void OdDb2dVertex::useTangent()
{
  assertWriteEnabled();
  m_tangentUsed = true;
}

void OdDb2dVertex::ignoreTangent()
{
  assertWriteEnabled();
  // Only the switch changes. The angle stays in m_tangent, and useTangent brings it back.
  m_tangentUsed = false;
}

OdInt32 OdDb2dVertex::vertexIdentifier() const
{
  assertReadEnabled();
  return m_id;
}

void OdDb2dVertex::setVertexIdentifier(OdInt32 id)
{
  assertWriteEnabled();
  m_id = id;
}

OdResult OdDb2dVertex::subTransformBy(const OdGeMatrix3d&)
{
  // A vertex lies in its polyline's plane: the polyline transforms it.
  return eNotApplicable;
}

void OdDb2dVertex::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbVertex::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDb2dVertex");
  // A file leaves out zero widths and bulge and an unused tangent; other filers get these groups
  // regardless of value.
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  f->wrPoint3d(10, m_position);
  if (!file || m_startWidth != 0)
    f->wrDouble(40, m_startWidth);
  if (!file || m_endWidth != 0)
    f->wrDouble(41, m_endWidth);
  if (!file || m_bulge != 0)
    f->wrDouble(42, m_bulge);
  // A curve-fit vertex with its tangent in use gives 1 | 2 = 3; a plain vertex without one gives
  // 0.
  int flags = 0;
  switch (m_type)
  {
  case k2dCurveFitVertex: flags |= 1; break;
  case k2dSplineFitVertex: flags |= 8; break;
  case k2dSplineCtlVertex: flags |= 16; break;
  default: break;
  }
  if (m_tangentUsed)
    flags |= 2;
  f->wrInt16(70, OdInt16(flags));
  if (m_tangentUsed || !file)
    f->wrAngle(50, m_tangent);
  if (m_id != 0)
    f->wrInt32(91, m_id);
}

OdResult OdDb2dVertex::dxfInFields(OdDbDxfFiler* f)
{
  OdDbVertex::dxfInFields(f);
  // Files of the oldest kind carry no subclass markers; atSubclassData then gives all items.
  if (!f->atSubclassData(L"AcDb2dVertex"))
    return eOk;
  int flags = 0;
  // A group that is absent leaves its member untouched, so zeros omitted from a file come from the
  // defaults of a new object.
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 10: m_position = f->rdPoint3d(); break;
    case 40: m_startWidth = f->rdDouble(); break;
    case 41: m_endWidth = f->rdDouble(); break;
    case 42: m_bulge = f->rdDouble(); break;
    case 50: m_tangent = f->rdAngle(); break;
    case 70: flags = f->rdInt16(); break;
    case 91: m_id = f->rdInt32(); break;
    default: break;
    }
  }
  // Decoded after the loop, so the place of group 70 among the others does not matter. Without it
  // the vertex is plain and its tangent unused.
  m_tangentUsed = (flags & 2) != 0;
  // The bits are tried from 16 down, so 24 (16 | 8) reads as a spline control vertex.
  m_type = (flags & 16) ? k2dSplineCtlVertex : (flags & 8) ? k2dSplineFitVertex : (flags & 1) ? k2dCurveFitVertex : k2dVertex;
  if (!std::isfinite(m_position.x) || !std::isfinite(m_position.y) || !std::isfinite(m_bulge) || m_startWidth < 0 ||
      m_endWidth < 0)
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  return eOk;
}
