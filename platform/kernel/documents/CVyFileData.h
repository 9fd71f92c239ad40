#pragma once
#include "CVyString.h"
#include "OdDb.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>

class CVyFileData;
typedef std::shared_ptr<CVyFileData> CVyFileDataPtr;

// What the host knows of a drawing's file: where it is, how it is shown, its format, and
// whether it may be written. Every drawing database has one; new, load and save keep it up.
class CVyFileData
{
public:
  // File types; the save formats name their own.
  enum FileType
  {
    kNoType = -1, // never saved
    kDrawing = 0, // .dwg
    kDxf = 1,     // .dxf
    kTemplate = 2 // .dwt
  };

  // A file data for the file of that full path (empty: none yet).
  static CVyFileDataPtr Create(const CVyString& fullPath);
  // The file data of a drawing just read from the file.
  static CVyFileDataPtr CreateForFile(const CVyString& fullPath, OdDb::DwgVersion version);

  void Copy(const CVyFileData& other) { *this = other; }

  CVyString GetFullPath() const { return m_fullPath; }
  // Names the file: display name, folder and the automatic-name state follow it.
  void SetFullPath(const CVyString& path);
  // The file name as shown to the user ("plan.dxf"), or the automatic name ("Drawing1").
  CVyString GetDisplayName() const { return m_displayName; }
  // The folder a Save As starts in: the file's own, or the one set.
  CVyString GetFolder() const { return m_folder; }
  void SetFolder(const CVyString& folder) { m_folder = folder; }

  int GetFileType() const { return m_fileType; }
  void SetFileType(int type) { m_fileType = type; }
  OdDb::DwgVersion GetDwgVersion() const { return m_version; }
  void SetDwgVersion(OdDb::DwgVersion version) { m_version = version; }

  // True when the drawing's file is write protected (or opened read-only).
  bool IsReadOnly() const { return m_readOnly; }
  void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

  // While true the drawing carries the automatic name of a drawing that was never saved.
  bool GetAutoName() const { return m_autoName; }
  // Gives a never-saved drawing its automatic name: no file, no type.
  void SetAutoName(const CVyString& name);

  // Drawings kept in a cloud storage; this build keeps none there.
  bool IsCloud() const { return m_cloud; }
  void SetCloud(bool cloud) { m_cloud = cloud; }
  const QMap<QString, QVariant>& GetCloudProperties() const { return m_cloudProperties; }
  void SetCloudProperties(const QMap<QString, QVariant>& properties) { m_cloudProperties = properties; }

  // The file type of a file name by its suffix: .dxf, .dwg, .dwt; kNoType for others.
  static int FileTypeOfName(const CVyString& name);

private:
  CVyString m_fullPath;
  CVyString m_displayName;
  CVyString m_folder;
  int m_fileType = kNoType;
  OdDb::DwgVersion m_version = OdDb::kDHL_CURRENT;
  bool m_readOnly = false;
  bool m_autoName = false;
  bool m_cloud = false;
  QMap<QString, QVariant> m_cloudProperties;
};
