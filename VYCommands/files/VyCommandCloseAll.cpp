/*
 * Closes the open documents one after another, asking about unsaved changes first. Execute copies
 * the document list, runs SaveBeforeClose on each ordinary document and then posts its close; a
 * cloud drawing goes through closeCloudDocument, which looks at its running transfers. The first
 * cancel, refusal or error ends the command, while closes already posted stay posted.
 */
#include "VyCommandCloseAll.h"

#include "CVyCommandContext.h"
#include "CVyCustBlockUtils.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyFileData.h"
#include "CVyMessageBox.h"
#include "CVyQuellinBrowser.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyVersionManagerUtils.h"
#include "VyCommandClose.h"
#include "VyFileCommands.h"

#include <QCoreApplication>
#include <set>

namespace
{
QString cloudText(const char* text)
{
  return QCoreApplication::translate("CVyDlgCloudStorage", text);
}

// A cloud drawing: its transfers decide whether it may close now. False ends the command.
bool closeCloudDocument(CVyDocument* document)
{
  CVyQuellinBrowser* browser = GetQuellinBrowser();
  if (!browser)
  {
    GetVySystemServices()->GetDocumentManager()->CloseDocument(document);
    return true;
  }
  const QMap<QString, QVariant> properties = document->GetDatabase()->GetFileData()->GetCloudProperties();
  const QVariantMap file = properties.value(QStringLiteral("file")).toMap();
  // Without a file id the browser cannot be asked about transfers, so the document simply gets its
  // close event.
  if (!properties.contains(QStringLiteral("file")) || !file.contains(QStringLiteral("_id")))
  {
    VyFileCommands::PostClose(document);
    return true;
  }
  const QByteArray id = file.value(QStringLiteral("_id")).toByteArray();
  const bool up = browser->IsUploading(id);
  const bool down = browser->IsDownloading(id);
  const bool kept = browser->IsUploadKept(id);
  const char* question = nullptr;
  bool cancelUp = false;
  // With both transfers running and the upload kept, the second branch applies: only the download
  // is asked about and cancelled, and the upload goes on. A kept upload running alone leaves the
  // drawing open without a question.
  if (up && down && !kept)
  {
    question = "Closing drawing will cancel the active file download and upload. Do you want to continue?";
    cancelUp = true;
  }
  else if (down)
    question = "Closing drawing will cancel active file download. Do you want to continue?";
  else if (up && !kept)
  {
    question = "Closing drawing will cancel active file upload. Do you want to continue?";
    cancelUp = true;
  }
  else if (up)
    return true; // an upload that must go on: the drawing stays open
  if (question)
  {
    if (GetVySystemServices()->MessageBox(CVyString(cloudText(question)), VyFileCommands::ProductName(), 0x31) !=
        CVyMessageBox::kAnswerOk)
      return false;
    // Reached only after OK, so a declined question leaves both transfers running.
    if (down)
      browser->CancelDownload(id, false);
    if (cancelUp)
      browser->CancelUpload(id, false);
  }
  VyFileCommands::PostClose(document);
  return true;
}
} // namespace

CVyCommandCloseAll::CVyCommandCloseAll()
{
  AddFlags(0x1048000);
}

OdString CVyCommandCloseAll::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandClose", "CLOSEALL", "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandCloseAll::Execute(CVyCommandContext* context)
{
  if (!GetVyUserIO(context))
    return kVyError;
  CVyDocumentManager* manager = GetVySystemServices()->GetDocumentManager();
  CVyCustBlockUtils* blocks = CVyCustBlockUtils::Get();
  CVyVersionManagerUtils* versions = GetVersionManagerUtils();
  // The documents stay open until the main window handles their close events, after the
  // command: the list taken now stays valid.
  std::vector<CVyDocument*> documents;
  std::set<CVyDocument*> noted;
  for (int i = 0; i < manager->GetDocumentCount(); ++i)
  {
    CVyDocument* document = manager->GetDocument(i);
    documents.push_back(document);
    // Test-block and version-manager windows are noted here so that they close without the save
    // question.
    if ((blocks && blocks->IsTestBlockWindow(document)) || (versions && versions->IsVersionManagerDocument(document)))
      noted.insert(document);
  }
  for (CVyDocument* document : documents)
  {
    if (!document)
      continue;
    const bool isNoted = noted.count(document) != 0;
    if (!isNoted)
    {
      // With no flags the question appears in the system message box, open edits are not refused
      // and no backup is requested. Cancel stops the whole command, not just this document.
      const int code = CVyCommandClose::SaveBeforeClose(context, document, 0);
      if (code != kVyNormal)
        return code;
    }
    // Matters for the noted documents, which skipped SaveBeforeClose; for the others that call has
    // already returned an error when the database is missing.
    if (!document->GetDatabase())
      continue;
    if (!document->GetDatabase()->GetFileData()->IsCloud())
      VyFileCommands::PostClose(document);
    else if (!closeCloudDocument(document))
      return kVyCancel;
  }
  return kVyNormal;
}
