/*
 * Looks members up by class name with find, so an unknown name yields null and adds no entry.
 */
#include "VyModuleMembers.h"

OdEdCommand* CVyModuleMembers::Command(const char* className) const
{
  auto it = m_commands.find(className);
  return it == m_commands.end() ? nullptr : it->second;
}

const CVyModuleMembers::Reactor* CVyModuleMembers::FindReactor(const char* className) const
{
  auto it = m_reactors.find(className);
  return it == m_reactors.end() ? nullptr : &it->second;
}
