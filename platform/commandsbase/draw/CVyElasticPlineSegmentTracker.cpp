/*
 * Holds a polyline of up to two vertices that stands for the segment being input. The constructor
 * copies the plane, the properties and the last vertex's position and widths from the source,
 * which may be either of two polyline classes. Derived setValue methods then call SetSegment or
 * SetArc and finish with PassOn. Drawing shows the segment first and the chained tracker after it.
 */
#include "CVyElasticPlineSegmentTracker.h"

#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbBlockTable.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

CVyElasticPlineSegmentTracker::CVyElasticPlineSegmentTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                             const OdDbObjectId& polyline)
  : CVyEdInputTracker(document), m_preview(OdDbPolyline::createObject()), m_chained(chained)
{
  // A null id, or an object of neither class, leaves the preview with its default plane and zero
  // widths.
  OdDbObjectPtr object = polyline.isNull() ? OdDbObjectPtr() : polyline.openObject();
  if (OdSmartPtr<OdDbPolyline> pl = OdDbPolyline::cast(object.get()))
  {
    m_preview->setPropertiesFrom(pl.get());
    m_preview->setNormal(pl->normal());
    m_preview->setElevation(pl->elevation());
    m_preview->setPlinegen(pl->hasPlinegen());
    m_preview->setThickness(pl->thickness());
    if (pl->numVerts() > 0)
    {
      pl->getPointAt(pl->numVerts() - 1, m_last);
      pl->getWidthsAt(pl->numVerts() - 1, m_startWidth, m_endWidth);
    }
  }
  else if (OdSmartPtr<OdDb2dPolyline> pl = OdDb2dPolyline::cast(object.get()))
  {
    m_preview->setPropertiesFrom(pl.get());
    m_preview->setNormal(pl->normal());
    m_preview->setElevation(pl->elevation());
    m_preview->setPlinegen(pl->isLinetypeGenerationOn());
    m_preview->setThickness(pl->thickness());
    // The vertices of this class are separate objects, so all are visited and the values of the
    // final one remain.
    for (OdDbObjectIteratorPtr it = pl->vertexIterator(); !it->done(); it->step())
      if (OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::cast(it->entity().get()))
      {
        m_last = pl->vertexPosition(*vertex);
        m_startWidth = vertex->startWidth();
        m_endWidth = vertex->endWidth();
      }
  }
}

OdGeVector3d CVyElasticPlineSegmentTracker::Normal() const
{
  return m_preview->normal();
}

OdGeVector3d CVyElasticPlineSegmentTracker::UcsXAxis() const
{
  OdGePoint3d origin;
  OdGeVector3d x = OdGeVector3d::kXAxis, y = OdGeVector3d::kYAxis;
  // Read on each call, so a changed UCS takes effect at the next cursor move; world X serves when
  // there is no database.
  if (GetVyDocument() && GetVyDocument()->GetDatabase())
    GetVyDocument()->GetDatabase()->GetUcs(origin, x, y);
  return x;
}

void CVyElasticPlineSegmentTracker::SetSegment(const OdGePoint3d& end, double bulge, double startWidth,
                                                double endWidth)
{
  // Emptied before each rebuild, or every cursor move would add two more vertices.
  m_preview->reset(false, 0);
  m_preview->addVertexAt(0, m_preview->toPlane(m_last), bulge, startWidth, endWidth);
  // The first vertex carries the bulge and widths of the segment. No segment follows this one, so
  // its bulge is 0 and it just repeats the end width.
  m_preview->addVertexAt(1, m_preview->toPlane(end), 0.0, endWidth, endWidth);
}

void CVyElasticPlineSegmentTracker::SetArc(const OdGePoint3d& start, const OdGePoint3d& end, double bulge)
{
  m_preview->reset(false, 0);
  m_preview->addVertexAt(0, m_preview->toPlane(start), bulge, m_startWidth, m_endWidth);
  m_preview->addVertexAt(1, m_preview->toPlane(end), 0.0, m_endWidth, m_endWidth);
}

void CVyElasticPlineSegmentTracker::PassOn(const OdGePoint3d& cursor)
{
  if (m_chained)
    m_chained->setValue(cursor);
}

bool CVyElasticPlineSegmentTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  // There are no vertices until the first SetSegment or SetArc call, so only the chained tracker
  // shows before that.
  if (m_preview->numVerts() > 0)
    worldDraw->geometry().draw(m_preview.get());
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}
