/*
 * Keeps a face as four corners and a mask with one bit for each hidden edge. Drawing and the plane
 * tests start from outline(), which reduces the corners to three when the last two coincide, so
 * triangles need no separate flag. The field methods keep the same convention by repeating the
 * third corner when the fourth is absent.
 */
#include "OdDbFace.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"
#include "OdGePlane.h"
#include "OdGeUtils.h"
#include "OdGiWorldDraw.h"

VYRX_DEFINE_MEMBERS2(OdDbFace, OdDbQuadEntity, L"3DFACE", L"");

void OdDbFace::getVertexAt(int index, OdGePoint3d& point) const { getPointAt(index, point); }
void OdDbFace::setVertexAt(int index, const OdGePoint3d& point) { odDbCheckFinite(point); setPointAt(index, point); }

bool OdDbFace::isEdgeVisibleAt(int index) const
{
  checkIndex(index);
  return isOutlineEdgeVisible(index);
}

void OdDbFace::makeEdgeVisibleAt(int index)
{
  checkIndex(index);
  assertWriteEnabled();
  // Bit i belongs to edge i: with edges 0 and 2 hidden the mask is 5, and showing edge 0 leaves 4.
  m_invisible = OdInt16(m_invisible & ~(1 << index));
}

void OdDbFace::makeEdgeInvisibleAt(int index)
{
  checkIndex(index);
  assertWriteEnabled();
  m_invisible = OdInt16(m_invisible | (1 << index));
}

OdGePoint3dArray OdDbFace::outline() const
{
  OdGePoint3dArray pts(m_points, m_points + 4);
  // Dropping the repeated corner avoids a zero-length edge; the closing edge then runs from corner
  // 2 to corner 0.
  if (m_points[2].isEqualTo(m_points[3]))
    pts.pop_back();
  return pts;
}

bool OdDbFace::subIsPlanar() const
{
  OdGeVector3d n;
  const OdGePoint3dArray pts = outline();
  return geCalculateNormal(pts, &n) == eOk;
}

OdResult OdDbFace::subGetPlane(OdGePlane& plane, bool& planar) const
{
  OdGeVector3d n;
  const OdGePoint3dArray pts = outline();
  const OdResult r = geCalculateNormal(pts, &n);
  planar = r == eOk;
  // Corners that span no plane are reported apart from corners that do not lie in one.
  if (!planar)
    return r == eDegenerateGeometry ? eDegenerateGeometry : eNonPlanarEntity;
  plane = OdGePlane(m_points[0], n);
  return eOk;
}

bool OdDbFace::subWorldDraw(OdGiWorldDraw* wd) const
{
  const OdGePoint3dArray pts = outline();
  for (size_t i = 0; i < pts.size(); ++i)
    if (isOutlineEdgeVisible(int(i)))
    {
      const OdGePoint3d edge[2] = {pts[i], pts[(i + 1) % pts.size()]};
      wd->geometry().polyline(2, edge);
    }
  return true;
}

void OdDbFace::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbEntity::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbFace");
  for (int i = 0; i < 4; ++i)
    f->wrPoint3d(10 + i, m_points[i]);
  // A file omits a zero mask, which dxfInFields restores by clearing it first; memory filers get
  // it regardless.
  if (f->filerType() != OdDbDxfFiler::kFileFiler || m_invisible != 0)
    f->wrInt16(70, m_invisible);
}

OdResult OdDbFace::dxfInFields(OdDbDxfFiler* f)
{
  OdDbEntity::dxfInFields(f);
  // An entity of a file that gave none of its own fields is left out, not made up.
  if (!f->atClassFields(L"AcDbFace"))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  bool have[4] = {false, false, false, false};
  m_invisible = 0;
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    if (code >= 10 && code <= 13)
    {
      m_points[code - 10] = f->rdPoint3d();
      have[code - 10] = true;
    }
    else if (code == 70)
      m_invisible = OdInt16(f->rdInt16() & 15);
  }
  // Three corners are the least a face can have; a missing fourth takes the third's place and
  // makes a triangle.
  if (!have[0] || !have[1] || !have[2])
    return eBadDxfFile;
  if (!have[3])
    m_points[3] = m_points[2];
  return eOk;
}
