#pragma once

// What a document is doing now, as flags: whether a command runs (nested runs counted),
// whether a script feeds it, whether a modal dialog is open. Timed work such as automatic
// saving, and input that depends on the cursor, hold back while either query says yes.
class CVyCommandState
{
public:
  enum Flag
  {
    kScriptRunning = 1,
    kModalDialog = 2,
    kTransparentCommand = 4
  };

  void BeginCommand() { ++m_depth; }
  void EndCommand()
  {
    if (m_depth > 0)
      --m_depth;
  }
  int CommandDepth() const { return m_depth; }

  void SetFlag(Flag flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
  bool HasFlag(Flag flag) const { return (m_flags & flag) != 0; }
  unsigned int Flags() const { return m_flags; }

  // A command of the document runs now.
  bool IsCommandActive() const { return m_depth > 0; }
  // The document waits on something other than its command line: a script or a modal dialog.
  bool IsBusy() const { return HasFlag(kScriptRunning) || HasFlag(kModalDialog); }

private:
  int m_depth = 0;
  unsigned int m_flags = 0;
};
