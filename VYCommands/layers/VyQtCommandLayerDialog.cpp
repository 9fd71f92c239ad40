/*
 * Searches the document's running commands for a layer preview below the top one and prints a
 * refusal that names the top command. A null context or document counts as no preview.
 */
#include "VyQtCommandLayerDialog.h"

#include "CVyCommandContext.h"
#include "CVyCommandState.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"

#include <QCoreApplication>

bool CVyQtCommandLayerDialog::IsLayerPreviewActive(CVyCommandContext* context)
{
  CVyDocument* document = context ? context->getDocument() : nullptr;
  if (!document)
    return false;
  const std::vector<OdEdCommand*>& stack = document->GetCommandState()->RunningCommands();
  if (stack.size() < 2)
    return false;
  // The last entry is left out, so a preview that is itself on top does not block itself: with two
  // entries only index 0 is tested.
  for (size_t i = 0; i + 1 < stack.size(); ++i)
  {
    if (!stack[i] || stack[i]->globalName().iCompare(L"_LAYERPREVIEW") != 0)
      continue;
    OdEdCommand* top = stack.back();
    if (!top)
      return true;
    const QString text = QCoreApplication::translate("CVyQtCommandLayerDialog",
                                                     "%1 command not allowed during layer preview.");
    GetVySystemServices()->Print(CVyString(text.arg(top->localName().toQString())));
    return true;
  }
  return false;
}
