#include "CVyCommandLine.h"

namespace
{
CVyCommandLine* g_current = nullptr;
}

CVyCommandLine* CVyCommandLine::Current()
{
  return g_current;
}

void CVyCommandLine::SetCurrent(CVyCommandLine* commandLine)
{
  g_current = commandLine;
}
