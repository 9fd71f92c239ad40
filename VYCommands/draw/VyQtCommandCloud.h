#pragma once
#include "CVyCloudBase.h"
#include "CVyCommand.h"

// CLOUD: a revision cloud along a rectangle, an ellipse, a freehand path or a picked curve,
// with its settings in a dialog. Where nobody can answer a dialog it runs -CLOUD instead.
class CVyQtCommandCloud : public CVyCommand, public CVyCloudBase
{
public:
  OdString globalName() const override { return L"_CLOUD"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1168; }
  int Execute(CVyCommandContext* context) override;

  static int selectEntity(CVyCommandContext* context, OdSmartPtr<OdDbObject>& source, CLOUDLINE_COMMAND_DATA& record);
  // The settings dialog on the record: kVyNormal after OK (the record then holds the choices),
  // kVyCancel otherwise.
  static int createDialog(CVyCommandContext* context, CLOUDLINE_COMMAND_DATA& record);

private:
  int run(CVyCommandContext* context, CLOUDLINE_COMMAND_DATA& record, OdSmartPtr<OdDbObject>& source);
  int draw(CVyCommandContext* context, CLOUDLINE_COMMAND_DATA input, CLOUDLINE_COMMAND_DATA& record,
           OdSmartPtr<OdDbObject> source, bool handRecord);
};
