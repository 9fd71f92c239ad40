/*
 * Checks how the module's commands and reactors are put into the host and taken out again. Most
 * tests give a registrar small tables of their own: runs of commands, each under a condition, and
 * reactors that are attached after given runs. The registrar looks the listed names up among the
 * module's built members, adds the commands to a stack in list order, and remembers what it added
 * so that unregistering does not depend on the conditions. The remaining tests ask the real host
 * conditions, go through the full list, and load and unload the real module in a session.
 */
#include "CVyApplicationServices.h"
#include "CVyConstraintUtils.h"
#include "CVyCustBlockUtils.h"
#include "CVyDocumentManager.h"
#include "CVyLayoutManager.h"
#include "CVyQueuedCommandLine.h"
#include "CVyResources.h"
#include "CVySettingsService.h"
#include "CVySystemServices.h"
#include "CVyUtils.h"
#include "OdEdCommandStack.h"
#include "VyCommandRegistrar.h"
#include "VyCommandsModule.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace VyRegistrationList;

namespace
{
class NamedCommand : public OdEdCommand
{
public:
  explicit NamedCommand(const wchar_t* name = L"_X") : m_name(name) {}
  OdString groupName() const override { return L"TEST"; }
  OdString globalName() const override { return m_name; }
  void execute(OdEdCommandContext*) override {}

private:
  OdString m_name;
};

// One object serves all three reactor lists, so a single member can be attached in three places
// and count how often it is ended.
struct BothListsReactor : CVyDocumentManagerReactor, OdEdEditorReactor, CVyLayoutManagerReactor
{
  int uninits = 0;
  void Uninit() { ++uninits; }
};

QStringList names(const std::vector<OdEdCommand*>& commands)
{
  QStringList list;
  for (OdEdCommand* c : commands)
    list << c->globalName().toQString();
  return list;
}

// A small list with every kind of run, five built commands and one that is not.
const Entry kEntries[] = {
  {1, L"_A", "A", false}, {1, L"_MISSING", "Missing", false}, {1, L"_B", "B", false},
  {2, L"_C", "C", true},  {3, L"_D", "D", false},             {4, L"_E", "E", false},
};
// Runs 3 and 4 exclude each other: the commands of run 4 stand in when the solid set is absent.
const Run kRuns[] = {{1, kAlways}, {2, kPatternModule}, {3, kSolidSet}, {4, kNoSolidSet}};
// The first number identifies the attachment and the second the run it follows. The fourth names a
// member that is not built and must therefore be left out.
const VyRegistrationList::Attachment kAttachments[] = {
  {1, 1, "Reactor", kDocumentManager}, {2, 1, "Reactor", kEditor}, {3, 2, "Reactor", kLayoutManager},
  {4, 3, "NotBuilt", kEditor}};
const Detachment kDetachments[] = {{1, 2}, {1, 1}, {3, 3}};

// Holds the module's members, the stack and the captured command line. Command objects belong to
// the fixture, and the stack merely refers to them.
class Registration : public ::testing::Test
{
protected:
  Registration()
  {
    for (auto& c : commands)
      members.AddCommand(c.first.c_str(), c.second);
    CVyCommandLine::SetCurrent(&line);
  }
  ~Registration() override
  {
    CVyCommandLine::SetCurrent(nullptr);
    // The layout manager is set globally, and a test may have replaced it with one of its own or
    // with null.
    GetVySystemServices()->GetApplicationServices()->SetLayoutManager(GetVySystemServices()->GetHostLayoutManager());
  }

  // Each condition asked is counted. One that has no answer is false, apart from kAlways, so
  // registrar({}) registers runs 1 and 4. The answers are captured by value, as the registrar
  // outlives this call.
  CVyCommandRegistrar registrar(std::map<Condition, bool> answers)
  {
    // The counts have to match the arrays above, because the tables are passed as pointer and
    // length.
    const CVyCommandRegistrar::Tables tables{{kEntries, 6}, {kRuns, 4}, {kAttachments, 4}, {kDetachments, 3}};
    return CVyCommandRegistrar(members, tables, [this, answers](Condition c) {
      ++asked[c];
      auto it = answers.find(c);
      return c == kAlways || (it != answers.end() && it->second);
    });
  }

