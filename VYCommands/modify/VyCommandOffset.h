#pragma once
#include "CVyCommand.h"
#include "CVyCommandReset.h"
#include "OdDbCurve.h"
#include "OdGeMatrix3d.h"
#include "VyModifyHelpIds.h"

// OFFSET: copies planar curves at a distance or through a point, on one side, both sides or
// repeatedly, or at several distances in one step, with Undo inside the command.
class CVyCommandOffset : public CVyCommand, public CVyCommandReset
{
public:
  CVyCommandOffset();

  OdString globalName() const override { return L"_OFFSET"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kOffset; }
  void ResetToDefaults(CVyCommandContext* context) override;

  // The name of a gap-type code ("Natural", "Arc", "Chamfer"), empty for any other value.
  static OdString gapType(int code);

  // The translation that takes the centre of the curve's extents to the origin, applied to the
  // curve; identity without a curve or extents.
  static OdGeMatrix3d TransformCurve(OdDbCurve* curve);
  // False when the curve's plane is seen edge-on along the view direction.
  static bool CheckCurveForCurrentView(const OdDbCurve* curve, const OdGeVector3d& viewDirection);

private:
  friend class VyOffsetLoop;
  int InnerOffsetLoop(CVyCommandContext* context, double distance, bool through);
  int MultipleOffsets(CVyCommandContext* context);
  int computeOffset(const OdDbEntityPtr& entity, double distance, OdRxObjectPtrArray& result) const;
  int AskGapType(CVyCommandContext* context);
  int AskDelete(CVyCommandContext* context);
  int AskLayer(CVyCommandContext* context);

  int m_offsetCount = 0;
  int m_gapType = 0;
  static bool ms_erase;
  static bool ms_layerCurrent;
};
