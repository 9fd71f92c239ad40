#pragma once
#include "CVyCommand.h"
#include "OdDbCurve.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

// INFINITELINE: infinite construction lines through points, along the working plane's axes, at
// an angle, bisecting an angle or parallel to a straight entity.
class CVyCommandXline : public CVyCommand
{
public:
  OdString globalName() const override { return L"_INFINITELINE"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1136; }
  int Execute(CVyCommandContext* context) override;

  // The straight piece of a picked entity nearest the pick point: its base point and direction
  // (unit length for lines, the segment vector for polyline segments). False when the entity
  // gives none (not straight there, or no direction).
  static bool getPoints(OdSmartPtr<OdDbEntity> entity, const OdGePoint3d& pick, OdGePoint3d& basePoint,
                        OdGeVector3d& direction);
  // The direction of a 2D or lightweight polyline segment, line, ray or infinite line at the pick
  // point; the zero vector where the entity gives no straight direction.
  static OdGeVector3d getReferenceDirection(OdSmartPtr<OdDbCurve> curve, const OdGePoint3d& pick);
};
