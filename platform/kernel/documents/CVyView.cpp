#include "CVyView.h"

#include <cmath>

void CVyView::SetHeight(double height)
{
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
  m(0, 0) = scale;
  m(0, 3) = m_pixelWidth / 2.0 - m_center.x * scale;
  m(1, 1) = -scale;
  m(1, 3) = m_pixelHeight / 2.0 + m_center.y * scale;
  m(2, 2) = scale;
  return m;
}
