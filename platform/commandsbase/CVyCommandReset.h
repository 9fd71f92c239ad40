#pragma once
#include <vector>

class CVyCommand;
class CVyCommandContext;

// Mix-in of commands whose remembered choices can be put back to their defaults. Every live
// command with it is listed, so that one call resets them all.
class CVyCommandReset
{
public:
  explicit CVyCommandReset(CVyCommand* command);
  virtual ~CVyCommandReset();
  CVyCommandReset(const CVyCommandReset&) = delete;
  CVyCommandReset& operator=(const CVyCommandReset&) = delete;

  virtual void ResetToDefaults(CVyCommandContext* context) = 0;
  CVyCommand* Command() const { return m_command; }

  // Resets every listed command.
  static void ResetAll(CVyCommandContext* context);
  static const std::vector<CVyCommandReset*>& All();

private:
  CVyCommand* m_command;
};
