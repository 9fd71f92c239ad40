#pragma once
#include "CVyCommand.h"
#include "CVySplineUtils.h"
#include "OdDb3dPolyline.h"
#include "OdDbCurve.h"
#include "OdDbDatabase.h"

// EDITSPLINE: edits one spline (a picked 2D polyline becomes one first): close, reverse,
// turn into a polyline, fit data, control vertices and weights, join. Each change is one
// step that the command's Undo takes back, never further than the command's start.
class CVyCommandSplineEdit : public CVyCommand, public CVySplineUtils
{
public:
  CVyCommandSplineEdit();

  OdString globalName() const override { return L"_EDITSPLINE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 2426; }

  int DoSplineEdit(CVyCommandContext* context, OdDbObjectIdArray& ids);
  int OnClose(OdDbObjectId spline);
  int OnOpen(OdDbObjectId spline);
  int OnPolyline(CVyCommandContext* context, OdDbObjectId spline);
  int OnReverse(OdDbObjectId spline);
  int OnUndo(CVyCommandContext* context, OdDbObjectId spline);
  void StartUndoRecord();
  int GetUndoCount() const { return m_undoCount; }
  void DoUndo(OdDbObjectId spline);
  bool convertSplineToPolyline(OdDbObjectId spline, OdSmartPtr<OdDb3dPolyline>& polygon);

  // Fit data.
  int OnFit(CVyCommandContext* context, OdDbObjectId spline);
  int OnFitAddVertex(CVyCommandContext* context, OdDbObjectId spline);
  int OnFitDeleteVertex(CVyCommandContext* context, OdDbObjectId spline);
  int OnFitKink(CVyCommandContext* context, OdDbObjectId spline);
  int OnSetFitTangents(CVyCommandContext* context, OdDbObjectId spline);
  int onSetFitTolerance(CVyCommandContext* context, OdDbObjectId spline);

  // Control vertices.
  int OnEdit(CVyCommandContext* context, OdDbObjectId spline);
  int OnEditAddVertex(CVyCommandContext* context, OdDbObjectId spline);
  int OnEditDeleteVertex(CVyCommandContext* context, OdDbObjectId spline);
  int OnEditElevate(CVyCommandContext* context, OdDbObjectId spline);
  int OnEditMove(CVyCommandContext* context, OdDbObjectId spline);
  int OnEditWeight(CVyCommandContext* context, OdDbObjectId spline);
  bool getIndexAtPoint(OdDbObjectId spline, OdGePoint3d point, int& index);
  // Inserts the point as the vertex (or fit point) at index, or removes the one at index.
  bool modifySpline(OdDbObjectId spline, OdGePoint3d point, int index, bool add);
  bool addVertexToSpline(OdDbObjectId spline, OdGePoint3d point, int index)
  {
    return modifySpline(spline, point, index, true);
  }
  bool removeVertexFromSpline(OdDbObjectId spline, int index)
  {
    return modifySpline(spline, OdGePoint3d::kOrigin, index, false);
  }

  // Join.
  int OnJoin(CVyCommandContext* context, OdDbObjectId spline, OdDbObjectIdArray ids);
  int OnJoinLine(CVyCommandContext* context, OdDbObjectId spline, OdSmartPtr<OdDbCurve> curve);
  int OnJoinPolyline(CVyCommandContext* context, OdDbObjectId spline, OdSmartPtr<OdDbCurve> curve);
  int OnJoinSpline(CVyCommandContext* context, OdDbObjectId spline, OdSmartPtr<OdDbCurve> curve);
  int OnJoinArc(CVyCommandContext* context, OdDbObjectId spline, OdSmartPtr<OdDbCurve> curve);

  // The precision last given to Polyline, 10 when the module loads.
  static int s_CurPrecision;

private:
  OdDbDatabase* Database() const;
  // Specify Point of Move and Weight: the vertex picked on the spline becomes current.
  void SpecifyPoint(CVyCommandContext* context, OdDbObjectId spline, int& current);
  int JoinCurve(OdDbObjectId spline, OdSmartPtr<OdDbCurve> curve, int kind);

  CVyCommandContext* m_context = nullptr;
  int m_undoCount = 0;
};
