// The recovery variants of "_DOCINIT".
#include "VyCommandDOCINIT.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyMainWindow.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyCommandClose.h"
#include "OdStreamBuf.h"

#include <QCoreApplication>

namespace
{
// Strings are looked up under the command class's name, so the translations of DOCINIT serve these
// free functions too.
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandDOCINIT", text);
}

CVyString filter()
{
  return CVyString(tr("DWG file") + " (*.dwg);;" + tr("DXF file") + " (*.dxf);;" + tr("Drawing Template (*.dwt)") +
                   ";;" + tr("Drawing Standards (*.dws)") + ";;" + tr("All files (*.*)"));
}

// One file name; the full path the file search found (empty when none), or the code that
// ended the question.
int askFile(CVyUserIO* io, bool useDialog, CVyString& path)
{
  static const CVyString defaultName(L".");
  CVyMainWindow* window = GetVySystemServices()->GetMainWindow(false);
  // The remembered folder is offered only while a visible main window exists; otherwise the
  // question starts with an empty folder.
  const CVyString folder = window && window->isVisible() ? GetVySystemServices()->GetRememberedFolder(0) : CVyString();
  CVyString name;
  int code = kVyCancel;
  if (!io)
    code = CVyUserIO::GetFileNameStatic_Obsolete(nullptr, name, 0, 2, CVyString(), CVyString(L"dwg"), filter(), folder,
                                                 nullptr, nullptr, 0, nullptr);
  else
  {
    // useDialog is this function's own copy, so whatever GetFileName writes through the pointer
    // does not reach the caller or the next attempt.
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    code = io->GetFileName(&useDialog, CVyString(tr("Specify file name")), defaultName, nullptr, name, 0, 2,
                           CVyString(), CVyString(L"dwg"), filter(), folder, nullptr, nullptr, 0, nullptr);
  }
  // path is written only on kVyNormal, so callers must test the code before they use it.
  if (code == kVyNormal)
    path = GetVySystemServices()->FindFile(name);
  return code;
}

void cannotFind()
{
  GetVySystemServices()->MessageBox(CVyString(tr("Cannot find the specified drawing file.\nVerify that the file exists.")),
                                    CVyString(tr("Information")), 0);
}
} // namespace

// Repeats the file question until a file can be opened or the question ends with another code,
// which is passed on. A missing document or a failed open gives kVyError.
int CVyCommandDOCINIT::DoRecover(CVyCommandContext* context, int caller)
{
  CVyUserIO* io = UserIO(context);
  CVyString path;
  int mode = 1;
  for (;;)
  {
    const int code = askFile(io, GetDocumentFileDia(), path);
    if (code != kVyNormal)
      return code;
    // An empty path fails both tests without touching the file system and so ends in the "cannot
    // find" message below.
    const bool readable = !path.isEmpty() && odSystemServices()->accessFile(OdString(path), Oda::kFileRead);
    const bool writable = !path.isEmpty() && odSystemServices()->accessFile(OdString(path), Oda::kFileWrite);
    if (readable && writable)
      break;
    // Readable here means readable but not writable, because a file with both rights has already
    // left the loop.
    if (readable)
    {
      const QString question =
        tr("%1 is actively in use or read-only.\nWould you like to open the file read-only?").arg(path.toQString());
      // A result of 7 goes back to the file question; any other result opens the file with mode 3
      // instead of 1.
      if (GetVySystemServices()->MessageBox(CVyString(question), CVyString(tr("Information")), 0x34) == 7)
        continue;
      mode = 3;
      break;
    }
    // A file that is there but cannot be read is as good as missing: say so.
    cannotFind();
  }
  if (context->getDocument() &&
      DoOpenDoc(context->getDocument(), caller, path, nullptr, mode, OdString(), false) == kVyNormal)
  {
    // The folder is remembered only after a successful open, so a failed attempt does not change
    // where the next question starts.
    GetVySystemServices()->RememberFolderOf(0, path);
    return kVyNormal;
  }
  return kVyError;
}

int CVyCommandDOCINIT::DoRRecover(CVyCommandContext* context)
{
  CVyDocument* active = ACTIVE_DOCUMENT();
  CVyUserIO* io = UserIO(context);
  if (!active || !io)
    return kVyError;
  // Saving comes before the file question. Any code but kVyNormal ends the command with the active
  // document still holding its database.
  const int saved = CVyCommandClose::SaveBeforeClose(context, active, 0x18);
  if (saved != kVyNormal)
    return saved;
  for (;;)
  {
    CVyString path;
    const int code = askFile(io, GetEffectiveFileDia(context), path);
    if (code != kVyNormal)
      return code;
    if (path.isEmpty() || !odSystemServices()->accessFile(OdString(path), Oda::kFileRead))
    {
      cannotFind();
      continue;
    }
    CVyString error;
    std::vector<CVyString> leftOut;
    // Recovery fills a separate database. The active document keeps its own until SetDatabase
    // below, so a failed recovery costs nothing but the printed error.
    CVyDatabasePtr db = CVyDatabase::RecoverFile(path, nullptr, CVyString(), &error, &leftOut);
    if (!db)
    {
      io->PrintMessage(error);
      return kVyError;
    }
    // These messages accompany a recovery that succeeded; they are printed and do not stop the
    // replacement.
    for (const CVyString& message : leftOut)
      io->PrintMessage(message);
    active->SetDatabase(db);
    return kVyNormal;
  }
}
