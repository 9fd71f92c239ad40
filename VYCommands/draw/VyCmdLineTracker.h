#pragma once
#include "CVyDeferredTracker.h"

#include <memory>

// The deferred tracker of a segment's points in the line and polyline commands. While the
// first point is asked, or while the start itself is a deferred snap, it offers deferred
// tangent and perpendicular snaps on lines, polylines, circles and arcs; it draws the rubber
// band from the start (solved against the start curve for the cursor) to the cursor.
class CVyCmdLineTracker : public CVyDeferredTracker
{
public:
  // Bit of the mode word set while the first point of a segment is asked.
  static const int kModeFirstPoint = 0x10;

  explicit CVyCmdLineTracker(CVyDocument* document);

  void SetStartPoint(const OdGePoint3d* point);
  void SetStartEntity(const OdDbFullSubentPath& path) { m_startEntity = path; }
  void SetStartType(int type) { m_startType = type; }
  void SetMode(int mode) { m_mode = mode; }
  void SetIsPLine(const bool& isPLine) { m_isPLine = isPLine; }
  void setPlineStartWidth(const double& width) { m_startWidth = width; }
  void setPlineEndWidth(const double& width) { m_endWidth = width; }

  void Update(CVyTrackerContext* context, CVyHitTestInfo* info) override;
  void DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const override;
  void DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const override;

  // The start of the preview after solving the deferred start.
  OdGePoint3d ComputedStart() const { return m_computedStart; }

  static void DrawLine(CVyTrackerContext* context, CVyDocument* document, const OdGePoint3d& start,
                       const OdGePoint3d& end);
  // A one-segment polyline in the working plane at the start's height, both vertices with
  // the two widths.
  static void DrawPLine(CVyTrackerContext* context, CVyDocument* document, const OdGePoint3d& start,
                        const OdGePoint3d& end, const double& startWidth, const double& endWidth);

protected:
  bool IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d& transform, int& iconType, int modes,
               const OdGePoint3d& pick) override;

private:
  bool HasStartEntity() const { return !m_startEntity.objectIds().empty(); }

  std::shared_ptr<OdGePoint3d> m_startPoint;
  OdDbFullSubentPath m_startEntity;
  int m_startType = 0;
  int m_mode = 0;
  bool m_isPLine = false;
  double m_startWidth = 0.0;
  double m_endWidth = 0.0;
  OdGePoint3d m_computedStart;
  OdGePoint3d m_cursor;
};
