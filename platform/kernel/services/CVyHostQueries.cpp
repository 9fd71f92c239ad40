// The optional host services and switches that the module asks for before it registers the
// commands that need them.
#include "CVyApi.h"
#include "CVyAssocPatternUtils.h"
#include "CVyBlockEditorUtils.h"
#include "CVyConstraintUtils.h"
#include "CVyQuellinBrowser.h"
#include "CVyVersionManagerUtils.h"
#include "CVyCustBlockUtils.h"
#include "CVyDbExtension.h"
#include "CVyHostServices.h"
#include "CVyUtils.h"

namespace
{
// These pointers are null until their setters are called, so callers have to test what the getters
// return. The setters delete nothing, so whoever installs a service keeps it alive until it is
// replaced or removed.
CVyCustBlockUtils* g_custBlockUtils = nullptr;
CVyConstraintUtils* g_constraintUtils = nullptr;
bool g_dynBlocks = false;
CVyBlockEditorUtils* g_blockEditorUtils = nullptr;
CVyDbExtension* g_dbExtension = nullptr;
CVyAssocPatternUtils* g_assocPatterns = nullptr;
} // namespace

CVyCustBlockUtils* CVyCustBlockUtils::Get()
{
  return g_custBlockUtils;
}

void CVyCustBlockUtils::Set(CVyCustBlockUtils* service)
{
  // Null removes the service, and Get then answers as it did at the start.
  g_custBlockUtils = service;
}

CVyConstraintUtils* GetConstraintUtils()
{
  return g_constraintUtils;
}

void SetConstraintUtils(CVyConstraintUtils* service)
{
  g_constraintUtils = service;
}

bool CVyUtils::IsDynBlockSupportEnabled()
{
  return g_dynBlocks;
}

void CVyUtils::SetDynBlockSupportEnabled(bool enabled)
{
  // Only stores the switch and tells no one; code that has already asked is not informed of a
  // change.
  g_dynBlocks = enabled;
}

CVyBlockEditorUtils* CVyBlockEditorUtils::Get()
{
  return g_blockEditorUtils;
}

void CVyBlockEditorUtils::Set(CVyBlockEditorUtils* service)
{
  g_blockEditorUtils = service;
}

// The cloud storage, the version manager and the programming interface come with their own
// services; none exists in this build.
CVyQuellinBrowser* GetQuellinBrowser()
{
  // This getter and the two after it have no variable behind them: null is their fixed answer, and
  // callers must do without the service.
  return nullptr;
}

CVyVersionManagerUtils* GetVersionManagerUtils()
{
  return nullptr;
}

CVyApi* VYAPI()
{
  return nullptr;
}

void CVyUtils::GetNonRectViewports(const std::vector<OdDbObjectId>&, std::vector<OdDbObjectId>& viewports, bool)
{
  // The given ids and the flag are not looked at. The list is cleared so that a caller who reuses
  // it does not take old ids for a result.
  viewports.clear();
}

CVyDbExtension* GetVyDbExtension()
{
  return g_dbExtension;
}

void SetVyDbExtension(CVyDbExtension* extension)
{
  g_dbExtension = extension;
}

CVyAssocPatternUtils* CVyAssocPatternUtils::Get()
{
  return g_assocPatterns;
}

void CVyAssocPatternUtils::Set(CVyAssocPatternUtils* service)
{
  g_assocPatterns = service;
}

namespace
{
// Unnamed namespaces in one file are the same namespace, so these names must differ from those
// above.
CVyCIP* g_cip = nullptr;
CVyStandardManager* g_standardManager = nullptr;
} // namespace

CVyCIP* GetVyCIP()
{
  return g_cip;
}

void SetVyCIP(CVyCIP* service)
{
  g_cip = service;
}

CVyStandardManager* GetVyStandardManager()
{
  return g_standardManager;
}

void SetVyStandardManager(CVyStandardManager* service)
{
  g_standardManager = service;
}
