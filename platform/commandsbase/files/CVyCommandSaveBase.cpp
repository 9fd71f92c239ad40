/*
 * Asks where and in which format a drawing goes, then writes it, either as the drawing's own save
 * or as a DXF copy. Both commands pick a starting format, let AskTarget settle path and format
 * through a dialog or typed input, and only then write. Cancelling at any question returns before
 * the database is asked to write. Only a successful saveAs changes the caller's file data;
 * exportDxf leaves it as it was.
 */
#include "CVyCommandSaveBase.h"

#include "CVyApplicationServices.h"
#include "CVyDatabase.h"
#include "CVyFileData.h"
#include "CVyMainWindow.h"
#include "CVyProfileStore.h"
#include "CVySaveFormats.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandSaveBase", text);
}

// Where a drawing without a folder of its own is saved: the first drawing folder of the
// profile, else the user's home.
QString defaultFolder(const CVyFileData& data)
{
  if (!data.GetFolder().isEmpty())
    return data.GetFolder().toQString();
  const QString folders =
    GetVySystemServices()->GetProfileStore()->Value(QStringLiteral("Files/Drawing Files Location")).toString();
  // The profile value is a list separated by semicolons, of which only the first entry counts; an
  // empty first entry leads to the home folder even if others follow.
  const QString first = folders.section(QLatin1Char(';'), 0, 0).trimmed();
  return first.isEmpty() ? QDir::homePath() : first;
}

QString withExtension(const QString& name, const wchar_t* extension)
{
  // Only the last suffix is replaced, so "plan.v2.dwg" keeps "plan.v2"; any folder in the name is
  // dropped.
  return QFileInfo(name).completeBaseName() + QLatin1Char('.') + QString::fromWCharArray(extension);
}

bool dialogShown(bool fileDia)
{
  CVyMainWindow* window = GetVySystemServices()->GetMainWindow(false);
  return fileDia && window && window->isVisible();
}
} // namespace

// Answers kVyNormal to replace, kVyNone for a plain no, so that the caller can ask for another
// name, and kVyCancel when the request itself was broken off.
int CVyCommandSaveBase::AskReplace(CVyUserIO* io, const CVyString& path)
{
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray{CVyString(L"_Yes"), CVyString(tr("Yes")), CVyString(L"_No"),
                                                  CVyString(tr("No"))});
  const CVyString prompt = io->FormatOptionsPrompt(CVyString(tr("No")),
                                                   CVyString(tr("%1 already exists. Replace it?").arg(path.toQString())));
  CVyString answer;
  const int code = io->GetKeyword(prompt, CVyString(L"_No"), answer);
  // Cleared before the code is looked at, so the keywords do not stay set after a cancel either.
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  if (code != kVyNormal)
    return kVyCancel;
  return answer.EqualsNoCase(L"_Yes") ? kVyNormal : kVyNone;
}

