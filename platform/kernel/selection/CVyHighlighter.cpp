/*
 * Records which entity ids are highlighted in each document and tells a listener when that
 * changes; it draws nothing itself. Each highlighter that is on has an entry in one process-wide
 * registry, keyed by document serial and pointing at its own copy of the ids. The static queries
 * combine the entries of a document.
 */
#include "CVyHighlighter.h"

#include "CVyDocument.h"

#include <algorithm>
#include <map>

namespace
{
// The ids each live highlighter of a document shows, by document serial.
std::multimap<quint64, const std::vector<OdDbObjectId>*>& registry()
{
  static std::multimap<quint64, const std::vector<OdDbObjectId>*> shown;
  return shown;
}

std::function<void(const CVyDocument*)>& listener()
{
  static std::function<void(const CVyDocument*)> changed;
  return changed;
}

quint64 serialOf(const CVyDocument* document)
{
  return document ? document->GetSerial() : 0;
}
} // namespace

CVyHighlighter::CVyHighlighter(CVyDocument* document, const std::vector<OdDbObjectId>* ids)
  : m_document(document), m_ids(ids)
{
}

CVyHighlighter::~CVyHighlighter()
{
  Highlight(false);
}

// Calling it again with true takes a fresh copy of the ids, as later changes to the caller's
// vector are not seen by themselves. The old entry is removed first, so a highlighter is not
// registered twice.
void CVyHighlighter::Highlight(bool on)
{
  auto& shown = registry();
  const quint64 serial = serialOf(m_document);
  if (m_on)
  {
    auto range = shown.equal_range(serial);
    for (auto it = range.first; it != range.second; ++it)
      if (it->second == &m_shown)
      {
        shown.erase(it);
        break;
      }
  }
  const bool was = m_on;
  m_on = on;
  m_shown.clear();
  if (on)
  {
    if (m_ids)
      m_shown = *m_ids;
    shown.emplace(serial, &m_shown);
  }
  // Called once the registry is up to date, so the listener can query it. Switching off what is
  // already off stays silent.
  if ((was || on) && listener())
    listener()(m_document);
}

std::vector<OdDbObjectId> CVyHighlighter::HighlightedIds(const CVyDocument* document)
{
  std::vector<OdDbObjectId> ids;
  auto range = registry().equal_range(serialOf(document));
  for (auto it = range.first; it != range.second; ++it)
    for (OdDbObjectId id : *it->second)
      if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
  return ids;
}

void CVyHighlighter::SetChangeListener(std::function<void(const CVyDocument*)> changed)
{
  listener() = std::move(changed);
}

bool CVyHighlighter::IsHighlighted(const CVyDocument* document, OdDbObjectId id)
{
  auto range = registry().equal_range(serialOf(document));
  for (auto it = range.first; it != range.second; ++it)
    for (OdDbObjectId shown : *it->second)
      if (shown == id)
        return true;
  return false;
}
