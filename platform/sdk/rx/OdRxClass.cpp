/*
 * Describes classes at run time: registers them by name, follows their parents and attaches
 * extension objects to them. initClass creates a description, enters it in the dictionary and
 * stores it in the class's slot; uninitClass undoes this. isDerivedFrom and findX climb the parent
 * pointers. One mutex, shared by the whole file, guards the dictionary, the extension maps and the
 * filling and clearing of slots.
 */
#include "OdRxClass.h"

#include <mutex>

namespace
{
// Recursive because initClass and uninitClass hold it while they call the dictionary, which locks
// it again; a plain mutex would block there. As a local static it is built on first use, so it is
// ready even for classes registered during static initialisation.
std::recursive_mutex& classMutex()
{
  static std::recursive_mutex m;
  return m;
}
} // namespace

OdRxClass::OdRxClass(const OdString& name, OdRxClass* parent, OdPseudoConstructorType constructor,
                     const OdString& dxfName, const OdString& appName)
  : m_name(name), m_dxfName(dxfName), m_appName(appName), m_parent(parent), m_constructor(constructor)
{
}

OdRxClass::~OdRxClass() = default;

OdRxClass* OdRxClass::desc()
{
  // The initialiser of a local static runs once, even with several threads. The dictionary keeps a
  // plain pointer, so the reference that holds the description is taken here.
  static OdRxClass* cls = [] {
    auto* c = new OdRxClass(L"OdRxClass", OdRxObject::desc(), nullptr);
    c->addRef();
    odrxClassDictionary().add(c);
    return c;
  }();
  return cls;
}

OdRxClass* OdRxClass::isA() const
{
  return desc();
}

bool OdRxClass::isDerivedFrom(const OdRxClass* other) const
{
  // The walk starts at the class itself, so a class counts as derived from itself. A null argument
  // gives false.
  for (const OdRxClass* c = this; c; c = c->m_parent)
    if (c == other)
      return true;
  return false;
}

OdRxObjectPtr OdRxClass::create() const
{
  if (!m_constructor)
    throw OdError(eNotApplicable, OdString(L"Class ") + m_name + L" cannot be created");
  return m_constructor();
}

void OdRxClass::addX(const OdRxClass* protocolClass, OdRxObject* extension)
{
  std::lock_guard<std::recursive_mutex> lock(classMutex());
  if (extension)
    m_extensions[protocolClass] = OdRxObjectPtr(extension);
  else
    m_extensions.erase(protocolClass);
}

OdRxObjectPtr OdRxClass::getX(const OdRxClass* protocolClass) const
{
  std::lock_guard<std::recursive_mutex> lock(classMutex());
  auto it = m_extensions.find(protocolClass);
  return it == m_extensions.end() ? OdRxObjectPtr() : it->second;
}

OdRxObjectPtr OdRxClass::delX(const OdRxClass* protocolClass)
{
  std::lock_guard<std::recursive_mutex> lock(classMutex());
  auto it = m_extensions.find(protocolClass);
  if (it == m_extensions.end())
    return OdRxObjectPtr();
  // Copied before the erase, which destroys the map's own pointer and makes the iterator invalid.
  OdRxObjectPtr old = it->second;
  m_extensions.erase(it);
  return old;
}

OdRxObjectPtr OdRxClass::findX(const OdRxClass* protocolClass) const
{
  // The nearest class wins: an extension on the class itself hides one on its parent. The lock is
  // taken anew for each class, not held over the whole climb.
  for (const OdRxClass* c = this; c; c = c->m_parent)
  {
    OdRxObjectPtr ext = c->getX(protocolClass);
    if (ext)
      return ext;
  }
  return OdRxObjectPtr();
}

void OdRxClassDictionary::add(OdRxClass* cls)
{
  std::lock_guard<std::recursive_mutex> lock(classMutex());
  // A later class with the same name takes the place of the earlier one.
  m_byName[cls->name()] = cls;
}

void OdRxClassDictionary::remove(OdRxClass* cls)
{
  std::lock_guard<std::recursive_mutex> lock(classMutex());
  auto it = m_byName.find(cls->name());
  // The entry may by now belong to another class registered under the same name; that one must
  // stay.
  if (it != m_byName.end() && it->second == cls)
    m_byName.erase(it);
}

OdRxClass* OdRxClassDictionary::find(const OdString& name) const
{
  std::lock_guard<std::recursive_mutex> lock(classMutex());
  auto it = m_byName.find(name);
  return it == m_byName.end() ? nullptr : it->second;
}

OdRxClass* OdRxClassDictionary::findByDxfName(const OdString& dxfName) const
{
  std::lock_guard<std::recursive_mutex> lock(classMutex());
  // Classes without a DXF name are passed over, otherwise a search for an empty text would return
  // one of them.
  for (const auto& entry : m_byName)
    if (!entry.second->dxfName().isEmpty() && entry.second->dxfName().iCompare(dxfName) == 0)
      return entry.second;
  return nullptr;
}

std::vector<OdRxClass*> OdRxClassDictionary::classes() const
{
  std::lock_guard<std::recursive_mutex> lock(classMutex());
  std::vector<OdRxClass*> result;
  for (const auto& entry : m_byName)
    result.push_back(entry.second);
  return result;
}

OdRxClassDictionary& odrxClassDictionary()
{
  static OdRxClassDictionary dictionary;
  return dictionary;
}

namespace odrx_detail
{
OdRxClass* initClass(OdRxClass*& slot, const wchar_t* name, OdRxClass* parent,
                     OdPseudoConstructorType ctor, const wchar_t* dxfName, const wchar_t* appName)
{
  std::lock_guard<std::recursive_mutex> lock(classMutex());
  // desc() tests the slot without the lock, so a caller that waited here may find it already
  // filled and must not create a second description.
  if (!slot)
  {
    auto* cls = new OdRxClass(name, parent, ctor, dxfName, appName);
    cls->addRef();
    odrxClassDictionary().add(cls);
    slot = cls;
  }
  return slot;
}

void uninitClass(OdRxClass*& slot)
{
  std::lock_guard<std::recursive_mutex> lock(classMutex());
  if (slot)
  {
    // Must come before the release: remove reads the class's name, and the dictionary would
    // otherwise keep a pointer to an object that may be gone. With the slot null again, a later
    // desc() registers the class afresh.
    odrxClassDictionary().remove(slot);
    slot->release();
    slot = nullptr;
  }
}
} // namespace odrx_detail
