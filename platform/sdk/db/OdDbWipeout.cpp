/*
 * Stores a mask polygon as a parallelogram in space (m_origin, m_u, m_v) and corner points
 * relative to it, and turns that back into world points whenever they are needed. setBoundary()
 * converts from world points and getVertices() converts back; extents, grips, snaps, exploding,
 * intersection and drawing all start from getVertices(). They rely on its list being closed, with
 * the first point again at the end, and drop that last point where corners are counted. The second
 * class holds the frame switch for the whole drawing, which isFrameShown() looks up in the named
 * objects dictionary.
 */
#include "OdDbWipeout.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbEntityPieces.h"
#include "OdDbFiler.h"
#include "OdDbLine.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGiWorldDraw.h"

#include <algorithm>
#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDbWipeout, OdDbEntity, L"WIPEOUT", L"");
VYRX_DEFINE_MEMBERS2(OdDbWipeoutVariables, OdDbObject, L"WIPEOUTVARIABLES", L"");

namespace
{
bool finite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
} // namespace

OdResult OdDbWipeout::setBoundary(const OdGePoint3dArray& input)
{
  // Works on a cleaned copy: a point equal to the one before it is dropped, and so is a closing
  // point equal to the first. Every check is made before the first member is written, so a refused
  // boundary leaves the old one in place.
  OdGePoint3dArray pts;
  for (const OdGePoint3d& p : input)
  {
    if (!finite(p))
      return eInvalidInput;
    if (pts.empty() || !p.isEqualTo(pts.back()))
      pts.push_back(p);
  }
  if (pts.size() > 1 && pts.front().isEqualTo(pts.back()))
    pts.pop_back();
  if (pts.size() < 3)
    return eInvalidInput;
  // Sums the cross products of a fan of triangles from the first point, which gives the normal
  // with twice the area as its length; a 4 by 2 rectangle gives 8 + 8 = 16. Triangles that turn
  // the other way subtract, so concave outlines work too. A length near zero means the points lie
  // on one line or the areas cancel out.
  OdGeVector3d n;
  for (size_t i = 1; i + 1 < pts.size(); ++i)
    n += (pts[i] - pts[0]).crossProduct(pts[i + 1] - pts[0]);
  if (n.length() < 1e-12)
    return eInvalidInput;
  n.normalize();
  // The tolerance for points off the plane grows with the polygon: 1e-9 up to a size of 1, and
  // 1e-6 when the farthest point is 1000 from the first.
  double size = 0;
  for (const OdGePoint3d& p : pts)
    size = std::max(size, p.distanceTo(pts[0]));
  for (const OdGePoint3d& p : pts)
    if (std::fabs((p - pts[0]).dotProduct(n)) > 1e-9 * std::max(1.0, size))
      return eInvalidInput;
  assertWriteEnabled();
  // The plane's axes by the arbitrary-axis rule, the rectangle round the points in them.
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(n);
  std::vector<OdGePoint3d> local;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const OdGePoint3d& p : pts)
  {
    local.push_back(toPlane * p);
    x0 = std::min(x0, local.back().x);
    y0 = std::min(y0, local.back().y);
    x1 = std::max(x1, local.back().x);
    y1 = std::max(y1, local.back().y);
  }
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(n);
  // The z of the first local point is the plane's height along its normal; without it the
  // rectangle would land on the parallel plane through the world origin.
  m_origin = toWorld * OdGePoint3d(x0, y0, local[0].z);
  m_u = toWorld * OdGeVector3d(x1 - x0, 0, 0);
  m_v = toWorld * OdGeVector3d(0, y1 - y0, 0);
  m_clip.clear();
  // Maps the rectangle to -0.5 to 0.5 on both axes with y turned over. For a rectangle from (0, 0)
  // to (4, 2) facing up, (0, 0) becomes (-0.5, 0.5) and (4, 2) becomes (0.5, -0.5). The area check
  // above keeps both divisors from being zero.
  for (const OdGePoint3d& p : local)
    m_clip.push_back(OdGePoint2d((p.x - x0) / (x1 - x0) - 0.5, 0.5 - (p.y - y0) / (y1 - y0)));
  m_clip.push_back(m_clip.front());
  return eOk;
}

// The inverse of the mapping in setBoundary(): (-0.5, 0.5) gives m_origin, and (0.5, -0.5) gives
// m_origin + m_u + m_v.
OdGePoint3d OdDbWipeout::toWorld(const OdGePoint2d& p) const { return m_origin + m_u * (p.x + 0.5) + m_v * (0.5 - p.y); }

void OdDbWipeout::getVertices(OdGePoint3dArray& points) const
{
  assertReadEnabled();
  points.clear();
  // Two stored points are opposite corners and are expanded to four corners plus the closing
  // point, so callers need not know this short form.
  if (m_clip.size() == 2)
  {
    // A rectangle given by two corners.
    const OdGePoint2d a = m_clip[0], b = m_clip[1];
    for (const OdGePoint2d& p : {a, OdGePoint2d(b.x, a.y), b, OdGePoint2d(a.x, b.y), a})
      points.push_back(toWorld(p));
    return;
  }
  for (const OdGePoint2d& p : m_clip)
    points.push_back(toWorld(p));
  if (!points.empty() && !points.front().isEqualTo(points.back()))
    points.push_back(points.front());
}

