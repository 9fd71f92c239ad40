#pragma once

// Optional services of the host, each null where the host has none; hosts and tests install
// them.
// The customer involvement programme.
class CVyCIP
{
public:
  virtual ~CVyCIP() = default;
};
CVyCIP* GetVyCIP();
void SetVyCIP(CVyCIP* service);

// The drawing-standards manager.
class CVyStandardManager
{
public:
  virtual ~CVyStandardManager() = default;
};
CVyStandardManager* GetVyStandardManager();
void SetVyStandardManager(CVyStandardManager* service);
