#include "OdEdEditor.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

namespace
{
struct StartedCommands : OdEdEditorReactor
{
  QStringList names;
  StartedCommands() { odedEditor()->addReactor(this); }
  ~StartedCommands() override { odedEditor()->removeReactor(this); }
  void commandWillStart(const OdString& name) override { names << name.toQString(); }
};
} // namespace

TEST(HostSession, RunsCommandsByAnyOfTheirNamesAndRepeatsOnEnter)
{
  VyTestSession session;
  StartedCommands started;
  const QString transcript = session.Run({"dummyio", "", "_DUMMYIO", "   ", "NOSUCH", ""});
  EXPECT_EQ(started.names, QStringList({"DUMMYIO", "DUMMYIO", "DUMMYIO", "DUMMYIO", "DUMMYIO"}));
  EXPECT_TRUE(transcript.contains("Unknown command \"NOSUCH\".")) << transcript.toStdString();
  // An unknown name is not remembered: Enter after it repeats the last command that ran.
  EXPECT_EQ(transcript.count("Command: "), 7);
}

TEST(HostSession, EnterBeforeAnyCommandDoesNothing)
{
  VyTestSession session;
  StartedCommands started;
  const QString transcript = session.Run({"", ""});
  EXPECT_TRUE(started.names.isEmpty());
  EXPECT_FALSE(transcript.contains("Unknown"));
}
