/*
 * Checks each plot setting before writing it into the tags of an OdDbPlotSettings, under the group
 * codes its getters read. A null settings pointer or a bad value returns eInvalidInput before any
 * write. Choosing a device can go on to choose a paper, and a paper whose name states its size
 * also updates the size and units. The class holds no state; the settings must be open for write,
 * which their own setters assert.
 */
#include "OdDbPlotSettingsValidator.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace
{
// The standard scales a file may name: fit, the fractions of an inch and of a millimetre.
bool isStdScaleType(int type)
{
  // Accepts 0 to 32, both included, although the enum names only 0 and 16.
  return type >= OdDbPlotSettings::kScaleToFit && type <= 32;
}
} // namespace

bool OdDbPlotSettingsValidator::MediaSizeOf(const OdString& media, double& widthMm, double& heightMm,
                                            OdDbPlotSettings::PlotPaperUnits& units)
{
  // Anchored at the end, so the size must close the name; static, so the pattern is built once.
  static const QRegularExpression size(QStringLiteral("\\(([0-9]+(?:\\.[0-9]+)?)_x_([0-9]+(?:\\.[0-9]+)?)_(MM|Inches)\\)$"),
                                       QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = size.match(media.toQString());
  if (!m.hasMatch())
    return false;
  const bool inches = m.captured(3).compare(QLatin1String("Inches"), Qt::CaseInsensitive) == 0;
  const double factor = inches ? 25.4 : 1.0;
  widthMm = m.captured(1).toDouble() * factor;
  heightMm = m.captured(2).toDouble() * factor;
  units = inches ? OdDbPlotSettings::kInches : OdDbPlotSettings::kMillimeters;
  return widthMm > 0.0 && heightMm > 0.0;
}

OdResult OdDbPlotSettingsValidator::setPlotCfgName(OdDbPlotSettings* settings, const OdString& device,
                                                   const OdString& media)
{
  if (!settings || device.isEmpty())
    return eInvalidInput;
  settings->setString(2, device);
  // An empty media name leaves the current paper as it is.
  return media.isEmpty() ? eOk : setCanonicalMediaName(settings, media);
}

OdResult OdDbPlotSettingsValidator::setCanonicalMediaName(OdDbPlotSettings* settings, const OdString& media)
{
  if (!settings || media.isEmpty())
    return eInvalidInput;
  settings->setString(4, media);
  double width = 0, height = 0;
  OdDbPlotSettings::PlotPaperUnits units = OdDbPlotSettings::kMillimeters;
  // A name that states no size is still stored, and the size and units set earlier stay in force.
  if (MediaSizeOf(media, width, height, units))
  {
    settings->setDouble(44, width);
    settings->setDouble(45, height);
    settings->setInt(72, units);
  }
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotPaperUnits(OdDbPlotSettings* settings,
                                                      OdDbPlotSettings::PlotPaperUnits units)
{
  // An enum can carry any number through a cast, so the range is checked here as well.
  if (!settings || units < OdDbPlotSettings::kInches || units > OdDbPlotSettings::kPixels)
    return eInvalidInput;
  settings->setInt(72, units);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotRotation(OdDbPlotSettings* settings,
                                                    OdDbPlotSettings::PlotRotation rotation)
{
  if (!settings || rotation < OdDbPlotSettings::k0degrees || rotation > OdDbPlotSettings::k270degrees)
    return eInvalidInput;
  settings->setInt(73, rotation);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotCentered(OdDbPlotSettings* settings, bool centered)
{
  if (!settings)
    return eInvalidInput;
  settings->setFlag(4, centered);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotType(OdDbPlotSettings* settings, OdDbPlotSettings::PlotType type)
{
  if (!settings || type < OdDbPlotSettings::kDisplay || type > OdDbPlotSettings::kLayout)
    return eInvalidInput;
  settings->setInt(74, type);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotWindowArea(OdDbPlotSettings* settings, double xMin, double yMin,
                                                      double xMax, double yMax)
{
  if (!settings || !std::isfinite(xMin) || !std::isfinite(yMin) || !std::isfinite(xMax) || !std::isfinite(yMax))
    return eInvalidInput;
  // The corners may come in either order: (10, 5) and (0, 20) are stored as minimum (0, 5) and
  // maximum (10, 20).
  settings->setDouble(48, std::min(xMin, xMax));
  settings->setDouble(49, std::min(yMin, yMax));
  settings->setDouble(140, std::max(xMin, xMax));
  settings->setDouble(141, std::max(yMin, yMax));
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setStdScaleType(OdDbPlotSettings* settings, int scaleType)
{
  if (!settings || !isStdScaleType(scaleType))
    return eInvalidInput;
  settings->setInt(75, scaleType);
  // Without this flag useStandardScale() could stay false and the scale type just stored would not
  // count as in use.
  settings->setFlag(16, true);
  return eOk;
}
