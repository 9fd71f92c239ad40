#pragma once
#include "OdRxObject.h"
#include "OdString.h"

#include <map>
#include <mutex>

class OdRxDictionary;
typedef OdSmartPtr<OdRxDictionary> OdRxDictionaryPtr;

// Run-time objects by name, for services that are found by a fixed key.
class OdRxDictionary : public OdRxObject
{
public:
  OdRxObjectPtr getAt(const OdString& key) const;
  // Puts the object under the key (none removes it); gives the one it replaced.
  OdRxObjectPtr putAt(const OdString& key, OdRxObject* object);
  bool has(const OdString& key) const;

private:
  mutable std::mutex m_mutex;
  std::map<OdString, OdRxObjectPtr> m_items;
};

// The system registry: the dictionaries and services of the SDK by name.
OdRxDictionary* odrxSysRegistry();
