/*
 * Writes a drawing, a selection or a series of sheets to a file or a QImage, and answers questions
 * about the formats from the kFormats table. Export picks a writer by format; each writer takes
 * its paper from the settings in the unit it needs, collects the entities through pathsOf and
 * draws the resulting CVyDrawingPaths with QPainter or hands them to CVyEpsWriter. The raster
 * formats and both ExportToImage calls share renderImage. The abort state is checked before any
 * drawing starts.
 */
#include "CDuVereva.h"

#include "CDuVerevaSettings.h"
#include "CVyDrawingPaths.h"
#include "CVyEpsWriter.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbEntity.h"
#include "OdDbLayout.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QSvgGenerator>

#include <cmath>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CDuVereva", text);
}

// One row per format. The keyword is used untranslated, while local and description are source
// texts that go through tr at each use, so the table itself does not depend on the language.
struct FormatInfo
{
  CDuVereva::_ExportFormat format;
  const wchar_t* keyword;
  const char* local;
  const char* description;
  const char* extension;
};

// The row order is the order of the format list, the keywords and the file filter. A new row also
// needs a case in Export, because IsWritten looks only at this table.
const FormatInfo kFormats[] = {
  {CDuVereva::kPDF, L"_Pdf", "Pdf", "PDF file", "pdf"},       {CDuVereva::kPNG, L"_Png", "Png", "PNG image", "png"},
  {CDuVereva::kJPEG, L"_Jpeg", "Jpeg", "JPEG image", "jpg"},  {CDuVereva::kBMP, L"_Bmp", "Bmp", "Bitmap image", "bmp"},
  {CDuVereva::kSVG, L"_Svg", "Svg", "SVG drawing", "svg"},     {CDuVereva::kEPS, L"_Eps", "Eps", "Encapsulated PostScript", "eps"},
};

// The largest picture side written, in pixels: larger papers are refused, not allocated.
const double kMaxPixels = 20000;

// Null for an enum value without a row, such as kEMF or kSTEP.
const FormatInfo* find(CDuVereva::_ExportFormat format)
{
  for (const FormatInfo& f : kFormats)
    if (f.format == format)
      return &f;
  return nullptr;
}

// What the export shows: the selection, or the entities of a layout's space.
std::vector<OdDbEntityPtr> entitiesOf(const std::vector<OdDbObjectId>& selection, OdDbObjectId layoutId)
{
  std::vector<OdDbEntityPtr> entities;
  // A selection that is not empty decides alone: ids that do not open as entities are dropped, and
  // the layout is not used even if none remain.
  if (!selection.empty())
  {
    for (const OdDbObjectId& id : selection)
      if (OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get()))
        entities.push_back(entity);
    return entities;
  }
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
  OdDbDatabase* db = layoutId.database();
  // Without a usable layout the model space of the id's database is taken; if there is no database
  // either, the result is empty.
  OdDbObjectId spaceId = layout ? layout->getBlockTableRecordId() : OdDbObjectId();
  if (spaceId.isNull() && db)
    spaceId = db->getModelSpaceId();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceId.openObject().get());
  if (!space)
    return entities;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdDbEntityPtr entity = it->entity())
      if (!entity->tempHiddenFlags())
        entities.push_back(entity);
  return entities;
}

CVyDrawingPaths pathsOf(const std::vector<OdDbObjectId>& selection, OdDbObjectId layoutId)
{
  // These smart pointers must live until the paths are built, since drawables holds only raw
  // pointers to the same entities.
  const std::vector<OdDbEntityPtr> entities = entitiesOf(selection, layoutId);
  std::vector<const OdGiDrawable*> drawables;
  for (const OdDbEntityPtr& e : entities)
    drawables.push_back(e.get());
  return CVyDrawingPaths(drawables);
}

void paint(QPaintDevice* device, const CVyDrawingPaths& paths, const QSizeF& size, bool background)
{
  QPainter painter(device);
  painter.setRenderHint(QPainter::Antialiasing);
  // A new QImage has undefined pixels, so the raster path needs this fill; the SVG path leaves the
  // background out.
  if (background)
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
  // Width 0 makes a cosmetic pen, one device pixel wide whatever scale the painter has.
  painter.setPen(QPen(Qt::black, 0));
  paths.Paint(painter, size);
}

