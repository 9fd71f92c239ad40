/*
 * Creates the global task processor on demand: repeated document events reach Init harmlessly
 * because it keeps an existing processor, and the gate is asked anew on each call.
 */
#include "VyQtThreadUtilsImplInitializer.h"

#include "CVyTARVOQTGate.h"
#include "VyQtThreadUtilsImplTaskProcessor.h"

namespace VyQtThreadUtilsImpl
{
void Initializer::DocumentCreated(CVyDocument*)
{
  Init();
}

void Initializer::DocumentToBeDestroyed(CVyDocument*)
{
}

void Initializer::Init()
{
  CVyTARVOQTGate* gate = GetVyTARVOQTGate();
  if (gate && gate->SuppressServices())
    return;
  if (!m_pProcessor)
    m_pProcessor = new TaskProcessor;
}

void Initializer::Uninit()
{
  delete m_pProcessor;
  m_pProcessor = nullptr;
}
}  // namespace VyQtThreadUtilsImpl
