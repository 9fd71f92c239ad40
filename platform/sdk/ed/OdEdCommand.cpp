/*
 * Creates and registers the runtime class of commands once, on the first call of desc.
 */
#include "OdEdCommand.h"
#include "OdRxClass.h"

OdRxClass* OdEdCommand::desc()
{
  static OdRxClass* cls = [] {
    auto* c = new OdRxClass(L"OdEdCommand", OdRxObject::desc(), nullptr);
    c->addRef();
    odrxClassDictionary().add(c);
    return c;
  }();
  return cls;
}

OdRxClass* OdEdCommand::isA() const
{
  return desc();
}
