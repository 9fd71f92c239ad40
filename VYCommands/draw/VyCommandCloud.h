#pragma once
#include "CVyCloudBase.h"
#include "CVyCommand.h"

class CVyDatabase;

// -CLOUD: a revision cloud along a rectangle, an ellipse, a freehand path or a picked curve,
// with its radius, style and properties asked on the command line.
class CVyCommandCloud : public CVyCommand, public CVyCloudBase
{
public:
  OdString globalName() const override { return L"_-CLOUD"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1172; }
  int Execute(CVyCommandContext* context) override;

  // The last shape chosen, shared with CLOUD: 0 elliptical, 1 freehand, 2 rectangular (the
  // positions of the first options); a stored value outside them counts as freehand.
  static int ShapeSetting();
  // Writes the setting when it differs.
  static void SetShapeSetting(int shape);
  // "Specify entity" until a curve is picked, then "Reverse"; the curve stays open for write
  // in `source` and the record says what it is. kVyCancel, kVyError, or the code of Reverse.
  static int selectEntity(CVyCommandContext* context, OdSmartPtr<OdDbObject>& source, CLOUDLINE_COMMAND_DATA& record);
  // "0" and "Defpoints" for those layers, else the name of the layer the id opens, or empty.
  CVyString getLayerName(CVyDatabase* database, const OdDbObjectId& id);
};
