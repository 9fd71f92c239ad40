#pragma once
#include "VyModuleMembers.h"
#include "VyRegistrationList.h"

#include <functional>
#include <vector>

class CVyLayoutManager;
class OdEdCommand;
class OdEdCommandStack;

// Walks the registration list: registers the built command of each row of each run whose
// condition holds, attaches the built reactors at their places, and records all of it, so that
// Unregister takes away exactly what was registered and attached, whatever the conditions
// say by then.
class CVyCommandRegistrar
{
public:
  struct Tables
  {
    VyRegistrationList::Table<VyRegistrationList::Entry> entries;
    VyRegistrationList::Table<VyRegistrationList::Run> runs;
    VyRegistrationList::Table<VyRegistrationList::Attachment> attachments;
    VyRegistrationList::Table<VyRegistrationList::Detachment> detachments;
  };
  using ConditionFn = std::function<bool(VyRegistrationList::Condition)>;

  // The module's own list and the host's conditions.
  static Tables ModuleTables();
  static bool HostCondition(VyRegistrationList::Condition condition);

  CVyCommandRegistrar(const CVyModuleMembers& members, Tables tables, ConditionFn condition);

  // Registers in order. A command the stack refuses (a name already held) stops the walk:
  // the fixed failure box is shown, and nothing after it is registered or attached. False then.
  bool Register(OdEdCommandStack* stack);
  // Detaches and removes what Register recorded. A command is removed only while the stack
  // still holds that very object under its name.
  void Unregister(OdEdCommandStack* stack);

  const std::vector<OdEdCommand*>& Registered() const { return m_commands; }
  // The numbers of the attachments made, in order.
  std::vector<int> Attached() const;
  // Whether the solid command set was registered.
  bool SolidSetAdded() const { return m_solidSetAdded; }

private:
  struct Registration
  {
    int run;
    OdEdCommand* command;
  };
  struct Attachment
  {
    int number;
    VyRegistrationList::HostList list;
    const CVyModuleMembers::Reactor* reactor;
    CVyLayoutManager* layoutManager;
  };
  bool Condition(VyRegistrationList::Condition condition);
  void RegisterRun(OdEdCommandStack* stack, int run);
  void Attach(const VyRegistrationList::Attachment& attachment);
  void Detach(int number);
  static void ShowDuplicateBox(OdEdCommandStack* stack);

  const CVyModuleMembers& m_members;
  Tables m_tables;
  ConditionFn m_condition;
  std::vector<Registration> m_registered;
  std::vector<OdEdCommand*> m_commands;
  std::vector<Attachment> m_attached;
  bool m_solidSetAdded = false;
  bool m_solidAnswer = false;
};
