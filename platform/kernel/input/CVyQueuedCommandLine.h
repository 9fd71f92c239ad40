#pragma once
#include "CVyCommandLine.h"

#include <QStringList>
#include <deque>

// A command line fed from a list of lines, that keeps everything printed. Tests and scripted
// callers type through it exactly as a person types at the terminal.
class CVyQueuedCommandLine : public CVyCommandLine
{
public:
  void Type(const QString& line) { m_pending.push_back(line); }
  void Type(const QStringList& lines)
  {
    for (const QString& l : lines)
      m_pending.push_back(l);
  }
  bool HasPending() const { return !m_pending.empty(); }

  bool ReadLine(const CVyString& prompt, CVyString& line) override;
  void Print(const CVyString& message) override;

  // Everything shown so far: prompts with the typed answer after them, and messages.
  QString Transcript() const { return m_transcript; }
  QStringList Prompts() const { return m_prompts; }
  QStringList Messages() const { return m_messages; }
  void ClearTranscript();

private:
  std::deque<QString> m_pending;
  QString m_transcript;
  QStringList m_prompts;
  QStringList m_messages;
};
