#pragma once
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"

class CVyDocument;

// The dynamic input of a document: what the input boxes beside the cursor offer while a
// command asks for a value. Commands tell it what they ask for (the kind of value, a box
// command's height, an elliptical arc's axis, an arc's angle) and it keeps that until they
// say otherwise or the document closes. There is one per open document while DYNMODE is above
// 0 and none while dynamic input is off.
class CVyDynamicInputTracker
{
public:
  // The tracker of an open document of the host; null while DYNMODE is 0 or below, for a
  // document the host does not hold, and without a document.
  static CVyDynamicInputTracker* GetTracker(const CVyDocument* document);

  // The kind of value offered: -1 the point's own boxes, 0 a length, 1 one distance or height,
  // 2 a width or a rectangle's second corner.
  void setTrackerType(int type) { m_type = type; }
  int getTrackerType() const { return m_type; }

  // A box or wedge-like command measures a height above a base.
  void setInsideBoxCommand(bool inside) { m_insideBox = inside; }
  bool IsInsideBoxCommand() const { return m_insideBox; }
  // The height boxes follow the raw cursor on the screen rather than the snapped point.
  void setUseUpdatedRawScreenPoint(bool use) { m_useRawScreenPoint = use; }
  bool IsUseUpdatedRawScreenPoint() const { return m_useRawScreenPoint; }
  // The two world points that span the dimension a box command shows.
  void setValidBoxValues(const OdGePoint3d& from, const OdGePoint3d& to);
  bool HasValidBoxValues() const { return m_hasBoxValues; }
  OdGePoint3d GetBoxValueFrom() const { return m_boxFrom; }
  OdGePoint3d GetBoxValueTo() const { return m_boxTo; }
  void setReversePerpendicular(bool reverse) { m_reversePerpendicular = reverse; }
  bool IsReversePerpendicular() const { return m_reversePerpendicular; }

  // An arc's end-point prompt offers its angle alone.
  void setShowOnlyAngleDimInArc(bool only) { m_onlyAngleInArc = only; }
  bool IsShowOnlyAngleDimInArc() const { return m_onlyAngleInArc; }
  // The other-axis prompt of ELLIPSE belongs to an elliptical arc.
  void setInsideEllipticalArcCommand(bool inside) { m_insideEllipticalArc = inside; }
  bool IsInsideEllipticalArcCommand() const { return m_insideEllipticalArc; }

  // Hidden while a command runs (a degenerate preview, a paused list, a real-time zoom).
  void setHideTrackerWithInCommand(bool hide) { m_hideInCommand = hide; }
  bool IsHiddenWithInCommand() const { return m_hideInCommand; }
  void setTrackerVisibility(bool visible) { m_visible = visible; }
  bool IsTrackerVisible() const { return m_visible; }

  // A distance typed into the boxes while OFFSET asks for a side or through point: the two
  // points it was measured between, the value, and whether it was typed, whether it was locked
  // and whether the cursor's side still counts. False when no value was typed there; windows
  // without input boxes beside the cursor never have one.
  bool getOffsetData(OdGePoint3d& from, OdGePoint3d& to, double& distance, bool& typed, bool& locked,
                     bool& useSide) const;

  // The grip editing: whether the boxes show a plain stretch of grips (false) or a move,
  // mirror, rotate, scale or copy (true), and whether a base point is being asked for.
  void setGripEditNotStretch(bool notStretch) { m_gripNotStretch = notStretch; }
  bool IsGripEditNotStretch() const { return m_gripNotStretch; }
  void setGripBasePointAsked(bool asked) { m_gripBasePoint = asked; }
  bool IsGripBasePointAsked() const { return m_gripBasePoint; }
  // Keeps what the boxes offer now, before a nested request changes it; restoreState gives it
  // back.
  void saveState();
  void restoreState();
  // A stretch point that a length typed into the boxes locks, by the entity stretched: the
  // grip editing takes it in place of the cursor's point. setValidStretchPoint(false) drops it.
  void setStretchLockPoint(OdDbObjectId id, const OdGePoint3d& point);
  void setValidStretchPoint(bool valid);
  bool getStretchLockPoint(OdDbObjectId id, OdGePoint3d& point) const;

private:
  struct State
  {
    int type = -1;
    bool gripNotStretch = false;
    bool gripBasePoint = false;
  };
  State m_saved;
  bool m_gripNotStretch = false;
  bool m_gripBasePoint = false;
  bool m_hasStretchLock = false;
  OdDbObjectId m_stretchLockId;
  OdGePoint3d m_stretchLock;
  int m_type = -1;
  bool m_insideBox = false;
  bool m_useRawScreenPoint = false;
  bool m_hasBoxValues = false;
  OdGePoint3d m_boxFrom;
  OdGePoint3d m_boxTo;
  bool m_reversePerpendicular = false;
  bool m_onlyAngleInArc = false;
  bool m_insideEllipticalArc = false;
  bool m_hideInCommand = false;
  bool m_visible = true;
};
