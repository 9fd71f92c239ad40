/*
 * Holds the helpers through which the options commands open the dialog, ask for a tab index and
 * translate their names, together with two commands of its own. OPTIONS builds the dialog itself
 * because it has to tell cancel from success and close the dialog on an error. The +OPTIONS
 * command asks for a number and passes it on unchanged as the start id.
 */
#include "VyQtCommandOptions.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyDlgNOptions.h"

#include <QApplication>

namespace VyOptionsOpening
{
int Open(CVyCommandContext* context, int startId, bool mainWindowParent, int helpId)
{
  CVyDlgNOptions dialog(OdSmartPtr<CVyDatabase>(GetActiveVyDatabase(context)), context, startId,
                        mainWindowParent ? GetVySystemServices()->GetMainWidget() : nullptr);
  // A help id of 0 means that the dialog keeps its own.
  if (helpId)
    dialog.SetHelpId(helpId);
  return dialog.exec();
}

int AskTabIndex(CVyCommandContext* context, const char* translationContext, int& index)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  // Serves both as the default named in the prompt and as the one given to GetInteger, so the two
  // cannot differ.
  const int shown = 0;
  index = 0;
  return io->GetInteger(io->FormatIntegerPrompt(CVyString(QCoreApplication::translate(translationContext, "Tab Index")),
                                                &shown),
                        &shown, index);
}

OdString LocalName(const char* translationContext, const char* name)
{
  // The last argument is part of the key under which Qt finds a translation, so changing its
  // wording would detach the existing ones.
  return CVyString(
    QCoreApplication::translate(translationContext, name, "Command Name: Needs to be unique and all uppercase."));
}
} // namespace VyOptionsOpening

OdString CVyQtCommandOptions::localName() const
{
  return VyOptionsOpening::LocalName("CVyQtCommandOptions", "OPTIONS");
}

int CVyQtCommandOptions::Execute(CVyCommandContext* context)
{
  if (!context || !GetActiveVyDatabase(context))
  {
    QApplication::beep();
    return kVyNormal;
  }
  int result = 0;
  {
    CVyDlgNOptions dialog(OdSmartPtr<CVyDatabase>(GetActiveVyDatabase(context)), context, -1,
                          GetVySystemServices()->GetMainWidget());
    try
    {
      result = dialog.exec();
    }
    catch (const OdError&)
    {
      // Closes the dialog as rejected before the error travels on to the caller.
      dialog.done(0);
      throw;
    }
  }
  // A rejected dialog returns 0, which is reported as a cancelled command.
  return result == 0 ? kVyCancel : kVyNormal;
}

OdString CVyQtCommandPlusOptions::localName() const
{
  return VyOptionsOpening::LocalName("CVyQtCommandPlusOptions", "+OPTIONS");
}

int CVyQtCommandPlusOptions::Execute(CVyCommandContext* context)
{
  if (!GetVyUserIO(context))
    return kVyError;
  int index = 0;
  const int r = VyOptionsOpening::AskTabIndex(context, "CVyQtCommandPlusOptions", index);
  // Only a cancel is passed on. Other failures of the prompt end as kVyNormal without opening the
  // dialog.
  if (r == kVyCancel)
    return r;
  if (r != kVyNormal)
    return kVyNormal;
  VyOptionsOpening::Open(context, index, true, 0);
  return kVyNormal;
}
