/*
 * Each call cuts from the stored position; the last piece moves it beyond the text's end, which
 * makes every later piece empty.
 */
#include "CVyCommandsBaseStringCutter.h"

bool CVyCommandsBaseStringCutter::GetNext(CVyString& piece)
{
  const QString text = m_text.toQString();
  const int comma = m_position <= text.size() ? text.indexOf(QLatin1Char(','), m_position) : -1;
  if (comma < 0)
  {
    piece = CVyString(text.mid(m_position));
    m_position = text.size() + 1;
    return true;
  }
  piece = CVyString(text.mid(m_position, comma - m_position));
  m_position = comma + 1;
  return false;
}
