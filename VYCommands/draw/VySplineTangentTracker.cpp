/*
 * Previews a fit spline while the cursor sets its tangents. The constructor fixes the fit points;
 * after that each cursor position rewrites only the tangents, and drawing shows the result before
 * the chained tracker's drawable.
 */
#include "VySplineTangentTracker.h"

#include "OdError.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

CVySplineTangentTracker::CVySplineTangentTracker(CVyEdInputTracker* chained, OdSmartPtr<OdDbDatabase> database,
                                                 const OdGePoint3dArray& points, double tolerance,
                                                 bool endFollowsStart, bool trackStart)
  : m_spline(OdDbSpline::createObject()), m_chained(chained), m_endFollowsStart(endFollowsStart),
    m_trackStart(trackStart)
{
  m_spline->setDatabaseDefaults(database.get(), true);
  m_spline->setType(OdDbSpline::kFitPoints);
  try
  {
    // If this throws, the error is swallowed and the tracker lives on; setValue and subWorldDraw
    // test the spline before using it.
    m_spline->setFitData(points, 3, 0.0, OdGeVector3d(), OdGeVector3d());
    m_spline->setFitTol(tolerance);
  }
  catch (const OdError&)
  {
  }
}

CVySplineTangentTracker::~CVySplineTangentTracker() = default;

void CVySplineTangentTracker::setValue(const OdGePoint3d& value)
{
  OdGeVector3d start, end;
  // Both tangents are read first so that the one not being tracked is written back unchanged.
  if (m_spline && m_spline->getFitTangents(start, end) == eOk && m_spline->numFitPoints() > 0)
  {
    OdGePoint3d first, last;
    m_spline->getFitPointAt(0, first);
    m_spline->getFitPointAt(m_spline->numFitPoints() - 1, last);
    if (m_trackStart)
    {
      // With the first fit point at (0,0) and the cursor at (-2,0), the start tangent is (2,0).
      start = first - value;
      if (m_endFollowsStart)
        end = start;
    }
    else
    {
      end = value - last;
    }
    m_spline->setFitTangents(start, end);
  }
  if (m_chained)
    m_chained->setValue(value);
}

bool CVySplineTangentTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  try
  {
    if (m_spline && !m_spline->isNull())
      worldDraw->geometry().draw(m_spline.get());
  }
  catch (const OdError&)
  {
  }
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}

void CVySplineTangentTracker::clearTangents()
{
  // Zero vectors are also what the constructor passes.
  if (m_spline)
    m_spline->setFitTangents(OdGeVector3d(), OdGeVector3d());
}
