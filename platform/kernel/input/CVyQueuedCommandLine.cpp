#include "CVyQueuedCommandLine.h"

bool CVyQueuedCommandLine::ReadLine(const CVyString& prompt, CVyString& line)
{
  const QString shown = prompt.toQString();
  m_prompts << shown;
  m_transcript += shown;
  if (m_pending.empty())
  {
    m_transcript += '\n';
    return false;
  }
  const QString text = m_pending.front();
  m_pending.pop_front();
  m_transcript += text + '\n';
  line = CVyString(text);
  return true;
}

void CVyQueuedCommandLine::Print(const CVyString& message)
{
  const QString text = message.toQString();
  m_messages << text;
  m_transcript += text + '\n';
}

void CVyQueuedCommandLine::ClearTranscript()
{
  m_transcript.clear();
  m_prompts.clear();
  m_messages.clear();
}
