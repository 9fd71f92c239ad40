#include "CVyCommandContext.h"

#include "CVyApplicationServices.h"
#include "CVyCommandState.h"
#include "CVyDocument.h"
#include "CVyMainWindow.h"
#include "CVySystemServices.h"

bool CVyCommandContext::CanShowDialogs() const
{
  CVyMainWindow* window = GetVySystemServices()->GetMainWindow(false);
  if (!window || !window->isVisible())
    return false;
  return !(m_document && m_document->GetCommandState()->HasFlag(CVyCommandState::kScriptRunning));
}

bool GetEffectiveFileDia(CVyCommandContext* context)
{
  if (GetVySystemServices()->GetApplicationServices()->GetInt(L"FILEDIA") != 1)
    return false;
  return context && context->CanShowDialogs();
}
