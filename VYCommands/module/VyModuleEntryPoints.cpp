// The entry points through which the dynamic linker creates the module object.
#include "VyCommandsModule.h"

namespace
{
typedef OdRxMacModule<CVyCommandsModule, CVyCommandsModule> CVyCommandsModuleWrapper;

// The one module object, held as a plain pointer without a reference count; null before creation
// and after unloading.
OdRxModule* g_pSingletonModule = nullptr;

// Runs as the wrapper's delete hook, so the pointer does not outlast the object and a later load
// creates a new one.
void forgetSingleton()
{
  g_pSingletonModule = nullptr;
}
} // namespace

CVyCommandsModule* VyCommandsModule()
{
  // The cast is unchecked, and the result is null until odrxCreateModuleObject has run.
  return static_cast<CVyCommandsModule*>(g_pSingletonModule);
}

extern "C" __attribute__((visibility("default"))) OdRxModule* odrxCreateModuleObject(void* moduleHandle,
                                                                                      const wchar_t* moduleName)
{
  // A repeated call gets the existing object, and its arguments are ignored.
  if (g_pSingletonModule)
    return g_pSingletonModule;
  CVyCommandsModuleWrapper::setDeleteHook(&forgetSingleton);
  g_pSingletonModule = CVyCommandsModuleWrapper::createModule(moduleHandle, OdString(moduleName));
  return g_pSingletonModule;
}

extern "C" __attribute__((visibility("default"))) void odrxGetAPIVersion(int& major, int& minor, int& majorBuild,
                                                                          int& minorBuild)
{
  major = kOdRxApiVersion.major;
  minor = kOdRxApiVersion.minor;
  majorBuild = kOdRxApiVersion.majorBuild;
  minorBuild = kOdRxApiVersion.minorBuild;
}

extern "C" __attribute__((visibility("default"))) void deleteModuleObject()
{
  // Only forgets the pointer; the object is not deleted here.
  g_pSingletonModule = nullptr;
}
