/*
 * Runs a prompt-and-answer session over two C streams. Each read writes the prompt, waits for
 * input to arrive and then takes one UTF-8 line, while printed messages first have their markup
 * turned into plain text. The constructor decides once whether the input can wait at all, and the
 * waiting step depends on that answer.
 */
#include "CVyStreamCommandLine.h"
#include "CVyCommandLineMarkup.h"

#include <QCoreApplication>
#include <poll.h>
#include <string>
#include <sys/stat.h>

namespace
{
// How long one wait for input lasts before events run again.
const int kWaitMilliseconds = 20;

void processEvents()
{
  if (!QCoreApplication::instance())
    return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // processEvents called outside an event loop leaves deferred deletions pending, so objects given
  // to deleteLater are freed here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool readUtf8Line(std::FILE* input, std::string& line)
{
  line.clear();
  int c;
  while ((c = std::fgetc(input)) != EOF)
  {
    if (c == '\n')
      return true;
    line.push_back(static_cast<char>(c));
  }
  // A last line without a newline still counts; an empty line returned true above, so false means
  // end of input.
  return !line.empty();
}
} // namespace

CVyStreamCommandLine::CVyStreamCommandLine(std::FILE* input, std::FILE* output, bool echoInput)
  : m_input(input), m_output(output), m_echo(echoInput), m_waits(false)
{
  struct stat info;
  if (input && fstat(fileno(input), &info) == 0 && !S_ISREG(info.st_mode))
  {
    // Read by the byte, so that what poll sees is all there is: nothing waits in a buffer.
    m_waits = true;
    std::setvbuf(input, nullptr, _IONBF, 0);
  }
}

void CVyStreamCommandLine::WaitForInput()
{
  processEvents();
  if (!m_waits)
    return;
  pollfd fd{fileno(m_input), POLLIN, 0};
  // Zero means the time ran out; data, a hang-up or an error ends the wait, and the read finds out
  // which.
  while (poll(&fd, 1, kWaitMilliseconds) == 0)
    processEvents();
}

bool CVyStreamCommandLine::ReadLine(const CVyString& prompt, CVyString& line)
{
  for (;;)
  {
    std::fputs(prompt.toUtf8().c_str(), m_output);
    std::fflush(m_output);
    WaitForInput();
    std::string raw;
    if (!readUtf8Line(m_input, raw))
    {
      std::fputs("\n", m_output);
      std::fflush(m_output);
      return false;
    }
    if (!raw.empty() && raw.back() == '\r')
      raw.pop_back();
    QString text = QString::fromUtf8(raw.data(), static_cast<int>(raw.size()));
    if (text.trimmed().startsWith(';'))
    {
      if (m_echo)
        std::fputs("\n", m_output);
      continue;
    }
    if (m_echo)
      std::fprintf(m_output, "%s\n", raw.c_str());
    line = CVyString(text);
    return true;
  }
}

void CVyStreamCommandLine::Print(const CVyString& message)
{
  const QString text = CVyCommandLineMarkup::ToPlainText(message.toQString());
  std::fprintf(m_output, "%s\n", text.toUtf8().constData());
  std::fflush(m_output);
}
