#pragma once
#include "OdRxObject.h"

#include <atomic>
#include <utility>

// Reference counting for a class that leaves it out: the object starts with one reference, the
// one of whoever made it, and destroys itself when the last is released. An object made as a
// local variable is simply destroyed at the end of its scope.
template <class T, class TInterface = T>
class OdRxObjectImpl : public T
{
public:
  template <class... Args>
  explicit OdRxObjectImpl(Args&&... args) : T(std::forward<Args>(args)...)
  {
  }
  void addRef() override { m_count.fetch_add(1, std::memory_order_relaxed); }
  void release() override
  {
    if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete this;
  }
  long numRefs() const override { return m_count.load(std::memory_order_relaxed); }

private:
  std::atomic<long> m_count{1};
};
