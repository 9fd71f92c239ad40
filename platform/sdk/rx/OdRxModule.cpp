/*
 * Registers the description of the module base class on first use, without a constructor, so
 * create() refuses it.
 */
#include "OdRxModule.h"
#include "OdRxClass.h"

OdRxClass* OdRxModule::desc()
{
  static OdRxClass* cls = [] {
    auto* c = new OdRxClass(L"OdRxModule", OdRxObject::desc(), nullptr);
    c->addRef();
    odrxClassDictionary().add(c);
    return c;
  }();
  return cls;
}

OdRxClass* OdRxModule::isA() const
{
  return desc();
}
