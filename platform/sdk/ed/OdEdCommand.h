#pragma once
#include "OdRxObject.h"
#include "OdString.h"

class OdRxModule;
class OdEdCommandContext;

// A command of the command stack, known by a fixed global name and a translated local name.
class OdEdCommand : public OdRxObject
{
public:
  static OdRxClass* desc();
  OdRxClass* isA() const override;

  virtual OdString groupName() const = 0;
  virtual OdString globalName() const = 0;
  virtual OdString localName() const { return globalName(); }
  virtual void execute(OdEdCommandContext* context) = 0;
  virtual OdRxModule* module() const { return nullptr; }
  virtual int flags() const { return 0; }
};
typedef OdSmartPtr<OdEdCommand> OdEdCommandPtr;

// What the editor hands to a running command.
class OdEdCommandContext
{
public:
  virtual ~OdEdCommandContext() = default;
};
