#pragma once
#include "CVyString.h"
#include "OdDbObjectId.h"

#include <vector>

// Small host queries that the commands share.
class CVyUtils
{
public:
  // The kernel's common messages, by type: 0 says that what was asked cannot be done.
  static CVyString getBaseString(int type);

  // Whether dynamic (parametric) blocks are supported by this host.
  static bool IsDynBlockSupportEnabled();
  static void SetDynBlockSupportEnabled(bool enabled);
  // The paper-space viewports with a clipping boundary that is not a rectangle among the
  // selection, for the copies that must take their boundary along. Paper-space viewports are
  // kept whole but not modelled yet, so there are none.
  static void GetNonRectViewports(const std::vector<OdDbObjectId>& selection, std::vector<OdDbObjectId>& viewports,
                                  bool addToSelection);
};
