/*
 * Asks whether a changed drawing should be saved, saves it if so, and closes it. Execute calls
 * SaveBeforeClose and closes the document only when that returns kVyNormal; CLOSEALL calls the
 * same function with other flags. SaveBeforeClose first lets unchanged documents go, then asks
 * through askSaveQuestion, deals with open block or reference edits, and writes through
 * saveDrawing. CloseDocument comes last, because the earlier steps still need the document and its
 * database.
 */
#include "VyCommandClose.h"

#include "CVyDbExtension.h"

#include "CVyApplicationServices.h"
#include "CVyBlockEditorUtils.h"
#include "CVyCommandContext.h"
#include "CVyCommandSaveBase.h"
#include "CVyCustBlockUtils.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyFileData.h"
#include "CVyMessageBox.h"
#include "CVySystemServices.h"
#include "CVyTARVOQTGate.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "VyCommandRefClose.h"
#include "VyFileCommands.h"
#include "CVyLayErpHandler.h"

#include <QCoreApplication>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandClose", text);
}

// Yes, No or Cancel as the message-box answers.
int askSaveQuestion(CVyCommandContext* context, CVyUserIO* io, const CVyString& question, int flags)
{
  // The command line is preferred where allowed, then the system message box; the box of the user
  // I/O is used only with kQuestionBox set.
  if ((flags & CVyCommandClose::kMayAskOnCommandLine) && VyFileCommands::AsksOnCommandLine(context))
    return VyFileCommands::AskYesNoCancel(io, question);
  if (!(flags & CVyCommandClose::kQuestionBox))
  {
    const int answer = GetVySystemServices()->MessageBox(question, VyFileCommands::ProductName(), 0x39);
    // An answer other than Yes or No counts as Cancel, which keeps the drawing open.
    return answer == CVyMessageBox::kAnswerYes || answer == CVyMessageBox::kAnswerNo ? answer
                                                                                      : CVyMessageBox::kAnswerCancel;
  }
  const int code = io->MessageBox(GetEffectiveFileDia(context), question, VyFileCommands::ProductName(), 0x39);
  const CVyString keyword = io->GetInputKeyword();
  if (code == kVyKeyword && (keyword.EqualsNoCase(L"_YES") || keyword.EqualsNoCase(L"_SAVE")))
    return CVyMessageBox::kAnswerYes;
  // Only an explicit No throws the changes away; an error or an unknown answer keeps them.
  if (code == kVyKeyword && keyword.EqualsNoCase(L"_NO"))
    return CVyMessageBox::kAnswerNo;
  return CVyMessageBox::kAnswerCancel;
}

void printOn(CVyDocument* document, const CVyString& message)
{
  if (CVyUserIO* io = document->getUserIO())
    io->PrintMessage(message);
}

int saveDrawing(CVyCommandContext* context, CVyUserIO* io, CVyDocument* document, int flags)
{
  CVyDatabase* db = document->GetDatabase();
  CVyFileDataPtr copy = CVyFileData::Create(CVyString());
  // saveAs is handed a copy of the file data, not the record that belongs to the drawing.
  copy->Copy(*db->GetFileData());
  // A drawing with a name of its own, or a cloud drawing, is saved in place; only an automatically
  // named local one goes through saveAs.
  if (!copy->GetAutoName() || copy->IsCloud())
  {
    // A backup needs both the caller's flag and ISAVEBAK; either one alone gives none.
    const bool backup = (flags & CVyCommandClose::kWriteBackup) &&
                        GetVySystemServices()->GetApplicationServices()->GetBool(L"ISAVEBAK");
    CVyString error;
    if (db->Save(nullptr, !backup, &error))
      return kVyNormal;
    io->PrintMessage(error);
    return kVyError;
  }
  CVyCommandSaveBase engine;
  return engine.saveAs(db, io, context, copy.get(), GetEffectiveFileDia(context), false, -1);
}
} // namespace

CVyCommandClose::CVyCommandClose()
{
  AddFlags(0x1048000);
}

