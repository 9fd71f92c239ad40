/*
 * Implements a byte stream over a QFile. Open puts an opened file in m_file, and the other methods
 * take a non-null m_file to mean open. Without one, isEof is true, seek and tell give 0, and
 * getByte and putBytes throw.
 */
#include "CVyFileBuf.h"

#include "OdError.h"

#include <QFile>

static OdRxObjectPtr CVyFileBufPseudoConstructor()
{
  return OdRxObjectPtr(new CVyFileBuf());
}
VYRX_DEFINE_COMMON(CVyFileBuf, OdRxObject, &CVyFileBufPseudoConstructor, L"", L"")

OdSmartPtr<CVyFileBuf> CVyFileBuf::createObject()
{
  // Registered with the system services; without that there is no stream class to make.
  if (!g_pCVyFileBufDesc)
    throw OdError(OdResult(255));
  return CVyFileBuf::cast(g_pCVyFileBufDesc->create().get());
}

CVyFileBuf::CVyFileBuf() = default;
CVyFileBuf::~CVyFileBuf() = default;

bool CVyFileBuf::Open(const OdString& name, int access, int creation, int)
{
  // The old file goes first, so a failed Open leaves the stream closed even if it was open before.
  Close();
  QIODevice::OpenMode mode;
  if (access & Oda::kFileRead)
    mode |= QIODevice::ReadOnly;
  if (access & Oda::kFileWrite)
    mode |= QIODevice::WriteOnly;
  if (mode == QIODevice::NotOpen)
    return false;
  if (creation == Oda::kCreateAlways && (access & Oda::kFileWrite))
    mode |= QIODevice::Truncate;
  else if (creation == Oda::kOpenExisting && !QFile::exists(name.toQString()))
    return false;
  // The file is held locally until it has opened, so m_file never holds one that failed.
  auto file = std::make_unique<QFile>(name.toQString());
  if (!file->open(mode))
    return false;
  m_file = std::move(file);
  m_name = name;
  return true;
}

void CVyFileBuf::Close()
{
  if (m_file)
    m_file->close();
  m_file.reset();
}

bool CVyFileBuf::IsOpen() const
{
  return m_file != nullptr;
}

bool CVyFileBuf::isEof()
{
  return !m_file || m_file->atEnd();
}

std::uint8_t CVyFileBuf::getByte()
{
  char c = 0;
  if (!m_file || !m_file->getChar(&c))
    throw OdError(eInvalidInput);
  return std::uint8_t(c);
}

std::uint64_t CVyFileBuf::seek(std::int64_t offset, SeekType from)
{
  if (!m_file)
    return 0;
  // Whatever is neither start nor current counts from the end: offset -4 in a file of 100 bytes
  // goes to 96. The position returned is read back from the file, not computed.
  const qint64 base = from == kSeekFromStart ? 0 : from == kSeekFromCurrent ? m_file->pos() : m_file->size();
  m_file->seek(base + offset);
  return std::uint64_t(m_file->pos());
}

std::uint64_t CVyFileBuf::tell()
{
  return m_file ? std::uint64_t(m_file->pos()) : 0;
}

void CVyFileBuf::putBytes(const void* buffer, std::uint32_t count)
{
  if (!m_file || !m_file->isWritable())
    throw OdError(eNotApplicable);
  // A partial write also counts as a failure, though the bytes already taken are not undone.
  if (m_file->write(static_cast<const char*>(buffer), qint64(count)) != qint64(count))
    throw OdError(eFileWriteError, OdString(m_file->errorString()));
}
