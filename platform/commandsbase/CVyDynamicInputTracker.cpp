/*
 * Keeps one dynamic input tracker per open document in a map that owns it. Each GetTracker call
 * first drops stale entries, then returns the document's tracker, making it on first use. The
 * setters only store what commands report, so nothing is computed or drawn here. The stretch lock
 * and the saved grip state are separate slots, each with its own set and get pair.
 */
#include "CVyDynamicInputTracker.h"

#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVySystemServices.h"

#include <map>
#include <memory>

namespace
{
struct Entry
{
  // The document's serial when the entry was made; a different serial at the same address tells a
  // new document from the old one.
  quint64 serial = 0;
  std::unique_ptr<CVyDynamicInputTracker> tracker;
};

// The trackers by document. An entry whose document is no longer open, or whose address now
// holds another document, is stale: the next request drops it.
std::map<const CVyDocument*, Entry>& registry()
{
  static std::map<const CVyDocument*, Entry> trackers;
  return trackers;
}

bool dynamicInputOn()
{
  // A missing service manager or application service counts as dynamic input being off.
  CVySystemServices* services = GetVySystemServices();
  CVyApplicationServices* app = services ? services->GetApplicationServices() : nullptr;
  return app && app->GetInt(L"DYNMODE") > 0;
}
} // namespace

CVyDynamicInputTracker* CVyDynamicInputTracker::GetTracker(const CVyDocument* document)
{
  CVySystemServices* services = GetVySystemServices();
  CVyDocumentManager* manager = services ? services->GetDocumentManager() : nullptr;
  auto& trackers = registry();
  for (auto it = trackers.begin(); it != trackers.end();)
  {
    // HasDocument must come before GetSerial: the key may point to a closed document, and only one
    // the manager still holds may be dereferenced.
    if (!manager || !manager->HasDocument(it->first) || it->first->GetSerial() != it->second.serial)
      it = trackers.erase(it);
    else
      ++it;
  }
  // Turning DYNMODE off hides the tracker but leaves its entry, so turning it on again gives back
  // the same tracker with its values.
  if (!document || !manager || !manager->HasDocument(document) || !dynamicInputOn())
    return nullptr;
  Entry& entry = trackers[document];
  if (!entry.tracker)
  {
    entry.serial = document->GetSerial();
    entry.tracker = std::make_unique<CVyDynamicInputTracker>();
  }
  return entry.tracker.get();
}

void CVyDynamicInputTracker::setValidBoxValues(const OdGePoint3d& from, const OdGePoint3d& to)
{
  m_boxFrom = from;
  m_boxTo = to;
  m_hasBoxValues = true;
}

bool CVyDynamicInputTracker::getOffsetData(OdGePoint3d&, OdGePoint3d&, double&, bool&, bool&, bool&) const
{
  return false;
}

void CVyDynamicInputTracker::saveState()
{
  // There is one slot, so a second save before a restore replaces the first.
  m_saved = State{m_type, m_gripNotStretch, m_gripBasePoint};
}

void CVyDynamicInputTracker::restoreState()
{
  m_type = m_saved.type;
  m_gripNotStretch = m_saved.gripNotStretch;
  m_gripBasePoint = m_saved.gripBasePoint;
}

void CVyDynamicInputTracker::setStretchLockPoint(OdDbObjectId id, const OdGePoint3d& point)
{
  m_stretchLockId = id;
  m_stretchLock = point;
  m_hasStretchLock = true;
}

void CVyDynamicInputTracker::setValidStretchPoint(bool valid)
{
  // Only false has an effect; true does not bring a dropped lock back.
  if (!valid)
    m_hasStretchLock = false;
}

bool CVyDynamicInputTracker::getStretchLockPoint(OdDbObjectId id, OdGePoint3d& point) const
{
  // A lock stored with a null id answers for any entity, otherwise the ids must match. On false,
  // point keeps its value.
  if (!m_hasStretchLock || (!m_stretchLockId.isNull() && m_stretchLockId != id))
    return false;
  point = m_stretchLock;
  return true;
}
