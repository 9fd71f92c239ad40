/*
 * Holds one settings object per document in a process-wide map and lets a command replace the
 * selection callback for the length of a scope through SaveState.
 */
#include "CVyHighlightSettings.h"

#include "CVyDocument.h"

#include <map>

CVyHighlightSettings* CVyHighlightSettings::GetInstance(const CVyDocument* document)
{
  // By document serial, so that a new document never finds a closed one's settings.
  static std::map<quint64, CVyHighlightSettings> settings;
  // The first request creates a default entry; map entries do not move, so the pointer stays valid
  // as other documents are added.
  return document ? &settings[document->GetSerial()] : nullptr;
}

std::vector<OdDbObjectId> CVyHighlightSettings::SelectedEntities() const
{
  std::vector<OdDbObjectId> ids;
  if (m_callback)
    for (const OdDbFullSubentPath& path : m_callback->GetSelectedPaths())
      if (!path.isEmpty())
        ids.push_back(path.objectIds().back());
  return ids;
}

CVyHighlightSettings::SaveState::SaveState(CVyHighlightSettings* settings) : m_settings(settings)
{
  if (m_settings)
  {
    m_modeFlags = m_settings->m_modeFlags;
    m_callback = m_settings->m_callback;
  }
}

// Nested savers must be destroyed in reverse order, or an older state overwrites a newer one.
CVyHighlightSettings::SaveState::~SaveState()
{
  if (m_settings)
  {
    m_settings->m_modeFlags = m_modeFlags;
    m_settings->m_callback = m_callback;
  }
}

void CVyHighlightSettings::SaveState::SetSelectionCallback(ISelectionCallback* callback)
{
  if (m_settings)
    m_settings->m_callback = callback;
}
