/*
 * Computes the common points of a line and a circle, or of two circles, directly from their
 * equations. Circles in different planes are reduced to the line case: the line shared by both
 * planes is met with the first circle, and the candidates are then checked against the second.
 * Normals must have unit length, because plain dot products serve as heights above the plane.
 */
#include "OdGeClosedForm.h"

#include <algorithm>
#include <cmath>

namespace OdGeClosedForm
{
int lineCircle(const OdGePoint3d& p, const OdGeVector3d& d, const OdGePoint3d& c, const OdGeVector3d& n,
               double r, double tol, OdGePoint3d out[2])
{
  r = std::fabs(r);
  const double len = d.length();
  if (!(len > 0.0))
  {
    return 0;
  }
  const OdGeVector3d u = d / len;
  const double dn = u.dotProduct(n);
  const double h = n.dotProduct(p - c);
  if (std::fabs(dn) > 1.0e-12)
  {
    // Crossing the plane: one candidate point.
    const OdGePoint3d q = p - u * (h / dn);
    if (std::fabs(q.distanceTo(c) - r) <= tol)
    {
      out[0] = q;
      return 1;
    }
    return 0;
  }
  if (std::fabs(h) > tol)
  {
    return 0;
  }
  // In the plane: foot of the perpendicular from the centre, then the half chord.
  const OdGePoint3d foot = p + u * (c - p).dotProduct(u);
  const double dist = foot.distanceTo(c);
  if (dist > r + tol)
  {
    return 0;
  }
  if (dist >= r - tol)
  {
    // Near tangency the foot is moved onto the circle itself; at dist 0 there is no direction to
    // move it along.
    out[0] = dist > 0.0 ? c + (foot - c) * (r / dist) : foot;
    return 1;
  }
  const double half = std::sqrt(std::max(0.0, r * r - dist * dist));
  out[0] = foot - u * half;
  out[1] = foot + u * half;
  return 2;
}

int circleCircle(const OdGePoint3d& c1, const OdGeVector3d& n1, double r1, const OdGePoint3d& c2,
                 const OdGeVector3d& n2, double r2, double tol, OdGePoint3d out[2])
{
  r1 = std::fabs(r1);
  r2 = std::fabs(r2);
  const bool coplanar = n1.isParallelTo(n2) && std::fabs(n1.dotProduct(c2 - c1)) <= tol;
  if (!coplanar)
  {
    // The planes meet in a line; the points lie on that line and on both circles.
    const OdGeVector3d dir = n1.crossProduct(n2);
    if (dir.length() <= 1.0e-12)
    {
      return 0;
    }
    const double d1 = n1.dotProduct(c1.asVector()), d2 = n2.dotProduct(c2.asVector());
    // Solves x + y k = d1 and x k + y = d2 for the point n1 x + n2 y lying in both planes.
    const double k = n1.dotProduct(n2), den = 1.0 - k * k;
    const OdGePoint3d p = OdGePoint3d::kOrigin + n1 * ((d1 - d2 * k) / den) + n2 * ((d2 - d1 * k) / den);
    OdGePoint3d cand[2];
    const int n = lineCircle(p, dir, c1, n1, r1, tol, cand);
    int count = 0;
    for (int i = 0; i < n; ++i)
    {
      if (std::fabs(cand[i].distanceTo(c2) - r2) <= tol)
      {
        out[count++] = cand[i];
      }
    }
    return count;
  }
  const OdGeVector3d v = c2 - c1;
  const double dist = v.length();
  // Concentric circles must be handled before v is divided by its length.
  if (dist <= tol)
  {
    return std::fabs(r1 - r2) <= tol ? -1 : 0;
  }
  if (dist > r1 + r2 + tol || dist < std::fabs(r1 - r2) - tol)
  {
    return 0;
  }
  const OdGeVector3d u = v / dist;
  // Signed distance from c1 to the common chord. Radii 5 and 5 at distance 6 give a = 3 and h = 4;
  // radii 1 and 3 at distance 2 give a = -1, a touching point behind c1.
  const double a = (dist * dist + r1 * r1 - r2 * r2) / (2.0 * dist);
  if (dist >= r1 + r2 - tol || dist <= std::fabs(r1 - r2) + tol)
  {
    // Tangency, outside or inside: the point lies on the line of the centres.
    out[0] = c1 + u * (a >= 0.0 ? r1 : -r1);
    return 1;
  }
  const OdGePoint3d base = c1 + u * a;
  const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
  const OdGeVector3d w = n1.crossProduct(u);
  out[0] = base - w * h;
  out[1] = base + w * h;
  return 2;
}
}
