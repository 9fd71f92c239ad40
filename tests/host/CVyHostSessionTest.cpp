#include "CVyCommand.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "OdDbLayerTable.h"
#include "OdEdCommandStack.h"
#include "CVyCommandState.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyDocumentManagerReactor.h"
#include "CVySystemServices.h"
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

namespace
{
struct DocumentEvents : CVyDocumentManagerReactor
{
  QStringList events;
  void DocumentCreated(CVyDocument* d) override { events << "created " + d->GetTitle().toQString(); }
  void DocumentToBeDestroyed(CVyDocument* d) override { events << "destroyed " + d->GetTitle().toQString(); }
};
} // namespace

TEST(HostSession, CommandsRunInTheSessionsDocumentWhichClosesWithTheSession)
{
  OdStaticRxObject<DocumentEvents> events;
  CVyDocumentManager* manager = GetVySystemServices()->GetDocumentManager();
  manager->addReactor(&events);
  {
    VyTestSession session;
    ASSERT_NE(session.Document(), nullptr);
    EXPECT_EQ(ACTIVE_DOCUMENT(), session.Document());
    session.Run({"DUMMYIO"});
    EXPECT_EQ(manager->GetDocumentCount(), 1);
  }
  manager->removeReactor(&events);
  EXPECT_EQ(manager->GetDocumentCount(), 0);
  ASSERT_EQ(events.events.size(), 2);
  EXPECT_TRUE(events.events[0].startsWith("created Drawing"));
  EXPECT_TRUE(events.events[1].startsWith("destroyed Drawing"));
}

namespace
{
struct DepthDuringCommand : OdEdEditorReactor
{
  int depth = -1;
  DepthDuringCommand() { odedEditor()->addReactor(this); }
  ~DepthDuringCommand() override { odedEditor()->removeReactor(this); }
  void commandWillStart(const OdString&) override { depth = ACTIVE_DOCUMENT()->GetCommandState()->CommandDepth(); }
};
} // namespace

TEST(HostSession, TheDocumentIsMarkedBusyOnlyWhileACommandRuns)
{
  VyTestSession session;
  DepthDuringCommand probe;
  session.Run({"DUMMYIO"});
  EXPECT_EQ(probe.depth, 1);
  EXPECT_FALSE(session.Document()->GetCommandState()->IsCommandActive());
}

namespace
{
// A command of the test's own that adds a layer, so that undo has something to take back.
class AddLayerCommand : public CVyCommand
{
public:
  OdString globalName() const override { return L"_TESTADDLAYER"; }
  OdString localName() const override { return L"TESTADDLAYER"; }
  int Execute(CVyCommandContext* context) override
  {
    CVyDatabase* db = GetActiveVyDatabase(context);
    OdDbSymbolTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OdString::format(L"Layer%d", ++m_count));
    layers->add(layer);
    return kVyNormal;
  }

private:
  int m_count = 0;
};

bool hasLayer(CVyDatabase* db, const wchar_t* name)
{
  OdDbSymbolTablePtr layers = db->getLayerTableId().safeOpenObject();
  return layers->has(name);
}
} // namespace

TEST(HostSession, EachCommandIsOneStepOfUndo)
{
  VyTestSession session;
  OdStaticRxObject<AddLayerCommand> command;
  odedRegCmds()->addCommand(&command);
  session.Run({"TESTADDLAYER", ""});
  odedRegCmds()->removeCmd(command.groupName(), command.globalName());

  CVyDatabase* db = session.Document()->GetDatabase();
  ASSERT_TRUE(hasLayer(db, L"Layer2"));
  db->undo();
  EXPECT_FALSE(hasLayer(db, L"Layer2"));
  EXPECT_TRUE(hasLayer(db, L"Layer1"));
  db->undo();
  EXPECT_FALSE(hasLayer(db, L"Layer1"));
}
