#pragma once
#include <QList>
#include <QReadWriteLock>

// A first-in-first-out queue of shared task pointers, safe to use from any thread.
template <class Item, class Ptr>
class TVySharedQueue
{
public:
  TVySharedQueue() : m_queueLock(QReadWriteLock::Recursive) {}

  void enqueue(const Ptr& item)
  {
    QWriteLocker lock(&m_queueLock);
    m_items.append(item);
  }
  // The oldest item, or null when the queue is empty.
  Ptr dequeue()
  {
    QWriteLocker lock(&m_queueLock);
    return m_items.isEmpty() ? Ptr() : m_items.takeFirst();
  }
  // Drops every item; the number dropped.
  int clear() { return takeAll().size(); }
  // Every item, oldest first; the queue is left empty.
  QList<Ptr> takeAll()
  {
    QWriteLocker lock(&m_queueLock);
    QList<Ptr> items;
    items.swap(m_items);
    return items;
  }
  int size() const
  {
    QReadLocker lock(&m_queueLock);
    return m_items.size();
  }

protected:
  mutable QReadWriteLock m_queueLock;
  QList<Ptr> m_items;
};
