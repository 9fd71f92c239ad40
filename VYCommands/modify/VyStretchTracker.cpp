/*
 * Previews a stretch while the cursor moves. The constructor counts the stretch points of each
 * entity once, and setValue then takes a working copy per entity, moves it, and stores the result
 * in m_entities for drawing. Each displacement is measured from the base point, not from the
 * previous cursor position. m_ids, m_indices, m_counts and m_entities are parallel: one index
 * refers to the same entity in all four.
 */
#include "VyStretchTracker.h"

#include "OdDbHatch.h"
#include "OdError.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

namespace
{
// A hatch without a seed point gets one at its plane's origin; only copies are given one,
// never the hatch of the drawing.
void seedCopy(OdDbEntity* copy)
{
  if (OdDbHatch* hatch = dynamic_cast<OdDbHatch*>(copy))
    if (hatch->numSeedPoints() == 0)
      hatch->appendSeedPoint(OdGePoint2d::kOrigin);
}
} // namespace

CVyStretchTracker::CVyStretchTracker(const std::vector<OdDbObjectId>& ids, const std::vector<std::vector<int>>& indices,
                                     OdGePoint3d basePoint)
  : m_ids(ids), m_indices(indices), m_basePoint(basePoint)
{
  for (OdDbObjectId id : m_ids)
  {
    OdGePoint3dArray points;
    if (OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get()))
      entity->getStretchPoints(points);
    // An id that does not open still pushes a count of 0, or the later counts would slide onto the
    // wrong entities.
    m_counts.push_back(int(points.size()));
  }
  m_preview = CVyDraggingPreview::Create(m_ids, 2);
  // This comes last because setValue reads both m_counts and m_preview.
  setValue(basePoint);
}

CVyStretchTracker::~CVyStretchTracker()
{
  m_entities.clear();
  m_ids.clear();
  m_counts.clear();
  m_preview = nullptr;
}

OdDbEntityPtr CVyStretchTracker::WorkingEntity(OdDbObjectId id) const
{
  if (m_preview)
    if (OdDbEntityPtr working = m_preview->GetWorkingEntity(id))
      return working;
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
  return entity ? OdDbEntity::cast(entity->clone().get()) : OdDbEntityPtr();
}

void CVyStretchTracker::setValue(const OdGePoint3d& point)
{
  const OdGeVector3d d = point - m_basePoint;
  // An entity skipped below keeps its null slot, which ShownEntities leaves out.
  m_entities.assign(m_ids.size(), OdDbEntityPtr());
  if (m_preview)
  {
    m_preview->BeginUpdate();
    m_preview->ResetEntities();
  }
  for (size_t i = 0; i < m_ids.size(); ++i)
  {
    OdDbEntityPtr working = WorkingEntity(m_ids[i]);
    if (!working)
      continue;
    seedCopy(working.get());
    const std::vector<int>& indices = m_indices.at(i);
    // With 4 of 4 points chosen the copy is translated whole; with 2 of 4 only those two points
    // move. An empty list leaves the copy where it is, even for an entity without stretch points,
    // where 0 equals 0.
    if (int(indices.size()) == m_counts[i] && !indices.empty())
      working->transformBy(OdGeMatrix3d::translation(d));
    else if (!indices.empty())
      working->moveStretchPointsAt(indices, d);
    OdDbEntityPtr kept = m_preview ? m_preview->GetResultEntity(m_ids[i]) : OdDbEntityPtr();
    m_entities[i] = kept ? kept : working;
  }
  if (!m_preview)
    return;
  try
  {
    m_preview->EndUpdate();
    m_preview->Flush();
  }
  catch (const OdError&)
  {
    // The preview then shows what it showed before.
  }
}

std::vector<OdDbEntityPtr> CVyStretchTracker::ShownEntities() const
{
  if (m_preview)
    return m_preview->GetEntities();
  std::vector<OdDbEntityPtr> shown;
  for (const OdDbEntityPtr& entity : m_entities)
    if (entity)
      shown.push_back(entity);
  return shown;
}

bool CVyStretchTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  for (const OdDbEntityPtr& entity : ShownEntities())
    worldDraw->geometry().draw(entity.get());
  return true;
}