  OdStaticRxObject<NamedCommand> a{L"_A"}, b{L"_B"}, c{L"_C"}, d{L"_D"}, e{L"_E"};
  std::map<std::string, OdStaticRxObject<NamedCommand>*> commands{
    {"A", &a}, {"B", &b}, {"C", &c}, {"D", &d}, {"E", &e}};
  CVyModuleMembers members;
  // Registers itself with members under the name that the attachments use, so members has to be
  // declared before it.
  TVyReactorMember<BothListsReactor> reactor{members, "Reactor"};
  // Declared after the commands and so destroyed before them. Commands local to a test die earlier
  // still and have to be removed by hand.
  OdEdCommandStack stack;
  CVyQueuedCommandLine line;
  std::map<Condition, int> asked;
};
} // namespace

// With neither condition true, runs 1 and 4 give _A, _B and _E: _MISSING has no built class and is
// passed over without an error. With both true, _C and _D come and _E stays out.
TEST_F(Registration, OrderIsTheListFilteredByConditionsAndBuiltClasses)
{
  struct Case
  {
    bool pattern;
    bool solid;
    QStringList registered;
  };
  const Case cases[] = {
    {false, false, {"_A", "_B", "_E"}},
    {true, false, {"_A", "_B", "_C", "_E"}},
    {false, true, {"_A", "_B", "_D"}},
    {true, true, {"_A", "_B", "_C", "_D"}},
  };
  for (const Case& c : cases)
  {
    // The counters run across registrars, so they start afresh for each case.
    asked.clear();
    CVyCommandRegistrar r = registrar({{kPatternModule, c.pattern}, {kSolidSet, c.solid}});
    EXPECT_TRUE(r.Register(&stack));
    EXPECT_EQ(names(r.Registered()), c.registered);
    QStringList inStack;
    for (const OdEdCommandPtr& cmd : stack.commands())
      inStack << cmd->globalName().toQString();
    EXPECT_EQ(inStack, c.registered);
    EXPECT_EQ(r.SolidSetAdded(), c.solid);
    // The solid answer is asked once and serves its stand-in too.
    EXPECT_EQ(asked[kSolidSet], 1);
    EXPECT_EQ(asked.count(kNoSolidSet), 0u);
    // The stack is shared by all cases and must be empty again, or the next one would meet its own
    // names as duplicates.
    r.Unregister(&stack);
    EXPECT_EQ(stack.size(), 0u);
    EXPECT_TRUE(r.Registered().empty());
  }
}

// _A goes in, _MISSING is passed over, and _B meets a command of that name already in the stack.
// Registration stops there, before any reactor is attached, and the message names _A as the last
// success.
TEST_F(Registration, ADuplicateNameStopsEverythingAfterItWithTheFailureBox)
{
  OdStaticRxObject<NamedCommand> foreign(L"_B");
  stack.addCommand(&foreign);
  CVyCommandRegistrar r = registrar({{kPatternModule, true}, {kSolidSet, true}});
  EXPECT_FALSE(r.Register(&stack));
  EXPECT_EQ(names(r.Registered()), QStringList({"_A"}));
  EXPECT_TRUE(r.Attached().empty());
  EXPECT_EQ(line.Messages(),
            QStringList({"Fatal error: Non unique command names are detected.\nLast registered command is _A"}));
  // A failed registration still has to be undone: _A leaves and the foreign _B stays.
  r.Unregister(&stack);
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack.lookupGlobalCmd(L"_B").get(), &foreign);
  stack.removeCmd(L"TEST", L"_B"); // the stack must not outlive the command it holds
}

TEST_F(Registration, UnregisterRemovesExactlyWhatWasRegisteredWhateverTheConditionsSayNow)
{
  bool pattern = true;
  const CVyCommandRegistrar::Tables tables{{kEntries, 6}, {kRuns, 4}, {kAttachments, 4}, {kDetachments, 3}};
  // The condition reads pattern by reference, so the test can change the answer between
  // registering and unregistering.
  CVyCommandRegistrar r(members, tables, [&](Condition c) { return c == kAlways || (c == kPatternModule && pattern); });
  ASSERT_TRUE(r.Register(&stack));
  EXPECT_TRUE(stack.lookupGlobalCmd(L"_C"));
  pattern = false; // the condition changed while the module was loaded
  // Someone else took "_B"'s place in the stack: theirs must stay.
  stack.removeCmd(L"TEST", L"_B");
  OdStaticRxObject<NamedCommand> foreign(L"_B");
  stack.addCommand(&foreign);
  // _C is removed although its condition is now false, and the foreign _B is kept although group
  // and name are the same. What counts is the object that was registered, not its name.
  r.Unregister(&stack);
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack.lookupGlobalCmd(L"_B").get(), &foreign);
  // The command objects are the module's: untouched and still usable.
  EXPECT_EQ(commands.at("C")->globalName(), L"_C");
  stack.removeCmd(L"TEST", L"_B");
}

