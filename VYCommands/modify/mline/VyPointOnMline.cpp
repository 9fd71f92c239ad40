/*
 * Orders points along a multiline by measuring them within their segment; a point without a
 * multiline falls back to distance 0 or its own segment number.
 */
#include "VyPointOnMline.h"
#include "VyMlineExt.h"

bool CVyPointOnMline::operator<(const CVyPointOnMline& other) const
{
  if (m_seg != other.m_seg)
    return m_seg < other.m_seg;
  return GetDistToElemStart() < other.GetDistToElemStart();
}

double CVyPointOnMline::GetDistToElemStart() const
{
  if (!m_mline)
    return 0.0;
  const OdGePoint3d start = CVyMlineExt(m_mline).GetElementStart(m_seg, m_elem);
  const OdGeVector3d toStart = start - m_point;
  OdGeVector3d axis;
  if (m_seg >= 0 && m_seg < m_mline->numVertices())
    axis = m_mline->axisAt(m_seg);
  // The vector runs from the point to the start, so following the axis means the point lies
  // behind: start x=0, point x=-3, axis +X gives -3.
  const double sign = !axis.isZeroLength() && toStart.isCodirectionalTo(axis) ? -1.0 : 1.0;
  return sign * start.distanceTo(m_point);
}

int CVyPointOnMline::GetClosestVertex() const
{
  if (!m_mline)
    return m_seg;
  const int next = CVyMlineExt(m_mline).GetNextVert(m_seg);
  if (next < 0)
    return m_seg;
  const double d0 = m_point.distanceTo(m_mline->vertexAt(m_seg));
  const double d1 = m_point.distanceTo(m_mline->vertexAt(next));
  return d0 - 1e-10 > d1 ? next : m_seg;
}
