/*
 * Finds module files, opens them with dlopen and keeps a list of what is loaded. loadModule
 * answers from the list or passes the name to load, which resolves the path, checks entry points
 * and API version, creates the module object and starts it. A failure on the way closes the file
 * again and raises an OdError that names it. unloadModule takes a module off the list, shuts it
 * down and closes its file last.
 */
#include "OdRxDynamicLinker.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <dlfcn.h>

namespace
{
OdString ownLibraryFolder()
{
  Dl_info info{};
  // dladdr tells which loaded file contains the given address; the address of a function of this
  // library therefore yields the library's own path.
  if (dladdr(reinterpret_cast<void*>(&odrxDynamicLinker), &info) && info.dli_fname)
    return OdString(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath());
  return OdString(QDir::currentPath());
}

OdError loadError(OdResult code, const OdString& file, const OdString& reason)
{
  return OdError(code, OdString(L"Cannot load module ") + file + L": " + reason);
}

bool sameName(const OdString& a, const OdString& b)
{
  return a.iCompare(b) == 0;
}
} // namespace

OdRxDynamicLinker* odrxDynamicLinker()
{
  static OdRxDynamicLinker linker;
  return &linker;
}

OdString OdRxDynamicLinker::modulesPath() const
{
  if (!m_modulesPath.isEmpty())
    return m_modulesPath;
  if (const char* env = std::getenv("VY_MODULES_PATH"); env && *env)
    return OdString(QString::fromLocal8Bit(env));
  return ownLibraryFolder();
}

OdString OdRxDynamicLinker::moduleFileName(const OdString& name) const
{
  const QString qName = name.toQString();
  if (qName.contains('/'))
    return name;
  const QDir folder(modulesPath().toQString());
  // "Name" is tried as "libName.so", then as "Name.so". "libName.so" is tried as "liblibName.so"
  // first and found on the second try.
  const QString plain = qName.endsWith(".so") ? qName : qName + ".so";
  const QString withPrefix = "lib" + plain;
  if (QFileInfo::exists(folder.filePath(withPrefix)))
    return OdString(folder.filePath(withPrefix));
  if (QFileInfo::exists(folder.filePath(plain)))
    return OdString(folder.filePath(plain));
  // Neither file exists; the usual form is returned so that the error message can name the file
  // expected.
  return OdString(folder.filePath(withPrefix));
}

OdRxModulePtr OdRxDynamicLinker::getModule(const OdString& name) const
{
  // Compares the names as they were given to loadModule, apart from case, so a module loaded by
  // its path is found by that path only.
  for (const Loaded& entry : m_modules)
    if (sameName(entry.name, name))
      return OdRxModulePtr(entry.module);
  return OdRxModulePtr();
}

OdRxModulePtr OdRxDynamicLinker::loadModule(const OdString& name, bool silent)
{
  if (OdRxModulePtr existing = getModule(name))
    return existing;
  try
  {
    return load(name);
  }
  catch (const OdError&)
  {
    if (silent)
      return OdRxModulePtr();
    throw;
  }
}

OdRxModulePtr OdRxDynamicLinker::load(const OdString& name)
{
  const OdString file = moduleFileName(name);
  if (!QFileInfo::exists(file.toQString()))
    throw loadError(eModuleNotFound, file, L"no such file");

  // RTLD_NOW resolves the functions at once, so a missing one fails here and not in the middle of
  // a later call. RTLD_LOCAL keeps the module's symbols from being used to resolve those of other
  // modules.
  void* handle = dlopen(file.toUtf8().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
    throw loadError(eLoadModuleFailed, file, OdString(dlerror()));

  auto getVersion = reinterpret_cast<OdRxGetApiVersionFn>(dlsym(handle, "odrxGetAPIVersion"));
  auto create = reinterpret_cast<OdRxCreateModuleObjectFn>(dlsym(handle, "odrxCreateModuleObject"));
  if (!getVersion || !create)
  {
    dlclose(handle);
    throw loadError(eModuleEntryPointMissing, file, L"it has no module entry points");
  }

  // Starts at -1 so that a module which leaves the fields unset cannot match.
  OdRxApiVersion version{-1, -1, -1, -1};
  getVersion(version.major, version.minor, version.majorBuild, version.minorBuild);
  if (version.major != kOdRxApiVersion.major || version.minor != kOdRxApiVersion.minor ||
      version.majorBuild != kOdRxApiVersion.majorBuild)
  {
    dlclose(handle);
    throw loadError(eIncompatibleModuleVersion, file,
                    OdString::format(L"it was built for API %d.%d.%d.%d, this SDK is %d.%d.%d.%d",
                                     version.major, version.minor, version.majorBuild, version.minorBuild,
                                     kOdRxApiVersion.major, kOdRxApiVersion.minor,
                                     kOdRxApiVersion.majorBuild, kOdRxApiVersion.minorBuild));
  }

  OdRxModule* module = nullptr;
  try
  {
    module = create(handle, name.c_str());
    if (!module)
      throw OdError(eLoadModuleFailed, L"it created no module object");
    module->addRef();
    // Listed before initApp runs, so that code called from there already finds the module with
    // getModule.
    m_modules.push_back({name, handle, module});
    module->initApp();
  }
  catch (const std::exception& e)
  {
    if (module)
    {
      m_modules.pop_back();
      module->release();
      module->deleteModule();
    }
    dlclose(handle);
    const OdError* od = dynamic_cast<const OdError*>(&e);
    // An OdError keeps its own code, and any other exception becomes eLoadModuleFailed; either way
    // the text gains the file name.
    throw loadError(od ? od->code() : eLoadModuleFailed, file,
                    od ? od->description() : OdString(e.what()));
  }
  return OdRxModulePtr(module);
}

bool OdRxDynamicLinker::unloadModule(const OdString& name)
{
  for (auto it = m_modules.begin(); it != m_modules.end(); ++it)
  {
    if (!sameName(it->name, name))
      continue;
    // A copy, because the erase destroys the list's entry. unloadAll passes the name by reference
    // from that same entry, so `name` must not be used after the erase either.
    const Loaded entry = *it;
    m_modules.erase(it);
    entry.module->uninitApp();
    entry.module->release();
    // In OdRxMacModule release only counts down, and the object is destroyed here. Its code lies
    // in the module's file, so dlclose has to wait until this is done.
    entry.module->deleteModule();
    dlclose(entry.handle);
    return true;
  }
  return false;
}

void OdRxDynamicLinker::unloadAll()
{
  // Unloads from the back, so a module goes before those that were listed ahead of it and that it
  // may rely on.
  while (!m_modules.empty())
    unloadModule(m_modules.back().name);
}

std::vector<OdString> OdRxDynamicLinker::loadedModuleNames() const
{
  std::vector<OdString> names;
  for (const Loaded& entry : m_modules)
    names.push_back(entry.name);
  return names;
}
