#pragma once

// The geometric-constraint service of the host, present only where constraints are offered.
class CVyConstraintUtils
{
public:
  virtual ~CVyConstraintUtils() = default;
};

// The service, or none.
CVyConstraintUtils* GetConstraintUtils();
// Installs the service (not owned); none removes it.
void SetConstraintUtils(CVyConstraintUtils* service);
