#include "VyCommandRegistrar.h"

#include "CVyApplicationServices.h"
#include "CVyConstraintUtils.h"
#include "CVyCustBlockUtils.h"
#include "CVyDocumentManager.h"
#include "CVyLayoutManager.h"
#include "CVyMessageBox.h"
#include "CVyResources.h"
#include "CVySettingsService.h"
#include "CVySystemServices.h"
#include "CVyUtils.h"
#include "OdEdCommandStack.h"
#include "OdEdEditor.h"
#include "OdError.h"
#include "OdRxDynamicLinker.h"

#include <QCoreApplication>
#include <algorithm>

using namespace VyRegistrationList;

CVyCommandRegistrar::Tables CVyCommandRegistrar::ModuleTables()
{
  return {Entries(), Runs(), Attachments(), Detachments()};
}

// kSolidModeling and kSolidSet put the same question to the host but stay separate values, because
// Condition remembers the answer to kSolidSet only. A value outside the list counts as not met.
bool CVyCommandRegistrar::HostCondition(VyRegistrationList::Condition condition)
{
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  switch (condition)
  {
  case kAlways:
    return true;
  case kPatternModule:
    return static_cast<bool>(odrxDynamicLinker()->getModule(L"VyAssocPattern"));
  case kBlockEditor:
    return (app->GetFlags1() & 0x100) != 0 || CVyCustBlockUtils::Get() != nullptr;
  case kConstraints:
    return GetConstraintUtils() != nullptr;
  case kCustomBlocks:
    return CVyCustBlockUtils::Get() != nullptr;
  case kSolidModeling:
  case kSolidSet:
    return GetVyResources()->IsSolidModelingEnabled();
  case kNoSolidSet:
    return !GetVyResources()->IsSolidModelingEnabled();
  case kNotPartner:
    return !GetVyResources()->GetProductId().toQString().startsWith(QLatin1String("OOVCAD"));
  case kDynamicBlocks:
    return CVyUtils::IsDynBlockSupportEnabled();
  case k3dEntitySnaps:
    return (app->GetFlags2() & 0x800000) != 0;
  case kNotifications:
    return GetVySystemServices()->GetSettingsService()->AreApplicationNotificationsOn();
  }
  return false;
}

// The members are held by reference and must outlive the registrar; the condition function is
// moved in, which lets a caller supply one other than HostCondition.
CVyCommandRegistrar::CVyCommandRegistrar(const CVyModuleMembers& members, Tables tables, ConditionFn condition)
  : m_members(members), m_tables(tables), m_condition(std::move(condition))
{
}

// The solid set and its stand-in exclude each other: one answer serves both.
bool CVyCommandRegistrar::Condition(VyRegistrationList::Condition condition)
{
  if (condition == kNoSolidSet)
    return !m_solidAnswer;
  const bool answer = m_condition(condition);
  if (condition == kSolidSet)
    m_solidAnswer = answer;
  return answer;
}

bool CVyCommandRegistrar::Register(OdEdCommandStack* stack)
{
  m_solidAnswer = false;
  try
  {
    for (const Run& run : m_tables.runs)
    {
      if (Condition(run.condition))
      {
        RegisterRun(stack, run.run);
        if (run.condition == kSolidSet)
          m_solidSetAdded = true;
      }
      // Attachments depend on their place in the walk, not on the run's condition: a reactor
      // placed after a skipped run is still attached.
      for (const VyRegistrationList::Attachment& a : m_tables.attachments)
        if (a.afterRun == run.run)
          Attach(a);
    }
  }
  catch (const OdError&)
  {
    // Commands and reactors added before the refusal stay in place and stay recorded, so
    // Unregister can still remove them.
    ShowDuplicateBox(stack);
    return false;
  }
  return true;
}

void CVyCommandRegistrar::RegisterRun(OdEdCommandStack* stack, int run)
{
  for (const Entry& entry : m_tables.entries)
  {
    // Filtering keeps the table order within a run. Rows whose command was not built are passed
    // over.
    if (entry.run != run)
      continue;
    OdEdCommand* command = m_members.Command(entry.className);
    if (!command)
      continue;
    // Adding comes before recording: a refused command throws here and never reaches the records,
    // so Unregister will not touch it.
    stack->addCommand(command);
    m_registered.push_back({run, command});
    m_commands.push_back(command);
  }
}

