/*
 * Holds one rectangle record and one polyline, and refills the polyline from the record on each
 * cursor move. A derived tracker builds the record with Record, changes it in setValue and then
 * calls Rebuild, which also hands the cursor to the chained tracker. Drawing shows the rectangle
 * first and the chained tracker after it.
 */
#include "CVyElasticRectangTracker.h"

#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyRectangleCreator.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

CVyElasticRectangTracker::CVyElasticRectangTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                   const RECTANG_COMMAND_DATA& data)
  : CVyEdInputTracker(document), m_data(data), m_polyline(OdDbPolyline::createObject()), m_chained(chained)
{
  if (document && document->GetDatabase())
    m_polyline->setDatabaseDefaults(document->GetDatabase(), true);
  m_polyline->setNormal(CVyRectangleCreator::WorkingPlane(document).normal());
  m_polyline->setThickness(data.thickness);
  m_polyline->setConstantWidth(data.lineWidth);
}

// Derived constructors call this in their initializer lists, before the base is built, so it must
// not touch any member.
RECTANG_COMMAND_DATA CVyElasticRectangTracker::Record(const OdGePoint3d& first, const OdGePoint3d& second,
                                                     const OdGePoint3d& third, const OdGePoint3d& center,
                                                     double firstChamfer, double secondChamfer, double elevation,
                                                     double filletRadius, double thickness, double lineWidth,
                                                     double rotation, int mode)
{
  RECTANG_COMMAND_DATA data;
  data.firstPoint = first;
  data.secondPoint = second;
  data.thirdPoint = third;
  data.centerPoint = center;
  data.firstChamfer = firstChamfer;
  data.secondChamfer = secondChamfer;
  data.elevation = elevation;
  data.filletRadius = filletRadius;
  data.thickness = thickness;
  data.lineWidth = lineWidth;
  data.rotation = rotation;
  data.mode = mode;
  return data;
}

void CVyElasticRectangTracker::setContinuousLine(OdDbDatabase* database, bool continuous)
{
  // Without a database there are no linetype ids to take, so the polyline keeps its linetype.
  if (!database)
    return;
  // Turning continuous off goes to the drawing's current linetype, not to one the polyline had
  // before.
  m_polyline->setLinetype(continuous ? database->getLinetypeContinuousId() : database->getCELTYPE());
}

void CVyElasticRectangTracker::Rebuild(const OdGePoint3d& cursor)
{
  // The working plane is asked for again on each rebuild instead of being stored. Changes to
  // m_data must be made before this call to show.
  CVyRectangleCreator::MakeRectangle(CVyRectangleCreator::WorkingPlane(GetVyDocument()), m_data, m_polyline.get());
  if (m_chained)
    m_chained->setValue(cursor);
}

bool CVyElasticRectangTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  // Before the first Rebuild the polyline has no vertices and is left out.
  if (m_polyline->numVerts() > 0)
    worldDraw->geometry().draw(m_polyline.get());
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}
