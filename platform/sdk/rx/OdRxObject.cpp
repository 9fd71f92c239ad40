/*
 * Supplies the class descriptor, the class test and the protocol extension lookup of the base.
 * isKindOf and the lookups start from the virtual isA, so a derived class that overrides it is
 * judged by its own class. queryX hands its caller a counted reference, which x wraps without
 * counting again.
 */
#include "OdRxObject.h"
#include "OdRxClass.h"


OdRxClass* OdRxObject::desc()
{
  static OdRxClass* cls = [] {
    auto* c = new OdRxClass(L"OdRxObject", nullptr, nullptr);
    c->addRef();
    odrxClassDictionary().add(c);
    return c;
  }();
  return cls;
}

OdRxClass* OdRxObject::isA() const
{
  return desc();
}

OdRxObject* OdRxObject::queryX(const OdRxClass* protocolClass) const
{
  if (!protocolClass)
    return nullptr;
  OdRxObject* self = const_cast<OdRxObject*>(this);
  if (isKindOf(protocolClass))
  {
    // The caller owns the result in both branches: a reference is added here, while detach below
    // passes on the one ext holds.
    self->addRef();
    return self;
  }
  OdRxObjectPtr ext = isA()->findX(protocolClass);
  return ext.detach();
}

OdRxObjectPtr OdRxObject::x(const OdRxClass* protocolClass) const
{
  OdRxObject* p = queryX(protocolClass);
  if (!p)
    throw OdError(eNotApplicable, OdString(L"No protocol extension ") +
                                    (protocolClass ? protocolClass->name() : OdString(L"(null)")) +
                                    L" for " + isA()->name());
  return OdRxObjectPtr(p, kOdRxObjAttach);
}

bool OdRxObject::isKindOf(const OdRxClass* cls) const
{
  return cls && isA()->isDerivedFrom(cls);
}

OdRxObjectPtr OdRxObject::clone() const
{
  OdRxObjectPtr copy = isA()->create();
  // The base copyFrom throws, so clone needs a class that overrides it.
  copy->copyFrom(this);
  return copy;
}

void OdRxObject::copyFrom(const OdRxObject*)
{
  throw OdError(eNotApplicable, OdString(L"copyFrom is not available for ") + isA()->name());
}
