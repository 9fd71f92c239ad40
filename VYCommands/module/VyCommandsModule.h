#pragma once
#include "OdRxModule.h"
#include "OdEdCommand.h"

#include "VyCommandDummyIO.h"

#include <vector>

class CVyBlockEditorUtilsImpl;

// The module object: it owns one object of every command class of the module for the life of
// the module, registers them when the module is initialised and removes them again.
class CVyCommandsModule : public OdRxModule
{
public:
  CVyCommandsModule();
  ~CVyCommandsModule() override;

  void initApp() override;
  void uninitApp() override;

  // The commands that initApp registered, in registration order.
  const std::vector<OdEdCommand*>& RegisteredCommands() const { return m_registered; }

  OdStaticRxObject<CVyCommandDummyIO> m_cmdDummyIO;

  bool m_bSolidCommandsAdded = false;
  CVyBlockEditorUtilsImpl* m_pBlockEditorUtils = nullptr;

private:
  std::vector<OdEdCommand*> m_registered;
};

// The module object, or null while none exists.
CVyCommandsModule* VyCommandsModule();
