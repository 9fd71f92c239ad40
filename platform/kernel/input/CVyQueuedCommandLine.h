#pragma once
#include "CVyCommandLine.h"

#include <QStringList>
#include <deque>

// A command line fed from a list of lines and pointer events, that keeps everything printed.
// Tests and scripted callers type through it exactly as a person types at the terminal, and
// move and click the pointer through the same entry the window uses.
class CVyQueuedCommandLine : public CVyCommandLine
{
public:
  void Type(const QString& line);
  void Type(const QStringList& lines);
  // A cursor position: the request's trackers and snaps follow it; nothing is chosen.
  void MoveCursor(const OdGePoint3d& point, bool ctrl = false);
  // A point chosen with the pointer (snaps apply to it).
  void Pick(const OdGePoint3d& point, bool ctrl = false, bool shift = false);
  // A press at the first point, the pointer dragged through the others with the button held,
  // and let go at the last; shift is held throughout when set.
  void Drag(const std::vector<OdGePoint3d>& path, bool shift = false);
  // The same in parts, as the window sends them: the press (a pick followed by a drag event
  // there), cursor moves with the button held, and the release.
  void Press(const OdGePoint3d& point, bool shift = false);
  void DragTo(const OdGePoint3d& point, bool shift = false);
  void Release(const OdGePoint3d& point, bool shift = false);
  // A key pressed over the view (a Qt key code).
  void Key(int key);
  bool HasPending() const { return !m_pending.empty(); }

  bool ReadLine(const CVyString& prompt, CVyString& line) override;
  bool ReadEvent(const CVyString& prompt, bool promptShown, CVyInputEvent& event) override;
  void Print(const CVyString& message) override;

  // Everything shown so far: prompts with the typed answer after them, and messages.
  QString Transcript() const { return m_transcript; }
  QStringList Prompts() const { return m_prompts; }
  QStringList Messages() const { return m_messages; }
  void ClearTranscript();

private:
  std::deque<CVyInputEvent> m_pending;
  QString m_transcript;
  QStringList m_prompts;
  QStringList m_messages;
};
