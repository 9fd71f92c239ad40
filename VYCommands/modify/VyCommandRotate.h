#pragma once
#include "CVyAssignToActiveLayer.h"
#include "CVyCommand.h"
#include "VyModifyHelpIds.h"

// ROTATE: turns a selection about a pivot in the plane of the current coordinate system, by
// an angle, by a reference and a new angle, in place or as copies.
class CVyCommandRotate : public CVyCommand, public CVyAssignToActiveLayer
{
public:
  CVyCommandRotate();

  OdString globalName() const override { return L"_ROTATE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kRotate; }

private:
  struct Run;
  int AskAngle(Run& run, double& turn);
  int ReferenceTurn(Run& run, double& turn);
  int PointsAngle(Run& run, double& angle);
  void Apply(Run& run, double turn);

  // The turn last applied, counter-clockwise about the working plane's normal, in radians.
  double m_angle = 0.0;
};
