/*
 * Types answers into a session's command line, executes the digitize command directly on a context
 * and compares the shown text, the return code and the stored DIGITIZEMODE, one table row at a
 * time.
 */
#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyCommandDigitize.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

namespace
{
TEST(VyCommandDigitizeTest, EnterTogglesOnAndOffSetTheMode)
{
  struct Case
  {
    int before;
    const char* typed;
    const char* shown;
    int after;
  };
  // Enter flips the value, 0 to 1 and 1 to 0, while the other three rows expect it as it was. The
  // shown state is the opposite of before in each row.
  const Case cases[] = {
    {0, "", "Current digitize mode: _ON", 1},  {1, "", "Current digitize mode: _OFf", 0},
    {1, "OF", "Current digitize mode: _OFf", 1},
    {0, "ON", "Current digitize mode: _ON", 0}, {1, "*Cancel*", "Current digitize mode: _OFf", 1},
  };
  VyTestSession session;
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  CVyUserIO io(&session.CommandLine());
  CVyCommandContext context(&io, session.Document());
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::to_string(c.before) + " " + c.typed);
    app->SetInt(L"DIGITIZEMODE", c.before);
    session.CommandLine().ClearTranscript();
    session.CommandLine().Type(QString(c.typed));
    CVyCommandDigitize command;
    EXPECT_EQ(kVyNormal, command.Execute(&context));
    EXPECT_TRUE(session.CommandLine().Transcript().contains(c.shown)) << qPrintable(session.CommandLine().Transcript());
    EXPECT_EQ(c.after, app->GetInt(L"DIGITIZEMODE"));
  }
  // The last row leaves 1 behind, and the setting lives outside the session.
  app->SetInt(L"DIGITIZEMODE", 0);
  CVyCommandContext withoutInput(nullptr, session.Document());
  EXPECT_EQ(kVyError, CVyCommandDigitize().Execute(&withoutInput));
}
} // namespace
