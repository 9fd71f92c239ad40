#pragma once
#include "OdSmartPtr.h"

#include <atomic>

class OdRxClass;
class OdRxObject;
typedef OdSmartPtr<OdRxObject> OdRxObjectPtr;

// Base of every run-time object: reference counting, run-time class, protocol extensions.
// A new object has no reference; the first smart pointer takes one.
class OdRxObject
{
public:
  OdRxObject() = default;
  OdRxObject(const OdRxObject&) : m_refs(0) {}
  OdRxObject& operator=(const OdRxObject&) { return *this; }
  virtual ~OdRxObject() = default;

  static OdRxClass* desc();
  static OdRxObjectPtr cast(const OdRxObject* p) { return OdRxObjectPtr(const_cast<OdRxObject*>(p)); }
  virtual OdRxClass* isA() const;

  // The protocol extension of `protocolClass` for this object's class (searched up the class
  // chain), or this object itself when it is of that class; null when there is none.
  virtual OdRxObject* queryX(const OdRxClass* protocolClass) const;
  // Like queryX, but raises OdError(eNotApplicable) when there is none.
  OdRxObjectPtr x(const OdRxClass* protocolClass) const;

  bool isKindOf(const OdRxClass* cls) const;

  virtual void addRef() { m_refs.fetch_add(1, std::memory_order_relaxed); }
  virtual void release()
  {
    if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete this;
  }
  virtual long numRefs() const { return m_refs.load(std::memory_order_relaxed); }

  // A new object of the same class with this one's data copied by copyFrom.
  virtual OdRxObjectPtr clone() const;
  // Copies the data of another object of this class; the base has none and refuses.
  virtual void copyFrom(const OdRxObject* source);

private:
  std::atomic<long> m_refs{0};
};

// An object whose life is its scope or its owner's: reference counting does nothing.
template <class T>
class OdStaticRxObject : public T
{
public:
  using T::T;
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }
};