void OdDbWipeout::getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const
{
  assertReadEnabled();
  origin = m_origin;
  u = m_u;
  v = m_v;
}

bool OdDbWipeout::isDisplayOpt(ImageDisplayOpt option) const
{
  assertReadEnabled();
  return (m_display & option) != 0;
}

void OdDbWipeout::setDisplayOpt(ImageDisplayOpt option, bool on)
{
  assertWriteEnabled();
  // Changes the one bit and keeps the others: the initial value 7 becomes 3 when kClip is turned
  // off.
  m_display = on ? (m_display | option) : (m_display & ~int(option));
}

bool OdDbWipeout::isFrameShown() const
{
  // The frame is shown unless the variables object is found and says otherwise.
  OdDbDatabase* db = database();
  if (!db)
    return true;
  OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().openObject();
  if (!nod)
    return true;
  OdDbWipeoutVariablesPtr vars = OdDbWipeoutVariables::cast(nod->getAt(L"ACAD_WIPEOUT_VARS", OdDb::kForRead).get());
  return !vars || vars->showFrame();
}

OdResult OdDbWipeout::subTransformBy(const OdGeMatrix3d& x)
{
  // Transforms copies first, so that a matrix which flattens the plane is refused with nothing
  // changed. m_clip stays as it is, because its points are relative to m_u and m_v.
  OdGeVector3d u = m_u, v = m_v;
  u.transformBy(x);
  v.transformBy(x);
  if (u.crossProduct(v).isZeroLength())
    return eDegenerateGeometry;
  m_origin.transformBy(x);
  m_u = u;
  m_v = v;
  return eOk;
}

OdResult OdDbWipeout::subGetGeomExtents(OdGeExtents3d& ext) const
{
  OdGePoint3dArray pts;
  getVertices(pts);
  if (pts.empty())
    return eInvalidExtents;
  ext = OdGeExtents3d();
  ext.addPoints(pts);
  return eOk;
}

OdResult OdDbWipeout::subExplode(OdRxObjectPtrArray& entitySet) const
{
  // The frame's edges.
  OdGePoint3dArray pts;
  getVertices(pts);
  if (pts.size() < 3)
    return eDegenerateGeometry;
  // The list is closed, so each neighbouring pair is one edge: a triangle has four points and
  // gives three lines.
  for (size_t i = 0; i + 1 < pts.size(); ++i)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setPropertiesFrom(this);
    line->setStartPoint(pts[i]);
    line->setEndPoint(pts[i + 1]);
    entitySet.push_back(OdRxObjectPtr(line.get()));
  }
  return eOk;
}

OdResult OdDbWipeout::subGetGripPoints(OdGePoint3dArray& points) const
{
  OdGePoint3dArray pts;
  getVertices(pts);
  // Leaves out the closing point so that each corner has one grip. subMoveGripPointsAt() drops the
  // same point, which keeps its indices in step with this list.
  if (!pts.empty())
    points.insert(points.end(), pts.begin(), pts.end() - 1);
  return eOk;
}

OdResult OdDbWipeout::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  OdGePoint3dArray pts;
  getVertices(pts);
  if (pts.size() < 4)
    return eDegenerateGeometry;
  pts.pop_back();
  // Indices out of range are ignored. The moved corners go through setBoundary() again, which
  // rebuilds the plane and refuses a move that takes a corner out of it.
  for (int i : indices)
    if (i >= 0 && size_t(i) < pts.size())
      pts[size_t(i)] += offset;
  return setBoundary(pts);
}

OdResult OdDbWipeout::subGetStretchPoints(OdGePoint3dArray& points) const { return subGetGripPoints(points); }

OdResult OdDbWipeout::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  return subMoveGripPointsAt(indices, offset);
}

OdResult OdDbWipeout::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                        const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
  OdGePoint3dArray pts;
  getVertices(pts);
  if (mode == OdDb::kOsModeEnd && !pts.empty())
    points.insert(points.end(), pts.begin(), pts.end() - 1);
  // Each neighbouring pair gives a midpoint, the closing edge included. Modes other than end and
  // middle add no points and still return eOk.
  if (mode == OdDb::kOsModeMid)
    for (size_t i = 0; i + 1 < pts.size(); ++i)
      points.push_back(pts[i] + (pts[i + 1] - pts[i]) * 0.5);
  return eOk;
}

