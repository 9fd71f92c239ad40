/*
 * Writes the active drawing in place where its file data allows it and otherwise hands over to
 * saveAs. Execute compares the drawing's own data with a copy set to the default save format:
 * another type leads to saveAs, while another version is taken over by the drawing before it is
 * written. A failed save in place is reported, and leads to saveAs only when dialogs are allowed
 * and the file no longer exists.
 */
#include "VyCommandSave.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyFileData.h"
#include "CVyProfileStore.h"
#include "CVySaveFormats.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "VyFileCommands.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandSave", text);
}

// The file types that SAVE writes in place.
bool savesInPlace(int fileType)
{
  for (int type : {0, 12, 7, 1, 2, 8, 3})
    if (type == fileType)
      return true;
  return false;
}

// The first folder of the profile's drawing folders; empty when it names none.
CVyString profileFolder()
{
  // The folders are separated by semicolons: " /a ;/b" gives "/a".
  const QString folders =
    GetVySystemServices()->GetProfileStore()->Value(QStringLiteral("Files/Drawing Files Location")).toString();
  return CVyString(folders.section(QLatin1Char(';'), 0, 0).trimmed());
}
} // namespace

CVyCommandSave::CVyCommandSave()
{
  AddFlags(0x21000000);
  AddFlags(0x2000000);
}

OdString CVyCommandSave::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandSave", "SAVE", "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandSave::Execute(CVyCommandContext* context)
{
  VyFileCommands::FlushProfile();
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDatabase* db = GetActiveVyDatabase(context);
  if (!db)
    return kVyError;
  CVySystemServices* services = GetVySystemServices();
  CVyFileData* own = db->GetFileData();
  if (own->IsReadOnly())
  {
    services->MessageBox(CVyString(tr("Drawing file is write protected")), CVyString(tr("Information")), 0x1000);
    return kVyNormal;
  }
  // The copy takes the default format and is what saveAs works with, while own keeps the drawing's
  // present data for the comparisons.
  CVyFileDataPtr copy = CVyFileData::Create(CVyString());
  copy->Copy(*own);
  const bool fileDia = GetEffectiveFileDia(context);
  const CVySaveFormats formats(0, -1);
  const int defaultIndex = services->GetApplicationServices()->GetInt(L"SAVEFILTERINDEX");

  // The copy is captured by reference, so a folder set on it later still reaches saveAs. The
  // changed flag is cleared only after a successful save.
  auto viaSaveAs = [&]() {
    const int code = saveAs(db, io, context, copy.get(), fileDia, true, -1);
    if (code == kVyNormal)
      db->setDBMOD(0);
    return code;
  };
  formats.GetFileData(defaultIndex, copy.get());
  // An automatic name is no name to save under, unless the drawing belongs to the cloud.
  if ((own->GetAutoName() && !own->IsCloud()) || !savesInPlace(own->GetFileType()))
    return viaSaveAs();
  if (own->GetFileType() != copy->GetFileType() && !copy->IsCloud())
    return viaSaveAs();

  const bool backup = services->GetApplicationServices()->GetBool(L"ISAVEBAK");
  const bool preserve =
    services->GetProfileStore()->Value(QStringLiteral("Preserve original file format"), false).toBool();
  // With the profile value unset, preserve is false and the drawing moves to the default version;
  // with it on, the drawing keeps its own.
  const bool formatChanges = !preserve && own->GetDwgVersion() != copy->GetDwgVersion();
  if (!ShowAECWarning(db, io, fileDia, own))
    return kVyNormal;
  // Only a save that goes ahead may give the drawing the new format.
  if (formatChanges)
  {
    own->SetDwgVersion(copy->GetDwgVersion());
    io->PrintMessage(CVyUtils::quoteString(
      CVyString(tr("Drawing saved in %1 format.\n").arg(CVyUtils::getDWGVersion(copy->GetDwgVersion(), true).toQString())),
      true));
  }
  CVyString error;
  if (db->Save(nullptr, !backup, &error))
  {
    db->setDBMOD(0);
    return kVyNormal;
  }
  const CVyString failed(tr("Error occurred during the saving."));
  // Without dialogs the command stops at the message, even if the file has vanished.
  if (VyFileCommands::RunsWithoutDialogs(context))
  {
    io->PrintMessage(failed);
    return kVyError;
  }
  // If the file is still there, a new name is not offered and the error stands.
  if (QFileInfo::exists(own->GetFullPath().toQString()))
  {
    services->MessageBox(failed, VyFileCommands::ProductName(), 0x40);
    return kVyError;
  }
  services->MessageBox(CVyString(tr("%1 is not valid anymore.").arg(own->GetDisplayName().toQString())),
                       VyFileCommands::ProductName(), 0x30);
  const CVyString folder = profileFolder();
  // Lets saveAs start from the profile's folder; with none named, the copy keeps the folder of the
  // vanished file.
  if (!folder.isEmpty())
    copy->SetFolder(folder);
  return viaSaveAs();
}
