#pragma once

class CVyCommandContext;

// Mix-in of commands that keep option values between runs: ResetToDefaults puts them back to
// what they are when the module loads.
class CVyCommandReset
{
public:
  virtual ~CVyCommandReset() = default;
  virtual void ResetToDefaults(CVyCommandContext* context) = 0;
};
