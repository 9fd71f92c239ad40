#pragma once
#include "CVyString.h"

#include <deque>
#include <vector>

class OdEdCommand;

// What a document is doing now, as flags: whether a command runs (nested runs counted),
// whether a script feeds it, whether a modal dialog is open, whether the user has only the
// command line. Timed work such as automatic saving, and input that depends on the cursor,
// hold back while IsBusy says yes.
class CVyCommandState
{
public:
  // The bits of the word the drawing reports as CMDACTIVE (Word()).
  enum Flag
  {
    kTransparentCommand = 0x2,
    kScriptRunning = 0x4, // the command line is fed by a script: nobody answers a dialog
    kModalDialog = 0x8,
    kCommandLineOnly = 0x20 // no window: dialog commands ask on the command line where nobody sees a dialog
  };
  static const unsigned int kCommandActive = 0x1;

  // A command of the document starts (none: a run the host makes without a command object)
  // or ends; nested runs stack.
  void BeginCommand(OdEdCommand* command = nullptr)
  {
    ++m_depth;
    m_running.push_back(command);
  }
  void EndCommand()
  {
    if (m_depth > 0)
      --m_depth;
    if (!m_running.empty())
      m_running.pop_back();
  }
  int CommandDepth() const { return m_depth; }
  // The commands running now, the outermost first; an entry may be null.
  const std::vector<OdEdCommand*>& RunningCommands() const { return m_running; }

  void SetFlag(Flag flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
  bool HasFlag(Flag flag) const { return (m_flags & flag) != 0; }
  unsigned int Flags() const { return m_flags; }
  // The flags with kCommandActive while a command runs.
  unsigned int Word() const { return m_flags | (m_depth > 0 ? kCommandActive : 0); }

  // The command-state word of the drawing (16 bits) that commands test before they ask:
  // 0x4 a script feeds the command, 0x20 nobody sees a window (both: no interactive run);
  // 0x40 is kept for a command started on one picked entity, which nothing sets yet.
  enum DrawingFlag
  {
    kDrawingScript = 0x4,
    kDrawingCommandLineOnly = 0x20,
    kDrawingPickedEntity = 0x40
  };
  unsigned short DrawingFlags() const
  {
    return (HasFlag(kScriptRunning) ? kDrawingScript : 0) | (HasFlag(kCommandLineOnly) ? kDrawingCommandLineOnly : 0);
  }

  // A command of the document runs now.
  bool IsCommandActive() const { return m_depth > 0; }
  // The document waits on something other than its command line: a script or a modal dialog.
  bool IsBusy() const { return HasFlag(kScriptRunning) || HasFlag(kModalDialog); }

  // The commands the host ran in the document, the oldest first; the oldest go beyond
  // kHistoryLimit.
  static const int kHistoryLimit = 10000;
  void AddToHistory(const CVyString& globalName)
  {
    m_history.push_back(globalName);
    if (m_history.size() > size_t(kHistoryLimit))
      m_history.pop_front();
  }
  const std::deque<CVyString>& History() const { return m_history; }

  // Editing sessions in the document during which it is not saved automatically: a reference
  // edited in place, a block in the block editor, and the two states of their own in which
  // the host keeps its drawing from being written (0 and 1). None until their editors set them.
  bool IsReferenceEditing() const { return m_referenceEditing; }
  void SetReferenceEditing(bool on) { m_referenceEditing = on; }
  bool IsBlockEditing() const { return m_blockEditing; }
  void SetBlockEditing(bool on) { m_blockEditing = on; }
  bool IsNoSaveState(int which) const { return which >= 0 && which < 2 && m_noSave[which]; }
  void SetNoSaveState(int which, bool on)
  {
    if (which >= 0 && which < 2)
      m_noSave[which] = on;
  }

private:
  std::deque<CVyString> m_history;
  bool m_referenceEditing = false;
  bool m_blockEditing = false;
  bool m_noSave[2] = {false, false};
  std::vector<OdEdCommand*> m_running;
  int m_depth = 0;
  unsigned int m_flags = 0;
};
