/*
 * Keeps one fixed table of papers, built on first use, which the lookup by name and the default
 * both read.
 */
#include "CVyPlotMedia.h"

const std::vector<CVyPlotMedia::Media>& CVyPlotMedia::PdfMedia()
{
  static const std::vector<Media> media = {
    {CVyString(L"ISO_A4_(210.00_x_297.00_MM)"), 210, 297, 1},
    {CVyString(L"ISO_A3_(297.00_x_420.00_MM)"), 297, 420, 1},
    {CVyString(L"ISO_A2_(420.00_x_594.00_MM)"), 420, 594, 1},
    {CVyString(L"ISO_A1_(594.00_x_841.00_MM)"), 594, 841, 1},
    {CVyString(L"ISO_A0_(841.00_x_1189.00_MM)"), 841, 1189, 1},
    {CVyString(L"ANSI_A_(8.50_x_11.00_Inches)"), 8.5, 11, 0},
    {CVyString(L"ANSI_B_(11.00_x_17.00_Inches)"), 11, 17, 0},
    {CVyString(L"ANSI_C_(17.00_x_22.00_Inches)"), 17, 22, 0},
    {CVyString(L"ANSI_D_(22.00_x_34.00_Inches)"), 22, 34, 0},
    {CVyString(L"ANSI_E_(34.00_x_44.00_Inches)"), 34, 44, 0},
  };
  return media;
}

const CVyPlotMedia::Media* CVyPlotMedia::Find(const CVyString& canonicalName)
{
  // The pointer refers into the static table, so it stays valid and the caller must not delete it.
  for (const Media& m : PdfMedia())
    if (m.canonicalName == canonicalName)
      return &m;
  return nullptr;
}

void CVyPlotMedia::SizeInMillimetres(const Media& media, double& width, double& height)
{
  // 8.5 by 11 inches becomes 215.9 by 279.4.
  const double factor = media.units == 0 ? 25.4 : 1.0;
  width = media.width * factor;
  height = media.height * factor;
}

CVyString CVyPlotMedia::DefaultMediaName()
{
  // The table's order matters here: whatever stands first is the default.
  return PdfMedia().front().canonicalName;
}
