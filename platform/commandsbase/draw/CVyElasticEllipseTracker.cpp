/*
 * Projects the cursor onto the working plane, lets the derived Compute turn it into a shape, and
 * loads that shape into one reused ellipse, which is drawn while m_shown is set. The plane is
 * taken from the UCS at construction and kept. The chained tracker gets the unprojected cursor and
 * is drawn whether or not there is an ellipse.
 */
#include "CVyElasticEllipseTracker.h"

#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "OdError.h"
#include "OdGePlane.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

CVyElasticEllipseTracker::CVyElasticEllipseTracker(CVyEdInputTracker* chained, CVyDocument* document)
  : CVyEdInputTracker(document), m_ellipse(OdDbEllipse::createObject()), m_chained(chained)
{
  if (CVyDatabase* database = Database())
  {
    m_ellipse->setDatabaseDefaults(database, true);
    database->GetUcs(m_origin, m_xAxis, m_yAxis);
    m_normal = m_xAxis.crossProduct(m_yAxis).normal();
  }
}

CVyDatabase* CVyElasticEllipseTracker::Database() const
{
  return GetVyDocument() ? GetVyDocument()->GetDatabase() : nullptr;
}

void CVyElasticEllipseTracker::setValue(const OdGePoint3d& value)
{
  // A pointer point lies in the working plane, seen along the view, as the request takes it.
  const OdGePlane plane(m_origin, m_normal);
  // Projecting along Z cannot work when the plane contains Z, that is, when its normal is
  // perpendicular to Z; the point is then dropped squarely onto the plane.
  const OdGePoint3d cursor = m_normal.isPerpendicularTo(OdGeVector3d::kZAxis)
                               ? value.orthoProject(plane)
                               : value.project(plane, OdGeVector3d::kZAxis);
  Shape shape;
  // Cleared first, so that a failed Compute or a throwing set leaves no stale ellipse on screen.
  m_shown = false;
  if (Compute(cursor, shape))
  {
    try
    {
      m_ellipse->set(shape.center, m_normal, shape.major, shape.ratio, shape.start, shape.end);
      m_shown = true;
    }
    catch (const OdError&)
    {
      // No ellipse the command could make: nothing to show.
    }
  }
  if (m_chained)
    m_chained->setValue(value);
}

bool CVyElasticEllipseTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (m_shown)
    worldDraw->geometry().draw(m_ellipse.get());
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}
