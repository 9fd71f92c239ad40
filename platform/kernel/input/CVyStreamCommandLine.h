#pragma once
#include "CVyCommandLine.h"

#include <cstdio>

// A command line over text streams: the terminal, or a script file. Lines that are only a
// comment (';' first) are skipped. When the input is not a terminal, each line read is echoed
// after its prompt so that the output reads as the session did.
//
// There is no event loop around it, so it runs Qt's events itself: before each input, and
// while a terminal or pipe has nothing to read, so that posted events, queued calls and timers
// go on as they do in the window.
class CVyStreamCommandLine : public CVyCommandLine
{
public:
  CVyStreamCommandLine(std::FILE* input, std::FILE* output, bool echoInput);

  bool ReadLine(const CVyString& prompt, CVyString& line) override;
  void Print(const CVyString& message) override;

private:
  void WaitForInput();

  std::FILE* m_input;
  std::FILE* m_output;
  bool m_echo;
  bool m_waits; // the input is no regular file: reading may wait
};
