/*
 * Keeps an axis-aligned box as its lowest and highest corners and grows, tests and transforms it.
 * set sorts the coordinates of its two points, and contains and isDisjoint rely on that order
 * along each axis.
 */
#include "OdGeBoundBlock3d.h"
#include "OdGeMatrix3d.h"

#include <algorithm>

OdGeBoundBlock3d& OdGeBoundBlock3d::set(const OdGePoint3d& p1, const OdGePoint3d& p2)
{
  m_min.set(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::min(p1.z, p2.z));
  m_max.set(std::max(p1.x, p2.x), std::max(p1.y, p2.y), std::max(p1.z, p2.z));
  return *this;
}

void OdGeBoundBlock3d::getMinMaxPoints(OdGePoint3d& minPoint, OdGePoint3d& maxPoint) const
{
  minPoint = m_min;
  maxPoint = m_max;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::extend(const OdGePoint3d& p)
{
  m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
  m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
  return *this;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::swell(double distance)
{
  const OdGeVector3d d(distance, distance, distance);
  // A negative distance shrinks the block; beyond half its smallest extent the corners would cross
  // and break the order.
  m_min -= d;
  m_max += d;
  return *this;
}

bool OdGeBoundBlock3d::contains(const OdGePoint3d& p) const
{
  return p.x >= m_min.x && p.x <= m_max.x && p.y >= m_min.y && p.y <= m_max.y && p.z >= m_min.z &&
         p.z <= m_max.z;
}

bool OdGeBoundBlock3d::isDisjoint(const OdGeBoundBlock3d& b) const
{
  // Blocks that merely share a face, edge or corner are not disjoint.
  return b.m_min.x > m_max.x || b.m_max.x < m_min.x || b.m_min.y > m_max.y || b.m_max.y < m_min.y ||
         b.m_min.z > m_max.z || b.m_max.z < m_min.z;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::transformBy(const OdGeMatrix3d& xform)
{
  // The old corners are copied because the loop overwrites both members.
  const OdGePoint3d low = m_min, high = m_max;
  for (int corner = 0; corner < 8; ++corner)
  {
    // The bits of the number choose the side per axis: 5 takes high x, low y and high z.
    const OdGePoint3d p(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z);
    const OdGePoint3d q = xform * p;
    // The first corner replaces the old block, which would otherwise stay included.
    if (corner == 0)
      m_min = m_max = q;
    else
      extend(q);
  }
  return *this;
}
