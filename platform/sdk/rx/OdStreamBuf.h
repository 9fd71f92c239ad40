#pragma once
#include "OdRxObject.h"
#include "OdString.h"

#include <cstdint>

// A stream of bytes read one at a time, with a position that can be moved.
class OdStreamBuf : public OdRxObject
{
public:
  enum SeekType
  {
    kSeekFromStart = 0,
    kSeekFromCurrent = 1,
    kSeekFromEnd = 2
  };
  virtual bool isEof() = 0;
  // The next byte; raises OdError(eInvalidInput) at the end.
  virtual std::uint8_t getByte() = 0;
  virtual std::uint64_t seek(std::int64_t offset, SeekType from) = 0;
  virtual std::uint64_t tell() = 0;
  virtual OdString fileName() { return OdString(); }
  // Writes the bytes at the position; a stream that cannot be written raises
  // OdError(eNotApplicable), one whose write fails OdError(eFileWriteError).
  virtual void putBytes(const void* buffer, std::uint32_t count);
};
typedef OdSmartPtr<OdStreamBuf> OdStreamBufPtr;

namespace Oda
{
enum FileAccessMode
{
  kFileRead = 0x80000000,
  kFileWrite = 0x40000000
};
enum FileShareMode
{
  kShareDenyNo = 0x40
};
enum FileCreationDisposition
{
  kCreateAlways = 2,
  kOpenExisting = 3
};
} // namespace Oda

// The files of the machine as streams.
class OdRxSystemServices
{
public:
  // Whether the file exists and can be opened with the access (Oda::kFileRead).
  bool accessFile(const OdString& path, int accessMode) const;
  // The file opened for reading, or with Oda::kFileWrite made anew for writing; raises
  // OdError(eCantOpenFile) when it cannot be.
  OdStreamBufPtr createFile(const OdString& path, Oda::FileAccessMode access = Oda::kFileRead,
                            Oda::FileShareMode share = Oda::kShareDenyNo,
                            Oda::FileCreationDisposition creation = Oda::kOpenExisting) const;
};
OdRxSystemServices* odSystemServices();