bool pixelSize(const CDuVerevaSettings& settings, QSize& size)
{
  const QRectF paper = settings.GetPaper(CDuVerevaSettings::Paper::kPixels).PaperRect();
  // Written as a negated "in range" test so that a NaN side is refused too. A side of 20000
  // passes, 20001 does not, and the lower bound keeps the rounded size at one pixel or more.
  if (!(paper.width() >= 1 && paper.height() >= 1 && paper.width() <= kMaxPixels && paper.height() <= kMaxPixels))
    return false;
  size = QSize(int(std::lround(paper.width())), int(std::lround(paper.height())));
  return true;
}

bool renderImage(const CDuVerevaSettings& settings, const QRectF& window, QImage& image)
{
  QSize size;
  if (!pixelSize(settings, size))
    return false;
  image = QImage(size, QImage::Format_RGB32);
  CVyDrawingPaths paths = pathsOf(settings.GetSelection(), settings.GetLayoutId());
  // QRectF is valid only with positive width and height, so top must hold the smaller y and bottom
  // the larger. Corners (0, 0) and (10, 5) give SetWindow(0, 0, 10, 5); an empty rectangle sets no
  // window.
  if (window.isValid())
    paths.SetWindow(window.left(), window.top(), window.right(), window.bottom());
  paint(&image, paths, QSizeF(size), true);
  // Dots per inch become dots per metre: 300 / 0.0254 is 11811 after rounding. This is only
  // recorded in the image and does not change its pixels.
  image.setDotsPerMeterX(int(std::lround(settings.GetDPIX() / 0.0254)));
  image.setDotsPerMeterY(int(std::lround(settings.GetDPIY() / 0.0254)));
  return true;
}

bool writeImage(const CDuVerevaSettings& settings, const char* format)
{
  QImage image;
  return renderImage(settings, settings.GetPlotWindow(), image) &&
         image.save(settings.GetFileName().toQString(), format);
}

bool writeSvg(const CDuVerevaSettings& settings)
{
  QSize size;
  if (!pixelSize(settings, size))
    return false;
  QSvgGenerator svg;
  svg.setFileName(settings.GetFileName().toQString());
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(int(std::lround(settings.GetDPIX())));
  paint(&svg, pathsOf(settings.GetSelection(), settings.GetLayoutId()), QSizeF(size), false);
  // The painter inside paint has ended by now, so the generator has finished its output. It
  // reports no result of its own, so a missing or empty file counts as failure.
  return QFileInfo(settings.GetFileName().toQString()).size() > 0;
}

bool writePdf(const CDuVerevaSettings& settings)
{
  const QRectF paper = settings.GetPaper(CDuVerevaSettings::Paper::kMillimeters).PaperRect();
  if (!(paper.width() > 0 && paper.height() > 0))
    return false;
  QPdfWriter writer(settings.GetFileName().toQString());
  // Page size, margins and resolution have to be set before the painter begins, so that the first
  // page already has them. At 300 dpi a page 210 mm wide is about 2480 units across.
  writer.setPageSize(QPageSize(paper.size(), QPageSize::Millimeter));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setResolution(300);
  // Without a sheet list the single layout becomes the only page.
  std::vector<OdDbObjectId> sheets = settings.GetLayoutIdArray();
  if (sheets.empty())
    sheets.push_back(settings.GetLayoutId());
  QPainter painter;
  if (!painter.begin(&writer))
    return false;
  painter.setPen(QPen(Qt::black, 0));
  for (size_t i = 0; i < sheets.size(); ++i)
  {
    // begin has already opened the first page, so three sheets need two calls.
    if (i > 0)
      writer.newPage();
    // The selection counts only when no sheet list is given; with one, an empty selection makes
    // entitiesOf take each sheet's own space.
    pathsOf(settings.GetLayoutIdArray().empty() ? settings.GetSelection() : std::vector<OdDbObjectId>(), sheets[i])
      .Paint(painter, QSizeF(writer.width(), writer.height()));
  }
  return painter.end();
}

