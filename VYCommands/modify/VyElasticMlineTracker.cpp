/*
 * Keeps a preview multiline whose last vertex follows the cursor, and draws it together with
 * another tracker's drawing. The constructor adds the fixed points, the first setValue appends the
 * cursor vertex, and later calls move it. The chained tracker gets the same points but is not
 * owned or deleted here.
 */
#include "VyElasticMlineTracker.h"

#include "CVyDocument.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

CVyElasticMlineTracker::CVyElasticMlineTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                               OdGePoint3dArray points, OdDbObjectId style,
                                               signed char justification, double scale)
  : CVyEdInputTracker(document), m_chained(chained), m_points(points), m_style(style),
    m_justification(justification), m_scale(scale)
{
  m_mline = OdDbMline::createObject();
  if (document && document->GetDatabase())
    m_mline->setDatabaseDefaults(document->GetDatabase(), true);
  m_mline->setStyle(m_style);
  // A value outside the range from top to bottom leaves the multiline's own justification in
  // place.
  if (m_justification >= OdDbMline::kTop && m_justification <= OdDbMline::kBottom)
    m_mline->setJustification(m_justification);
  m_mline->setScale(m_scale);
  m_mline->setNormal(GetWorkingPlane().normal());
  for (const OdGePoint3d& p : m_points)
    m_mline->appendSeg(p);
  // Index the cursor vertex will get: with three fixed points at 0 to 2 it is 3. It is not valid
  // until the first setValue has appended that vertex.
  m_cursorVertex = m_mline->numVertices();
}

CVyElasticMlineTracker::~CVyElasticMlineTracker() = default;

void CVyElasticMlineTracker::setValue(const OdGePoint3d& point)
{
  if (m_mline)
  {
    if (m_appendPending)
      m_mline->appendSeg(point);
    else
      m_mline->moveVertexAt(m_cursorVertex, point);
    m_appendPending = false;
  }
  if (m_chained)
    m_chained->setValue(point);
}

bool CVyElasticMlineTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  // A single vertex has no segment to draw.
  if (m_mline && m_mline->numVertices() >= 2)
    worldDraw->geometry().draw(m_mline.get());
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}
