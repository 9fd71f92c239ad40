/*
 * Ends the application after settling what could be lost: unsaved changes of the active drawing
 * first, then running cloud transfers. Execute goes through these steps in order, and a cancel, a
 * save that does not succeed or a refusal to stop the transfers returns before the quit is posted.
 * saveActive and stopTransfers do the work of the two steps and report whether to go on. With no
 * document open both are skipped and the quit is posted with a null document.
 */
#include "VyCommandQuit.h"

#include "CVyApi.h"
#include "CVyApplicationServices.h"
#include "CVyBlockEditorUtils.h"
#include "CVyCommandContext.h"
#include "CVyCommandSaveBase.h"
#include "CVyCustBlockUtils.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyFileData.h"
#include "CVyMessageBox.h"
#include "CVyQuellinBrowser.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyFileCommands.h"
#include "CVyLayErpHandler.h"

#include <QCoreApplication>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandQuit", text);
}

// Yes saves the active drawing; the result of that save (5100 when it went ahead).
int saveActive(CVyCommandContext* context, CVyDocument* document)
{
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  CVyDatabase* db = document->GetDatabase();
  // kVyNone says that nothing was written. It also stands for a write-protected file, so Execute
  // reads GetRefEditName again to tell the two apart.
  if (!app->GetRefEditName().isEmpty())
  {
    document->getUserIO()->PrintMessage(CVyString(tr("Drawing save not allowed during reference editing.")));
    return kVyNone;
  }
  if (db->GetFileData()->IsReadOnly())
  {
    GetVySystemServices()->MessageBox(
      CVyString(QCoreApplication::translate("CVyCommandClose", "Drawing file is write protected")),
      CVyString(QCoreApplication::translate("CVyCommandClose", "Information")), 0x1000);
    return kVyNone;
  }
  CVyCustBlockUtils* blocks = CVyCustBlockUtils::Get();
  CVyBlockEditorUtils* editor = CVyBlockEditorUtils::Get();
  // Has to come before the save, or the changes made in the block editor would miss the file.
  if (blocks && editor && blocks->IsInBlockEditor(document))
    editor->SaveAndCloseBlockEditor(document);
  CVyFileDataPtr copy = CVyFileData::Create(CVyString());
  copy->Copy(*db->GetFileData());
  // A drawing without a file type cannot be written in place and goes through saveAs. The command
  // does not derive from CVyCommandSaveBase, so a local object provides it.
  if (copy->GetFileType() == CVyFileData::kNoType)
  {
    CVyCommandSaveBase engine;
    return engine.saveAs(db, document->getUserIO(), context, copy.get(), GetEffectiveFileDia(context), false, -1);
  }
  CVyString error;
  // The second argument is the reverse of ISAVEBAK: with the setting on, false is passed.
  if (!db->Save(copy.get(), !app->GetBool(L"ISAVEBAK"), &error))
  {
    document->getUserIO()->PrintMessage(error);
    return kVyError;
  }
  return kVyNormal;
}

// False when the user keeps the transfers of the cloud storage running.
bool stopTransfers()
{
  CVyQuellinBrowser* browser = GetQuellinBrowser();
  if (!browser)
    return true;
  // Read once, so that the question names the same transfers that are cancelled after an OK.
  const bool up = browser->UploadsActive();
  const bool down = browser->DownloadsActive();
  if (!up && !down)
    return true;
  const char* question =
    up && down ? "Closing the application will cancel active uploads to and downloads from the Cloud storage. Do you want to continue?"
    : down     ? "Closing the application will cancel active downloads from the Cloud storage. Do you want to continue?"
               : "Closing the application will cancel active uploads to the Cloud storage. Do you want to continue?";
  const int answer = GetVySystemServices()->MessageBox(
    CVyString(QCoreApplication::translate("CVyDlgCloudStorage", question)), VyFileCommands::ProductName(), 0x31);
  // Any answer but OK, such as closing the box, keeps the transfers running.
  if (answer != CVyMessageBox::kAnswerOk)
    return false;
  if (down)
    browser->CancelAllDownloads(true);
  if (up)
    browser->CancelAllUploads(true);
  return true;
}
} // namespace

CVyCommandQuit::CVyCommandQuit()
{
  AddFlags(0x41008000);
}

OdString CVyCommandQuit::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandQuit", "EXIT", "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandQuit::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  // Sent before the first question, so it goes out even when the user then cancels.
  if (CVyApi* api = VYAPI())
    api->Notify(8, nullptr);
  CVyDocumentManager* manager = GetVySystemServices()->GetDocumentManager();
  CVyDocument* document = manager->GetActiveDocument();
  if (document)
  {
    if (!io)
      return kVyError;
    CVyDatabase* db = document->GetDatabase();
    // An unchanged drawing is closed without a question.
    if (db && db->getDBMOD() != 0)
    {
      const CVyString question(QCoreApplication::translate("CVyCommandClose", "Save changes to %1?")
                                 .arg(db->GetFileData()->GetDisplayName().toQString()));
      int answer = CVyMessageBox::kAnswerCancel;
      if (VyFileCommands::AsksOnCommandLine(context))
        answer = VyFileCommands::AskYesNoCancel(io, question);
      else
        answer = GetVySystemServices()->MessageBox(question, VyFileCommands::ProductName(), 0x39);
      // Whatever is neither Yes nor No counts as a cancel and leaves the drawing and the
      // application open.
      if (answer != CVyMessageBox::kAnswerYes && answer != CVyMessageBox::kAnswerNo)
        return kVyCancel;
      // Dropped only once the drawing goes: a cancelled question keeps the history.
      CVyLayErpHandler::OnDocumentClose(document);
      if (answer == CVyMessageBox::kAnswerYes)
      {
        const int saved = saveActive(context, document);
        // The user has already been told about the reference editing, so the command ends as
        // normal but posts no quit.
        if (saved == kVyNone && !GetVySystemServices()->GetApplicationServices()->GetRefEditName().isEmpty())
          return kVyNormal;
        if (saved != kVyNormal)
          return saved;
      }
    }
    // Asked after the save, so that a cancelled or failed save leaves the transfers untouched.
    if (!stopTransfers())
      return kVyCancel;
    VyFileCommands::PostQuit(document);
  }
  // Covers the start without a drawing, where the block above was skipped.
  if (manager->GetDocumentCount() == 0)
    VyFileCommands::PostQuit(nullptr);
  return kVyNormal;
}
