#pragma once
#include "CVyCommand.h"
#include "OdDbCircle.h"
#include "OdGeArrays.h"
#include "VyTangentCircleSolver.h"

#include <vector>

class CVyCmdCircleTracker;
class CVyUserIO;

// CIRCLE: by centre and radius or diameter, through three points, on a diameter, tangent to
// two curves with a radius, or tangent to three curves. Any pick of the point roads may be a
// tangent snap on a curve; the circle then touches that curve.
class CVyCommandCircle : public CVyCommand
{
public:
  OdString globalName() const override { return L"_CIRCLE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1103; }

  // The curve under the tracker's tangent snap (in world coordinates, a polyline reduced to
  // the segment at the snap point) with the snap point, appended to curvePicks; false, with
  // nothing appended, when the tracker holds no usable snap.
  static bool GetEntityInfoFromTracker(const CVyCmdCircleTracker& tracker, std::vector<VyTangencyPick>& curvePicks);
  // The circle through the plain picks and tangent to the curve picks, not in the drawing;
  // empty, after telling the user why, when there is none. kVyError for a curve that is
  // neither straight nor circular.
  static int CalculateTTTCircle(CVyCommandContext* context, const std::vector<VyTangencyPick>& curvePicks,
                                const OdGePoint3dArray& plainPicks, const OdGeVector3d& normal,
                                OdDbCirclePtr& circle);
  int executeOptionTTR(CVyCommandContext* context, OdDbCirclePtr& circle);
  int executeOptionTTT(CVyCommandContext* context, OdDbCirclePtr& circle);
  // The radius (and tangent point) of the circle about `center` that touches the tracker's
  // snapped curve, seen in the plane through origin with normal. kVyNone without a snap (the
  // outputs untouched), kVyError for a curve that cannot be measured.
  static int getCircleParametersFromSnapPoint(const OdGePoint3d& origin, const OdGeVector3d& normal,
                                              const CVyCmdCircleTracker& tracker, const OdGePoint3d& center,
                                              OdGePoint3d& tangentPoint, double& radius);

private:
  int askTangencies(CVyCommandContext* context, int mode, const std::vector<const char*>& prompts,
                    std::vector<VyTangencyPick>& picks);
  int pointRoad(CVyCommandContext* context, bool threePoint);
};
