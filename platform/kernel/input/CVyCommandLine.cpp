/*
 * Keeps a non-owning pointer to the current command line, null until one is set, and supplies a
 * lines-only event reader.
 */
#include "CVyCommandLine.h"

namespace
{
CVyCommandLine* g_current = nullptr;
}

bool CVyCommandLine::ReadEvent(const CVyString& prompt, bool promptShown, CVyInputEvent& event)
{
  event.kind = CVyInputEvent::kLine;
  return ReadLine(prompt, event.text);
}

CVyCommandLine* CVyCommandLine::Current()
{
  return g_current;
}

void CVyCommandLine::SetCurrent(CVyCommandLine* commandLine)
{
  g_current = commandLine;
}
