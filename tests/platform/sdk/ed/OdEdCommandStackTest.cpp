/*
 * Checks a command stack's lookup, refusal and removal, and an editor's notices to its reactors.
 * The fixture gives each stack test the same four commands in a fixed order, which the removal
 * test relies on. The editor tests share one object through odedEditor(), so they remove their
 * reactors, which are locals, and finish by expecting a count of zero.
 */
#include "OdEdCommandStack.h"
#include "OdEdEditor.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace
{
class NamedCommand : public OdEdCommand
{
public:
  NamedCommand(const wchar_t* group, const wchar_t* global, const wchar_t* local)
    : m_group(group), m_global(global), m_local(local)
  {
  }
  OdString groupName() const override { return m_group; }
  OdString globalName() const override { return m_global; }
  OdString localName() const override { return m_local; }
  void execute(OdEdCommandContext*) override {}

private:
  OdString m_group, m_global, m_local;
};

class CommandStack : public ::testing::Test
{
protected:
  OdEdCommandStack stack;
  OdStaticRxObject<NamedCommand> line{L"DRAW", L"_LINE", L"LINE"};
  OdStaticRxObject<NamedCommand> circle{L"DRAW", L"_CIRCLE", L"KREIS"};
  OdStaticRxObject<NamedCommand> layer{L"LAYERS", L"_-LAYER", L"-LAYER"};
  OdStaticRxObject<NamedCommand> dummy{L"CORE", L"DUMMYIO", L"_DUMMYIO"};

  void SetUp() override
  {
    for (OdEdCommand* c : {static_cast<OdEdCommand*>(&line), static_cast<OdEdCommand*>(&circle),
                           static_cast<OdEdCommand*>(&layer), static_cast<OdEdCommand*>(&dummy)})
      stack.addCommand(c);
  }
};
} // namespace

TEST_F(CommandStack, LooksUpByEitherNameInAnyCase)
{
  struct Case
  {
    const wchar_t* typed;
    OdEdCommand* expected;
  };
  // A hit needs one of a command's two names, ignoring case but not the underscore: "_kreis" finds
  // nothing, since circle is named _CIRCLE and KREIS. For dummy the underscore sits on the local
  // name instead.
  const Case cases[] = {
    {L"_LINE", &line},   {L"_line", &line},     {L"line", &line},   {L"Kreis", &circle},
    {L"_CIRCLE", &circle}, {L"_kreis", nullptr}, {L"-layer", &layer}, {L"_-Layer", &layer},
    {L"dummyio", &dummy}, {L"_DUMMYIO", &dummy}, {L"ARC", nullptr},   {L"", nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stack.lookupCmd(c.typed).get(), c.expected) << OdString(c.typed).toUtf8();
}

TEST_F(CommandStack, RefusesADuplicateGlobalNameAndStaysAsItWas)
{
  // The global name differs from line's only in case, while the local name is new, so the last
  // check can show a refused add leaving half an entry behind.
  OdStaticRxObject<NamedCommand> again{L"OTHER", L"_line", L"STRICH"};
  try
  {
    stack.addCommand(&again);
    FAIL() << "duplicate accepted";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eDuplicateKey);
  }
  EXPECT_EQ(stack.size(), 4u);
  EXPECT_TRUE(stack.lookupLocalCmd(L"STRICH").isNull());
}

TEST_F(CommandStack, RemovesCommandsAndGroupsKeepingOrder)
{
  EXPECT_FALSE(stack.removeCmd(L"LAYERS", L"_LINE")); // wrong group
  EXPECT_TRUE(stack.removeCmd(L"draw", L"_line"));
  EXPECT_TRUE(stack.lookupCmd(L"LINE").isNull());

  std::vector<OdEdCommandPtr> order = stack.commands();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0].get(), &circle);
  EXPECT_EQ(order[1].get(), &layer);
  EXPECT_EQ(order[2].get(), &dummy);

  // Only circle is left in DRAW by now, so the first call counts 1 and the second finds nothing.
  EXPECT_EQ(stack.removeGroup(L"DRAW"), 1);
  EXPECT_EQ(stack.removeGroup(L"DRAW"), 0);
  EXPECT_EQ(stack.size(), 2u);
  // The commands outlive their removal: the stack never owned them.
  EXPECT_EQ(circle.globalName(), L"_CIRCLE");
}

TEST(Editor, ReactorsAreToldAndMayLeaveWhileBeingTold)
{
  struct Counting : OdEdEditorReactor
  {
    std::vector<std::string> seen;
    bool leave = false;
    void commandWillStart(const OdString& name) override
    {
      seen.push_back("start " + name.toUtf8());
      if (leave)
        odedEditor()->removeReactor(this);
    }
    void commandEnded(const OdString& name) override { seen.push_back("end " + name.toUtf8()); }
  } a, b;
  // Reactor a removes itself inside its own callback and was added before b, so b's "start" entry
  // shows that the round carries on after the list shrinks.
  a.leave = true;
  odedEditor()->addReactor(&a);
  odedEditor()->addReactor(&b);
  odedEditor()->addReactor(&b); // once only
  odedEditor()->fireCommandWillStart(L"_LINE");
  odedEditor()->fireCommandEnded(L"_LINE");
  odedEditor()->removeReactor(&b);
  EXPECT_EQ(a.seen, (std::vector<std::string>{"start _LINE"}));
  EXPECT_EQ(b.seen, (std::vector<std::string>{"start _LINE", "end _LINE"}));
  EXPECT_EQ(odedEditor()->reactorCount(), 0u);
}

// A task saving a drawing tells the editor's reactors from its worker thread while the main
// thread adds and removes its own.
TEST(Editor, ReactorsMayBeToldFromAnotherThreadWhileTheListChanges)
{
  struct Counting : OdEdEditorReactor
  {
    // Atomic because the worker increments it while the main thread reads it in the loop
    // condition.
    std::atomic<int> told{0};
    void commandEnded(const OdString&) override { ++told; }
  } steady;
  odedEditor()->addReactor(&steady);
  std::atomic<bool> done{false};
  std::thread worker([&] {
    while (!done)
      odedEditor()->fireCommandEnded(L"_SAVE");
  });
  std::vector<Counting> passing(64);
  // Goes on until both 200 rounds are done and steady has been told 1000 times, so the two threads
  // really overlap.
  for (int round = 0; round < 200 || steady.told < 1000; ++round)
  {
    for (Counting& c : passing)
      odedEditor()->addReactor(&c);
    for (Counting& c : passing)
      odedEditor()->removeReactor(&c);
  }
  done = true;
  // The join must come before steady and passing go out of scope, as the worker may still be
  // calling them.
  worker.join();
  odedEditor()->removeReactor(&steady);
  EXPECT_GT(steady.told.load(), 0);
  EXPECT_EQ(odedEditor()->reactorCount(), 0u);
}
