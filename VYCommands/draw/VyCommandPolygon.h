#pragma once
#include "CVyCommand.h"

#include <cstdint>
#include <map>

// The settings POLYGON keeps for a document.
struct POLYGON_COMMAND_DATA
{
  int distanceOption = 0; // 0 corner (inscribed), 1 side (circumscribed)
  int numSides = 4;
};

// POLYGON: a regular polygon of 3 to 1024 sides about a centre, inscribed or circumscribed,
// through a picked point or of a typed radius, or on one given side.
class CVyCommandPolygon : public CVyCommand
{
public:
  OdString globalName() const override { return L"_POLYGON"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1140; }
  int Execute(CVyCommandContext* context) override;

private:
  std::map<std::uint64_t, POLYGON_COMMAND_DATA> m_settings;
};
