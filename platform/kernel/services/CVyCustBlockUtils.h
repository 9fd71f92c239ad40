#pragma once

// The custom-block service of the host, present only where parametric blocks are offered.
class CVyCustBlockUtils
{
public:
  virtual ~CVyCustBlockUtils() = default;

  // The service, or none.
  static CVyCustBlockUtils* Get();
  // Installs the service (not owned); none removes it.
  static void Set(CVyCustBlockUtils* service);
};
