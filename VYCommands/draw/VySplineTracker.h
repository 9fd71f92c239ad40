#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbDatabase.h"
#include "OdDbSpline.h"

// The live preview of SPLINE: the spline through the points given so far with the cursor as
// its next fit point or control vertex, and for control vertices the control polygon. The
// first cursor position adds the trailing point; later ones move it.
class CVySplineTracker : public CVyEdInputTracker
{
public:
  CVySplineTracker(CVyEdInputTracker* chained, const OdGePoint3dArray& points, double tolerance,
                   OdSmartPtr<OdDbDatabase> database, OdDbSpline::SplineType type,
                   OdGe::OdGeKnotParameterization knots, int degree);
  ~CVySplineTracker() override;

  void setValue(const OdGePoint3d& value) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  // Clamped uniform control data over the points on the interval 0 to 2 (name spelled so).
  void insertContolVertices(OdGePoint3dArray& points, int degree, double tolerance);
  void drawFrame(const OdDbSpline* spline, OdGiWorldDraw* worldDraw) const;

  const OdDbSpline* spline() const { return m_spline.get(); }

protected:
  // Adds the cursor as a new last control vertex; true when the spline grew.
  bool appendControlVertex(const OdGePoint3d& value);
  void passOn(const OdGePoint3d& value);

  OdDbSplinePtr m_spline;
  OdSmartPtr<OdDbDatabase> m_database;
  CVyEdInputTracker* m_chained;
  bool m_trailing = false;
  OdDbSpline::SplineType m_type;
  int m_degree;
  OdGePoint3dArray m_points;
  OdGe::OdGeKnotParameterization m_knots;
  double m_tolerance;
};

// The fit-point preview shown while the fit tolerance is asked for.
class CVySplinePreviewTracker : public CVySplineTracker
{
public:
  CVySplinePreviewTracker(CVyEdInputTracker* chained, OdSmartPtr<OdDbDatabase> database,
                          const OdGePoint3dArray& points, double tolerance);
};

// A control-vertex preview whose cursor places the vertex at an index once the trailing
// vertex exists.
class CVySplineCVPreviewTracker : public CVySplineTracker
{
public:
  CVySplineCVPreviewTracker(CVyEdInputTracker* chained, OdSmartPtr<OdDbDatabase> database,
                            const OdGePoint3dArray& points, double tolerance);
  void setIndex(int index) { m_index = index; }
  void setValue(const OdGePoint3d& value) override;

private:
  int m_index = 0;
};