// Attachments follow the position of their run in the list, not its condition.
TEST_F(Registration, ReactorsJoinTheirListsAtTheirPlacesAndLeaveThem)
{
  CVyDocumentManager* documents = GetVySystemServices()->GetDocumentManager();
  CVyLayoutManager layouts;
  // The local manager takes the host's place so that its reactor list can be inspected.
  GetVySystemServices()->GetApplicationServices()->SetLayoutManager(&layouts);
  {
    CVyCommandRegistrar r = registrar({{kPatternModule, false}});
    ASSERT_TRUE(r.Register(&stack));
    // The layout attachment follows run 2, whose condition does not hold: it still comes.
    EXPECT_EQ(r.Attached(), std::vector<int>({1, 2, 3}));
    EXPECT_TRUE(documents->hasReactor(&reactor));
    EXPECT_TRUE(odedEditor()->hasReactor(&reactor));
    EXPECT_TRUE(layouts.hasReactor(&reactor));
    r.Unregister(&stack);
    EXPECT_FALSE(documents->hasReactor(&reactor));
    EXPECT_FALSE(odedEditor()->hasReactor(&reactor));
    EXPECT_FALSE(layouts.hasReactor(&reactor));
    // The reactor sat in three lists, yet Uninit is called a single time.
    EXPECT_EQ(reactor.uninits, 1); // ended once, before it left the document manager
  }
  // A host without a layout manager: that attachment is left out, the others are made.
  GetVySystemServices()->GetApplicationServices()->SetLayoutManager(nullptr);
  CVyCommandRegistrar r = registrar({});
  ASSERT_TRUE(r.Register(&stack));
  EXPECT_EQ(r.Attached(), std::vector<int>({1, 2}));
  r.Unregister(&stack);
  EXPECT_TRUE(r.Attached().empty());
}

namespace
{
// An empty service is enough, since the conditions ask whether one is set and not what it does.
struct BlockService : CVyCustBlockUtils
{
};
struct ConstraintService : CVyConstraintUtils
{
};
} // namespace

// The switches are global to the process. Each group turns one on, checks the condition and puts
// it back, so that later tests find the host as it was.
TEST(RegistrationConditions, EachAsksItsHostSwitch)
{
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  CVyResources* resources = GetVyResources();
  BlockService blocks;
  ConstraintService constraints;
  using R = CVyCommandRegistrar;

  EXPECT_TRUE(R::HostCondition(kAlways));
  EXPECT_FALSE(R::HostCondition(kPatternModule)); // no such module is loaded

  EXPECT_FALSE(R::HostCondition(kBlockEditor));
  // Two switches lead to the block editor: this flag bit or a custom block service. Only the
  // service also enables the custom blocks.
  app->SetFlags1(0x100);
  EXPECT_TRUE(R::HostCondition(kBlockEditor));
  EXPECT_FALSE(R::HostCondition(kCustomBlocks)); // the bit does not count there
  app->SetFlags1(0);
  CVyCustBlockUtils::Set(&blocks);
  EXPECT_TRUE(R::HostCondition(kBlockEditor));
  EXPECT_TRUE(R::HostCondition(kCustomBlocks));
  CVyCustBlockUtils::Set(nullptr);

  EXPECT_FALSE(R::HostCondition(kConstraints));
  SetConstraintUtils(&constraints);
  EXPECT_TRUE(R::HostCondition(kConstraints));
  SetConstraintUtils(nullptr);

  resources->SetSolidModelingEnabled(false);
  EXPECT_FALSE(R::HostCondition(kSolidModeling));
  EXPECT_TRUE(R::HostCondition(kNoSolidSet));
  resources->SetSolidModelingEnabled(true);
  EXPECT_TRUE(R::HostCondition(kSolidSet));

  resources->SetProductId(L"OOVCAD-PARTNER");
  EXPECT_FALSE(R::HostCondition(kNotPartner));
  resources->SetProductId(L"XOOVCAD");
  EXPECT_TRUE(R::HostCondition(kNotPartner));
  resources->SetProductId(CVyResources::kDefaultProductId);

  EXPECT_FALSE(R::HostCondition(kDynamicBlocks));
  CVyUtils::SetDynBlockSupportEnabled(true);
  EXPECT_TRUE(R::HostCondition(kDynamicBlocks));
  CVyUtils::SetDynBlockSupportEnabled(false);

  // This condition depends on a bit in the second set of flags, not the one used for the block
  // editor.
  EXPECT_FALSE(R::HostCondition(k3dEntitySnaps));
  app->SetFlags2(0x800000);
  EXPECT_TRUE(R::HostCondition(k3dEntitySnaps));
  app->SetFlags2(0);

  CVySettingsService* settings = GetVySystemServices()->GetSettingsService();
  EXPECT_TRUE(R::HostCondition(kNotifications));
  // Notifications need the settings store, so they go when it is disabled.
  settings->SetStoreEnabled(false);
  EXPECT_FALSE(R::HostCondition(kNotifications));
  settings->SetStoreEnabled(true);
}

