/*
 * Asks for the editing option in a dialog and runs it in an undo block, or hands over to the base
 * command when a dialog is unwanted.
 */
#include "VyQtCommandMLEdit.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyMainWindow.h"
#include "CVySystemServices.h"
#include "VyDlgMLEdit.h"

#include <QCoreApplication>

OdString CVyQtCommandMLEdit::localName() const
{
  return CVyString(QCoreApplication::translate("CVyQtCommandMLEdit", "EDITRICHLINE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyQtCommandMLEdit::Execute(CVyCommandContext* context)
{
  CVyDocument* document = context ? context->getDocument() : nullptr;
  if (document)
  {
    const int state = document->GetDatabase()->getCMDACTIVE();
    // Bit 0x04 alone forces the command line; 0x20 does so only if the context wants no dialogs.
    if ((state & 0x04) || ((state & 0x20) && context->DialogsWanted() == 0))
      return CVyCommandMLedit::Execute(context);
  }
  if (!InitExecute(context))
    return kVyError;
  CVySystemServices* services = GetVySystemServices();
  int chosen = 0;
  {
    CVyDlgMLEdit dialog(services ? services->GetMainWidget() : nullptr);
    chosen = dialog.exec();
  }
  // Results up to 1 change nothing; larger ones are cast straight to Option, so the dialog's codes
  // must match that enum.
  if (chosen <= 1)
    return kVyNormal;
  return RunInUndoBlock(Option(chosen));
}