OdResult OdDbWipeout::subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                                       OdGsMarker, OdGsMarker) const
{
  OdRxObjectPtrArray edges;
  if (subExplode(edges) != eOk)
    return eDegenerateGeometry;
  for (const OdRxObjectPtr& e : edges)
  {
    OdGePoint3dArray found;
    // Here the edge line is the first operand, so extending it would find points outside the
    // mask's outline. The two types that extend this entity are therefore replaced by the ones
    // that do not, while extension of the other entity is kept.
    OdDbLinePtr(e)->intersectWith(other, type == OdDb::kExtendBoth ? OdDb::kExtendArg
                                         : type == OdDb::kExtendThis ? OdDb::kOnBothOperands
                                                                     : type,
                                  found);
    // A crossing at a corner is found on both edges that meet there, so a point already in the
    // list is not added again.
    for (const OdGePoint3d& p : found)
      if (std::none_of(points.begin(), points.end(), [&](const OdGePoint3d& q) { return q.isEqualTo(p); }))
        points.push_back(p);
  }
  return eOk;
}

OdResult OdDbWipeout::subGetPlane(OdGePlane& plane, bool& planar) const
{
  planar = true;
  // setBoundary() lays m_u and m_v along the plane's x and y axes, so their cross product has the
  // direction of the normal it worked out.
  plane = OdGePlane(m_origin, m_u.crossProduct(m_v).normal());
  return eOk;
}

bool OdDbWipeout::subWorldDraw(OdGiWorldDraw* wd) const
{
  OdGePoint3dArray pts;
  getVertices(pts);
  if (pts.size() < 4)
    return true;
  OdGiSubEntityTraits& traits = wd->subEntityTraits();
  // The fill type is put back after the polygon, so that the forced fill does not carry over to
  // whatever is drawn next.
  const OdGiFillType fill = traits.fillType();
  if (m_display & kShow)
  {
    traits.setFillType(kOdGiFillAlways);
    // The polygon is given the corners without the closing point, while the frame's polyline below
    // needs that point to draw the last edge.
    wd->geometry().polygon(int(pts.size() - 1), pts.data());
    traits.setFillType(fill);
  }
  if (isFrameShown())
    wd->geometry().polyline(int(pts.size()), pts.data());
  return true;
}

void OdDbWipeout::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbEntity::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbRasterImage");
  f->wrInt32(90, 0);
  f->wrPoint3d(10, m_origin);
  f->wrVector3d(11, m_u);
  f->wrVector3d(12, m_v);
  f->wrDouble(13, 1.0);
  f->wrDouble(23, 1.0);
  f->wrObjectId(340, OdDbObjectId());
  f->wrInt16(70, OdInt16(m_display));
  f->wrInt16(280, (m_display & kClip) ? 1 : 0);
  f->wrInt16(281, 50);
  f->wrInt16(282, 50);
  f->wrInt16(283, 0);
  f->wrObjectId(360, OdDbObjectId());
  // Tells two-corner rectangles from polygons. dxfInFields() does not read this code or the count;
  // getVertices() goes by the number of points in m_clip.
  f->wrInt16(71, m_clip.size() == 2 ? 1 : 2);
  f->wrInt32(91, OdInt32(m_clip.size()));
  for (const OdGePoint2d& p : m_clip)
    f->wrPoint2d(14, p);
  f->wrInt16(290, 0);
  f->wrSubclassMarker(L"AcDbWipeout");
}

OdResult OdDbWipeout::dxfInFields(OdDbDxfFiler* f)
{
  OdDbEntity::dxfInFields(f);
  // Some programs write the fields after the wipeout's own marker only.
  if (!f->atSubclassData(L"AcDbRasterImage") && !f->atSubclassData(L"AcDbWipeout"))
    return eOk;
  m_clip.clear();
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 10: m_origin = f->rdPoint3d(); break;
    case 11: m_u = f->rdVector3d(); break;
    case 12: m_v = f->rdVector3d(); break;
    case 70: m_display = f->rdInt16(); break;
    case 14: m_clip.push_back(f->rdPoint2d()); break;
    default: break;
    }
  }
  // Only a file is refused for bad geometry. A new wipeout has no boundary points yet, so a memory
  // filer must be able to carry that state.
  const bool bad = m_u.crossProduct(m_v).isZeroLength() || m_clip.size() < 2 || !finite(m_origin);
  return bad && f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
}

bool OdDbWipeoutVariables::showFrame() const
{
  assertReadEnabled();
  return m_showFrame;
}

void OdDbWipeoutVariables::setShowFrame(bool show, bool)
{
  assertWriteEnabled();
  m_showFrame = show;
}

void OdDbWipeoutVariables::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbObject::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbWipeoutVariables");
  f->wrInt16(70, m_showFrame ? 1 : 0);
}

OdResult OdDbWipeoutVariables::dxfInFields(OdDbDxfFiler* f)
{
  OdDbObject::dxfInFields(f);
  if (!f->atSubclassData(L"AcDbWipeoutVariables"))
    return eOk;
  // Without a 70 item the switch keeps the value it had; any number but 0 turns the frame on.
  while (!f->atEOF())
    if (f->nextItem() == 70)
      m_showFrame = f->rdInt16() != 0;
  return eOk;
}
