// Throughput of the worker pool: tasks queued, run and counted down to idle.
#include "CVyRenderThreadBase.h"
#include "CVyWorkerTask.h"
#include "VyEmptyLocals.h"
#include "VyWorkers.h"

#include <benchmark/benchmark.h>

#include <atomic>

namespace
{
// The counter is not owned: it must outlive each task that points to it.
class CountTask : public CVyWorkerTask
{
public:
  explicit CountTask(std::atomic<int>* counter) : m_counter(counter) {}
  // Relaxed order is enough for a plain sum, as no other data is published through the counter.
  void runBody(const IVyWorkerThreads*) { m_counter->fetch_add(1, std::memory_order_relaxed); }

private:
  std::atomic<int>* m_counter;
};

using Pool = TVyWorkers<CountTask, TVyWorkerThread<CountTask, CVyRenderThreadBase, CVyEmptyLocals>, CVyEmptyLocals>;

void BM_EnqueueAndDrain(benchmark::State& state)
{
  Pool pool;
  pool.start(static_cast<unsigned>(state.range(0)));
  std::atomic<int> counter{0};
  const int tasks = 1000;
  for (auto _ : state)
  {
    for (int i = 0; i < tasks; ++i)
      pool.enqueue(QSharedPointer<CountTask>(new CountTask(&counter)));
    // The wait belongs to the timed pass, which thus covers running the tasks and not just queuing
    // them.
    pool.awaitIdle(static_cast<unsigned long>(pool.workerCount()));
  }
  state.SetItemsProcessed(state.iterations() * tasks);
}
// Wall-clock time is used because the work happens on the pool's threads, not on the measuring
// one.
BENCHMARK(BM_EnqueueAndDrain)->Arg(1)->Arg(4)->UseRealTime();
}  // namespace
