#pragma once
#include "CVyCommand.h"
#include "OdGeArrays.h"
#include "OdSmartPtr.h"

class OdDbDatabase;
class OdDbBlockTableRecord;

// MASK: a mask over the area of an outline picked corner by corner or taken from a closed
// polyline of straight segments; Frames switches the display of mask frames for the drawing.
class CVyCommandWipeout : public CVyCommand
{
public:
  OdString globalName() const override { return L"_MASK"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1137; }
  int Execute(CVyCommandContext* context) override;

  // Appends one mask over the closed outline to the block; kVyError, with nothing appended,
  // when the points do not make an area in one plane.
  static int NewWipeout(OdSmartPtr<OdDbDatabase> database, OdSmartPtr<OdDbBlockTableRecord> space,
                        OdGePoint3dArray& points);
};
