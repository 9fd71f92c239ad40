#pragma once
#include "CVyCommand.h"
#include "OdSmartPtr.h"

class OdDb2dPolyline;
class OdDbPolyline;

// CONVERTPOLYLINE: turns the selected lightweight polylines into 2D polylines (Heavy) or the
// 2D polylines into lightweight ones (Light); each keeps its handle, extended data and
// extension dictionary.
class CVyCommandConvertPolylines : public CVyCommand
{
public:
  OdString globalName() const override { return L"_CONVERTPOLYLINE"; }
  OdString localName() const override;
  int GetHelpId() const override { return 2404; }
  int Execute(CVyCommandContext* context) override;
};

// Whether every segment of the polyline is straight.
bool onlyLinesInPolyline(OdSmartPtr<OdDbPolyline> polyline);
bool onlyLinesInPolyline(OdSmartPtr<OdDb2dPolyline> polyline);