// Run numbers may repeat but must not fall from one entry to the next, and each class name occurs
// once. The totals are fixed, so adding an entry or a run means changing them here.
TEST(RegistrationList, HoldsEveryEntryOnceInItsRunOrder)
{
  int count = 0;
  int lastRun = 0;
  std::map<std::string, int> classes;
  for (const Entry& e : Entries())
  {
    ++count;
    EXPECT_GE(e.run, lastRun) << e.className;
    lastRun = e.run;
    ++classes[e.className];
  }
  EXPECT_EQ(count, 577);
  EXPECT_EQ(lastRun, 25);
  for (const auto& c : classes)
    EXPECT_EQ(c.second, 1) << c.first;
  EXPECT_EQ(std::string(Entries().begin()->className), "CVyCommandCommands");
}

// The expected names are the built commands less those withheld by a false condition, in the
// module's order.
TEST(ModuleRegistration, TheHostRegistersEveryBuiltCommandOfTheListAndUnloadTakesThemAway)
{
  std::vector<OdString> built;
  {
    VyTestSession session;
    CVyCommandsModule* module = VyCommandsModule();
    ASSERT_NE(module, nullptr);
    // Commands of a run whose host condition fails here (a constraint or custom-block
    // service) are built but not registered.
    std::map<int, Condition> conditions;
    for (const VyRegistrationList::Run& r : Runs())
      conditions[r.run] = r.condition;
    std::set<std::wstring> withheld;
    for (const Entry& e : Entries())
      if (e.globalName && conditions.count(e.run) && !CVyCommandRegistrar::HostCondition(conditions[e.run]))
        withheld.insert(e.globalName);
    for (const OdString& n : module->BuiltCommandNames())
      if (!withheld.count(std::wstring(n.c_str())))
        built.push_back(n);
    ASSERT_FALSE(built.empty());
    QStringList expected;
    for (const OdString& n : built)
      expected << n.toQString();
    EXPECT_EQ(names(module->RegisteredCommands()), expected);
    for (const OdString& n : built)
      EXPECT_TRUE(odedRegCmds()->lookupGlobalCmd(n)) << n.toUtf8();
    EXPECT_TRUE(expected.contains("DUMMYIO"));

    // Unloading takes the commands out of the host's stack but does not destroy them, which is why
    // the module can be initialised again below.
    module->uninitApp();
    for (const OdString& n : built)
      EXPECT_FALSE(odedRegCmds()->lookupGlobalCmd(n)) << n.toUtf8();
    EXPECT_EQ(module->m_cmdDummyIO.globalName(), L"DUMMYIO"); // still alive
    // The module is loaded again before the session closes, so the final check sees the session's
    // own shutdown empty the stack.
    module->initApp();
  }
  EXPECT_EQ(odedRegCmds()->size(), 0u);
}
