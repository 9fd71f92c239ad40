#pragma once
#include "OdRxModule.h"

#include <vector>

// Loads run-time modules by name from the modules folder and keeps them until unloaded.
//
// A module named "Name" is the file "libName.so" (or "Name.so") in the modules folder; a name
// with a slash is taken as a path. The folder is, in order: the one set with setModulesPath,
// the environment variable VY_MODULES_PATH, the folder of the SDK library itself.
class OdRxDynamicLinker
{
public:
  // Loads the module, checks its API version, creates its object and runs initApp. A module
  // that is already loaded is returned as it is. Failure raises OdError naming the file and
  // the reason, or, when `silent` is set, gives null.
  OdRxModulePtr loadModule(const OdString& name, bool silent = false);
  // The loaded module of that name, or null; never loads.
  OdRxModulePtr getModule(const OdString& name) const;
  // Runs uninitApp and deleteModule and closes the file. False when no such module is loaded.
  bool unloadModule(const OdString& name);
  void unloadAll();

  std::vector<OdString> loadedModuleNames() const;

  void setModulesPath(const OdString& folder) { m_modulesPath = folder; }
  OdString modulesPath() const;
  OdString moduleFileName(const OdString& name) const;

private:
  struct Loaded
  {
    OdString name;
    void* handle;
    OdRxModule* module;
  };

  OdRxModulePtr load(const OdString& name);

  std::vector<Loaded> m_modules;
  OdString m_modulesPath;
};

OdRxDynamicLinker* odrxDynamicLinker();

// The signatures of a module's exported entry points.
extern "C"
{
typedef void (*OdRxGetApiVersionFn)(int& major, int& minor, int& majorBuild, int& minorBuild);
typedef OdRxModule* (*OdRxCreateModuleObjectFn)(void* handle, const wchar_t* name);
}
