#pragma once
#include "CDuVereva.h"
#include "CVyCommand.h"
#include "OdDbObjectId.h"

#include <vector>

class CDuVerevaSettings;
class CVyUserIO;
class OdDbDatabase;
class OdDbLayout;

// EXPORT: the drawing, a selection or chosen sheets into a file of another format. The format
// and the file come first, then the replace question, the tile, and the format's own questions.
// The per-format commands fix the format and never ask for it.
class CVyCommandExport : public CVyCommand
{
public:
  CVyCommandExport();
  OdString globalName() const override { return L"_EXPORT"; }
  OdString localName() const override;
  int GetHelpId() const override { return 2116; }
  int Execute(CVyCommandContext* context) override;

  // The file and, for EXPORT, the format: 5100 when a name was given.
  virtual int GetOutputFileName(CVyCommandContext* context, CVyString& fileName, CDuVereva::_ExportFormat& format);
  virtual CDuVereva::_ExportFormat getFormat() const { return CDuVereva::GetDefaultFormat(); }
  virtual bool needsFormats() const { return true; }

  // The file name with the format's extension: kept when its suffix is the extension (any
  // case) or it holds ".<extension>" in its own name, else the extension is appended.
  static QString CompleteExtension(const QString& name, const QString& extension);

protected:
  static QString LocalName(const char* name);

private:
  int AskReplace(CVyUserIO* io, const CVyString& fileName) const;
  int AskTile(CVyUserIO* io, OdDbDatabase* db) const;
  int ExportSelection(CVyCommandContext* context, CVyUserIO* io, CDuVereva::_ExportFormat format,
                      CDuVerevaSettings& settings) const;
  int ExportSheets(CVyCommandContext* context, CVyUserIO* io, CDuVerevaSettings& settings) const;
  int AskSheets(CVyUserIO* io, OdDbDatabase* db, std::vector<OdDbObjectId>& sheets) const;
  int AskSheetsAndSize(CVyCommandContext* context, CVyUserIO* io, OdDbObjectId currentId,
                       std::vector<OdDbObjectId>& sheets, double& width, double& height, CVyString& media) const;
  // The paper of the PDF device, in millimetres as the current sheet turns it.
  int AskSheetSize(CVyUserIO* io, const OdDbLayout* current, double& width, double& height, CVyString& media) const;
};

// The per-format commands.
#define VY_EXPORT_FORMAT_COMMAND(ClassName, Global, Local, Help, Format)                          \
  class ClassName : public CVyCommandExport                                                      \
  {                                                                                              \
  public:                                                                                        \
    OdString globalName() const override { return Global; }                                     \
    OdString localName() const override { return LocalName(Local); }                            \
    int GetHelpId() const override { return Help; }                                              \
    CDuVereva::_ExportFormat getFormat() const override { return CDuVereva::_ExportFormat(Format); } \
    bool needsFormats() const override { return false; }                                         \
  };

VY_EXPORT_FORMAT_COMMAND(CVyCommandExportEPS, L"_EXPORTEPS", "EXPORTEPS", 2128, 25)
VY_EXPORT_FORMAT_COMMAND(CVyCommandExportBMP, L"_EXPORTBMP", "EXPORTBMP", 2104, 1)
VY_EXPORT_FORMAT_COMMAND(CVyCommandExportJPG, L"_EXPORTJPG", "EXPORTJPG", 2121, 8)
VY_EXPORT_FORMAT_COMMAND(CVyCommandExportPNG, L"_EXPORTPNG", "EXPORTPNG", 2123, 17)
VY_EXPORT_FORMAT_COMMAND(CVyCommandExportSVG, L"_EXPORTSVG", "EXPORTSVG", 2124, 24)
VY_EXPORT_FORMAT_COMMAND(CVyCommandExportSLD, L"_EXPORTSLD", "EXPORTSLD", 2125, 20)
// Defined like the others but not registered: this build has no writer for them.
VY_EXPORT_FORMAT_COMMAND(CVyCommandExportEMF, L"_EXPORTEMF", "EXPORTEMF", 2120, 4)
VY_EXPORT_FORMAT_COMMAND(CVyCommandExportWMF, L"_EXPORTWMF", "EXPORTWMF", 2103, 18)
#undef VY_EXPORT_FORMAT_COMMAND
