#pragma once
#include "VySharedQueue.h"

#include <QSemaphore>

// The shared queue with a semaphore that consumers wait on: one permit per queued item, and
// one per consumer to wake when the queue is stopped. The count is brought back to one permit
// per item whenever the queue is opened again, so wake-up permits left over from a stop never
// stand for tasks.
template <class Item, class Ptr>
class TVySharedBlockingQueue : public TVySharedQueue<Item, Ptr>
{
  using Base = TVySharedQueue<Item, Ptr>;

public:
  ~TVySharedBlockingQueue() { Base::clear(); }

  // The permit is released under the queue lock, so that reopen() sees items and permits agree.
  void enqueue(const Ptr& item)
  {
    QWriteLocker lock(&this->m_queueLock);
    this->m_items.append(item);
    m_permits.release();
  }
  // Waits for a permit.
  void takePermit() { m_permits.acquire(); }
  bool isStopped() const { return m_stopped.loadAcquire() != 0; }

  // Marks the queue stopped and wakes up to `consumers` waiting consumers.
  void stopQueue(int consumers)
  {
    m_stopped.storeRelease(1);
    if (consumers > 0)
      m_permits.release(consumers);
  }
  // Clears the stopped flag; only while no consumer runs.
  void reopen()
  {
    QWriteLocker lock(&this->m_queueLock);
    for (int left = m_permits.available(); left > 0; left = m_permits.available())
      m_permits.tryAcquire(left);
    m_permits.release(this->m_items.size());
    m_stopped.storeRelease(0);
  }
  int permits() const { return m_permits.available(); }

private:
  QSemaphore m_permits{0};
  QAtomicInt m_stopped{0};
};
