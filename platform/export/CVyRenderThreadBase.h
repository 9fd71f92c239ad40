#pragma once
#include "CVyWorkerThread.h"

#include <atomic>

// Thread base of the workers that render and export: names its thread and counts the units of
// work that it ran, and those that failed.
class CVyRenderThreadBase : public CVyWorkerThread
{
public:
  explicit CVyRenderThreadBase(QObject* parent = nullptr);
  ~CVyRenderThreadBase() override;

  int messagesDone() const { return m_done.load(std::memory_order_relaxed); }
  int messagesFailed() const { return m_failed.load(std::memory_order_relaxed); }
  bool inMessage() const { return m_inMessage.load(std::memory_order_relaxed); }

protected:
  void runPrologue() override;
  void runMessagePrologue() override;
  void runMessageEpilogue() override;
  void runMessageErrorEpilogue() override;

private:
  std::atomic<int> m_done{0};
  std::atomic<int> m_failed{0};
  std::atomic<bool> m_inMessage{false};
};
