#pragma once
#include "VyResultCodes.h"

#include <functional>

// Input that has to run inside a running command (a value asked for by a palette or a
// transparent command while another command waits at its prompt). It is made active, the
// host then runs the DUMMYIO command, and DUMMYIO executes the pending input once.
class CVyQuiescentUserIO
{
public:
  explicit CVyQuiescentUserIO(std::function<int()> pendingInput);
  ~CVyQuiescentUserIO();

  CVyQuiescentUserIO(const CVyQuiescentUserIO&) = delete;
  CVyQuiescentUserIO& operator=(const CVyQuiescentUserIO&) = delete;

  // The object whose pending input must run now, or null.
  static CVyQuiescentUserIO* GetActiveIO();

  void Activate();
  void Deactivate();
  bool IsActive() const { return GetActiveIO() == this; }

  // Runs the pending input and stops being active; the input's result code, or kVyNone when
  // it already ran.
  int Execute();
  bool HasRun() const { return m_ran; }

private:
  std::function<int()> m_pendingInput;
  bool m_ran = false;
};
