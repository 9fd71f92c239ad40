#pragma once
#include <QObject>
#include <QtGlobal>
#include <deque>

class CVyDocument;
class CVyHostSession;

// The main window's handling of the module's posted events: closing a document (1283),
// quitting (1296) and opening the further files of an open (1280). They are performed only
// while no command runs, so that a command never loses its document under it; the session
// performs what waited once its command returned.
class CVyHostEvents : public QObject
{
public:
  explicit CVyHostEvents(CVyHostSession& session) : m_session(session) {}

  bool eventFilter(QObject* watched, QEvent* event) override;
  // Performs what waited, unless a command runs.
  void PerformPending();

private:
  void Close(CVyDocument* document);
  // Asks about every other modified drawing; false when the user keeps the session.
  bool MayQuit(CVyDocument* asked);

  struct Pending
  {
    int type;
    CVyDocument* document;
    quintptr record;
  };
  CVyHostSession& m_session;
  std::deque<Pending> m_pending;
};
