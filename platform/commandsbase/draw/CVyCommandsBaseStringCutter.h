#pragma once
#include "CVyString.h"

// Cuts a text at its commas, one piece after the other.
class CVyCommandsBaseStringCutter
{
public:
  explicit CVyCommandsBaseStringCutter(const CVyString& text) : m_text(text) {}
  // The next piece; true when it was the last one (and for every call after it, with an empty piece).
  bool GetNext(CVyString& piece);

private:
  CVyString m_text;
  int m_position = 0;
};
