#pragma once
#include "CVyCommand.h"
#include "CVyKeywordArray.h"
#include "CVySplineUtils.h"
#include "OdDbSpline.h"

// SPLINE: one spline per run, through fit points (knots, fit tolerance, end tangents) or from
// control vertices (a clamped curve of the chosen degree), with Close and Undo and a live
// preview; Object and Entity turn spline-fit polylines into splines. The method and the knots
// are the application's settings, the degree is kept for the session.
class CVyCommandSpline : public CVyCommand, public CVySplineUtils
{
public:
  CVyCommandSpline();

  OdString globalName() const override { return L"_SPLINE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1135; }

  // The keywords of the first prompt without Object, installed on the user input.
  CVyKeywordArray handleSplineSettingsInput(CVyCommandContext* context, OdDbSpline::SplineType method);
  int GetMethod(CVyCommandContext* context, OdDbSpline::SplineType& method);
  int GetKnot(CVyCommandContext* context, OdGe::OdGeKnotParameterization& knots);
  int GetDegree(CVyCommandContext* context, int& degree);
  // Takes the last point back while two or more remain.
  int DoUndo(OdGePoint3dArray& points, OdGePoint3d& last);
  // Object and Entity: the spline-fit polylines of a selection become splines.
  int createSplineFromEntity(CVyCommandContext* context);

  // The degree of control-vertex splines, 3 when the module loads.
  static int enteredDegree;
};
