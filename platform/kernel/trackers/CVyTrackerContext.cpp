/*
 * Adds what trackers show to separate recordings for preview and highlight, and does nothing where
 * a recording was not given.
 */
#include "CVyTrackerContext.h"
#include "OdDbEntity.h"
#include "OdDbFullSubentPath.h"
#include "OdGiRecordingDraw.h"

void CVyTrackerContext::Draw(const OdGiDrawable* drawable, int, int, int) const
{
  if (m_preview && drawable)
    m_preview->drawDrawable(drawable);
}

void CVyTrackerContext::Highlight(const OdDbFullSubentPath& path, int) const
{
  if (!m_highlight || path.objectIds().empty())
    return;
  // An id that does not open as an entity highlights nothing.
  if (OdDbEntityPtr entity = OdDbEntity::cast(path.objectIds().back().openObject().get()))
    m_highlight->drawDrawable(entity.get());
}
