#pragma once
#include "CVyCommand.h"
#include "OdGeVector3d.h"
#include "VyRectangCommandData.h"

#include <cstdint>
#include <map>

class CVyDocument;
class CVyUserIO;

// RECTANGLE: one closed polyline by two corners, by centre, by three corners, by centre and
// the mid-point of a side, or a parallelogram, with chamfered or filleted corners, elevation,
// thickness and width, and the corner from an area, from dimensions or turned. The settings
// stay per document.
class CVyCommandRectang : public CVyCommand
{
public:
  OdString globalName() const override { return L"_RECTANGLE"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1107; }
  int Execute(CVyCommandContext* context) override;

  // The bulge of a quarter circle turning from first to second, negative when the turn is
  // counter-clockwise about the working plane's normal.
  double getBulge(CVyCommandContext* context, OdGeVector3d first, OdGeVector3d second);

  // The document's settings, made with the defaults at the first run there.
  RECTANG_COMMAND_DATA& Settings(CVyDocument* document);

private:
  struct Run;
  int FirstStage(Run& run);
  int ModePoints(Run& run, int mode);
  int CornerStage(Run& run);
  int AskArea(Run& run);
  int AskDimensions(Run& run);
  int AskRotation(Run& run);
  int SettingOption(Run& run, const CVyString& keyword, bool& handled);
  int MakePolyline(Run& run);
  void PrintSettings(Run& run);

  std::map<std::uint64_t, RECTANG_COMMAND_DATA> m_settings; // by document serial
};
