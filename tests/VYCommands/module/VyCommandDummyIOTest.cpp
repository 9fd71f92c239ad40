/*
 * Runs the DUMMYIO command object directly, with printing silenced beforehand, to check that it
 * executes the active pending input once with output switched on and does nothing visible when
 * there is none.
 */
#include "CVyCommandContext.h"
#include "CVyExecutionContext.h"
#include "CVyQuiescentUserIO.h"
#include "CVyQueuedCommandLine.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyCommandDummyIO.h"

#include <gtest/gtest.h>

namespace
{
class DummyIO : public ::testing::Test
{
protected:
  // The order matters: io takes the address of line, and context that of io.
  CVyQueuedCommandLine line;
  CVyUserIO io{&line};
  CVyCommandContext context{&io};
  OdStaticRxObject<CVyCommandDummyIO> command;
  CVyExpressionParser parser;
  CVyExecutionContext execution;

  void SetUp() override
  {
    parser.SuppressSystemOutput(true);
    parser.SuppressCommandOutput(true);
    execution.SetExpressionParser(&parser);
    CVyExecutionContext::SetActiveVyExecutionContext(&execution);
  }
  // The active context is a global pointer to a member of this fixture, so it is cleared before
  // the fixture goes.
  void TearDown() override { CVyExecutionContext::SetActiveVyExecutionContext(nullptr); }
};
} // namespace

TEST_F(DummyIO, SilencedOutputPrintsNothingAndWithoutPendingInputStaysSilenced)
{
  // Made current so that system messages land in the same list as those printed through io.
  CVyCommandLine::SetCurrent(&line);
  io.PrintMessage(L"command message");
  GetVySystemServices()->Print(L"system message");
  EXPECT_EQ(command.Execute(&context), kVyNormal);
  io.PrintMessage(L"still silent");
  CVyCommandLine::SetCurrent(nullptr);
  EXPECT_TRUE(line.Messages().isEmpty()) << qPrintable(line.Messages().join('|'));
}

TEST_F(DummyIO, RunsThePendingInputOnceWithOutputSwitchedOn)
{
  int runs = 0;
  CVyCommandLine::SetCurrent(&line);
  CVyQuiescentUserIO pending([&] {
    ++runs;
    io.PrintMessage(L"command message");
    GetVySystemServices()->Print(L"system message");
    return kVyCancel; // the pending input's own result does not change DUMMYIO's
  });
  // Activation makes this the input that the next Execute picks up.
  pending.Activate();
  EXPECT_EQ(command.Execute(&context), kVyNormal);
  CVyCommandLine::SetCurrent(nullptr);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(line.Messages(), QStringList({"command message", "system message"}));
  // The input is gone after its run, so the second Execute below leaves the counter at 1.
  EXPECT_EQ(CVyQuiescentUserIO::GetActiveIO(), nullptr);
  EXPECT_EQ(command.Execute(&context), kVyNormal);
  EXPECT_EQ(runs, 1);
}

// Without a parser there is no output to switch, but the input still has to run.
TEST_F(DummyIO, WithoutAnExpressionParserStillRunsTheInput)
{
  execution.SetExpressionParser(nullptr);
  int runs = 0;
  CVyQuiescentUserIO pending([&] { return ++runs, kVyNormal; });
  pending.Activate();
  EXPECT_EQ(command.Execute(&context), kVyNormal);
  EXPECT_EQ(runs, 1);
}
