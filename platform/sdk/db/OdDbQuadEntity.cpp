/*
 * Keeps four world corners, a unit normal and a thickness, and derives outline, extents, grips,
 * snaps, drawing and DXF fields from them. outline() turns the stored corner order into a walk
 * round the edge for drawing and object snaps, while grips, extents and DXF keep the stored order.
 * OdDbPlanarQuad adds access to normal and thickness, the extruded drawing, and the conversion
 * between world corners and the plane coordinates that records hold.
 */
#include "OdDbQuadEntity.h"
#include "OdDbEntityPieces.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGiWorldDraw.h"

#include <algorithm>

VYRX_DEFINE_ABSTRACT(OdDbQuadEntity, OdDbEntity);
VYRX_DEFINE_ABSTRACT(OdDbPlanarQuad, OdDbQuadEntity);

void OdDbQuadEntity::checkIndex(int index) const
{
  assertReadEnabled();
  if (index < 0 || index > 3)
    throw OdError(eInvalidIndex);
}

void OdDbQuadEntity::getPointAt(int index, OdGePoint3d& point) const
{
  checkIndex(index);
  point = m_points[index];
}

void OdDbQuadEntity::setPointAt(int index, const OdGePoint3d& point)
{
  odDbCheckFinite(point);
  checkIndex(index);
  assertWriteEnabled();
  m_points[index] = point;
}

OdGePoint3dArray OdDbQuadEntity::outline() const
{
  // Corners 2 and 3 swap places: (0,0), (1,0), (0,1), (1,1) becomes (0,0), (1,0), (1,1), (0,1).
  // Taken in stored order the outline would cross itself.
  OdGePoint3dArray pts{m_points[0], m_points[1], m_points[3], m_points[2]};
  // Corner 2 is now last, so dropping it leaves 0, 1, 3 for a triangle. Callers must go by the
  // size of the result, three or four.
  if (m_points[2].isEqualTo(m_points[3]))
    pts.pop_back();
  return pts;
}

OdResult OdDbQuadEntity::subTransformBy(const OdGeMatrix3d& x)
{
  // The normal is tried on a copy first, so a transform that flattens it to nothing is refused
  // before a corner has moved.
  OdGeVector3d n = m_normal;
  n.transformBy(x);
  if (n.isZeroLength())
    return eDegenerateGeometry;
  for (OdGePoint3d& p : m_points)
    p.transformBy(x);
  // The transformed normal is not yet unit length, and its length is the stretch along the
  // thickness: scaling by 2 turns a thickness of 3 into 6. The sign stays.
  m_thickness *= n.length();
  m_normal = n.normal();
  return eOk;
}

OdResult OdDbQuadEntity::subGetGeomExtents(OdGeExtents3d& ext) const
{
  ext = OdGeExtents3d();
  for (const OdGePoint3d& p : m_points)
  {
    ext.addPoint(p);
    // Base and raised corner are both added, so a negative thickness widens the box the other way.
    if (m_thickness != 0)
      ext.addPoint(p + m_normal * m_thickness);
  }
  return eOk;
}

OdResult OdDbQuadEntity::subExplode(OdRxObjectPtrArray&) const { return eNotApplicable; }

OdResult OdDbQuadEntity::subGetGripPoints(OdGePoint3dArray& points) const
{
  // Grip i is corner i in stored order; moving grips indexes m_points by the same numbers.
  points.insert(points.end(), m_points, m_points + 4);
  return eOk;
}

OdResult OdDbQuadEntity::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  // Indices outside 0..3 are skipped, and an index listed twice moves its corner twice.
  for (int i : indices)
    if (i >= 0 && i < 4)
      m_points[i] += offset;
  return eOk;
}

OdResult OdDbQuadEntity::subGetStretchPoints(OdGePoint3dArray& points) const { return subGetGripPoints(points); }

OdResult OdDbQuadEntity::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  return subMoveGripPointsAt(indices, offset);
}

