#pragma once
#include "CVyCommand.h"
#include "OdDbObjectId.h"
#include "OdGeMatrix3d.h"
#include "VyCommandArrayBase.h"

#include <vector>

class CVyDlgArray;
class CVyUserIO;
struct VyEditPatternRun;

// EDITPATTERN: an associative pattern changed in the pattern dialog. The dialog closes with a
// request whenever it needs a pick from the drawing; the command asks for it and shows the
// dialog again. The values are written only by OK, an accepted preview or Reset; Edit source
// and Replace element hand over to the pattern's in-place editing and item replacement. In a
// script, or where nobody sees a dialog, it runs -EDITPATTERN instead.
class CVyCommandEditPattern : public CVyCommand, public CVyCommandArrayBase
{
public:
  CVyCommandEditPattern();

  OdString globalName() const override { return L"_EDITPATTERN"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 133495; }

  // Writes the dialog's values into the pattern through the pattern service. ids is scratch
  // space for the dialog's data; clockwise is the drawing's angle direction.
  void updateArray(OdDbObjectId pattern, std::vector<OdDbObjectId> ids, OdGeMatrix3d toPlane, bool clockwise,
                   CVyDlgArray& dialog);

private:
  int choosePattern(CVyCommandContext* context, CVyUserIO* io, OdDbObjectId& pattern);
  int runDialog(VyEditPatternRun& run);
  int askPoint(VyEditPatternRun& run);
  int askDistance(VyEditPatternRun& run);
  int askAngle(VyEditPatternRun& run);
  int preview(VyEditPatternRun& run, bool& accepted);
  bool write(VyEditPatternRun& run, const OdDbObjectId& pattern);
};
