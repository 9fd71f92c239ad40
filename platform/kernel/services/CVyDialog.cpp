/*
 * Gives the host's dialogs their parent, their modal run and their help. exec refuses to run where
 * no one can answer, and otherwise holds kModalDialog set on the active document's command state
 * while QDialog::exec runs. The title bar's button and F1 arrive through two different handlers,
 * event and keyPressEvent, and both end in Help, which emits the topic from GetHelpId before it
 * prints its line.
 */
#include "CVyDialog.h"
#include "CVyCommandState.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVySystemServices.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWhatsThis>

namespace
{
QWidget* parentOrMainWindow(QWidget* parent)
{
  return parent ? parent : GetVySystemServices()->GetMainWidget();
}
} // namespace

CVyDialog::CVyDialog(QWidget* parent, bool modal, Qt::WindowFlags flags)
  : QDialog(parentOrMainWindow(parent), flags | Qt::Dialog | Qt::WindowContextHelpButtonHint)
{
  setModal(modal);
}

int CVyDialog::exec()
{
  CVySystemServices* services = GetVySystemServices();
  if (!services->CanAnswerDialogs())
  {
    services->Print(QCoreApplication::translate("CVyDialog", "The dialog \"%1\" needs a person to answer it; it ends as Cancel.")
                      .arg(windowTitle()));
    // QDialog::exec is not reached on this path, so result() is set here to agree with the
    // returned value.
    setResult(QDialog::Rejected);
    return QDialog::Rejected;
  }
  CVyDocument* document = services->GetDocumentManager()->GetActiveDocument();
  CVyCommandState* state = document ? document->GetCommandState() : nullptr;
  // The old value is kept for nested dialogs: an inner exec finds the flag set and puts true back,
  // so the mark stays until the outer one ends.
  const bool wasOpen = state && state->HasFlag(CVyCommandState::kModalDialog);
  if (state)
    state->SetFlag(CVyCommandState::kModalDialog, true);
  const int result = QDialog::exec();
  // The dialog may have closed the document.
  if (state && services->GetDocumentManager()->HasDocument(document))
    state->SetFlag(CVyCommandState::kModalDialog, wasOpen);
  return result;
}

void CVyDialog::Help()
{
  emit helpRequested(GetHelpId());
  GetVySystemServices()->Print(QCoreApplication::translate("CVyDialog", "No help is available for \"%1\".")
                                 .arg(windowTitle()));
}

// The title bar's help button enters what's-this mode; the host's dialogs show help instead.
bool CVyDialog::event(QEvent* event)
{
  if (event->type() == QEvent::EnterWhatsThisMode)
  {
    // Qt has already entered the mode when this event arrives, so it has to be left again.
    QWhatsThis::leaveWhatsThisMode();
    Help();
    return true;
  }
  return QDialog::event(event);
}

void CVyDialog::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier)
  {
    Help();
    return;
  }
  QDialog::keyPressEvent(event);
}