OdResult OdDbQuadEntity::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pick,
                                           const OdGePoint3d& last, const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
  const OdGePoint3dArray pts = outline();
  const size_t n = pts.size();
  // Projects p on edge i, with s running from 0 at a to 1 at b. For a = (0,0), b = (4,0), p =
  // (6,1), s is 24/16 = 1.5: without clamp there is no foot, with clamp the answer is b. An edge
  // of no length is refused, as the division would be by zero.
  auto nearestOnEdge = [&](const OdGePoint3d& p, size_t i, bool clamp, OdGePoint3d& out) {
    const OdGePoint3d a = pts[i], b = pts[(i + 1) % n];
    const OdGeVector3d d = b - a;
    if (d.isZeroLength())
      return false;
    double s = (p - a).dotProduct(d) / d.lengthSqrd();
    if (!clamp && (s < 0 || s > 1))
      return false;
    s = std::min(1.0, std::max(0.0, s));
    out = a + d * s;
    return true;
  };
  switch (mode)
  {
  case OdDb::kOsModeEnd: points.insert(points.end(), pts.begin(), pts.end()); break;
  case OdDb::kOsModeMid:
    for (size_t i = 0; i < n; ++i)
      if (isOutlineEdgeVisible(int(i)))
        points.push_back(pts[i] + (pts[(i + 1) % n] - pts[i]) * 0.5);
    break;
  case OdDb::kOsModeNear:
  case OdDb::kOsModePerp:
  {
    OdGePoint3d best, q;
    bool found = false;
    for (size_t i = 0; i < n; ++i)
    {
      if (!isOutlineEdgeVisible(int(i)))
        continue;
      // Perpendicular mode adds a foot for each visible edge that has one; nearest mode keeps just
      // the closest point to the pick. found stays false in perpendicular mode, so nothing is
      // added after the loop.
      if (mode == OdDb::kOsModePerp)
      {
        if (nearestOnEdge(last, i, false, q))
          points.push_back(q);
      }
      else if (nearestOnEdge(pick, i, true, q) && (!found || q.distanceTo(pick) < best.distanceTo(pick)))
      {
        best = q;
        found = true;
      }
    }
    if (found)
      points.push_back(best);
    break;
  }
  default: break;
  }
  return eOk;
}

OdResult OdDbQuadEntity::subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                                          OdGsMarker, OdGsMarker) const
{
  return odDbIntersectByPieces(this, other, type, points);
}

double OdDbPlanarQuad::thickness() const { assertReadEnabled(); return m_thickness; }
void OdDbPlanarQuad::setThickness(double t) { odDbCheckFinite(t); assertWriteEnabled(); m_thickness = t; }
OdGeVector3d OdDbPlanarQuad::normal() const { assertReadEnabled(); return m_normal; }

void OdDbPlanarQuad::setNormal(const OdGeVector3d& n)
{
  odDbCheckFinite(n);
  if (n.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = n.normal();
}

OdResult OdDbPlanarQuad::subGetPlane(OdGePlane& plane, bool& planar) const
{
  planar = true;
  plane = OdGePlane(m_points[0], m_normal);
  return eOk;
}

bool OdDbPlanarQuad::subWorldDraw(OdGiWorldDraw* wd) const
{
  OdGePoint3dArray pts = outline();
  OdGiSubEntityTraits& traits = wd->subEntityTraits();
  const OdGiFillType fill = traits.fillType();
  // Filling is forced for the base outline alone; the caller's fill type is back in place before
  // the top and sides are drawn.
  traits.setFillType(kOdGiFillAlways);
  wd->geometry().polygon(int(pts.size()), pts.data());
  traits.setFillType(fill);
  if (m_thickness != 0)
  {
    // The top and the sides of the extruded outline.
    OdGePoint3dArray top;
    for (const OdGePoint3d& p : pts)
      top.push_back(p + m_normal * m_thickness);
    wd->geometry().polygon(int(top.size()), top.data());
    for (size_t i = 0; i < pts.size(); ++i)
    {
      // One line per corner joins base to top; the other edges come from the two polygons.
      const OdGePoint3d side[2] = {pts[i], top[i]};
      wd->geometry().polyline(2, side);
    }
  }
  return true;
}

void OdDbPlanarQuad::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbEntity::dxfOutFields(f);
  f->wrSubclassMarker(subclassMarker());
  // The corners go in the coordinates of the plane (elevation as z).
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  for (int i = 0; i < 4; ++i)
    f->wrPoint3d(10 + i, toPlane * m_points[i]);
  // A file may go without a zero thickness because reading starts from 0; other filers get the
  // field regardless.
  if (f->filerType() != OdDbDxfFiler::kFileFiler || m_thickness != 0)
    f->wrDouble(39, m_thickness);
  f->wrNormal(210, m_normal);
}

OdResult OdDbPlanarQuad::dxfInFields(OdDbDxfFiler* f)
{
  OdDbEntity::dxfInFields(f);
  // An entity of a file that gave none of its own fields is left out, not made up.
  if (!f->atClassFields(subclassMarker()))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  // The corners are held back until the loop ends, because converting them to world needs the
  // normal, which dxfOutFields writes after them.
  OdGePoint3d pts[4];
  bool have[4] = {false, false, false, false};
  OdGeVector3d n = OdGeVector3d::kZAxis;
  m_thickness = 0;
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    if (code >= 10 && code <= 13)
    {
      pts[code - 10] = f->rdPoint3d();
      have[code - 10] = true;
    }
    else if (code == 39)
      m_thickness = f->rdDouble();
    else if (code == 210)
      n = f->rdVector3d();
  }
  if (!have[0] || !have[1] || !have[2])
    return eBadDxfFile;
  // A missing fourth corner makes a triangle: corner 3 repeats corner 2, which outline() then
  // drops.
  if (!have[3])
    pts[3] = pts[2];
  m_normal = n.isZeroLength() ? OdGeVector3d::kZAxis : n.normal();
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
  for (int i = 0; i < 4; ++i)
    m_points[i] = toWorld * pts[i];
  return eOk;
}
