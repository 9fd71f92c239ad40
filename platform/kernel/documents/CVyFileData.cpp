/*
 * Fills the record of a drawing's file, taking names, folder and type from its path. A record
 * carries either a path or an automatic name: SetFullPath and SetAutoName each replace what the
 * other set.
 */
#include "CVyFileData.h"

#include <QFileInfo>

CVyFileDataPtr CVyFileData::Create(const CVyString& fullPath)
{
  auto data = std::make_shared<CVyFileData>();
  if (!fullPath.isEmpty())
    data->SetFullPath(fullPath);
  return data;
}

CVyFileDataPtr CVyFileData::CreateForFile(const CVyString& fullPath, OdDb::DwgVersion version)
{
  CVyFileDataPtr data = Create(fullPath);
  data->SetFileType(FileTypeOfName(fullPath));
  data->SetDwgVersion(version);
  const QFileInfo info(fullPath.toQString());
  // The exists test matters because isWritable is also false for a missing file, which would
  // otherwise count as write protected.
  data->SetReadOnly(info.exists() && !info.isWritable());
  return data;
}

void CVyFileData::SetFullPath(const CVyString& path)
{
  const QFileInfo info(path.toQString());
  m_fullPath = CVyString(info.absoluteFilePath());
  m_displayName = CVyString(info.fileName());
  m_folder = CVyString(info.absolutePath());
  m_autoName = false;
}

void CVyFileData::SetAutoName(const CVyString& name)
{
  // The folder is left as it was, so a Save As can still start there.
  m_fullPath = CVyString();
  m_displayName = name;
  m_fileType = kNoType;
  m_autoName = true;
}

int CVyFileData::FileTypeOfName(const CVyString& name)
{
  const QString suffix = QFileInfo(name.toQString()).suffix().toLower();
  if (suffix == QLatin1String("dxf"))
    return kDxf;
  if (suffix == QLatin1String("dwg"))
    return kDrawing;
  if (suffix == QLatin1String("dwt"))
    return kTemplate;
  return kNoType;
}
