#include "CVyCommandContext.h"
#include "CVyExecutionContext.h"
#include "CVyQuiescentUserIO.h"
#include "CVyQueuedCommandLine.h"
#include "CVyUserIO.h"
#include "VyCommandDummyIO.h"

#include <gtest/gtest.h>

namespace
{
class DummyIO : public ::testing::Test
{
protected:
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
  void TearDown() override { CVyExecutionContext::SetActiveVyExecutionContext(nullptr); }
};
} // namespace

TEST_F(DummyIO, WithoutPendingInputDoesNothing)
{
  EXPECT_EQ(command.Execute(&context), kVyNormal);
  EXPECT_TRUE(parser.IsSystemOutputSuppressed());
  EXPECT_TRUE(parser.IsCommandOutputSuppressed());
}

TEST_F(DummyIO, RunsThePendingInputOnceWithOutputSwitchedOn)
{
  int runs = 0;
  bool outputOn = false;
  CVyQuiescentUserIO pending([&] {
    ++runs;
    outputOn = !parser.IsSystemOutputSuppressed() && !parser.IsCommandOutputSuppressed();
    return kVyCancel; // the pending input's own result does not change DUMMYIO's
  });
  pending.Activate();
  EXPECT_EQ(command.Execute(&context), kVyNormal);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(outputOn);
  EXPECT_EQ(CVyQuiescentUserIO::GetActiveIO(), nullptr);
  EXPECT_EQ(command.Execute(&context), kVyNormal);
  EXPECT_EQ(runs, 1);
}

TEST_F(DummyIO, WithoutAnExpressionParserStillRunsTheInput)
{
  execution.SetExpressionParser(nullptr);
  int runs = 0;
  CVyQuiescentUserIO pending([&] { return ++runs, kVyNormal; });
  pending.Activate();
  EXPECT_EQ(command.Execute(&context), kVyNormal);
  EXPECT_EQ(runs, 1);
}
