/*
 * Keeps commands in one list, in the order added, and finds them by a linear search that ignores
 * case. addCommand copies the group and both names into the entry, so lookups and removals compare
 * these copies and do not ask the command again. odedRegCmds gives the one stack shared by the
 * process; nothing here locks it.
 */
#include "OdEdCommandStack.h"

#include <algorithm>

OdEdCommandStack* odedRegCmds()
{
  static OdEdCommandStack stack;
  return &stack;
}

void OdEdCommandStack::addCommand(OdEdCommand* command)
{
  if (!command)
    throw OdError(eNullPtr);
  const OdString globalName = command->globalName();
  if (globalName.isEmpty())
    throw OdError(eInvalidCommandName, L"A command needs a global name");
  // Every check comes before the push, so a refused command leaves the list unchanged. Local names
  // are not checked: where two are equal, lookupLocalCmd gives the command added first.
  if (lookupGlobalCmd(globalName))
    throw OdError(eDuplicateKey, OdString(L"Duplicate command name ") + globalName);
  m_entries.push_back({command->groupName(), globalName, command->localName(), OdEdCommandPtr(command)});
}

OdEdCommandPtr OdEdCommandStack::lookupGlobalCmd(const OdString& globalName) const
{
  for (const Entry& e : m_entries)
    if (e.globalName.iCompare(globalName) == 0)
      return e.command;
  return OdEdCommandPtr();
}

OdEdCommandPtr OdEdCommandStack::lookupLocalCmd(const OdString& localName) const
{
  for (const Entry& e : m_entries)
    if (e.localName.iCompare(localName) == 0)
      return e.command;
  return OdEdCommandPtr();
}

OdEdCommandPtr OdEdCommandStack::lookupCmd(const OdString& name) const
{
  // The global name wins: a local name that equals another command's global name is not reached
  // here.
  if (OdEdCommandPtr cmd = lookupGlobalCmd(name))
    return cmd;
  return lookupLocalCmd(name);
}

bool OdEdCommandStack::removeCmd(const OdString& groupName, const OdString& globalName)
{
  // Both names must match, so a command is not removed through the wrong group.
  auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
    return e.group.iCompare(groupName) == 0 && e.globalName.iCompare(globalName) == 0;
  });
  if (it == m_entries.end())
    return false;
  m_entries.erase(it);
  return true;
}

int OdEdCommandStack::removeGroup(const OdString& groupName)
{
  const size_t before = m_entries.size();
  // remove_if keeps the order of the remaining entries, which commands() relies on.
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                 [&](const Entry& e) { return e.group.iCompare(groupName) == 0; }),
                  m_entries.end());
  return static_cast<int>(before - m_entries.size());
}

std::vector<OdEdCommandPtr> OdEdCommandStack::commands() const
{
  std::vector<OdEdCommandPtr> result;
  result.reserve(m_entries.size());
  for (const Entry& e : m_entries)
    result.push_back(e.command);
  return result;
}

std::vector<OdEdCommandPtr> OdEdCommandStack::commandsOfGroup(const OdString& groupName) const
{
  std::vector<OdEdCommandPtr> result;
  for (const Entry& e : m_entries)
    if (e.group.iCompare(groupName) == 0)
      result.push_back(e.command);
  return result;
}
