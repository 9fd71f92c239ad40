#pragma once
#include "CVyCommand.h"
#include "OdDbObjectId.h"

class OdGePoint3d;
struct PowerTrimContext;

// POWERTRIM: trims without chosen edges. A click on a curve trims it to the edge or point
// clicked next, in Corner mode two clicked curves meet at their corner, and a drag across the
// drawing cuts every curve it crosses.
class CVyCommandPowerTrim : public CVyCommand
{
public:
  enum PowerTrimMode
  {
    kPowerTrim = 0,
    kCornerTrim = 1
  };

  OdString globalName() const override { return L"_POWERTRIM"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 132371; }

  // The mode lives for the session, shared by every document and run.
  static PowerTrimMode GetMode();
  static void SetMode(PowerTrimMode mode);

  static int ExecutePowerTrim(CVyCommandContext* context, PowerTrimContext* run);
  static int ExecuteClickTrim(CVyCommandContext* context, PowerTrimContext* run, const OdDbObjectId& curve,
                              const OdGePoint3d& pick);
  static int ExecuteCornerTrim(CVyCommandContext* context, PowerTrimContext* run, const OdDbObjectId& curve,
                               const OdGePoint3d& pick);
};
