#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbDatabase.h"
#include "OdDbPolyline.h"

#include <vector>

// The drawing engine of SKETCH: the strokes as temporary polylines. With the pen down the
// current stroke grows behind the cursor by the record increment; with the pen up in erase
// mode the strokes are rebuilt from the snapshot and cut back where the cursor touches them.
// The command sets the fields between its requests.
class CVySketchTracker : public CVyEdInputTracker
{
public:
  CVySketchTracker(CVyEdInputTracker* chained, double increment, OdSmartPtr<OdDbDatabase> database,
                   unsigned short colorIndex);

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  // Takes clones of the strokes as the snapshot that erasing works from.
  void generatePLineCopy();

  std::vector<OdSmartPtr<OdDbPolyline>> strokes;
  std::vector<OdSmartPtr<OdDbPolyline>> snapshot;
  bool penDown = false;
  bool eraseMode = false;
  bool startAtCursor = false;
  bool newStrokePending = false;
  OdGePoint3d startPoint;
  bool connectPending = false;
  double increment;
  unsigned short colorIndex;
  CVyEdInputTracker* chained;
  OdSmartPtr<OdDbDatabase> database;

private:
  void EraseStep(const OdGePoint3d& point);
  void Follow(const OdGePoint3d& point);
};
