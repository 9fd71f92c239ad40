#pragma once
#include "CVyString.h"

// The host's command line as the kernel sees it: one stream of typed lines, whether they come
// from a person at a terminal, a script, the window's command line or a test, and the place
// where messages and prompts are printed.
class CVyCommandLine
{
public:
  virtual ~CVyCommandLine() = default;

  // Shows the prompt and waits for the next line. False at the end of input.
  virtual bool ReadLine(const CVyString& prompt, CVyString& line) = 0;
  // Prints a message on a line of its own.
  virtual void Print(const CVyString& message) = 0;

  // The command line of the running session; set by the host.
  static CVyCommandLine* Current();
  static void SetCurrent(CVyCommandLine* commandLine);
};
