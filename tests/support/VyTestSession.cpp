/*
 * Sets up a host session on a queued command line, loads the command module and opens a new
 * document, then lets a test type lines and read back what was printed.
 */
#include "VyTestSession.h"

#include "OdRxDynamicLinker.h"
#include "CVyDocument.h"

VyTestSession::VyTestSession()
{
  // Must come before LoadModule, which needs the path to find the module.
  odrxDynamicLinker()->setModulesPath(OdString(LibraryDir()));
  m_session = std::make_unique<CVyHostSession>(&m_commandLine);
  m_session->LoadModule();
  m_session->NewDocument();
}

CVyDocument* VyTestSession::Document() const
{
  return m_session->ActiveDocument();
}

VyTestSession::~VyTestSession()
{
  // The session was given a pointer to the command line, so it goes first.
  m_session.reset();
}

QString VyTestSession::Run(const QStringList& lines)
{
  // Cleared so that the result covers this run alone.
  m_commandLine.ClearTranscript();
  m_commandLine.Type(lines);
  m_session->RunCommandLoop();
  return m_commandLine.Transcript();
}

QString VyTestSession::LibraryDir()
{
  return QStringLiteral(VY_LIBRARY_DIR);
}
