#include "CVyElasticRectangTracker.h"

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

void CVyElasticRectangTracker::Rebuild(const OdGePoint3d& cursor)
{
  CVyRectangleCreator::MakeRectangle(CVyRectangleCreator::WorkingPlane(GetVyDocument()), m_data, m_polyline.get());
  if (m_chained)
    m_chained->setValue(cursor);
}

bool CVyElasticRectangTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (m_polyline->numVerts() > 0)
    worldDraw->geometry().draw(m_polyline.get());
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}
