#pragma once
#include "CVyString.h"

#include <vector>

// The papers of the "PDF" plot device: ISO sizes in millimetres, ANSI sizes in inches, by
// their canonical names.
class CVyPlotMedia
{
public:
  struct Media
  {
    CVyString canonicalName;
    double width;
    double height;
    int units; // 0 inches, 1 millimetres
  };
  static const std::vector<Media>& PdfMedia();
  // The paper of the name (exact comparison), or null.
  static const Media* Find(const CVyString& canonicalName);
  // Width and height in millimetres.
  static void SizeInMillimetres(const Media& media, double& width, double& height);
  static CVyString DefaultMediaName();
};
