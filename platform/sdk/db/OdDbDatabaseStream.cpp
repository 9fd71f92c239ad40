// Writing a drawing into a stream.
#include "OdDbDatabase.h"

#include "OdError.h"
#include "OdStreamBuf.h"

#include <QFile>
#include <QTemporaryDir>

void OdDbDatabase::writeFile(OdStreamBuf* stream, OdDb::SaveType type, OdDb::DwgVersion version, bool, int)
{
  if (!stream)
    throw OdError(eNullPtr);
  // The file form is made once, by writeCopy; the stream gets its bytes.
  QTemporaryDir folder;
  if (!folder.isValid())
    throw OdError(eFileWriteError, OdString(L"No temporary folder for the drawing"));
  const QString path = folder.filePath(QStringLiteral("drawing.dxf"));
  writeCopy(OdString(path), type, version);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw OdError(eFileWriteError, OdString(L"The drawing's bytes cannot be read back"));
  const QByteArray bytes = file.readAll();
  stream->putBytes(bytes.constData(), std::uint32_t(bytes.size()));
}
