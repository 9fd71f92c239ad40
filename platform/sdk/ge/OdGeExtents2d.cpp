/*
 * Keeps an axis-aligned rectangle as two corners and grows, moves, transforms and compares it. The
 * other methods hinge on validity, meaning min is not above max on either axis. addPoint starts
 * afresh from an invalid rectangle, and addPoints, addExt and transformBy feed their points
 * through it. Expanding or moving an invalid rectangle does nothing, and it contains no point.
 */
#include "OdGeExtents2d.h"

#include "OdGeExtents3d.h"
#include "OdGeMatrix2d.h"

#include <algorithm>
#include <cmath>

OdGePoint2d OdGeExtents2d::center() const
{
  return m_min + (m_max - m_min) * 0.5;
}

OdGeExtents2d& OdGeExtents2d::set(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint)
{
  m_min = minPoint;
  m_max = maxPoint;
  return *this;
}

OdGeExtents2d& OdGeExtents2d::comparingSet(const OdGePoint2d& p1, const OdGePoint2d& p2)
{
  m_min.set(std::min(p1.x, p2.x), std::min(p1.y, p2.y));
  m_max.set(std::max(p1.x, p2.x), std::max(p1.y, p2.y));
  return *this;
}

OdGeExtents2d& OdGeExtents2d::addPoint(const OdGePoint2d& p)
{
  // A point with a NaN or infinite coordinate is dropped whole, even if its other coordinate is
  // usable.
  if (!std::isfinite(p.x) || !std::isfinite(p.y))
  {
    return *this;
  }
  if (!isValidExtents())
  {
    m_min = m_max = p;
    return *this;
  }
  m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y));
  m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y));
  return *this;
}

OdGeExtents2d& OdGeExtents2d::addPoints(const std::vector<OdGePoint2d>& points)
{
  for (const OdGePoint2d& p : points)
  {
    addPoint(p);
  }
  return *this;
}

OdGeExtents2d& OdGeExtents2d::addExt(const OdGeExtents2d& ext)
{
  if (ext.isValidExtents())
  {
    addPoint(ext.m_min);
    addPoint(ext.m_max);
  }
  return *this;
}

// A negative component shrinks the rectangle and can turn it invalid: x from 0 to 2 with v.x = -2
// becomes min 2, max 0.
OdGeExtents2d& OdGeExtents2d::expandBy(const OdGeVector2d& v)
{
  if (isValidExtents())
  {
    m_min -= v;
    m_max += v;
  }
  return *this;
}

void OdGeExtents2d::transformBy(const OdGeMatrix2d& m)
{
  if (!isValidExtents())
  {
    return;
  }
  // The old corners are copied because the reset below wipes them; without the reset, addPoint
  // would merge the new corners into the old area. All four corners are needed, since after a
  // rotation a different one may be the extreme.
  const OdGePoint2d lo = m_min, hi = m_max;
  *this = OdGeExtents2d();
  addPoint(m * lo);
  addPoint(m * hi);
  addPoint(m * OdGePoint2d(lo.x, hi.y));
  addPoint(m * OdGePoint2d(hi.x, lo.y));
}

void OdGeExtents2d::translate(const OdGeVector2d& v)
{
  if (isValidExtents())
  {
    m_min += v;
    m_max += v;
  }
}

bool OdGeExtents2d::isValidExtents() const
{
  return m_min.x <= m_max.x && m_min.y <= m_max.y;
}

bool OdGeExtents2d::contains(const OdGePoint2d& p, const OdGeTol& tol) const
{
  const double t = tol.equalPoint();
  return isValidExtents() && p.x >= m_min.x - t && p.x <= m_max.x + t && p.y >= m_min.y - t &&
         p.y <= m_max.y + t;
}

bool OdGeExtents2d::contains(const OdGeExtents2d& ext, const OdGeTol& tol) const
{
  return ext.isValidExtents() && contains(ext.m_min, tol) && contains(ext.m_max, tol);
}

bool OdGeExtents2d::isDisjoint(const OdGeExtents2d& ext, const OdGeTol& tol) const
{
  if (!isValidExtents() || !ext.isValidExtents())
  {
    return true;
  }
  const double t = tol.equalPoint();
  // The comparisons are strict, so rectangles that share an edge are not disjoint.
  return ext.m_min.x > m_max.x + t || ext.m_max.x < m_min.x - t || ext.m_min.y > m_max.y + t ||
         ext.m_max.y < m_min.y - t;
}

bool OdGeExtents2d::isEqualTo(const OdGeExtents2d& ext, const OdGeTol& tol) const
{
  return m_min.isEqualTo(ext.m_min, tol) && m_max.isEqualTo(ext.m_max, tol);
}

OdGeExtents3d OdGeExtents2d::convert3d() const
{
  if (!isValidExtents())
  {
    return OdGeExtents3d();
  }
  return OdGeExtents3d(m_min.convert3d(), m_max.convert3d());
}
