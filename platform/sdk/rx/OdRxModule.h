#pragma once
#include "OdRxObject.h"
#include "OdString.h"
#include "OdAlloc.h"

#include <atomic>
#include <new>

// A run-time extension module. The dynamic linker creates it through the module's exported
// odrxCreateModuleObject, calls initApp after loading and uninitApp before unloading, and
// finally deleteModule.
class OdRxModule : public OdRxObject
{
public:
  static OdRxClass* desc();
  OdRxClass* isA() const override;

  void addRef() override = 0;
  void release() override = 0;
  long numRefs() const override = 0;

  virtual void* sysData() = 0;
  virtual void deleteModule() = 0;
  virtual void initApp() = 0;
  virtual void uninitApp() = 0;
  virtual OdString moduleName() const = 0;
};
typedef OdSmartPtr<OdRxModule> OdRxModulePtr;

// The version of the module interface that the dynamic linker accepts.
struct OdRxApiVersion
{
  int major;
  int minor;
  int majorBuild;
  int minorBuild;
};
constexpr OdRxApiVersion kOdRxApiVersion = {4, 3, 2, 0};

// Supplies the bookkeeping that every module object needs: the reference count, the module
// handle given by the loader and the module's name. T is the module class, TBase its base.
// The module may set a hook that deleteModule calls before the object goes, so that it can
// forget its singleton.
template <class T, class TBase = T>
class OdRxMacModule : public T
{
public:
  static OdRxMacModule* createModule(void* handle, const OdString& name)
  {
    void* memory = odrxAlloc(sizeof(OdRxMacModule));
    try
    {
      return new (memory) OdRxMacModule(handle, name);
    }
    catch (...)
    {
      odrxFree(memory);
      throw;
    }
  }

  static void setDeleteHook(void (*hook)()) { s_deleteHook = hook; }

  void addRef() override { m_refs.fetch_add(1); }
  void release() override { m_refs.fetch_sub(1); }
  long numRefs() const override { return m_refs.load(); }
  void* sysData() override { return m_handle; }
  OdString moduleName() const override { return m_name; }

  void deleteModule() override
  {
    if (s_deleteHook)
      s_deleteHook();
    this->~OdRxMacModule();
    odrxFree(this);
  }

private:
  OdRxMacModule(void* handle, const OdString& name) : m_handle(handle), m_name(name) {}

  std::atomic<int> m_refs{0};
  void* m_handle;
  OdString m_name;
  static inline void (*s_deleteHook)() = nullptr;
};
