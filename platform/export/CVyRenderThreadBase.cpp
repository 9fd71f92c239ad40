/*
 * Hooks around a worker's run and its messages that keep the atomic counters and the busy flag,
 * readable from other threads.
 */
#include "CVyRenderThreadBase.h"

CVyRenderThreadBase::CVyRenderThreadBase(QObject* parent) : CVyWorkerThread(parent)
{
}

CVyRenderThreadBase::~CVyRenderThreadBase() = default;

void CVyRenderThreadBase::runPrologue()
{
  // A name set beforehand is kept.
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("VyRenderThread"));
}

void CVyRenderThreadBase::runMessagePrologue()
{
  m_inMessage.store(true, std::memory_order_relaxed);
}

void CVyRenderThreadBase::runMessageEpilogue()
{
  m_inMessage.store(false, std::memory_order_relaxed);
  m_done.fetch_add(1, std::memory_order_relaxed);
}

void CVyRenderThreadBase::runMessageErrorEpilogue()
{
  m_inMessage.store(false, std::memory_order_relaxed);
  // A failed message is not added to m_done.
  m_failed.fetch_add(1, std::memory_order_relaxed);
}
