/*
 * Answers questions about a command's run from its context, the document and the system services.
 */
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyApplicationServices.h"
#include "CVySystemServices.h"

bool GetEffectiveFileDia(CVyCommandContext* context)
{
  // A null context does not refuse; FILEDIA alone decides then.
  if (context && !context->DialogsWanted())
    return false;
  CVySystemServices* services = GetVySystemServices();
  return services && services->GetApplicationServices()->GetBool(L"FILEDIA");
}

CVySelectionSet* CVyCommandContext::GetCurrentSelection() const
{
  return m_document ? m_document->GetCurrentSelection() : nullptr;
}
