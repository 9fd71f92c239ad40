#pragma once
#include "CVyCommandLine.h"

#include <cstdio>

// A command line over text streams: the terminal, or a script file. Lines that are only a
// comment (';' first) are skipped. When the input is not a terminal, each line read is echoed
// after its prompt so that the output reads as the session did.
class CVyStreamCommandLine : public CVyCommandLine
{
public:
  CVyStreamCommandLine(std::FILE* input, std::FILE* output, bool echoInput);

  bool ReadLine(const CVyString& prompt, CVyString& line) override;
  void Print(const CVyString& message) override;

private:
  std::FILE* m_input;
  std::FILE* m_output;
  bool m_echo;
};
