#pragma once
#include "CVyCommand.h"

class OdGePlane;

// RING: rings of one inside and outside diameter placed one after another, each a closed
// polyline of two half circles of constant width; inside diameter 0 gives a filled disc.
class CVyCommandDonut : public CVyCommand
{
public:
  OdString globalName() const override { return L"_RING"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1113; }
  int Execute(CVyCommandContext* context) override;

  // The elevation of a ring in the plane: the plane's own height along its normal (as a
  // polyline with that normal counts it) plus the drawing's ELEVATION above it.
  static double RingElevation(const OdGePlane& plane, double elevation);
};
