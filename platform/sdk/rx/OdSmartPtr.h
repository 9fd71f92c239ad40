/*
 * Holds one reference to an intrusively counted object for as long as the pointer keeps it.
 * Construction from a raw pointer or by copying adds a reference, moving and attach take one over,
 * and detach gives it away without releasing it. Conversions between classes pass through
 * checkedCast before anything is counted, so a mismatch throws with the counts unchanged.
 */
#pragma once
#include "OdError.h"

#include <type_traits>
#include <utility>

class OdRxObject;

// Tells a smart pointer to take over a reference that the caller already holds.
enum OdRxObjMod
{
  kOdRxObjAttach
};

// Intrusive reference-counted pointer to an OdRxObject or one of its classes.
// Assigning a pointer of another class checks the object's class: a mismatch raises
// OdError(eWrongObjectType), so `OdDbLinePtr p = id.safeOpenObject();` fails loudly on a circle.
template <class T>
class OdSmartPtr
{
public:
  OdSmartPtr() = default;
  OdSmartPtr(std::nullptr_t) {}
  OdSmartPtr(T* p) : m_p(p) { addRef(); }
  // For a reference that is already counted. An OdRxObjectImpl object starts at one; the plain
  // constructor above would make that two, and one would be left over.
  OdSmartPtr(T* p, OdRxObjMod) : m_p(p) {}
  OdSmartPtr(const OdSmartPtr& other) : m_p(other.m_p) { addRef(); }
  OdSmartPtr(OdSmartPtr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }

  template <class U, typename = std::enable_if_t<!std::is_same<U, T>::value>>
  OdSmartPtr(const OdSmartPtr<U>& other) : m_p(checkedCast(other.get()))
  {
    addRef();
  }

  template <class U, typename = std::enable_if_t<!std::is_same<U, T>::value && std::is_base_of<OdRxObject, U>::value>>
  OdSmartPtr(U* p) : m_p(checkedCast(p))
  {
    addRef();
  }

  ~OdSmartPtr() { release(); }

  OdSmartPtr& operator=(const OdSmartPtr& other)
  {
    if (other.m_p != m_p)
    {
      T* old = m_p;
      m_p = other.m_p;
      // The new object is counted before the old one is released, because the old one may hold the
      // last other reference to it.
      addRef();
      if (old)
        old->release();
    }
    return *this;
  }

  OdSmartPtr& operator=(OdSmartPtr&& other) noexcept
  {
    if (this != &other)
    {
      release();
      m_p = other.m_p;
      other.m_p = nullptr;
    }
    return *this;
  }

  // The temporary counts p first, so assigning the pointer already held goes from 1 to 2 and back
  // to 1, not through zero.
  OdSmartPtr& operator=(T* p) { return *this = OdSmartPtr(p); }
  OdSmartPtr& operator=(std::nullptr_t)
  {
    release();
    return *this;
  }

  template <class U, typename = std::enable_if_t<!std::is_same<U, T>::value>>
  OdSmartPtr& operator=(const OdSmartPtr<U>& other)
  {
    return *this = OdSmartPtr(other);
  }

  void attach(T* p)
  {
    release();
    m_p = p;
  }

  T* detach()
  {
    T* p = m_p;
    m_p = nullptr;
    return p;
  }

  T* get() const { return m_p; }
  T* operator->() const
  {
    if (!m_p)
      throw OdError(eNullPtr);
    return m_p;
  }
  T& operator*() const
  {
    if (!m_p)
      throw OdError(eNullPtr);
    return *m_p;
  }
  explicit operator bool() const { return m_p != nullptr; }
  bool isNull() const { return m_p == nullptr; }
  operator T*() const { return m_p; }

  void release()
  {
    if (m_p)
    {
      T* p = m_p;
      // Cleared before the call, so a destructor that leads back to this pointer finds it empty
      // and cannot release twice.
      m_p = nullptr;
      p->release();
    }
  }

private:
  void addRef()
  {
    if (m_p)
      m_p->addRef();
  }

  template <class U>
  static T* checkedCast(U* p)
  {
    if (!p)
      return nullptr;
    if constexpr (std::is_convertible<U*, T*>::value)
      return p;
    else
    {
      T* t = dynamic_cast<T*>(const_cast<std::remove_const_t<U>*>(p));
      if (!t)
        throw OdError(eWrongObjectType);
      return t;
    }
  }

  T* m_p = nullptr;
};

template <class T, class U>
bool operator==(const OdSmartPtr<T>& a, const OdSmartPtr<U>& b)
{
  return static_cast<const void*>(a.get()) == static_cast<const void*>(b.get());
}

template <class T, class U>
bool operator!=(const OdSmartPtr<T>& a, const OdSmartPtr<U>& b)
{
  return !(a == b);
}
