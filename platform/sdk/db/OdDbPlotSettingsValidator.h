#pragma once
#include "OdDbPlotSettings.h"

// Sets plot settings, each checked first: a value out of range gives eInvalidInput and
// changes nothing. A canonical paper name that says its size ("ISO_A3_(297.00_x_420.00_MM)",
// "ANSI_B_(11.00_x_17.00_Inches)") sets the paper size and its units with it.
class OdDbPlotSettingsValidator
{
public:
  virtual ~OdDbPlotSettingsValidator() = default;

  // The device and, when not empty, the paper.
  virtual OdResult setPlotCfgName(OdDbPlotSettings* settings, const OdString& device, const OdString& media);
  virtual OdResult setCanonicalMediaName(OdDbPlotSettings* settings, const OdString& media);
  virtual OdResult setPlotPaperUnits(OdDbPlotSettings* settings, OdDbPlotSettings::PlotPaperUnits units);
  virtual OdResult setPlotRotation(OdDbPlotSettings* settings, OdDbPlotSettings::PlotRotation rotation);
  virtual OdResult setPlotCentered(OdDbPlotSettings* settings, bool centered);
  virtual OdResult setPlotType(OdDbPlotSettings* settings, OdDbPlotSettings::PlotType type);
  virtual OdResult setPlotWindowArea(OdDbPlotSettings* settings, double xMin, double yMin, double xMax, double yMax);
  // A standard scale, which is then used.
  virtual OdResult setStdScaleType(OdDbPlotSettings* settings, int scaleType);

  // The size in millimetres and the units a canonical paper name says; false when it says none.
  static bool MediaSizeOf(const OdString& media, double& widthMm, double& heightMm,
                          OdDbPlotSettings::PlotPaperUnits& units);
};
