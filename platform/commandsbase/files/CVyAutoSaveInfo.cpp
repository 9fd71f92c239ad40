/*
 * Writes a document's command history through QSaveFile, so the target file is replaced only when
 * the commit succeeds.
 */
#include "CVyAutoSaveInfo.h"

#include "CVyCommandState.h"
#include "CVyDocument.h"

#include <QSaveFile>
#include <QTextStream>

bool SaveHistory(CVyDocument* document, const CVyString& path)
{
  if (!document)
    return false;
  QSaveFile file(path.toQString());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    return false;
  QTextStream out(&file);
  out.setCodec("UTF-8");
  out << "# " << document->GetTitle().toQString() << '\n';
  for (const CVyString& command : document->GetCommandState()->History())
    out << command.toQString() << '\n';
  // Text still held in the stream must reach the file before the commit.
  out.flush();
  return file.commit();
}
