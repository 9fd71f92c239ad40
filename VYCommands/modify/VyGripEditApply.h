#pragma once
#include "CVyGripPointEx.h"
#include "OdGePoint3d.h"

#include <vector>

class CVyCommandContext;
class CVyDatabase;
class CVyDocument;

// How an accepted grip answer changes the drawing.
namespace VyGripEditApply
{
// A stretch (mode 1), move (2) or mirror (3) to the answered point, copying in copy mode;
// copies made are appended to copies. With recording the edit is handed to the document's
// action recorder.
struct Edit
{
  CVyCommandContext* context;
  CVyDocument* document;
  CVyDatabase* database;
  int mode;
  OdGePoint3d gripPoint;
  const OdGePoint3d* basePoint;
  const CVyGripPointExArray& grips;
  bool copy;
  bool recording;
  std::vector<OdDbObjectId>& copies;
};
void StretchMoveMirror(const Edit& edit, const OdGePoint3d& answer);

// A rotation by angle (counter-clockwise, mode 4) or a scaling by factor (mode 5) about the
// grip point of the ids, or of copies of them in copy mode.
void RotateOrScale(CVyCommandContext* context, CVyDatabase* database, int mode, const OdGePoint3d& gripPoint,
                   double value, bool copy, const std::vector<OdDbObjectId>& ids);
} // namespace VyGripEditApply
