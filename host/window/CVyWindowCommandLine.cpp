/*
 * Gathers what the person does in the window into one queue and hands it, one event at a time, to
 * requests that block until something is there. The typing, picking and cursor methods all end in
 * Push, which queues the event and quits every waiting loop. ReadLine and ReadEvent both take from
 * the front of the queue through Next, which runs a nested event loop while the queue is empty.
 * Events that arrive while nothing waits stay queued for the next request. Once m_closed is set it
 * is not cleared again, and reads then fail.
 */
#include "CVyWindowCommandLine.h"
#include "CVyCommandLineMarkup.h"
#include "CVyCommandLineWidget.h"

#include <QEventLoop>
#include <QLocale>

CVyWindowCommandLine::CVyWindowCommandLine(CVyCommandLineWidget* widget) : m_widget(widget)
{
  connect(widget, &CVyCommandLineWidget::LineEntered, this, &CVyWindowCommandLine::TypeLine);
  connect(widget, &CVyCommandLineWidget::Cancelled, this, &CVyWindowCommandLine::Cancel);
}

CVyWindowCommandLine::~CVyWindowCommandLine()
{
  Close();
}

QString CVyWindowCommandLine::PointText(const OdGePoint3d& point)
{
  // The shortest form that reads back as the very point picked.
  auto number = [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); };
  return number(point.x) + ',' + number(point.y) + ',' + number(point.z);
}

void CVyWindowCommandLine::Push(const Pending& pending)
{
  if (m_closed)
    return;
  // Only the newest entry is replaced, so a cursor move never passes over another event: cursor A,
  // cursor B, pick P, cursor C leaves B, P, C in the queue.
  if (pending.kind == Pending::kCursor && !m_pending.empty() && m_pending.back().kind == Pending::kCursor)
    m_pending.back() = pending;
  else
    m_pending.push_back(pending);
  WakeAll();
}

// Every waiting loop looks again: the innermost takes the event, the outer ones wait on once
// it returns to them.
void CVyWindowCommandLine::WakeAll()
{
  for (QEventLoop* loop : m_loops)
    loop->quit();
}

void CVyWindowCommandLine::TypeLine(const QString& line)
{
  Push({Pending::kLine, line, OdGePoint3d()});
}

void CVyWindowCommandLine::Cancel()
{
  // Cancelling travels as an ordinary line, so it keeps its place behind events already queued and
  // ReadLine returns it as text.
  Push({Pending::kLine, QStringLiteral("*Cancel*"), OdGePoint3d()});
}

void CVyWindowCommandLine::Pick(const OdGePoint3d& point, bool ctrl, bool shift)
{
  Push({Pending::kPick, QString(), point, ctrl, shift});
}

void CVyWindowCommandLine::MoveCursor(const OdGePoint3d& point, bool ctrl)
{
  Push({Pending::kCursor, QString(), point, ctrl});
}

void CVyWindowCommandLine::Drag(const OdGePoint3d& point, bool shift)
{
  Push({Pending::kDrag, QString(), point, false, shift});
}

void CVyWindowCommandLine::Release(const OdGePoint3d& point, bool shift)
{
  Push({Pending::kRelease, QString(), point, false, shift});
}

void CVyWindowCommandLine::Key(int key)
{
  Pending pending{Pending::kKey, QString(), OdGePoint3d()};
  pending.key = key;
  Push(pending);
}

void CVyWindowCommandLine::Close()
{
  m_closed = true;
  // Input queued ahead is dropped, and Push refuses anything that comes later.
  m_pending.clear();
  WakeAll();
}

bool CVyWindowCommandLine::Next(const QString& prompt, bool announce, Pending& pending)
{
  m_prompt = prompt;
  if (m_widget)
    m_widget->SetPrompt(prompt);
  if (announce)
    emit Waiting(prompt);
  // Tested again after every wake-up, because a nested request may already have taken the event
  // that woke this loop.
  while (m_pending.empty() && !m_closed)
  {
    // A request made while another waits (a dialog's own prompt) nests a loop of its own.
    QEventLoop loop;
    // The pointer is to a local, so it has to leave m_loops before the loop goes out of scope.
    // Nested requests return first, which makes the last entry this one again at the pop.
    m_loops.push_back(&loop);
    const int code = loop.exec();
    m_loops.pop_back();
    // The application is quitting: no loop can wait any more, so the input ends.
    if (code == -1)
      m_closed = true;
  }
  // The end of input wins over queued events, which matters when quitting set m_closed without
  // clearing the queue.
  if (m_closed)
    return false;
  pending = m_pending.front();
  m_pending.pop_front();
  return true;
}

bool CVyWindowCommandLine::ReadLine(const CVyString& prompt, CVyString& line)
{
  Pending pending;
  bool announce = true;
  do
  {
    if (!Next(prompt.toQString(), announce, pending))
      return false;
    // Cursor, drag, release and key events are taken and dropped here; passing over them must not
    // emit Waiting again for the same request.
    announce = false;
  } while (pending.kind != Pending::kLine && pending.kind != Pending::kPick);
  // A pick at (1.5, 2, 0) comes back as the line "1.5,2,0", so the caller need not know it was not
  // typed.
  const QString text = pending.kind == Pending::kPick ? PointText(pending.point) : pending.text;
  Echo(prompt.toQString(), text);
  line = CVyString(text);
  return true;
}

bool CVyWindowCommandLine::ReadEvent(const CVyString& prompt, bool promptShown, CVyInputEvent& event)
{
  Pending pending;
  if (!Next(prompt.toQString(), !promptShown, pending))
    return false;
  event.point = pending.point;
  event.ctrl = pending.ctrl;
  event.shift = pending.shift;
  event.text = CVyString(pending.text);
  switch (pending.kind)
  {
  // Only picks and lines are echoed: Echo writes to the history and blanks the prompt, which a
  // stream of cursor moves would otherwise do again and again.
  case Pending::kCursor:
    event.kind = CVyInputEvent::kCursor;
    break;
  case Pending::kPick:
    event.kind = CVyInputEvent::kPick;
    Echo(prompt.toQString(), QString());
    break;
  case Pending::kLine:
    event.kind = CVyInputEvent::kLine;
    Echo(prompt.toQString(), pending.text);
    break;
  case Pending::kDrag:
    event.kind = CVyInputEvent::kDrag;
    break;
  case Pending::kRelease:
    event.kind = CVyInputEvent::kRelease;
    break;
  case Pending::kKey:
    event.kind = CVyInputEvent::kKey;
    event.key = pending.key;
    break;
  }
  return true;
}

void CVyWindowCommandLine::Echo(const QString& prompt, const QString& answer)
{
  if (!m_widget)
    return;
  m_widget->AppendHistory(prompt + answer);
  m_widget->SetPrompt(QString());
}

void CVyWindowCommandLine::Print(const CVyString& message)
{
  if (!m_widget)
    return;
  const QString text = message.toQString();
  if (CVyCommandLineMarkup::HasMarkup(text))
    m_widget->AppendHistoryHtml(CVyCommandLineMarkup::ToHtml(text));
  else
    m_widget->AppendHistory(text);
}
