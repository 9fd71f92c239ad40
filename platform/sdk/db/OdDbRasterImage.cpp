/*
 * Places an image as a parallelogram of an origin and two whole edges, with its pixel size kept
 * apart. setOrientation and subTransformBy refuse zero or parallel edges, and corners() gives
 * extents, grips and the drawn frame their points. DXF fields hold the edges of one pixel instead,
 * so writing divides by m_size and reading multiplies by it, which is why the size must stay
 * positive.
 */
#include "OdDbRasterImage.h"

#include "OdDbFiler.h"
#include "OdDbValueChecks.h"
#include "OdGePoint2d.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

VYRX_DEFINE_MEMBERS2(OdDbRasterImage, OdDbEntity, L"IMAGE", L"");

OdDbObjectId OdDbRasterImage::imageDefId() const
{
  assertReadEnabled();
  return m_imageDef;
}

void OdDbRasterImage::setImageDefId(OdDbObjectId imageDef)
{
  assertWriteEnabled();
  m_imageDef = imageDef;
}

bool OdDbRasterImage::setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v)
{
  odDbCheckFinite(origin);
  odDbCheckFinite(u);
  odDbCheckFinite(v);
  if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v))
    return false;
  assertWriteEnabled();
  m_origin = origin;
  m_u = u;
  m_v = v;
  return true;
}

void OdDbRasterImage::getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const
{
  assertReadEnabled();
  origin = m_origin;
  u = m_u;
  v = m_v;
}

OdGeVector2d OdDbRasterImage::imageSize() const
{
  assertReadEnabled();
  return m_size;
}

void OdDbRasterImage::setImageSize(const OdGeVector2d& size)
{
  odDbCheckFinite(size);
  assertWriteEnabled();
  // A size that is not positive both ways is ignored without an error and the former one stays,
  // since the DXF methods divide by it.
  if (size.x > 0 && size.y > 0)
    m_size = size;
}

void OdDbRasterImage::corners(OdGePoint3d points[4]) const
{
  // The points go round the edge, so joining them in turn gives the frame without a crossing.
  points[0] = m_origin;
  points[1] = m_origin + m_u;
  points[2] = m_origin + m_u + m_v;
  points[3] = m_origin + m_v;
}

OdResult OdDbRasterImage::subTransformBy(const OdGeMatrix3d& xform)
{
  // Working on copies leaves the image as it was when the transform is refused.
  OdGePoint3d origin = m_origin;
  OdGeVector3d u = m_u, v = m_v;
  origin.transformBy(xform);
  u.transformBy(xform);
  v.transformBy(xform);
  if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v))
    return eInvalidInput;
  m_origin = origin;
  m_u = u;
  m_v = v;
  return eOk;
}

OdResult OdDbRasterImage::subGetGeomExtents(OdGeExtents3d& extents) const
{
  OdGePoint3d points[4];
  corners(points);
  extents = OdGeExtents3d();
  for (const OdGePoint3d& p : points)
    extents.addPoint(p);
  return eOk;
}

OdResult OdDbRasterImage::subGetGripPoints(OdGePoint3dArray& points) const
{
  OdGePoint3d c[4];
  corners(c);
  points.insert(points.end(), c, c + 4);
  return eOk;
}

bool OdDbRasterImage::subWorldDraw(OdGiWorldDraw* wd) const
{
  OdGePoint3d c[5];
  corners(c);
  // The repeated first corner closes the frame.
  c[4] = c[0];
  wd->geometry().polyline(5, c);
  return true;
}

void OdDbRasterImage::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbEntity::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbRasterImage");
  f->wrInt32(90, 0);
  // Files hold the edges of one pixel; the whole edges are these times the size.
  f->wrPoint3d(10, m_origin);
  // A bottom edge of (200,0,0) over 100 pixels is written as (2,0,0).
  f->wrVector3d(11, m_u / m_size.x);
  f->wrVector3d(12, m_v / m_size.y);
  f->wrPoint2d(13, OdGePoint2d(m_size.x, m_size.y));
  f->wrObjectId(340, m_imageDef);
  f->wrInt16(70, 7);
  f->wrInt16(280, 0);
  f->wrInt16(281, 50);
  f->wrInt16(282, 50);
  f->wrInt16(283, 0);
  f->wrInt16(71, 1);
  f->wrInt32(91, 2);
  f->wrPoint2d(14, OdGePoint2d(-0.5, -0.5));
  // The two points span the whole image: for a width of 100 they run from -0.5 to 99.5.
  f->wrPoint2d(14, OdGePoint2d(m_size.x - 0.5, m_size.y - 0.5));
}

OdResult OdDbRasterImage::dxfInFields(OdDbDxfFiler* f)
{
  OdDbEntity::dxfInFields(f);
  if (!f->atSubclassData(L"AcDbRasterImage"))
    return eOk;
  // Starting from the present pixel edges lets a record without 11 or 12 keep them.
  OdGeVector3d pixelU = m_u / m_size.x, pixelV = m_v / m_size.y;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 10: m_origin = f->rdPoint3d(); break;
    case 11: pixelU = f->rdVector3d(); break;
    case 12: pixelV = f->rdVector3d(); break;
    case 13:
    {
      const OdGePoint2d p = f->rdPoint2d();
      if (p.x > 0 && p.y > 0)
        m_size = OdGeVector2d(p.x, p.y);
      break;
    }
    case 340: m_imageDef = f->rdObjectId(); break;
    default: break;
    }
  }
  // Scaling waits for the end of the loop because the size is written after the edges: (2,0,0)
  // with a width of 100 gives back (200,0,0).
  m_u = pixelU * m_size.x;
  m_v = pixelV * m_size.y;
  // An image that names no image definition shows nothing (other readers drop what it owns).
  if (m_imageDef.isNull() && f->filerType() == OdDbDxfFiler::kFileFiler)
    return eBadDxfFile;
  return eOk;
}
