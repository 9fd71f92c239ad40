/*
 * Puts byte streams over files on top of QFile, and answers whether a path can be read or written.
 * createFile picks reading or writing from the access flag alone, and the stream it returns
 * reports failures as OdError. The services object is one shared instance that callers must not
 * delete.
 */
#include "OdStreamBuf.h"

#include "OdError.h"

#include <QFile>
#include <QFileInfo>

namespace
{
// A file read or written through Qt.
class OdRdFileBuf : public OdStreamBuf
{
public:
  explicit OdRdFileBuf(const OdString& path) : m_file(path.toQString()), m_name(path) {}
  bool open() { return m_file.open(QIODevice::ReadOnly); }
  // Writing starts the file anew.
  bool openForWrite() { return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate); }
  void putBytes(const void* buffer, std::uint32_t count) override
  {
    // A short write counts as a failure too, though part of the bytes may already be in the file.
    if (m_file.write(static_cast<const char*>(buffer), qint64(count)) != qint64(count))
      throw OdError(eFileWriteError);
  }
  bool isEof() override { return m_file.atEnd(); }
  std::uint8_t getByte() override
  {
    char c = 0;
    if (!m_file.getChar(&c))
      throw OdError(eInvalidInput);
    return std::uint8_t(c);
  }
  std::uint64_t seek(std::int64_t offset, SeekType from) override
  {
    // The offset is signed and counts from the chosen base: from the end of a 100-byte file, -4
    // leads to 96. The result is read back from the file, not computed.
    const qint64 base = from == kSeekFromStart ? 0 : from == kSeekFromCurrent ? m_file.pos() : m_file.size();
    m_file.seek(base + offset);
    return std::uint64_t(m_file.pos());
  }
  std::uint64_t tell() override { return std::uint64_t(m_file.pos()); }
  OdString fileName() override { return m_name; }

private:
  QFile m_file;
  OdString m_name;
};
} // namespace

void OdStreamBuf::putBytes(const void*, std::uint32_t)
{
  throw OdError(eNotApplicable);
}

bool OdRxSystemServices::accessFile(const OdString& path, int accessMode) const
{
  const QFileInfo info(path.toQString());
  // A directory or a missing path gives false, even when write access is asked for.
  if (!info.isFile())
    return false;
  return (accessMode & Oda::kFileWrite) ? info.isWritable() : info.isReadable();
}

OdStreamBufPtr OdRxSystemServices::createFile(const OdString& path, Oda::FileAccessMode access, Oda::FileShareMode,
                                              Oda::FileCreationDisposition) const
{
  OdSmartPtr<OdRdFileBuf> file(new OdRdFileBuf(path));
  if (!((access & Oda::kFileWrite) ? file->openForWrite() : file->open()))
    throw OdError(eCantOpenFile);
  // The returned pointer adds its own reference before the local one goes, so the count runs 1, 2,
  // 1 and the stream survives.
  return OdStreamBufPtr(file.get());
}

OdRxSystemServices* odSystemServices()
{
  static OdRxSystemServices services;
  return &services;
}
