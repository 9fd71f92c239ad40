#pragma once

// Small host queries that the commands share.
class CVyUtils
{
public:
  // Whether dynamic (parametric) blocks are supported by this host.
  static bool IsDynBlockSupportEnabled();
  static void SetDynBlockSupportEnabled(bool enabled);
};
