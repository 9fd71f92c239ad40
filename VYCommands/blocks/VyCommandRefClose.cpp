#include "VyCommandRefClose.h"

#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"

#include <QCoreApplication>

// Reference edits begin with the block editor; until then there is none to end, and the only
// work is to clear the names.
int CVyCommandRefClose::RefClose(CVyCommandContext* context, const CVyString*, bool clearBlockEdit, bool patternEdit)
{
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  if (app->GetRefEditName().isEmpty())
  {
    const char* text = patternEdit ? "Command active during EditPattern only." : "Command active during EditComponent only.";
    const CVyString message(QCoreApplication::translate("CVyCommandRefClose", text));
    if (CVyUserIO* io = GetVyUserIO(context))
      io->PrintMessage(message);
    else
      GetVySystemServices()->Print(message);
    return kVyNormal;
  }
  app->SetRefEditName(CVyString());
  if (clearBlockEdit)
    app->SetBlockEditingName(CVyString());
  return kVyNormal;
}
