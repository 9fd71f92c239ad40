/*
 * Keeps an axis-aligned box as two corners, grows it point by point, and classifies how two boxes
 * lie against each other. Adding points, merging boxes and transforming all end in addPoint, which
 * replaces an invalid box and widens a valid one. intersectWith builds on isDisjoint and contains,
 * so its answer follows their rules for touching and invalid boxes. Two free functions make a box
 * symmetric about the origin.
 */
#include "OdGeExtents3d.h"

#include "OdGeExtents2d.h"
#include "OdGeMatrix3d.h"

#include <algorithm>
#include <cmath>

// Validity is not checked: a new box gives the origin, as 1e20 + (-2e20) * 0.5 is 0 on each axis.
OdGePoint3d OdGeExtents3d::center() const
{
  return m_min + (m_max - m_min) * 0.5;
}

OdGeExtents3d& OdGeExtents3d::set(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint)
{
  m_min = minPoint;
  m_max = maxPoint;
  return *this;
}

OdGeExtents3d& OdGeExtents3d::comparingSet(const OdGePoint3d& p1, const OdGePoint3d& p2)
{
  m_min.set(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::min(p1.z, p2.z));
  m_max.set(std::max(p1.x, p2.x), std::max(p1.y, p2.y), std::max(p1.z, p2.z));
  return *this;
}

OdGeExtents3d& OdGeExtents3d::addPoint(const OdGePoint3d& p)
{
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
  {
    return *this;
  }
  // The first point becomes both corners. The same happens to a box that set() left inverted: its
  // old corners are discarded, not widened.
  if (!isValidExtents())
  {
    m_min = m_max = p;
    return *this;
  }
  m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
  m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
  return *this;
}

OdGeExtents3d& OdGeExtents3d::addPoints(const std::vector<OdGePoint3d>& points)
{
  for (const OdGePoint3d& p : points)
  {
    addPoint(p);
  }
  return *this;
}

OdGeExtents3d& OdGeExtents3d::addExt(const OdGeExtents3d& ext)
{
  if (ext.isValidExtents())
  {
    addPoint(ext.m_min);
    addPoint(ext.m_max);
  }
  return *this;
}

OdGeExtents3d& OdGeExtents3d::expandBy(const OdGeVector3d& v)
{
  if (isValidExtents())
  {
    m_min -= v;
    m_max += v;
  }
  return *this;
}

void OdGeExtents3d::transformBy(const OdGeMatrix3d& m)
{
  if (!isValidExtents())
  {
    return;
  }
  const OdGePoint3d lo = m_min, hi = m_max;
  *this = OdGeExtents3d();
  for (int i = 0; i < 8; ++i)
  {
    // The three low bits of i pick min or max per axis, so 0 to 7 visits each corner once; i = 5
    // gives hi.x, lo.y, hi.z.
    const OdGePoint3d corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    addPoint(m * corner);
  }
}

void OdGeExtents3d::translate(const OdGeVector3d& v)
{
  if (isValidExtents())
  {
    m_min += v;
    m_max += v;
  }
}

bool OdGeExtents3d::isValidExtents() const
{
  return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z;
}

bool OdGeExtents3d::contains(const OdGePoint3d& p, const OdGeTol& tol) const
{
  const double t = tol.equalPoint();
  return isValidExtents() && p.x >= m_min.x - t && p.x <= m_max.x + t && p.y >= m_min.y - t &&
         p.y <= m_max.y + t && p.z >= m_min.z - t && p.z <= m_max.z + t;
}

bool OdGeExtents3d::contains(const OdGeExtents3d& ext, const OdGeTol& tol) const
{
  return ext.isValidExtents() && contains(ext.m_min, tol) && contains(ext.m_max, tol);
}

bool OdGeExtents3d::isDisjoint(const OdGeExtents3d& ext, const OdGeTol& tol) const
{
  if (!isValidExtents() || !ext.isValidExtents())
  {
    return true;
  }
  const double t = tol.equalPoint();
  return ext.m_min.x > m_max.x + t || ext.m_max.x < m_min.x - t || ext.m_min.y > m_max.y + t ||
         ext.m_max.y < m_min.y - t || ext.m_min.z > m_max.z + t || ext.m_max.z < m_min.z - t;
}

// A given result is written in every case, with an invalid box when nothing is shared. It must be
// a different object from this box and ext, because the containment tests below still read both
// after it has been filled.
OdGeExtents3d::IntersectionStatus OdGeExtents3d::intersectWith(const OdGeExtents3d& ext,
                                                               OdGeExtents3d* result) const
{
  if (!isValidExtents() || !ext.isValidExtents())
  {
    if (result)
    {
      *result = OdGeExtents3d();
    }
    return kIntersectUnknown;
  }
  if (isDisjoint(ext, OdGeContext::gZeroTol))
  {
    if (result)
    {
      *result = OdGeExtents3d();
    }
    return kIntersectNot;
  }
  if (result)
  {
    // The larger min and the smaller max on each axis: x ranges 0..4 and 2..6 share 2..4. Boxes
    // that only share a face give a flat box.
    result->set({std::max(m_min.x, ext.m_min.x), std::max(m_min.y, ext.m_min.y), std::max(m_min.z, ext.m_min.z)},
                {std::min(m_max.x, ext.m_max.x), std::min(m_max.y, ext.m_max.y), std::min(m_max.z, ext.m_max.z)});
  }
  // Equal boxes contain each other, and this test comes first, so they report kIntersectOpIn.
  if (contains(ext, OdGeContext::gZeroTol))
  {
    return kIntersectOpIn;
  }
  if (ext.contains(*this, OdGeContext::gZeroTol))
  {
    return kIntersectOpOut;
  }
  return kIntersectOk;
}

bool OdGeExtents3d::isEqualTo(const OdGeExtents3d& ext, const OdGeTol& tol) const
{
  return m_min.isEqualTo(ext.m_min, tol) && m_max.isEqualTo(ext.m_max, tol);
}

// A box inverted only in z must also give an invalid rectangle, hence the test before z is
// dropped.
OdGeExtents2d OdGeExtents3d::convert2d() const
{
  if (!isValidExtents())
  {
    return OdGeExtents2d();
  }
  return OdGeExtents2d(m_min.convert2d(), m_max.convert2d());
}

// For x from -2 to 5 the result runs from -5 to 5. An invalid box is returned unchanged, since
// absolute values would turn it into a huge valid one.
OdGeExtents3d geConvertToSymmetricExtents(const OdGeExtents3d& ext)
{
  if (!ext.isValidExtents())
  {
    return ext;
  }
  const OdGePoint3d& lo = ext.minPoint();
  const OdGePoint3d& hi = ext.maxPoint();
  const OdGePoint3d m(std::max(std::fabs(lo.x), std::fabs(hi.x)), std::max(std::fabs(lo.y), std::fabs(hi.y)),
                      std::max(std::fabs(lo.z), std::fabs(hi.z)));
  return OdGeExtents3d(OdGePoint3d(-m.x, -m.y, -m.z), m);
}

void geConvertToSymmetricExtents(const OdGeExtents3d& ext, OdGeExtents3d& result)
{
  result = geConvertToSymmetricExtents(ext);
}
