/*
 * Opens the linestyle manager, or runs the command line twin when CMDACTIVE and the context rule
 * out dialogs. The state of the dialog's details area is read from the profile before it opens and
 * stored after it closes.
 */
#include "VyQtCommandLinetype.h"

#include "CVyCommandContext.h"
#include "CVyDlgLinetypeManager.h"
#include "CVyDocument.h"
#include "CVyProfileStore.h"
#include "CVySystemServices.h"
#include "VyCommandLinetype.h"

#include <QCoreApplication>

const char* const CVyQtCommandLinetype::kDetailsKey = "LineStyleManager/Details";

OdString CVyQtCommandLinetype::localName() const
{
  return CVyString(QCoreApplication::translate("CVyQtCommandLinetype", "LINESTYLE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyQtCommandLinetype::Execute(CVyCommandContext* context)
{
  OdSmartPtr<CVyDatabase> db = GetActiveVyDatabase(context);
  const int state = db ? db->getCMDACTIVE() : 0;
  if ((state & 4) || ((state & 32) && context && !context->DialogsWanted()))
  {
    CVyCommandLinetype twin;
    return twin.Execute(context);
  }
  // Tested only now because without a database the state is 0 and the twin is not chosen.
  if (!db)
    return kVyError;
  CVyProfileStore* profile = GetVySystemServices()->GetProfileStore();
  const bool details = profile && profile->Value(kDetailsKey, false).toBool();
  int result = 0;
  bool shown = details;
  {
    CVyDlgLinetypeManager dialog(db, details, true, GetVySystemServices()->GetMainWidget());
    result = dialog.exec();
    shown = dialog.getDisplayDetails();
  }
  // Stored whatever the result, so the details state is remembered after a cancel too.
  if (profile)
    profile->SetValue(kDetailsKey, shown);
  return result == 1 ? kVyNormal : kVyCancel;
}
