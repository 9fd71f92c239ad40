#pragma once
#include "OdRxClass.h"
#include "OdStreamBuf.h"

#include <memory>

class QFile;

// A file of the machine as a stream the host reads and writes. Made through its run-time
// class (createObject), then opened by name with Windows-style access, creation and sharing
// words, and closed when done.
class CVyFileBuf : public OdStreamBuf
{
  VYRX_DECLARE_MEMBERS(CVyFileBuf);

public:
  CVyFileBuf();
  ~CVyFileBuf() override;

  // access: Oda::kFileRead and/or Oda::kFileWrite; creation: Oda::kCreateAlways replaces or
  // makes the file, Oda::kOpenExisting needs it; sharing is kept for callers that pass it.
  // False when the file cannot be opened so.
  bool Open(const OdString& name, int access, int creation, int sharing);
  void Close();
  bool IsOpen() const;

  bool isEof() override;
  std::uint8_t getByte() override;
  std::uint64_t seek(std::int64_t offset, SeekType from) override;
  std::uint64_t tell() override;
  OdString fileName() override { return m_name; }
  void putBytes(const void* buffer, std::uint32_t count) override;

private:
  std::unique_ptr<QFile> m_file;
  OdString m_name;
};
typedef OdSmartPtr<CVyFileBuf> CVyFileBufPtr;
