/*
 * Keeps objects by key, with a mutex held for each access, and provides the one registry shared by
 * the SDK, which is built on first use.
 */
#include "OdRxDictionary.h"

OdRxObjectPtr OdRxDictionary::getAt(const OdString& key) const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_items.find(key);
  return it == m_items.end() ? OdRxObjectPtr() : it->second;
}

OdRxObjectPtr OdRxDictionary::putAt(const OdString& key, OdRxObject* object)
{
  std::lock_guard<std::mutex> lock(m_mutex);
  OdRxObjectPtr previous;
  auto it = m_items.find(key);
  if (it != m_items.end())
  {
    previous = it->second;
    // The old entry has to go first, since emplace leaves an existing key unchanged.
    m_items.erase(it);
  }
  if (object)
    m_items.emplace(key, OdRxObjectPtr(object));
  return previous;
}

bool OdRxDictionary::has(const OdString& key) const
{
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_items.count(key) != 0;
}

OdRxDictionary* odrxSysRegistry()
{
  static OdStaticRxObject<OdRxDictionary> registry;
  return &registry;
}
