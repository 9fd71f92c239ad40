#pragma once
#include "VyPlineCommands.h"

#include <vector>

class CVyCustomActionData;

// POLYLINE: a polyline of line segments with widths, drawn through the polyline input; a
// finished lightweight polyline is handed to the action recorder as one record.
class CVyCommandPolyline : public CVyPlineCommands
{
public:
  // The recorder's kind of a finished polyline.
  static constexpr int kActionKind = 16;

  CVyCommandPolyline() : CVyPlineCommands(kPolylineKeywords) {}

  OdString globalName() const override { return L"_POLYLINE"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1109; }
  int Execute(CVyCommandContext* context) override;

  // The record of a lightweight polyline: its vertices, the included angle of each segment,
  // closed flag, handle, class, start and end widths, and whether one width runs throughout
  // with that width. False (and no values) for anything else.
  static bool ActionValues(const OdDbObjectId& polyline, std::vector<CVyCustomActionData>& values);
};
