#pragma once
#include "CVyHostSession.h"
#include "CVyQueuedCommandLine.h"

#include <QString>
#include <QStringList>
#include <memory>

class CVyDocument;

// A real session for tests: the host's services, the command module loaded through the
// dynamic linker, a new drawing, and a command line that the test types into.
//
//   VyTestSession session;
//   QString transcript = session.Run({"LINE", "0,0", "10,0", ""});
//   session.Document() ... the drawing the commands ran in
class VyTestSession
{
public:
  VyTestSession();
  ~VyTestSession();

  // Types the lines and runs the command loop until they are used up; the transcript of it.
  QString Run(const QStringList& lines);

  CVyQueuedCommandLine& CommandLine() { return m_commandLine; }
  CVyHostSession& Host() { return *m_session; }
  // The drawing of the session.
  CVyDocument* Document() const;

  // The folder the build puts its libraries and the module in.
  static QString LibraryDir();

private:
  CVyQueuedCommandLine m_commandLine;
  std::unique_ptr<CVyHostSession> m_session;
};
