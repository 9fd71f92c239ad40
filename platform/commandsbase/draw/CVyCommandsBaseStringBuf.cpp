/*
 * Builds one line per call, byte by byte, looking one byte past a line end and stepping back when
 * that byte belongs to the next line.
 */
#include "CVyCommandsBaseStringBuf.h"

#include <QString>

OdString CVyCommandsBaseStringBuf::getString()
{
  QString line;
  while (!m_stream->isEof())
  {
    const std::uint8_t byte = m_stream->getByte();
    if (byte == 13 || byte == 10)
    {
      if (!m_stream->isEof())
      {
        const std::uint8_t next = m_stream->getByte();
        if (next != 13 && next != 10)
          m_stream->seek(-1, OdStreamBuf::kSeekFromCurrent);
      }
      break;
    }
    line += QChar(ushort(byte));
  }
  return OdString(line);
}