OdString CVyCommandClose::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandClose", "CLOSE", "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandClose::SaveBeforeClose(CVyCommandContext* context, CVyDocument* document, int flags)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  if (!document)
    return kVyNormal;
  CVyDatabase* db = document->GetDatabase();
  if (!db)
    return kVyError;
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  // kVyNormal here lets the document go without a question and without saving.
  if ((flags & kGiveUpWhenSuppressed) && app->GetPromptSuppressionLevel() == 2)
    return kVyNormal;
  if (db->getDBMOD() == 0)
    return kVyNormal;
  CVyCustBlockUtils* blocks = CVyCustBlockUtils::Get();
  if (blocks && blocks->IsTestBlockWindow(document))
    return kVyNormal;
  if (flags & kResetUnsupportedCount)
    if (CVyDbExtension* extension = GetVyDbExtension())
      extension->ResetUnsupportedObjectCount();

  const CVyString question(tr("Save changes to %1?").arg(db->GetFileData()->GetDisplayName().toQString()));
  const int answer = askSaveQuestion(context, io, question, flags);
  // Without kRefuseWhileEditing both names stay empty, so the discard and the two refusals below
  // do not happen; CLOSEALL, which passes 0, takes that path.
  CVyString blockEdit, refEdit;
  // The drawing's reference-edit records come with the block editor; the names tell an edit.
  if (flags & kRefuseWhileEditing)
  {
    blockEdit = app->GetBlockEditingName();
    refEdit = app->GetRefEditName();
  }
  if (answer == CVyMessageBox::kAnswerCancel)
    return kVyCancel;
  // Dropped only once the drawing goes: a cancelled question keeps the history.
  if (flags & kDropLayerHistory)
    CVyLayErpHandler::OnDocumentClose(document);
  CVyBlockEditorUtils* editor = CVyBlockEditorUtils::Get();
  // Read before anything is closed and kept for both answers. It is true only with both helpers
  // present, so the uses of editor below need no further null test.
  const bool inBlockEditor = blocks && editor && blocks->IsInBlockEditor(document);
  if (answer == CVyMessageBox::kAnswerNo)
  {
    // With No, an open reference edit is discarded before the document goes.
    if (!refEdit.isEmpty())
    {
      const CVyString discard(L"_Discard");
      CVyCommandRefClose::RefClose(context, &discard, !blockEdit.isEmpty(), false);
    }
  }
  else
  {
    // A refused save returns kVyNone after telling the user why, and the document stays open.
    if (!blockEdit.isEmpty())
    {
      printOn(document, CVyString(tr("Drawing save not allowed during block editing.")));
      return kVyNone;
    }
    if (!refEdit.isEmpty())
    {
      printOn(document, CVyString(tr("Drawing save not allowed during reference editing.")));
      return kVyNone;
    }
    if (db->GetFileData()->IsReadOnly())
    {
      GetVySystemServices()->MessageBox(CVyString(tr("Drawing file is write protected")), CVyString(tr("Information")),
                                        0x1000);
      return kVyNone;
    }
    // Comes before saveDrawing, so the drawing is written only after the block editor's own save.
    if (inBlockEditor)
      editor->SaveAndCloseBlockEditor(document);
    const int saved = saveDrawing(context, io, document, flags);
    // A failed or cancelled save returns its own code here, so the caller does not close a drawing
    // whose changes were not written.
    if (saved != kVyNormal)
      return saved;
  }
  if (inBlockEditor)
    editor->CloseBlockEditor(document, true);
  return kVyNormal;
}

void CVyCommandClose::CloseDocument(CVyDocument* document)
{
  // Without a gate, or with one that does not close at once, the close is posted.
  CVyTARVOQTGate* gate = GetVyTARVOQTGate();
  if (gate && gate->ClosesDocumentsAtOnce())
    GetVySystemServices()->GetDocumentManager()->CloseDocument(document);
  else
    VyFileCommands::PostClose(document);
}

int CVyCommandClose::Execute(CVyCommandContext* context)
{
  CVyDocument* document = context->getDocument();
  if (GetVySystemServices()->GetApplicationServices()->IsSingleDocumentMode())
  {
    const CVyString message(tr("%1 command is not available under SDI mode").arg(localName().toQString()));
    if (document)
      printOn(document, CVyUtils::quoteString(message, true));
    return kVyNormal;
  }
  const int code = SaveBeforeClose(context, document, kMayAskOnCommandLine | kRefuseWhileEditing | kWriteBackup |
                                                          kDropLayerHistory);
  // The user has already been told of the refusal, so the command ends normally with the drawing
  // still open.
  if (code == kVyNone)
    return kVyNormal;
  if (code != kVyNormal)
    return code;
  if (document)
    CloseDocument(document);
  return kVyNormal;
}
