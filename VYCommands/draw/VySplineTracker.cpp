/*
 * Shows a spline that runs through the given points and on to the cursor. The first cursor
 * position that succeeds adds a trailing point and sets m_trailing; from then on positions only
 * move a point. Control-vertex splines are rebuilt with fresh knots when they grow, while fit
 * splines take the new point in place or are created from the stored points. The two preview
 * classes fix the spline type, chord parameterization and degree 3.
 */
#include "VySplineTracker.h"

#include "OdError.h"
#include "OdGeKnotVector.h"
#include "OdGiSubEntityTraits.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

#include <algorithm>

namespace
{
// Takes the array by value, so the caller's points stay as they were.
OdGePoint3dArray withPoint(OdGePoint3dArray points, const OdGePoint3d& p)
{
  points.push_back(p);
  return points;
}
} // namespace

CVySplineTracker::CVySplineTracker(CVyEdInputTracker* chained, const OdGePoint3dArray& points, double tolerance,
                                   OdSmartPtr<OdDbDatabase> database, OdDbSpline::SplineType type,
                                   OdGe::OdGeKnotParameterization knots, int degree)
  : m_spline(OdDbSpline::createObject()), m_database(database), m_chained(chained), m_type(type), m_degree(degree),
    m_points(points), m_knots(knots), m_tolerance(tolerance)
{
  m_spline->setDatabaseDefaults(database.get(), true);
  m_spline->setType(type);
  // Too few points for a curve leave the spline empty until the cursor adds one.
  try
  {
    if (type == OdDbSpline::kControlPoints)
    {
      // insertContolVertices wants a reference it may change, so it gets a copy of the constant
      // input.
      OdGePoint3dArray copy = points;
      insertContolVertices(copy, degree, tolerance);
    }
    else
    {
      m_spline->setFitData(points, 3, 0.0, OdGeVector3d(), OdGeVector3d(), knots);
      m_spline->setFitTol(tolerance);
    }
  }
  catch (const OdError&)
  {
  }
}

CVySplineTracker::~CVySplineTracker() = default;

void CVySplineTracker::insertContolVertices(OdGePoint3dArray& points, int degree, double tolerance)
{
  const int n = int(points.size());
  // The degree drops when points are few: two points with degree 3 make a curve of degree 1.
  const int d = std::min(degree, n - 1);
  OdGeKnotVector knots(1e-9);
  for (int i = 0; i <= d; ++i)
    knots.append(0.0);
  // Inner knots exist only when there are more than d + 1 points. Five points of degree 3 give 0
  // four times, 1 once and 2 four times: nine knots, the point count plus degree plus one.
  if (n - d >= 2)
    for (int i = 1; i <= n - d - 1; ++i)
      knots.append(i * 2.0 / (n - d));
  for (int i = 0; i <= d; ++i)
    knots.append(2.0);
  m_spline->setNurbsData(d, false, false, false, points, knots, OdGeDoubleArray(), tolerance);
}

bool CVySplineTracker::appendControlVertex(const OdGePoint3d& value)
{
  OdGePoint3dArray points = m_points;
  double tolerance = m_tolerance;
  // An existing curve supplies its current control points in place of m_points. Its knots are not
  // reused, because insertContolVertices spreads new ones over the longer list.
  if (!m_spline->isNull())
  {
    int degree;
    bool rational, closed, periodic;
    OdGeKnotVector knots;
    OdGeDoubleArray weights;
    m_spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, tolerance);
    tolerance = knots.tolerance();
  }
  const int before = m_spline->isNull() ? 0 : m_spline->numControlPoints();
  points.push_back(value);
  insertContolVertices(points, m_degree, tolerance);
  // The caller stores this in m_trailing, so a spline that did not grow gets another try at the
  // next position.
  return m_spline->numControlPoints() > before;
}

void CVySplineTracker::setValue(const OdGePoint3d& value)
{
  if (m_spline)
  {
    if (m_type == OdDbSpline::kControlPoints)
    {
      if (m_trailing)
        m_spline->setControlPointAt(m_spline->numControlPoints() - 1, value);
      else
        m_trailing = appendControlVertex(value);
    }
    else if (m_trailing)
    {
      m_spline->setFitPointAt(m_spline->numFitPoints() - 1, value);
    }
    else if (m_spline->isNull())
    {
      // One point so far: the cursor makes the first curve.
      try
      {
        m_spline->setFitData(withPoint(m_points, value), 3, 0.0, OdGeVector3d(), OdGeVector3d(), m_knots);
        m_spline->setFitTol(m_tolerance);
        // Set last, so an error above leaves the flag false and a later position can try again.
        m_trailing = true;
      }
      catch (const OdError&)
      {
      }
    }
    else
    {
      const int before = m_spline->numFitPoints();
      // Inserting at the current count puts the point at the end; the count is then compared to
      // see whether it was accepted.
      m_spline->insertFitPointAt(before, value);
      m_trailing = m_spline->numFitPoints() > before;
    }
  }
  passOn(value);
}

void CVySplineTracker::passOn(const OdGePoint3d& value)
{
  if (m_chained)
    m_chained->setValue(value);
}

bool CVySplineTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (m_spline)
  {
    try
    {
      if (!m_spline->isNull())
      {
        worldDraw->geometry().draw(m_spline.get());
        drawFrame(m_spline.get(), worldDraw);
      }
    }
    catch (const OdError&)
    {
    }
  }
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}

void CVySplineTracker::drawFrame(const OdDbSpline* spline, OdGiWorldDraw* worldDraw) const
{
  // A fit spline has no control polygon drawn.
  if (spline->type() == OdDbSpline::kFitPoints)
    return;
  int degree;
  bool rational, closed, periodic;
  OdGePoint3dArray points;
  OdGeKnotVector knots;
  OdGeDoubleArray weights;
  double tolerance;
  spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, tolerance);
  worldDraw->subEntityTraits().setTrueColor(OdGiColor::fromRGB(100, 100, 100));
  // Each leg is its own two-point polyline, so five vertices give four legs and a single vertex
  // none.
  for (size_t i = 1; i < points.size(); ++i)
  {
    const OdGePoint3d segment[2] = {points[i - 1], points[i]};
    worldDraw->geometry().polyline(2, segment, nullptr, -1);
  }
  // Puts the spline's own colour back so that the grey does not carry over to later drawing.
  worldDraw->subEntityTraits().setTrueColor(spline->color().color());
}

CVySplinePreviewTracker::CVySplinePreviewTracker(CVyEdInputTracker* chained, OdSmartPtr<OdDbDatabase> database,
                                                 const OdGePoint3dArray& points, double tolerance)
  : CVySplineTracker(chained, points, tolerance, database, OdDbSpline::kFitPoints, OdGe::kChord, 3)
{
}

CVySplineCVPreviewTracker::CVySplineCVPreviewTracker(CVyEdInputTracker* chained,
                                                     OdSmartPtr<OdDbDatabase> database,
                                                     const OdGePoint3dArray& points, double tolerance)
  : CVySplineTracker(chained, points, tolerance, database, OdDbSpline::kControlPoints, OdGe::kChord, 3)
{
}

// The first position appends a vertex whatever the index is; later ones move the vertex at
// m_index, which must therefore be a valid control point index. The position is not handed to the
// chained tracker here.
void CVySplineCVPreviewTracker::setValue(const OdGePoint3d& value)
{
  if (!m_spline)
    return;
  if (m_trailing)
    m_spline->setControlPointAt(m_index, value);
  else
    m_trailing = appendControlVertex(value);
}
