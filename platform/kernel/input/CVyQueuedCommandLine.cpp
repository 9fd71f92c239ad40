/*
 * Plays back queued input in the order it was added and records what a session would show. The
 * typing and pointer methods only append events; reading takes them from the front, and a line
 * request is built on the event reader. Prompts and messages are kept both in lists of their own
 * and in one running transcript.
 */
#include "CVyQueuedCommandLine.h"

void CVyQueuedCommandLine::Type(const QString& line)
{
  // The kind is left at its default, which is a typed line.
  CVyInputEvent e;
  e.text = CVyString(line);
  m_pending.push_back(e);
}

void CVyQueuedCommandLine::Type(const QStringList& lines)
{
  for (const QString& l : lines)
    Type(l);
}

void CVyQueuedCommandLine::MoveCursor(const OdGePoint3d& point, bool ctrl)
{
  CVyInputEvent e;
  e.kind = CVyInputEvent::kCursor;
  e.point = point;
  e.ctrl = ctrl;
  m_pending.push_back(e);
}

void CVyQueuedCommandLine::Pick(const OdGePoint3d& point, bool ctrl, bool shift)
{
  CVyInputEvent e;
  e.kind = CVyInputEvent::kPick;
  e.point = point;
  e.ctrl = ctrl;
  e.shift = shift;
  m_pending.push_back(e);
}

// A path of A, B, C queues a pick at A, drags at A, B and C, then a release at C. A single point
// gives pick, drag and release there; an empty path queues nothing.
void CVyQueuedCommandLine::Drag(const std::vector<OdGePoint3d>& path, bool shift)
{
  if (path.empty())
    return;
  Press(path.front(), shift);
  for (size_t i = 1; i < path.size(); ++i)
    DragTo(path[i], shift);
  Release(path.back(), shift);
}

void CVyQueuedCommandLine::Press(const OdGePoint3d& point, bool shift)
{
  Pick(point, false, shift);
  DragTo(point, shift);
}

void CVyQueuedCommandLine::DragTo(const OdGePoint3d& point, bool shift)
{
  CVyInputEvent e;
  e.kind = CVyInputEvent::kDrag;
  e.point = point;
  e.shift = shift;
  m_pending.push_back(e);
}

void CVyQueuedCommandLine::Release(const OdGePoint3d& point, bool shift)
{
  CVyInputEvent e;
  e.kind = CVyInputEvent::kRelease;
  e.point = point;
  e.shift = shift;
  m_pending.push_back(e);
}

void CVyQueuedCommandLine::Key(int key)
{
  CVyInputEvent e;
  e.kind = CVyInputEvent::kKey;
  e.key = key;
  m_pending.push_back(e);
}

bool CVyQueuedCommandLine::ReadLine(const CVyString& prompt, CVyString& line)
{
  // A line request skips pointer events: a person moving the mouse at a text prompt chose
  // nothing.
  CVyInputEvent e;
  // Makes the prompt be recorded once, however many events are skipped. Skipped events are used up
  // and no later request sees them.
  bool shown = false;
  for (;;)
  {
    if (!ReadEvent(prompt, shown, e))
      return false;
    shown = true;
    if (e.kind == CVyInputEvent::kLine)
      break;
  }
  line = e.text;
  return true;
}

bool CVyQueuedCommandLine::ReadEvent(const CVyString& prompt, bool promptShown, CVyInputEvent& event)
{
  if (!promptShown)
  {
    const QString shown = prompt.toQString();
    m_prompts << shown;
    m_transcript += shown;
  }
  // An empty queue counts as the end of input rather than a wait, and the event is left untouched.
  // More input may be queued afterwards and read as usual.
  if (m_pending.empty())
  {
    m_transcript += '\n';
    return false;
  }
  event = m_pending.front();
  m_pending.pop_front();
  // Cursor moves, drags, releases and keys leave no trace in the transcript.
  if (event.kind == CVyInputEvent::kLine)
    m_transcript += event.text.toQString() + '\n';
  else if (event.kind == CVyInputEvent::kPick)
    m_transcript += QStringLiteral("<pick %1,%2,%3>\n")
                      .arg(event.point.x)
                      .arg(event.point.y)
                      .arg(event.point.z);
  return true;
}

void CVyQueuedCommandLine::Print(const CVyString& message)
{
  const QString text = message.toQString();
  m_messages << text;
  m_transcript += text + '\n';
}

// Clears only the record; events still waiting in the queue stay there.
void CVyQueuedCommandLine::ClearTranscript()
{
  m_transcript.clear();
  m_prompts.clear();
  m_messages.clear();
}
