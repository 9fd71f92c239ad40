#include "CDuVerevaSettings.h"

namespace
{
// Millimetres of one unit; pixels through the resolution.
double millimetres(int units, double dpi)
{
  switch (units)
  {
  case CDuVerevaSettings::Paper::kInches:
    return 25.4;
  case CDuVerevaSettings::Paper::kMillimeters:
    return 1.0;
  default:
    return 25.4 / (dpi > 0 ? dpi : 96.0);
  }
}

QRectF scaled(const QRectF& rect, double factor)
{
  return QRectF(rect.x() * factor, rect.y() * factor, rect.width() * factor, rect.height() * factor);
}
} // namespace

CDuVerevaSettings::Paper CDuVerevaSettings::Paper::ConvertUnits(int units, double dpi) const
{
  const double factor = millimetres(m_units, dpi) / millimetres(units, dpi);
  return Paper(scaled(m_paper, factor), scaled(m_printable, factor), units);
}

CDuVerevaSettings::CDuVerevaSettings(OdDbObjectId layoutId, const OdDbPlotSettings* plotSettings,
                                     const CVyString& fileName, bool pdf, const bool* abort)
  : m_layoutId(layoutId), m_plotSettings(plotSettings), m_fileName(fileName), m_pdf(pdf), m_abort(abort)
{
}

// The record holds no drawing objects of its own: the plot settings stay the caller's.
CDuVerevaSettings::~CDuVerevaSettings() = default;
