#pragma once
#include "CVyCommandLine.h"
#include "OdGePoint3d.h"

#include <QObject>
#include <QPointer>
#include <deque>
#include <vector>

class CVyCommandLineWidget;
class QEventLoop;

// The command line of the window: the same stream of lines that a terminal or a script gives,
// fed from the command line widget, plus the points picked in the drawing view. A request
// waits in a nested event loop until something arrives, so the window stays live while a
// command runs. Closing the window ends the input.
class CVyWindowCommandLine : public QObject, public CVyCommandLine
{
  Q_OBJECT
public:
  explicit CVyWindowCommandLine(CVyCommandLineWidget* widget);
  ~CVyWindowCommandLine() override;

  bool ReadLine(const CVyString& prompt, CVyString& line) override;
  // Cursor positions and picks come as they are; the prompt is shown once per request.
  bool ReadEvent(const CVyString& prompt, bool promptShown, CVyInputEvent& event) override;
  void Print(const CVyString& message) override;

  // What the person did, in the order done.
  void TypeLine(const QString& line);
  void Cancel();
  // A point chosen in the view, in world coordinates, and whether Ctrl was held.
  void Pick(const OdGePoint3d& point, bool ctrl = false, bool shift = false);
  // The cursor moved to the point; only the newest position waiting is kept.
  void MoveCursor(const OdGePoint3d& point, bool ctrl = false);
  // A drag the running request tracks: the cursor moved with the button held (every position
  // is kept), and the button let go.
  void Drag(const OdGePoint3d& point, bool shift = false);
  void Release(const OdGePoint3d& point, bool shift = false);
  // A key pressed over the view while trackers run (a Qt key code).
  void Key(int key);
  // No more input: the waiting request and every later one end.
  void Close();
  bool IsClosed() const { return m_closed; }
  bool IsWaiting() const { return !m_loops.empty(); }
  QString CurrentPrompt() const { return m_prompt; }

  // The text a picked point is typed as where the request takes lines only.
  static QString PointText(const OdGePoint3d& point);

signals:
  // A request started to wait with this prompt.
  void Waiting(const QString& prompt);

private:
  struct Pending
  {
    enum Kind
    {
      kLine,
      kCursor,
      kPick,
      kDrag,
      kRelease,
      kKey
    };
    Kind kind;
    QString text;
    OdGePoint3d point;
    bool ctrl = false;
    bool shift = false;
    int key = 0;
  };
  void Push(const Pending& pending);
  // Waits for the next event; false when the input ended. A new request is announced.
  bool Next(const QString& prompt, bool announce, Pending& pending);
  void Echo(const QString& prompt, const QString& answer);

  QPointer<CVyCommandLineWidget> m_widget;
  std::deque<Pending> m_pending;
  void WakeAll();

  std::vector<QEventLoop*> m_loops; // the waiting requests, innermost last
  QString m_prompt;
  bool m_closed = false;
};
