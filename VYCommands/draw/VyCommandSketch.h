#pragma once
#include "CVyCommand.h"
#include "OdDbBlockTable.h"
#include "OdGePoint3d.h"

#include <cstdint>
#include <map>

class CVyDocument;
class CVySketchTracker;
class CVyUserIO;

// SKETCH: freehand strokes laid down behind the cursor while the pen is down, erased back,
// connected to, and recorded as lines or polylines.
class CVyCommandSketch : public CVyCommand
{
public:
  OdString globalName() const override { return L"_SKETCH"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1134; }
  int Execute(CVyCommandContext* context) override;

  // The pen toggle: asks at "<Pen up> " or "<Pen down> " with the tracker and turns the pen.
  void handlePenUpDown(CVyUserIO* io, int& result, bool& penUp, OdGePoint3d& point, CVySketchTracker& tracker);

private:
  static void Record(CVyUserIO* io, CVySketchTracker& tracker, OdDbBlockTableRecord* space, OdDbDatabase* database,
                     bool asPolylines);

  std::map<std::uint64_t, double> m_increments; // by document serial, not address
};
