#pragma once
#include "OdEdCommand.h"

#include <vector>

// The commands the editor knows, in groups, in the order they were added.
// Global names are unique across all groups; lookups ignore case.
class OdEdCommandStack
{
public:
  // Adds the command to its group. A second command of the same global name is refused with
  // OdError(eDuplicateKey), and the stack stays as it was.
  void addCommand(OdEdCommand* command);

  OdEdCommandPtr lookupGlobalCmd(const OdString& globalName) const;
  OdEdCommandPtr lookupLocalCmd(const OdString& localName) const;
  // Looks the name up as a global name, then as a local one.
  OdEdCommandPtr lookupCmd(const OdString& name) const;

  // Removes the command of that global name from the group; false when it is not there.
  bool removeCmd(const OdString& groupName, const OdString& globalName);
  // Removes every command of the group; the number removed.
  int removeGroup(const OdString& groupName);

  // Every command, in the order added.
  std::vector<OdEdCommandPtr> commands() const;
  std::vector<OdEdCommandPtr> commandsOfGroup(const OdString& groupName) const;
  size_t size() const { return m_entries.size(); }

private:
  struct Entry
  {
    OdString group;
    OdString globalName;
    OdString localName;
    OdEdCommandPtr command;
  };
  std::vector<Entry> m_entries;
};

OdEdCommandStack* odedRegCmds();
