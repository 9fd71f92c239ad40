#pragma once
#include "OdRxObject.h"
#include "OdString.h"

#include <map>
#include <vector>

typedef OdRxObjectPtr (*OdPseudoConstructorType)();

// Run-time description of a class: its name, parent, factory and protocol extensions.
class OdRxClass : public OdRxObject
{
public:
  OdRxClass(const OdString& name, OdRxClass* parent, OdPseudoConstructorType constructor,
            const OdString& dxfName = OdString(), const OdString& appName = OdString());
  ~OdRxClass() override;

  static OdRxClass* desc();
  OdRxClass* isA() const override;

  const OdString& name() const { return m_name; }
  const OdString& dxfName() const { return m_dxfName; }
  const OdString& appName() const { return m_appName; }
  OdRxClass* myParent() const { return m_parent; }
  bool isDerivedFrom(const OdRxClass* other) const;

  // A new object of this class; raises OdError(eNotApplicable) for an abstract class.
  OdRxObjectPtr create() const;
  bool isAbstract() const { return m_constructor == nullptr; }

  // Protocol extensions registered on this very class.
  void addX(const OdRxClass* protocolClass, OdRxObject* extension);
  OdRxObjectPtr getX(const OdRxClass* protocolClass) const;
  OdRxObjectPtr delX(const OdRxClass* protocolClass);
  // The extension of this class or of the nearest parent that has one.
  OdRxObjectPtr findX(const OdRxClass* protocolClass) const;

private:
  OdString m_name;
  OdString m_dxfName;
  OdString m_appName;
  OdRxClass* m_parent;
  OdPseudoConstructorType m_constructor;
  std::map<const OdRxClass*, OdRxObjectPtr> m_extensions;
};

// The registry of run-time classes by name.
class OdRxClassDictionary
{
public:
  void add(OdRxClass* cls);
  void remove(OdRxClass* cls);
  OdRxClass* find(const OdString& name) const;
  OdRxClass* findByDxfName(const OdString& dxfName) const;
  std::vector<OdRxClass*> classes() const;

private:
  std::map<OdString, OdRxClass*, OdStringLessNoCase> m_byName;
};

OdRxClassDictionary& odrxClassDictionary();

// Declares the run-time members of a class derived from OdRxObject.
#define VYRX_DECLARE_MEMBERS(ClassName)                                  \
public:                                                                   \
  static OdRxClass* desc();                                               \
  static OdSmartPtr<ClassName> cast(const OdRxObject* p)                  \
  {                                                                       \
    return OdSmartPtr<ClassName>(dynamic_cast<ClassName*>(const_cast<OdRxObject*>(p))); \
  }                                                                       \
  static OdSmartPtr<ClassName> createObject();                            \
  OdRxClass* isA() const override;                                        \
  static void rxInit();                                                   \
  static void rxUninit();

namespace odrx_detail
{
// Creates and registers a class description once; rxUninit removes it again so that a
// module that defined the class can be unloaded.
OdRxClass* initClass(OdRxClass*& slot, const wchar_t* name, OdRxClass* parent,
                     OdPseudoConstructorType ctor, const wchar_t* dxfName, const wchar_t* appName);
void uninitClass(OdRxClass*& slot);
} // namespace odrx_detail

#define VYRX_DEFINE_COMMON(ClassName, ParentName, ctor, dxfName, appName)                         \
  static OdRxClass* g_p##ClassName##Desc = nullptr;                                              \
  OdRxClass* ClassName::desc()                                                                    \
  {                                                                                               \
    if (!g_p##ClassName##Desc)                                                                    \
      odrx_detail::initClass(g_p##ClassName##Desc, L## #ClassName, ParentName::desc(), ctor,      \
                             dxfName, appName);                                                   \
    return g_p##ClassName##Desc;                                                                  \
  }                                                                                               \
  OdRxClass* ClassName::isA() const { return desc(); }                                            \
  void ClassName::rxInit() { desc(); }                                                            \
  void ClassName::rxUninit() { odrx_detail::uninitClass(g_p##ClassName##Desc); }

// A class that can be created by name.
#define VYRX_DEFINE_MEMBERS2(ClassName, ParentName, dxfName, appName)                             \
  static OdRxObjectPtr ClassName##PseudoConstructor() { return OdRxObjectPtr(new ClassName()); } \
  OdSmartPtr<ClassName> ClassName::createObject() { return OdSmartPtr<ClassName>(new ClassName()); } \
  VYRX_DEFINE_COMMON(ClassName, ParentName, &ClassName##PseudoConstructor, dxfName, appName)

#define VYRX_DEFINE_MEMBERS(ClassName, ParentName) VYRX_DEFINE_MEMBERS2(ClassName, ParentName, L"", L"")

// A class that cannot be created by itself; createObject raises OdError(eNotApplicable).
#define VYRX_DEFINE_ABSTRACT(ClassName, ParentName)                                               \
  OdSmartPtr<ClassName> ClassName::createObject() { throw OdError(eNotApplicable); }              \
  VYRX_DEFINE_COMMON(ClassName, ParentName, nullptr, L"", L"")
