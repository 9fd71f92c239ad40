#pragma once
#include "CVyTracker.h"
#include "OdDb3dPolyline.h"
#include "OdDbSpline.h"

// What EDITSPLINE's markers share: the grip colours, the control polygon of a spline and the
// rules that say which vertex or fit point a point on the drawing stands for. Typed points
// and picks use the same rules as the cursor.
class CVySplineHelper
{
public:
  CVySplineHelper();
  virtual ~CVySplineHelper() = default;

  // The control points in order as a temporary open 3D polyline; false for a fit spline.
  virtual bool convertSplineToPolyline(OdSmartPtr<OdDbSpline> spline, OdSmartPtr<OdDb3dPolyline>& polygon) const;

  // The vertex at the start of the polygon leg nearest to the point; -1 for a fit spline.
  static int vertexAtPoint(const OdDbSpline* spline, const OdGePoint3d& point);
  // The fit point nearest, along the curve, to the curve point nearest to the point (the later
  // one on a tie); -1 without fit points.
  static int fitPointAtPoint(const OdDbSpline* spline, const OdGePoint3d& point);
  // The point of the curve nearest to the point and the first fit point at or after it.
  static bool kinkAtPoint(const OdDbSpline* spline, const OdGePoint3d& point, OdGePoint3d& marker, int& index);

protected:
  short m_normalColor;
  short m_currentColor;
};

// The control polygon of the spline in the drawing; with highlighting the vertex under the
// cursor becomes current.
class CVySplineEditVertexTracker : public CVyTracker, public CVySplineHelper
{
public:
  explicit CVySplineEditVertexTracker(OdDbObjectId spline) : m_spline(spline) {}
  void Update(CVyTrackerContext* context, CVyHitTestInfo* info) override;
  void DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const override;
  void selectVertexRuntime(bool on) { m_highlight = on; }
  int currentVertex() const { return m_current; }

private:
  OdDbObjectId m_spline;
  bool m_highlight = false;
  int m_current = -1;
};

// A copy of the spline whose current vertex (control point or fit point) follows the cursor
// in moving mode (bit 2 of the mode).
class CVyCVSplineVertexTracker : public CVyTracker, public CVySplineHelper
{
public:
  CVyCVSplineVertexTracker(OdDbObjectId spline, int mode);
  void Update(CVyTrackerContext* context, CVyHitTestInfo* info) override;
  void DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const override;
  void setCurrentVertex(int index) { m_current = index; }
  void getCurrentPoint(OdGePoint3d& point) const;
  void getCurrentWeight(double& weight) const;

private:
  int m_mode;
  int m_current = 0;
  OdDbSplinePtr m_preview;
};

// The fit points of the spline in the drawing; with selection the one under the cursor
// becomes current.
class CVySplineEditFitpointTracker : public CVyTracker, public CVySplineHelper
{
public:
  explicit CVySplineEditFitpointTracker(OdDbObjectId spline) : m_spline(spline) {}
  void Update(CVyTrackerContext* context, CVyHitTestInfo* info) override;
  void selectFitpointRuntime(bool on) { m_select = on; }
  int currentFitpoint() const { return m_current; }
  void setCurrentFitIndex(int index) { m_current = index; }

protected:
  OdDbObjectId m_spline;

private:
  bool m_select = false;
  int m_current = -1;
};

// Where a kink would go: the curve point nearest to the cursor and its fit point index.
class CVySplineEditKinkTracker : public CVySplineEditFitpointTracker
{
public:
  explicit CVySplineEditKinkTracker(OdDbObjectId spline) : CVySplineEditFitpointTracker(spline) {}
  void Update(CVyTrackerContext* context, CVyHitTestInfo* info) override;
  const OdGePoint3d& markerPoint() const { return m_marker; }
  int insertionIndex() const { return m_index; }
  bool isMarkerValid() const { return m_valid; }

private:
  OdGePoint3d m_marker;
  int m_index = 0;
  bool m_valid = false;
};

// A copy of the spline with the cursor inserted as a fit point after the anchor.
class CVySplineFitAddpointTracker : public CVyTracker
{
public:
  explicit CVySplineFitAddpointTracker(OdDbObjectId spline);
  void Update(CVyTrackerContext* context, CVyHitTestInfo* info) override;
  void DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const override;
  void setAnchor(int index)
  {
    m_anchor = index;
    m_inserted = false;
  }

private:
  OdDbSplinePtr m_preview;
  int m_anchor = 0;
  bool m_inserted = false;
};
