#include "VyCommandsModule.h"

#include "OdEdCommandStack.h"

CVyCommandsModule::CVyCommandsModule() = default;

CVyCommandsModule::~CVyCommandsModule() = default;

void CVyCommandsModule::initApp()
{
  OdEdCommandStack* stack = odedRegCmds();
  OdEdCommand* commands[] = {&m_cmdDummyIO};
  for (OdEdCommand* command : commands)
  {
    stack->addCommand(command);
    m_registered.push_back(command);
  }
}

// Removes exactly what initApp registered, newest first.
void CVyCommandsModule::uninitApp()
{
  OdEdCommandStack* stack = odedRegCmds();
  for (auto it = m_registered.rbegin(); it != m_registered.rend(); ++it)
    stack->removeCmd((*it)->groupName(), (*it)->globalName());
  m_registered.clear();
}
