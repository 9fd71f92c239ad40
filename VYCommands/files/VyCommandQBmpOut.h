#pragma once
#include "VyCommandExport.h"

// SMARTBMP: a picture of the extents, the view or a window of the drawing, of a size in
// pixels, written to a BMP, JPEG or PNG file or put on the clipboard.
class CVyCommandQBmpOut : public CVyCommandExportBMP
{
public:
  OdString globalName() const override { return L"_SMARTBMP"; }
  OdString localName() const override;
  int GetHelpId() const override { return 2126; }
  int Execute(CVyCommandContext* context) override;

  // A default size limited to 10...2000 pixels; NaN gives 10.
  static int LimitDefault(double pixels);
  // The name as the command writes it: the extension appended unless the suffix is it, the
  // drawing's folder in front of a name whose folder is shorter than two characters.
  static QString CompleteName(const QString& typed, const QString& extension, const QString& drawingFolder);

private:
  int AskName(CVyCommandContext* context, CVyUserIO* io, const QString& extension, const QString& folder,
              QString& name) const;
};
