#pragma once
#include "OdDbMemoryFiler.h"
#include "OdDbObject.h"

// How a sheet is plotted: the device, the paper, the area, the rotation and the scale. The
// fields are kept as the file gives them, in its order and with its own set of items, so that
// a drawing of another program is written back exactly; a field is read from them and set in
// place (a field the file left out is added where it belongs). Only the validator sets fields.
class OdDbPlotSettings : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbPlotSettings);
  OdDbPlotSettings();

  enum PlotPaperUnits
  {
    kInches = 0,
    kMillimeters = 1,
    kPixels = 2
  };
  enum PlotRotation
  {
    k0degrees = 0,
    k90degrees = 1,
    k180degrees = 2,
    k270degrees = 3
  };
  enum PlotType
  {
    kDisplay = 0,
    kExtents = 1,
    kLimits = 2,
    kView = 3,
    kWindow = 4,
    kLayout = 5
  };
  // The standard scales; kScaleToFit fits the area to the paper, k1_1 is one to one.
  enum StdScaleType
  {
    kScaleToFit = 0,
    k1_1 = 16
  };

  OdString getPlotSettingsName() const;
  OdString getPlotCfgName() const;
  OdString getCanonicalMediaName() const;
  // In millimetres, as the file keeps them.
  void getPlotPaperSize(double& width, double& height) const;
  void getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const;
  PlotPaperUnits plotPaperUnits() const;
  PlotRotation plotRotation() const;
  bool plotCentered() const;
  PlotType plotType() const;
  void getPlotWindowArea(double& xMin, double& yMin, double& xMax, double& yMax) const;
  bool useStandardScale() const;
  int getStdScaleType() const;

  // The plot settings of another (not its name or what else it is).
  void copyPlotSettingsFrom(const OdDbPlotSettings* other);
  bool hasSamePlotSettings(const OdDbPlotSettings* other) const;

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

protected:
  friend class OdDbPlotSettingsValidator;
  void setString(int code, const OdString& value);
  void setInt(int code, OdInt64 value);
  void setDouble(int code, double value);
  void setFlag(int bit, bool on);
  OdString stringOf(int code) const;
  OdInt64 intOf(int code, OdInt64 otherwise) const;
  double doubleOf(int code, double otherwise) const;

  // The marked part of plot settings, where the filer stands at it.
  void readPlotSettings(OdDbDxfFiler* filer);
  OdDbTagBuffer& plotTags() { return m_plot; }
  const OdDbTagBuffer& plotTags() const { return m_plot; }

private:
  const OdDbTagBuffer::Tag* find(int code) const;
  OdDbTagBuffer::Tag& findOrInsert(int code, OdDbTagBuffer::Kind kind);

  OdDbTagBuffer m_plot; // AcDbPlotSettings
};
typedef OdSmartPtr<OdDbPlotSettings> OdDbPlotSettingsPtr;