// Each early return leaves the attachment unrecorded, so Detach sees only reactors that really
// joined a list. The layout manager is stored with the record because the host may hand out a
// different one later.
void CVyCommandRegistrar::Attach(const VyRegistrationList::Attachment& attachment)
{
  const CVyModuleMembers::Reactor* reactor = m_members.FindReactor(attachment.reactorClass);
  if (!reactor)
    return;
  CVyLayoutManager* layouts = GetVySystemServices()->GetApplicationServices()->GetLayoutManager();
  switch (attachment.list)
  {
  case kDocumentManager:
    if (!reactor->documents)
      return;
    GetVySystemServices()->GetDocumentManager()->addReactor(reactor->documents);
    break;
  case kEditor:
    if (!reactor->editor)
      return;
    odedEditor()->addReactor(reactor->editor);
    break;
  case kLayoutManager:
    if (!reactor->layouts || !layouts)
      return;
    layouts->addReactor(reactor->layouts);
    break;
  }
  m_attached.push_back({attachment.number, attachment.list, reactor, layouts});
}

void CVyCommandRegistrar::Detach(int number)
{
  // A number that was never attached, or is already detached, is ignored, so the tables and the
  // final sweep in Unregister can both ask for it.
  auto it = std::find_if(m_attached.begin(), m_attached.end(), [&](const Attachment& a) { return a.number == number; });
  if (it == m_attached.end())
    return;
  // Copied because erasing invalidates the iterator. Erasing before the work also ensures that the
  // sweep in Unregister moves on.
  const Attachment a = *it;
  m_attached.erase(it);
  switch (a.list)
  {
  case kDocumentManager:
    // The reactor's own cleanup runs while it is still joined to the document manager.
    if (a.reactor->uninit)
      a.reactor->uninit();
    GetVySystemServices()->GetDocumentManager()->removeReactor(a.reactor->documents);
    break;
  case kEditor:
    odedEditor()->removeReactor(a.reactor->editor);
    break;
  case kLayoutManager:
    // Only the manager it joined, and only while the host still hands that one out.
    if (GetVySystemServices()->GetApplicationServices()->GetLayoutManager() == a.layoutManager)
      a.layoutManager->removeReactor(a.reactor->layouts);
    break;
  }
}

// Walks the runs in the same forward order as Register, and detaches the reactors placed before a
// run ahead of removing that run's commands.
void CVyCommandRegistrar::Unregister(OdEdCommandStack* stack)
{
  for (const Run& run : m_tables.runs)
  {
    for (const Detachment& d : m_tables.detachments)
      if (d.beforeRun == run.run)
        Detach(d.number);
    for (const Registration& r : m_registered)
    {
      if (r.run != run.run)
        continue;
      const OdString name = r.command->globalName();
      OdEdCommandPtr held = stack->lookupGlobalCmd(name);
      // Comparing the objects, not just the names, spares a command that someone else has since
      // registered under the same name.
      if (held.get() == r.command)
        stack->removeCmd(r.command->groupName(), name);
    }
  }
  // Takes off whatever no detachment row covered. Each call erases the front record, so the loop
  // ends.
  while (!m_attached.empty())
    Detach(m_attached.front().number);
  m_registered.clear();
  m_commands.clear();
}

std::vector<int> CVyCommandRegistrar::Attached() const
{
  std::vector<int> numbers;
  for (const Attachment& a : m_attached)
    numbers.push_back(a.number);
  return numbers;
}

// The box names the last command the stack holds, which need not be the one refused.
void CVyCommandRegistrar::ShowDuplicateBox(OdEdCommandStack* stack)
{
  OdString name;
  for (const OdEdCommandPtr& command : stack->commands())
    name = command->globalName();
  const QString title = QCoreApplication::translate("CVyCommand", "Fatal error");
  const QString text =
    QCoreApplication::translate("CVyCommand", "Non unique command names are detected.\nLast registered command is %1")
      .arg(name.toQString());
  CVyMessageBox::critical(nullptr, title, text);
}
