/*
 * Finds and loads the shape file a text style names, trying the name as given, then the drawing's
 * folder, then the current directory; the result is null when nothing loads.
 */
#include "OdDbShapeFile.h"
#include "OdDbDatabase.h"
#include "OdDbTextStyleTable.h"

#include <QDir>
#include <QFileInfo>

OdShxFontPtr odDbShapeFileOf(const OdDbTextStyleTableRecord* style, const OdDbDatabase* db)
{
  const QString name = style->fileName().toQString();
  if (name.isEmpty())
    return OdShxFontPtr();
  QStringList folders{QString()};
  if (db && !db->getFilename().isEmpty())
    folders << QFileInfo(db->getFilename().toQString()).absolutePath();
  folders << QDir::currentPath();
  const QStringList names = QFileInfo(name).suffix().isEmpty() ? QStringList{name + ".shx", name + ".shp"}
                                                              : QStringList{name};
  // Folders are the outer loop, so a .shp in an earlier folder wins over a .shx in a later one.
  for (const QString& folder : folders)
    for (const QString& n : names)
    {
      const QString path = folder.isEmpty() || QFileInfo(n).isAbsolute() ? n : QDir(folder).filePath(n);
      if (QFileInfo(path).isFile())
        if (OdShxFontPtr font = OdShxFont::loadCached(OdString(path)))
          return font;
    }
  return OdShxFontPtr();
}
