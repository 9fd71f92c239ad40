/*
 * Shows a modal dialog for viewing chosen layers and afterwards puts back what the dialog asks
 * for. While the dialog ends with result 1, the user is left at a prompt, and Esc or a keyword
 * opens the same dialog object again; any other answer ends the loop.
 */
#include "VyCommandLayWalk.h"
#include "VyDlgLayWalk.h"
#include "VyLayerDrawingState.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "CVyViewportSnapShot.h"

#include <QCoreApplication>

CVyCommandLayWalk::CVyCommandLayWalk()
{
  AddFlags(0x8000);
}

OdString CVyCommandLayWalk::localName() const
{
  return QCoreApplication::translate("CVyCommandLayWalk", "LAYERPREVIEW",
                                     "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandLayWalk::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context->getDocument();
  if (!io || !document)
    return kVyError;
  CVyDatabase* db = document->GetDatabase();
  // View and layer state are stored before the dialog opens, so that what can be put back is the
  // drawing as the command found it.
  CVyViewportSnapShot view;
  view.InitializeFromView(document->GetActiveView());
  CVyLayerDrawingState state;
  state.Store(db);
  CVyDlgLayWalk dialog(db);
  dialog.exec();
  while (dialog.Result() == 1)
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    const CVyString prompt =
      io->FormatPrompt(CVyString(QCoreApplication::translate("CVyCommandLayWalk", "Press ESC to return to dialog")));
    CVyString keyword;
    const int code = io->GetKeyword(prompt, CVyString(), keyword);
    if (code != kVyCancel && code != kVyKeyword)
      break;
    dialog.exec();
  }
  // Layers and view are decided separately, so one can be put back while the other stays.
  if (dialog.RestoreLayerState())
    state.Restore();
  else
    CVyLayerDrawingState::SetActiveLayer(state.Layers(), db);
  if (dialog.RestoreView())
    view.ApplyToView(document->GetActiveView());
  return kVyNormal;
}
