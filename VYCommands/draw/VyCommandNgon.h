#pragma once
#include "CVyCommand.h"
#include "OdDbPolyline.h"
#include "OdGePoint2d.h"

// SIMPLEPOLYGON: a regular polygon on one side, given by its two corners or by the first
// corner and a typed length along the working plane's x axis.
class CVyCommandNgon : public CVyCommand
{
public:
  OdString globalName() const override { return L"_SIMPLEPOLYGON"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1108; }
  int Execute(CVyCommandContext* context) override;

  // Adds the corners of the counter-clockwise polygon whose first side runs from first to
  // second (plane coordinates of the polyline) to a polyline that has none yet.
  void buildPolyline(OdSmartPtr<OdDbPolyline> polyline, const OdGePoint2d& first, const OdGePoint2d& second,
                     unsigned int sides);
};
