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

  // "0" and "Defpoints" for those layers, else the name of the layer the id opens, or empty.
  CVyString getLayerName(CVyDatabase* database, const OdDbObjectId& id);
};
