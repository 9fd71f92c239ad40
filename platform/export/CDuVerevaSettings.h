#pragma once
#include "CVyString.h"
#include "OdDbObjectId.h"

#include <QRectF>
#include <vector>

class OdDbPlotSettings;

// What one export writes: the layout (or the chosen sheets), the file, the resolution, the
// paper and, where given, the selected entities only.
class CDuVerevaSettings
{
public:
  // A paper: its whole rectangle and the printable part, in its units (0 inches, 1
  // millimetres, 2 pixels).
  class Paper
  {
  public:
    enum Units
    {
      kInches = 0,
      kMillimeters = 1,
      kPixels = 2
    };
    Paper() = default;
    Paper(const QRectF& paper, const QRectF& printable, int units)
      : m_paper(paper), m_printable(printable), m_units(units)
    {
    }
    QRectF PaperRect() const { return m_paper; }
    QRectF PrintableRect() const { return m_printable; }
    void SetPaperRect(const QRectF& rect) { m_paper = rect; }
    int Units() const { return m_units; }
    // The same paper in other units; pixels go through the resolution given.
    Paper ConvertUnits(int units, double dpi) const;

  private:
    QRectF m_paper;
    QRectF m_printable;
    int m_units = kPixels;
  };

  // plotSettings: the caller's copy of the layout, which stays the caller's; abort may be null.
  CDuVerevaSettings(OdDbObjectId layoutId, const OdDbPlotSettings* plotSettings, const CVyString& fileName, bool pdf,
                    const bool* abort);
  ~CDuVerevaSettings();

  OdDbObjectId GetLayoutId() const { return m_layoutId; }
  const OdDbPlotSettings* GetPlotSettings() const { return m_plotSettings; }
  CVyString GetFileName() const { return m_fileName; }
  bool IsPdf() const { return m_pdf; }
  bool IsAborted() const { return m_abort && *m_abort; }

  void SetDPI(double x, double y) { m_dpiX = x, m_dpiY = y; }
  double GetDPIX() const { return m_dpiX; }
  double GetDPIY() const { return m_dpiY; }
  void SetPaper(const Paper& paper) { m_paper = paper; }
  Paper GetPaper(int units) const { return m_paper.ConvertUnits(units, m_dpiX); }

  // The entities to write; none: everything of the layout.
  void SetSelectionSet(const std::vector<OdDbObjectId>& ids) { m_selection = ids; }
  const std::vector<OdDbObjectId>& GetSelection() const { return m_selection; }
  void SetScaledToFit(bool fit) { m_scaledToFit = fit; }
  bool IsScaledToFit() const { return m_scaledToFit; }
  // The world rectangle shown (x and y); none: the extents.
  void SetPlotWindow(const QRectF& window) { m_window = window; }
  QRectF GetPlotWindow() const { return m_window; }

  // The sheets of a PDF file, one page each; none: the layout alone.
  void SetLayoutIdArray(const std::vector<OdDbObjectId>& ids) { m_layouts = ids; }
  const std::vector<OdDbObjectId>& GetLayoutIdArray() const { return m_layouts; }

private:
  OdDbObjectId m_layoutId;
  const OdDbPlotSettings* m_plotSettings;
  CVyString m_fileName;
  bool m_pdf;
  const bool* m_abort;
  double m_dpiX = 96, m_dpiY = 96;
  Paper m_paper;
  std::vector<OdDbObjectId> m_selection;
  bool m_scaledToFit = false;
  std::vector<OdDbObjectId> m_layouts;
  QRectF m_window;
};
