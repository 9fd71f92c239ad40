/*
 * Turns a rectangle record into four world corners and then into a closed 2D outline with bulges.
 * ComputeOutline starts from ComputeCorners, carries the corners into the plane coordinates of the
 * working plane's normal, and decides once for the whole shape whether its corners are cut. The
 * other functions work out single inputs: a far corner from side lengths, a rotation from two
 * points and a side from an area.
 */
#include "CVyRectangleCreator.h"

#include "OdGe.h"
#include "OdGeMatrix3d.h"
#include "OdGeVector2d.h"

#include <cmath>

namespace
{
struct Axes
{
  OdGePoint3d origin;
  OdGeVector3d x;
  OdGeVector3d y;
  OdGeVector3d n;
};

Axes axesOf(const OdGePlane& plane)
{
  Axes a;
  plane.getCoordSystem(a.origin, a.x, a.y);
  a.x.normalize();
  a.y.normalize();
  // The normal comes from the two axes, so a positive rotation about it turns x towards y.
  a.n = a.x.crossProduct(a.y).normal();
  return a;
}

// The rectangle's own plane: through the first point, or at the elevation above the working
// plane's origin.
OdGePoint3d onShapePlane(const OdGePoint3d& p, const Axes& a, const OdGePoint3d& planePoint)
{
  // Takes away the part of the offset that runs along the normal, which drops the point straight
  // onto the plane through planePoint.
  return p - a.n * (p - planePoint).dotProduct(a.n);
}

bool isFinite(const OdGePoint3d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Distance cut from each side at a corner, and the bulge of the cut, for turn angle phi.
struct CornerCut
{
  double in = 0.0;
  double out = 0.0;
  double bulge = 0.0;
};
} // namespace

bool CVyRectangleCreator::ComputeCorners(const RECTANG_COMMAND_DATA& data, const OdGePlane& workingPlane,
                                         OdGePoint3d corners[4])
{
  const Axes a = axesOf(workingPlane);
  // An elevation of 0 counts as not given, and the height of the first point is used instead.
  const OdGePoint3d planePoint = data.elevation != 0.0 ? a.origin + a.n * data.elevation : data.firstPoint;
  auto flat = [&](const OdGePoint3d& p) { return onShapePlane(p, a, planePoint); };
  OdGeVector3d xr = a.x;
  OdGeVector3d yr = a.y;
  xr.rotateBy(data.rotation, a.n);
  yr.rotateBy(data.rotation, a.n);

  switch (data.mode)
  {
  case RECTANG_COMMAND_DATA::kCenter:
  {
    const OdGePoint3d c = flat(data.firstPoint);
    // The third point need not be flattened here: xr and yr lie in the plane, so the dot products
    // below ignore its height. With centre (0,0), third point (3,2) and no rotation, w is (3,0), h
    // is (0,2) and the corners run from (-3,-2) to (3,2).
    const OdGeVector3d d = data.thirdPoint - c;
    const OdGeVector3d w = xr * d.dotProduct(xr);
    const OdGeVector3d h = yr * d.dotProduct(yr);
    corners[0] = c - w - h;
    corners[1] = c + w - h;
    corners[2] = c + w + h;
    corners[3] = c - w + h;
    break;
  }
  case RECTANG_COMMAND_DATA::kThreeCorners:
  {
    corners[0] = flat(data.firstPoint);
    corners[1] = flat(data.secondPoint);
    const OdGeVector3d u = corners[1] - corners[0];
    OdGeVector3d v = flat(data.thirdPoint) - corners[1];
    // Only the part of v at right angles to the first side is kept. For a side (0,0) to (4,0) and
    // third point (5,3), v goes from (1,3) to (0,3). A first side of no length is skipped, as it
    // would divide by zero.
    if (!u.isZeroLength())
      v -= u * (v.dotProduct(u) / u.lengthSqrd());
    corners[2] = corners[1] + v;
    corners[3] = corners[0] + v;
    break;
  }
  case RECTANG_COMMAND_DATA::kThreePointCenter:
  {
    const OdGePoint3d c = flat(data.centerPoint);
    const OdGeVector3d half = flat(data.secondPoint) - c;
    // The second point is the middle of one side, so half reaches from the centre to that side.
    // When it falls on the centre it gives no direction, and the rotated x axis stands in.
    const OdGeVector3d side = half.isZeroLength() ? xr : a.n.crossProduct(half).normal();
    const OdGeVector3d b = side * (flat(data.thirdPoint) - c).dotProduct(side);
    corners[0] = c + half + b;
    corners[1] = c - half + b;
    corners[2] = c - half - b;
    corners[3] = c + half - b;
    break;
  }
  case RECTANG_COMMAND_DATA::kParallelogram:
    corners[0] = flat(data.firstPoint);
    corners[1] = flat(data.secondPoint);
    corners[2] = flat(data.thirdPoint);
    corners[3] = corners[0] + (corners[2] - corners[1]);
    break;
  default:
  {
    const OdGePoint3d f = flat(data.firstPoint);
    const OdGeVector3d d = data.thirdPoint - f;
    const OdGeVector3d w = xr * d.dotProduct(xr);
    const OdGeVector3d h = yr * d.dotProduct(yr);
    corners[0] = f;
    corners[1] = f + w;
    corners[2] = f + w + h;
    corners[3] = f + h;
    break;
  }
  }
  // Infinite or NaN input carries through the arithmetic, so testing the results covers the
  // points, rotation and elevation together.
  for (int i = 0; i < 4; ++i)
    if (!isFinite(corners[i]))
      return false;
  return true;
}

bool CVyRectangleCreator::ComputeOutline(const RECTANG_COMMAND_DATA& data, const OdGePlane& workingPlane,
                                         std::vector<VyRectangleVertex>& outline, double& elevation)
{
  outline.clear();
  OdGePoint3d corners[4];
  if (!ComputeCorners(data, workingPlane, corners))
    return false;
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(axesOf(workingPlane).n);
  OdGePoint2d p[4];
  for (int i = 0; i < 4; ++i)
  {
    OdGePoint3d q = corners[i];
    q.transformBy(toPlane);
    p[i] = OdGePoint2d(q.x, q.y);
    // The corners share one plane parallel to the working plane, so whichever height is stored
    // last serves for all.
    elevation = q.z;
  }

  const bool chamfer = data.firstChamfer > 0.0 && data.secondChamfer > 0.0;
  const bool fillet = data.filletRadius > 0.0;
  CornerCut cuts[4];
  bool cutCorners = data.mode != RECTANG_COMMAND_DATA::kParallelogram && (chamfer || fillet);
  for (int i = 0; i < 4 && cutCorners; ++i)
  {
    OdGeVector2d din = p[i] - p[(i + 3) % 4];
    OdGeVector2d dout = p[(i + 1) % 4] - p[i];
    // A side of no length has no direction to measure a turn from, so the whole shape stays sharp.
    if (din.isZeroLength() || dout.isZeroLength())
    {
      cutCorners = false;
      break;
    }
    din.normalize();
    dout.normalize();
    // The signed turn at the corner, positive to the left. At a square corner it is a quarter
    // turn, so a fillet of radius 2 cuts 2 from each side and has a bulge of about 0.414.
    const double phi = std::atan2(din.crossProduct(dout), din.dotProduct(dout));
    // A fillet takes precedence when the record has both a radius and chamfers.
    if (fillet)
    {
      cuts[i].in = cuts[i].out = data.filletRadius * std::tan(std::fabs(phi) / 2.0);
      cuts[i].bulge = std::tan(phi / 4.0);
    }
    else
    {
      cuts[i].in = data.firstChamfer;
      cuts[i].out = data.secondChamfer;
    }
  }
  // Cuts that would overlap on a side leave every corner sharp.
  for (int i = 0; i < 4 && cutCorners; ++i)
  {
    // A side loses the outgoing cut of its first corner and the incoming cut of its second. On a
    // side of 10, fillets of 5 just fit and fillets of 6 do not.
    const double side = p[i].distanceTo(p[(i + 1) % 4]);
    if (cuts[i].out + cuts[(i + 1) % 4].in > side + OdGeContext::gTol.equalPoint())
      cutCorners = false;
  }

  for (int i = 0; i < 4; ++i)
  {
    if (!cutCorners)
    {
      outline.push_back({p[i], 0.0});
      continue;
    }
    const OdGeVector2d din = (p[i] - p[(i + 3) % 4]).normal();
    const OdGeVector2d dout = (p[(i + 1) % 4] - p[i]).normal();
    // The cut starts at this vertex, so its bulge belongs here; a chamfer has bulge 0 and is a
    // straight line.
    outline.push_back({p[i] - din * cuts[i].in, cuts[i].bulge});
    outline.push_back({p[i] + dout * cuts[i].out, 0.0});
  }
  // Cuts that meet on a side leave a straight piece of no length there.
  for (size_t i = 0; i < outline.size() && outline.size() > 1;)
  {
    // Only a straight piece may go, because erasing an arc's start would lose its bulge. After an
    // erase the index stays, since the next vertex has moved into its place. A square of 10 with
    // fillets of 5 shrinks from eight vertices to four arcs.
    if (outline[i].bulge == 0.0 && outline[i].point.isEqualTo(outline[(i + 1) % outline.size()].point))
      outline.erase(outline.begin() + long(i));
    else
      ++i;
  }
  return true;
}

OdGePoint3d CVyRectangleCreator::CornerFromDimensions(const OdGePoint3d& first, double horizontal, double vertical,
                                                      double rotation, const OdGePlane& workingPlane)
{
  const Axes a = axesOf(workingPlane);
  // The signs of the lengths choose the quadrant: a negative horizontal goes against the x axis.
  OdGeVector3d h = a.x * horizontal;
  OdGeVector3d v = a.y * vertical;
  h.rotateBy(rotation, a.n);
  v.rotateBy(rotation, a.n);
  return first + h + v;
}

bool CVyRectangleCreator::RotationFromPoints(const OdGePoint3d& first, const OdGePoint3d& second,
                                             const OdGePlane& workingPlane, double& rotation)
{
  const Axes a = axesOf(workingPlane);
  // Dropping the part along the normal keeps a difference in height from affecting the angle.
  const OdGeVector3d d = (second - first).orthoProject(a.n);
  if (d.isZeroLength())
    return false;
  rotation = a.x.angleTo(d, a.n);
  return true;
}

bool CVyRectangleCreator::OtherSideFromArea(double area, double known, double& other)
{
  if (known == 0.0)
    return false;
  const double side = area / known;
  // A very small known side can overflow the quotient, so the result is tested before other is
  // written.
  if (!std::isfinite(side))
    return false;
  other = side;
  return true;
}
