#pragma once
#include "OdDbBlockTable.h"
#include "OdDbCurve.h"
#include "OdGeMatrix3d.h"

class CVyCommandContext;
class CVySelectionSet;
class CVyUserIO;

// What MARKDIVISIONS and MARKLENGTHS share: the pick of the curve, the Block option and the
// marks, points or block references, placed along the curve in the block that takes new
// entities. Messages are translated in the context of the command that runs.
class VyCurveMarks
{
public:
  VyCurveMarks(CVyCommandContext* context, CVyUserIO* io, const char* translationContext);

  // "Specify entity" until a curve is picked: kVyNormal with the curve (open for reading)
  // and the pick point, or the code that ends the command. refuseInfinite: infinite lines
  // and rays cannot be measured; needsEndParam: a curve without an end parameter is picked
  // again.
  int PickCurve(CVySelectionSet* set, bool refuseInfinite, bool needsEndParam);
  // "Specify block name" and "Align block with entity?": kVyNormal or kVyCancel.
  int AskBlock();
  // A mark at the distance along the curve; nothing where the curve has no point there.
  void MarkAt(double distance);

  const OdDbCurvePtr& Curve() const { return m_curve; }
  const OdGePoint3d& PickPoint() const { return m_pick; }
  const OdGeMatrix3d& Placement() const { return m_placement; }
  QString Tr(const char* text) const;
  QString Option(const char* text) const;

private:
  double Rotation(double distance) const;

  CVyUserIO* m_io;
  const char* m_context;
  OdDbDatabase* m_db;
  OdDbBlockTableRecordPtr m_target;
  OdGeVector3d m_xAxis;
  OdGeVector3d m_yAxis;
  OdGeMatrix3d m_placement;
  OdDbCurvePtr m_curve;
  OdGePoint3d m_pick;
  OdDbObjectId m_block;
  bool m_align = false;
};
