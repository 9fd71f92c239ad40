/*
 * Maps between drawing coordinates and window pixels from a centre, a height in drawing units and
 * a pixel size. The shown width is not stored: one units-per-pixel factor serves both axes, so it
 * follows from the window's proportions. The setters ignore heights and pixel sizes that are not
 * positive, which keeps the divisions here away from zero. The view direction affects only the eye
 * matrices, not the pixel mapping.
 */
#include "CVyView.h"
#include "OdGeExtents3d.h"

#include <algorithm>
#include <cmath>

namespace
{
// The share of the shown height left free on each side of the extents.
const double kExtentsMargin = 0.05;
} // namespace

void CVyView::ZoomExtents(const OdGeExtents3d& extents)
{
  if (!extents.isValidExtents())
  {
    m_center = OdGePoint3d(0, 0, 0);
    m_height = 10.0;
    return;
  }
  const OdGeVector3d size = extents.diagonal();
  const double aspect = double(m_pixelWidth) / m_pixelHeight;
  // The height must hold the extents' height and also their width at this window's proportions.
  // Extents of 200 by 50 in a 1000 by 500 window: aspect 2, the larger of 50 and 100 is 100, and
  // 5% free on each side makes 110.
  double height = std::max(size.y, size.x / aspect) * (1.0 + 2.0 * kExtentsMargin);
  // A single point or a line along an axis still gets an area to show.
  if (!(height > 1e-9))
    height = std::max(1.0, std::fabs(extents.center().x) + std::fabs(extents.center().y)) * 0.1;
  const OdGePoint3d centre = extents.center();
  m_center = OdGePoint3d(centre.x, centre.y, 0.0);
  SetHeight(height);
}

void CVyView::SetHeight(double height)
{
  // NaN, infinite, zero and negative values are ignored and the last good height stays.
  if (std::isfinite(height) && height > 0.0)
    m_height = height;
}

bool CVyView::SetViewDirection(const OdGeVector3d& direction)
{
  const double length = direction.length();
  if (!std::isfinite(length) || length < 1e-12)
    return false;
  m_direction = direction / length;
  return true;
}

void CVyView::SetPixelSize(int width, int height)
{
  if (width > 0 && height > 0)
  {
    m_pixelWidth = width;
    m_pixelHeight = height;
  }
}

OdGePoint3d CVyView::WorldToPixel(const OdGePoint3d& world) const
{
  const double scale = 1.0 / GetUnitsPerPixel();
  // The y term is subtracted because pixels count downwards. With a 1024 by 768 window, height 768
  // and centre (0, 0), one pixel is one unit and world (100, 50) lands on (612, 334).
  return OdGePoint3d(m_pixelWidth / 2.0 + (world.x - m_center.x) * scale,
                     m_pixelHeight / 2.0 - (world.y - m_center.y) * scale, 0.0);
}

OdGePoint3d CVyView::PixelToWorld(double px, double py) const
{
  const double units = GetUnitsPerPixel();
  return OdGePoint3d(m_center.x + (px - m_pixelWidth / 2.0) * units,
                     m_center.y - (py - m_pixelHeight / 2.0) * units, m_center.z);
}

OdGeMatrix3d CVyView::GetWorldToScreen() const
{
  const double scale = 1.0 / GetUnitsPerPixel();
  OdGeMatrix3d m;
  // This is WorldToPixel multiplied out: w/2 + (x - cx) * s becomes s * x + (w/2 - cx * s). The
  // two must change together.
  m(0, 0) = scale;
  m(0, 3) = m_pixelWidth / 2.0 - m_center.x * scale;
  m(1, 1) = -scale;
  m(1, 3) = m_pixelHeight / 2.0 + m_center.y * scale;
  m(2, 2) = scale;
  return m;
}

OdGeMatrix3d CVyView::GetWorldToEye() const
{
  return GetEyeToWorld().inverse();
}

OdGeMatrix3d CVyView::GetEyeToWorld() const
{
  const OdGeVector3d z = m_direction.normal();
  // The screen's x axis: world X in plan, else level with the world's XY plane.
  OdGeVector3d x = OdGeVector3d::kZAxis.crossProduct(z);
  // Looking straight along Z, from above or below, leaves no cross product to normalize. For a
  // front view with z = (0, -1, 0), x comes out as (1, 0, 0) and y as (0, 0, 1).
  if (x.isZeroLength())
    x = OdGeVector3d::kXAxis;
  x.normalize();
  const OdGeVector3d y = z.crossProduct(x);
  OdGeMatrix3d m;
  m.setCoordSystem(m_center, x, y, z);
  return m;
}
