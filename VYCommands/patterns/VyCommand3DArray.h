#pragma once
#include "CVyCommand.h"
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"

#include <vector>

class CVyUserIO;
class CVyDatabase;

// PATTERN3D: a rectangular pattern of rows, columns and levels along the working plane's
// axes, or a polar pattern about an axis in space given by two points.
class CVyCommand3DArray : public CVyCommand
{
public:
  CVyCommand3DArray();

  OdString globalName() const override { return L"_PATTERN3D"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1275; }

private:
  int rectangular(CVyCommandContext* context, CVyUserIO* io, const std::vector<OdDbObjectId>& ids);
  int polar(CVyCommandContext* context, CVyUserIO* io, const std::vector<OdDbObjectId>& ids);
  int getPolarParameters(CVyDatabase* database, CVyUserIO* io, int& count, double& between, bool& rotate,
                         OdGePoint3d& centre, OdGePoint3d& axisEnd);

  // The kind offered: 0 Linear, 1 Circular.
  static int s_defaultType;
};
