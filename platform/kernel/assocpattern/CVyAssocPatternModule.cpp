// The pattern module: while it is loaded, the kernel's associative-pattern service is there.
#include "CVyAssocPatternService.h"

#include "CVyAssocPatternParams.h"

#include "OdDbIdMapping.h"
#include "OdRxDynamicLinker.h"
#include "OdRxEventReactor.h"
#include "OdRxModule.h"

namespace
{
// A deep clone of a pattern within its drawing (a copy, a preview) shares the original's
// blocks; the clone gets blocks of its own so that changing it leaves the original alone.
class CVyAssocPatternCloneReactor : public OdRxEventReactor
{
public:
  void addRef() override {}
  void release() override {}
  void endDeepClone(OdDbIdMapping& mapping) override
  {
    if (m_busy)
      return; // the copies of blocks made below are clones too
    m_busy = true;
    try
    {
      for (const OdDbIdPair& pair : mapping.pairs())
        if (pair.isCloned() && pair.key().database() == pair.value().database())
          // Read first: the other clones are not to be opened for write.
          if (OdDbBlockReferencePtr clone = OdDbBlockReference::cast(pair.value().openObject().get()))
            if (CVyAssocPatternParams::IsKeptBy(clone.get()))
            {
              clone->upgradeOpen();
              CVyAssocPatternService::GiveOwnBlocks(clone.get());
            }
    }
    catch (const OdError&)
    {
    }
    m_busy = false;
  }

private:
  bool m_busy = false;
};

class CVyAssocPatternModule : public OdRxModule
{
public:
  void initApp() override
  {
    CVyAssocPatternUtils::Set(&m_service);
    odedEditor()->addReactor(&m_reactor);
  }
  void uninitApp() override
  {
    odedEditor()->removeReactor(&m_reactor);
    if (CVyAssocPatternUtils::Get() == &m_service)
      CVyAssocPatternUtils::Set(nullptr);
  }

private:
  CVyAssocPatternService m_service;
  CVyAssocPatternCloneReactor m_reactor;
};

typedef OdRxMacModule<CVyAssocPatternModule, CVyAssocPatternModule> CVyAssocPatternModuleWrapper;
OdRxModule* g_module = nullptr;

void forgetModule()
{
  g_module = nullptr;
}
} // namespace

extern "C" __attribute__((visibility("default"))) OdRxModule* odrxCreateModuleObject(void* handle, const wchar_t* name)
{
  if (g_module)
    return g_module;
  CVyAssocPatternModuleWrapper::setDeleteHook(&forgetModule);
  g_module = CVyAssocPatternModuleWrapper::createModule(handle, OdString(name));
  return g_module;
}

extern "C" __attribute__((visibility("default"))) void odrxGetAPIVersion(int& major, int& minor, int& majorBuild,
                                                                          int& minorBuild)
{
  major = kOdRxApiVersion.major;
  minor = kOdRxApiVersion.minor;
  majorBuild = kOdRxApiVersion.majorBuild;
  minorBuild = kOdRxApiVersion.minorBuild;
}
