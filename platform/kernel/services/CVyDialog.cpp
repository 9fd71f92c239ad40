#include "CVyDialog.h"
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

void CVyDialog::Help()
{
  emit helpRequested(m_helpId);
  GetVySystemServices()->Print(QCoreApplication::translate("CVyDialog", "No help is available for \"%1\".")
                                 .arg(windowTitle()));
}

// The title bar's help button enters what's-this mode; the host's dialogs show help instead.
bool CVyDialog::event(QEvent* event)
{
  if (event->type() == QEvent::EnterWhatsThisMode)
  {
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