// formatIndex goes in as the suggested format and comes out as the chosen one; it must be a valid
// index on entry, since the default name is built from it.
int CVyCommandSaveBase::AskTarget(CVyUserIO* io, const CVySaveFormats& formats, const CVyFileData& data,
                                  bool fileDia, const CVyString& prompt, CVyString& path, int& formatIndex)
{
  const QString folder = defaultFolder(data);
  const QString defaultName =
    QDir(folder).filePath(withExtension(data.GetDisplayName().toQString(), formats.At(formatIndex).extension));
  if (dialogShown(fileDia))
  {
    const QStringList filters = formats.Filter().toQString().split(QStringLiteral(";;"));
    QString chosen = filters.value(formatIndex);
    const QString name = QFileDialog::getSaveFileName(GetVySystemServices()->GetMainWindow(false), prompt.toQString(),
                                                      defaultName, formats.Filter().toQString(), &chosen);
    if (name.isEmpty())
      return kVyCancel;
    // The position in the filter list serves as the format index, so Filter() has to list the
    // formats in index order. A filter that is not found counts as the first format.
    formatIndex = std::max(0, int(filters.indexOf(chosen)));
    path = CVyString(name);
    return kVyNormal;
  }
  // Goes round again only when the user declines to replace an existing file.
  for (;;)
  {
    CVyString typed;
    const int code = io->GetFileName(&fileDia, prompt, CVyString(defaultName), nullptr, typed, 0, 1, prompt,
                                     CVyString(formats.At(formatIndex).extension), formats.Filter(), CVyString(folder), nullptr,
                                     nullptr, 0, nullptr);
    if (code != kVyNormal)
      return code == kVyNone ? kVyCancel : code;
    QString name = typed.toQString();
    // A name that matches a format switches to it; otherwise the current format's extension is
    // added, so "plan" becomes "plan.dwg" when that extension is "dwg".
    const int byName = formats.IndexOfName(typed, formatIndex);
    if (byName >= 0)
      formatIndex = byName;
    else
      name += QLatin1Char('.') + QString::fromWCharArray(formats.At(formatIndex).extension);
    // Tested after the extension is added, because that is the name that will be written.
    if (QFileInfo::exists(name))
    {
      const int replace = AskReplace(io, CVyString(name));
      if (replace == kVyCancel)
        return kVyCancel;
      if (replace != kVyNormal)
        continue;
    }
    path = CVyString(QFileInfo(name).absoluteFilePath());
    return kVyNormal;
  }
}

int CVyCommandSaveBase::saveAs(CVyDatabase* db, CVyUserIO* io, CVyCommandContext*, CVyFileData* data, bool fileDia,
                               bool, int fileType)
{
  if (!db || !io || !data)
    return kVyError;
  const CVySaveFormats formats(0, fileType);
  int formatIndex = formats.IndexOf(data->GetFileType(), data->GetDwgVersion());
  if (formatIndex < 0)
    formatIndex = formats.DefaultIndex();
  CVyString path;
  const int code = AskTarget(io, formats, *data, fileDia, CVyString(tr("Save drawing as")), path, formatIndex);
  if (code != kVyNormal)
    return code;
  // The choices go into a copy, so a cancel or a failed save leaves the caller's data unchanged.
  CVyFileData target(*data);
  target.SetFullPath(path);
  formats.GetFileData(formatIndex, &target);
  if (!ShowAECWarning(db, io, fileDia, &target))
    return kVyCancel;
  const bool backup = GetVySystemServices()->GetApplicationServices()->GetBool(L"ISAVEBAK");
  CVyString error;
  if (!db->Save(&target, !backup, &error))
  {
    io->PrintMessage(error);
    return kVyError;
  }
  // Taken from the database after the save, not from target, so the caller gets what the database
  // now records.
  data->Copy(*db->GetFileData());
  return kVyNormal;
}

int CVyCommandSaveBase::exportDxf(CVyDatabase* db, CVyUserIO* io, CVyCommandContext*, CVyFileData* data,
                                  bool fileDia, bool, int)
{
  if (!db || !io || !data)
    return kVyError;
  const CVySaveFormats formats(0, CVyFileData::kDxf);
  int formatIndex = formats.IndexOf(CVyFileData::kDxf, data->GetDwgVersion());
  if (formatIndex < 0)
    formatIndex = 0;
  CVyString path;
  const int code = AskTarget(io, formats, *data, fileDia, CVyString(tr("Save DXF file as")), path, formatIndex);
  if (code != kVyNormal)
    return code;
  // writeCopy reports failure by throwing, unlike Save above; the exception is turned into a
  // message and kVyError here.
  try
  {
    db->writeCopy(OdString(path), OdDb::kDxf, formats.At(formatIndex).version);
  }
  catch (const OdError& e)
  {
    io->PrintMessage(CVyString(e.description()));
    return kVyError;
  }
  return kVyNormal;
}

// Asks nothing and lets the save go on; a false answer would make saveAs return kVyCancel before
// anything is written.
bool CVyCommandSaveBase::ShowAECWarning(CVyDatabase*, CVyUserIO*, bool, CVyFileData*)
{
  return true;
}
