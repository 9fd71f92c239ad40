#include "CVyCommandReset.h"

#include <algorithm>

namespace
{
std::vector<CVyCommandReset*>& registry()
{
  static std::vector<CVyCommandReset*> commands;
  return commands;
}
} // namespace

CVyCommandReset::CVyCommandReset(CVyCommand* command) : m_command(command)
{
  registry().push_back(this);
}

CVyCommandReset::~CVyCommandReset()
{
  std::vector<CVyCommandReset*>& all = registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void CVyCommandReset::ResetAll(CVyCommandContext* context)
{
  // A copy: a reset may not change the list, but a command may go while it runs.
  const std::vector<CVyCommandReset*> all = registry();
  for (CVyCommandReset* command : all)
    command->ResetToDefaults(context);
}

const std::vector<CVyCommandReset*>& CVyCommandReset::All()
{
  return registry();
}
