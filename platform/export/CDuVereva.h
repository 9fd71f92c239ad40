#pragma once
#include "CVyKeywordArray.h"
#include "CVyString.h"

#include <vector>

class CDuVerevaSettings;
class QImage;
class QRectF;

// The export library: the formats this build writes, their keywords, file filters and
// extensions, and the writing of a drawing (or a selection, or sheets) into a file.
class CDuVereva
{
public:
  enum _ExportFormat
  {
    kBMP = 1,
    kEMF = 4,
    kJPEG = 8,
    kPDF = 16,
    kPNG = 17,
    kWMF = 18,
    kSlide = 20,
    kSVG = 24,
    kEPS = 25,
    kSTL = 33,
    kSTEP = 34,
    kIGES = 36
  };

  // The formats written here, in a fixed order: PDF, PNG, JPEG, BMP, SVG, EPS. The keyword
  // list and the filter pairs follow the same order.
  static void GetFormatsList(std::vector<_ExportFormat>& formats);
  static void GetFormatsKeywords(CVyKeywordArray& keywords);
  // Pairs "description&pattern&", one per format of the list.
  static CVyString GetFormatsFilter();
  // Without a dot; empty for a format not written here.
  static CVyString GetFileExtension(_ExportFormat format);
  // The format of a global keyword (case does not matter); false, format unchanged, when the
  // keyword names none of the list.
  static bool GetFormatByKeyword(_ExportFormat& format, const CVyString& keyword);
  static _ExportFormat GetDefaultFormat() { return kPDF; }
  static bool IsWritten(_ExportFormat format);

  // The screen's size in millimetres and its resolution in dots per inch (96 without a screen).
  static void GetScreen(double* widthMm, double* heightMm, int* dpiX, int* dpiY);

  // The picture of the settings' layout (its view window when the settings give one, else its
  // extents) on the paper in pixels; false when the paper is empty or too large.
  static bool ExportToImage(const CDuVerevaSettings& settings, QImage& image);
  // The same for a plot type: 1 the extents, 4 the window (world x and y of two corners).
  static bool ExportToImageExtended(const CDuVerevaSettings& settings, QImage& image, int plotType,
                                    const QRectF& window);

  // Writes the file of the settings in the format; false when it could not be written (a
  // format not written here included).
  static bool Export(_ExportFormat format, const CDuVerevaSettings& settings);
};
