#pragma once

class CVyCommand;
class CVyCommandContext;

// Mixin of commands that keep option values between runs: the host can put them back to
// their defaults.
class CVyCommandReset
{
public:
  explicit CVyCommandReset(CVyCommand* command) : m_command(command) {}
  virtual ~CVyCommandReset() = default;
  virtual void ResetToDefaults(CVyCommandContext* context) = 0;
  CVyCommand* GetCommand() const { return m_command; }

private:
  CVyCommand* m_command;
};
