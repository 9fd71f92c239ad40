#pragma once
#include "OdStreamBuf.h"

// Lines of a byte stream: CR, LF, CR LF or LF CR end a line; each byte is the character of the
// same code (bytes 128 to 255 become U+0080 to U+00FF).
class CVyCommandsBaseStringBuf
{
public:
  explicit CVyCommandsBaseStringBuf(OdStreamBufPtr stream) : m_stream(stream) {}
  virtual ~CVyCommandsBaseStringBuf() = default;

  // The next line without its line end; at the end of the stream an empty text.
  virtual OdString getString();
  bool isEof() const { return m_stream->isEof(); }

private:
  OdStreamBufPtr m_stream;
};
