/*
 * Ties the clipboard copy service to document creation and creates it at most once at a time.
 */
#include "VyClipboardUtilsInitializer.h"

#include "CVyTARVOQTGate.h"
#include "VyClipboardUtils.h"

void CVyClipboardUtilsInitializer::DocumentCreated(CVyDocument*)
{
  Init();
}

void CVyClipboardUtilsInitializer::DocumentToBeDestroyed(CVyDocument*)
{
}

void CVyClipboardUtilsInitializer::Init()
{
  CVyTARVOQTGate* gate = GetVyTARVOQTGate();
  if (gate && gate->SuppressServices())
    return;
  if (!CVyClipboardUtils::Get())
    CVyClipboardUtils::Set(new CVyClipboardUtils);
}

void CVyClipboardUtilsInitializer::Uninit()
{
  delete CVyClipboardUtils::Get();
  // Get() must not return the deleted service, and a later Init can create a new one.
  CVyClipboardUtils::Set(nullptr);
}
