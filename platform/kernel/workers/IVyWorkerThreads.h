#pragma once
#include <functional>

class QReadWriteLock;
class QSemaphore;
class QWaitCondition;

// A pool of worker threads as the kernel and the tasks it runs see it: control of the pool,
// and the few waiting services a task may use from its worker thread.
class IVyWorkerThreads
{
public:
  // Bits of the stop and pause controls; 0 asks for neither.
  enum Ctl
  {
    CtlNone = 0,
    CtlJoin = 1,  // wait until every worker thread has ended
    CtlAbort = 2  // abort the tasks that are running
  };
  typedef std::function<bool()> Predicate;

  virtual ~IVyWorkerThreads() = default;

  virtual bool isRunning() const = 0;
  virtual void resizePool(unsigned size) = 0;
  virtual void clear() = 0;
  virtual void abort() = 0;
  virtual void join() = 0;
  virtual void start() = 0;
  virtual void start(unsigned size) = 0;
  virtual void stop(Ctl ctl) = 0;
  virtual void pause(Ctl ctl) = 0;
  virtual void resume() = 0;

  // Services for the tasks of the pool: they never take the pool's own lock.
  virtual void yieldCurrentThread() const = 0;
  // Returns once `predicate` holds; `lock` is held for writing by the caller and released
  // during each wait on `condition`.
  virtual void waitCondition(QWaitCondition& condition, QReadWriteLock& lock,
                             const Predicate& predicate) const = 0;
  virtual bool acquireSemaphore(QSemaphore& semaphore, int permits) const = 0;
};

inline IVyWorkerThreads::Ctl operator|(IVyWorkerThreads::Ctl a, IVyWorkerThreads::Ctl b)
{
  return static_cast<IVyWorkerThreads::Ctl>(static_cast<int>(a) | static_cast<int>(b));
}