bool writeEps(const CDuVerevaSettings& settings)
{
  // A point is 1/72 inch; the paper gives the bounding box.
  const QRectF paper = settings.GetPaper(CDuVerevaSettings::Paper::kInches).PaperRect();
  // A paper of 8.5 by 11 inches gives 612 by 792 points.
  const QSizeF points(paper.width() * 72.0, paper.height() * 72.0);
  if (!(points.width() >= 1 && points.height() >= 1))
    return false;
  return CVyEpsWriter::Write(settings.GetFileName().toQString(),
                             pathsOf(settings.GetSelection(), settings.GetLayoutId()), points);
}
} // namespace

void CDuVereva::GetFormatsList(std::vector<_ExportFormat>& formats)
{
  formats.clear();
  for (const FormatInfo& f : kFormats)
    formats.push_back(f.format);
}

void CDuVereva::GetFormatsKeywords(CVyKeywordArray& keywords)
{
  keywords.Clear();
  for (const FormatInfo& f : kFormats)
    keywords.Add(CVyString(f.keyword), CVyString(tr(f.local)));
}

CVyString CDuVereva::GetFormatsFilter()
{
  QString filter;
  // Each format adds its description with the pattern, then the pattern again, each closed by "&";
  // untranslated, the first pair reads "PDF file (*.pdf)&*.pdf&".
  for (const FormatInfo& f : kFormats)
    filter += tr(f.description) + QStringLiteral(" (*.%1)&*.%1&").arg(QLatin1String(f.extension));
  return CVyString(filter);
}

CVyString CDuVereva::GetFileExtension(_ExportFormat format)
{
  const FormatInfo* f = find(format);
  return f ? CVyString(QLatin1String(f->extension)) : CVyString();
}

bool CDuVereva::GetFormatByKeyword(_ExportFormat& format, const CVyString& keyword)
{
  for (const FormatInfo& f : kFormats)
    if (keyword.EqualsNoCase(f.keyword))
    {
      format = f.format;
      return true;
    }
  return false;
}

bool CDuVereva::IsWritten(_ExportFormat format)
{
  return find(format) != nullptr;
}

void CDuVereva::GetScreen(double* widthMm, double* heightMm, int* dpiX, int* dpiY)
{
  // Screens exist only under a QGuiApplication; with a plain QCoreApplication the cast gives null,
  // and the sizes become 0 and the resolutions 96. Callers may pass null for results they do not
  // need.
  QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
  if (widthMm)
    *widthMm = screen ? screen->physicalSize().width() : 0.0;
  if (heightMm)
    *heightMm = screen ? screen->physicalSize().height() : 0.0;
  if (dpiX)
    *dpiX = screen ? int(std::lround(screen->logicalDotsPerInchX())) : 96;
  if (dpiY)
    *dpiY = screen ? int(std::lround(screen->logicalDotsPerInchY())) : 96;
}

bool CDuVereva::ExportToImage(const CDuVerevaSettings& settings, QImage& image)
{
  return !settings.IsAborted() && renderImage(settings, settings.GetPlotWindow(), image);
}

bool CDuVereva::ExportToImageExtended(const CDuVerevaSettings& settings, QImage& image, int plotType,
                                      const QRectF& window)
{
  // Only type 4 uses the window passed in. Other types hand over an empty rectangle, which
  // renderImage takes as no window, and the plot window of the settings is not consulted.
  return !settings.IsAborted() && renderImage(settings, plotType == 4 ? window : QRectF(), image);
}

bool CDuVereva::Export(_ExportFormat format, const CDuVerevaSettings& settings)
{
  // Refused before a writer is chosen, so no file is created or changed.
  if (settings.IsAborted() || settings.GetFileName().isEmpty())
    return false;
  switch (format)
  {
  case kPDF:
    return writePdf(settings);
  case kPNG:
    return writeImage(settings, "PNG");
  case kJPEG:
    return writeImage(settings, "JPEG");
  case kBMP:
    return writeImage(settings, "BMP");
  case kSVG:
    return writeSvg(settings);
  case kEPS:
    return writeEps(settings);
  // Enum values without a writer, such as kWMF or kIGES, end here.
  default:
    return false;
  }
}
