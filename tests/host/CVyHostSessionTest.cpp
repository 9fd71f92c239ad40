/*
 * Drives a host session with typed lines and checks what reaches the editor and the drawing. The
 * tests feed lines to the session's Run, which gives back the transcript, and watch through
 * reactors or through commands of their own that are registered for the length of the run. The
 * undo tests then step the session's database back and look for layers by name, as a named layer
 * shows which step was taken back. Command objects live on the test's stack, so they have to be
 * unregistered before the test ends.
 */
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

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <stdexcept>

namespace
{
// Collects the names the editor announces, in order and with repeats. It adds itself on
// construction and removes itself on destruction, so its lifetime is the span that is watched;
// declared after the session, it is gone before the session closes.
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
  // Five starts from six lines: dummyio, Enter, _DUMMYIO, a line of blanks that counts as Enter,
  // and the Enter after NOSUCH. The typed spelling does not matter, as the editor reports one name
  // for them.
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
  // Added before the session exists, or the creation of its document would be missed. The inner
  // block then ends the session while the reactor is still listening, so the closing is seen too.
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
  // Fatal on purpose: the two lines below index into the list.
  ASSERT_EQ(events.events.size(), 2);
  EXPECT_TRUE(events.events[0].startsWith("created Drawing"));
  EXPECT_TRUE(events.events[1].startsWith("destroyed Drawing"));
}

namespace
{
// Reads the depth at the moment the command is announced, when the test itself has no control. -1
// means that no command was announced.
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
  // The depth is already 1 when the start is announced, so a reactor sees the document as busy
  // from its first call on.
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
    // The counter belongs to the object, not to the drawing: two runs give Layer1 and Layer2, and
    // undo does not set it back, so a name is not used twice by one object.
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
  // Enter repeats the command, so this makes two commands and two steps, Layer1 and then Layer2.
  session.Run({"TESTADDLAYER", ""});
  // Taken off before the first check: a failed ASSERT returns from the test at once and would
  // leave the command stack with an object that is gone.
  odedRegCmds()->removeCmd(command.groupName(), command.globalName());

  CVyDatabase* db = session.Document()->GetDatabase();
  ASSERT_TRUE(hasLayer(db, L"Layer2"));
  db->undo();
  EXPECT_FALSE(hasLayer(db, L"Layer2"));
  EXPECT_TRUE(hasLayer(db, L"Layer1"));
  db->undo();
  EXPECT_FALSE(hasLayer(db, L"Layer1"));
}

namespace
{
OdDbObjectId addLayer(OdDbDatabase* db, const wchar_t* name)
{
  OdDbSymbolTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  return layers->add(layer);
}

// A command that counts its own steps, as TRIM or COPY do, and steps back inside itself.
class StepsCommand : public CVyCommand
{
public:
  OdString globalName() const override { return L"_TESTSTEPS"; }
  OdString localName() const override { return L"TESTSTEPS"; }
  int Execute(CVyCommandContext* context) override
  {
    CVyDatabase* db = GetActiveVyDatabase(context);
    // The record is started before the change it belongs to. Three are started here, holding
    // Step1, Step2 and nothing, and undo takes them back from the last to the first.
    db->startUndoRecord();
    addLayer(db, L"Step1");
    db->startUndoRecord();
    addLayer(db, L"Step2");
    db->startUndoRecord(); // a step that changes nothing
    // Takes back the empty step, so Step2 must still be there; the next undo removes it and the
    // third removes Step1.
    db->undo();
    stepTwoAfterEmptyUndo = hasLayer(db, L"Step2");
    db->undo();
    stepTwoAfterSecondUndo = hasLayer(db, L"Step2");
    db->undo();
    try
    {
      // All three steps are gone by now. A fourth undo has to stop at the start of the command
      // with an error instead of reaching into the command that ran before it.
      db->undo();
    }
    catch (const OdError& e)
    {
      codeAtStart = e.code();
    }
    // Leaves one change behind, so that the finished command has something the test can undo as a
    // single step.
    addLayer(db, L"Step3");
    return kVyNormal;
  }

  // The three results start at the opposite of what the test expects, so a command that never ran
  // cannot pass.
  bool stepTwoAfterEmptyUndo = false;
  bool stepTwoAfterSecondUndo = true;
  OdResult codeAtStart = eOk;
};

// A command that changes the drawing in every way and then fails with the error it is given.
class FailingCommand : public CVyCommand
{
public:
  OdString globalName() const override { return L"_TESTFAIL"; }
  OdString localName() const override { return L"TESTFAIL"; }
  int Execute(CVyCommandContext* context) override
  {
    CVyDatabase* db = GetActiveVyDatabase(context);
    addLayer(db, L"Halfway");
    OdDbObjectId zero = db->getLayerZeroId();
    {
      // The inner block lets go of the layer before the error is thrown, so the colour is a
      // finished change that has to be taken back.
      OdDbLayerTableRecordPtr layer = zero.safeOpenObject(OdDb::kForWrite);
      OdCmColor red;
      red.setColorIndex(1);
      layer->setColor(red);
    }
    db->setFILLETRAD(7);
    // The undo block and the transaction are opened and left open, so that the error finds both.
    // Ending them falls to the host, and the test checks that neither is open afterwards.
    db->blockUndoRecording(true);
    db->startUndoRecord();
    db->startTransaction();
    OdDbObjectPtr(victim.safeOpenObject(OdDb::kForWrite))->erase();
    // Set by the test along with victim before the run. What it throws leaves Execute, so the
    // return below is reached only if it does not throw.
    throwIt();
    return kVyNormal;
  }

  std::function<void()> throwIt;
  OdDbObjectId victim;
};

// Gives the whole drawing as text, so that two states can be compared at once instead of property
// by property. The file is read before the temporary directory goes out of scope and is deleted.
QByteArray drawingText(OdDbDatabase* db)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("d.dxf");
  db->writeFile(OdString(path));
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  // The handle seed moves on with every object made, taken back or not.
  QList<QByteArray> lines = f.readAll().split('\n');
  const int seed = lines.indexOf("$HANDSEED");
  if (seed >= 0)
    lines.erase(lines.begin() + seed, lines.begin() + std::min(seed + 3, int(lines.size())));
  return lines.join('\n');
}
} // namespace

TEST(HostSession, ACommandCountsItsOwnStepsAndIsOneStepWhenItEnds)
{
  VyTestSession session;
  OdStaticRxObject<AddLayerCommand> before;
  OdStaticRxObject<StepsCommand> command;
  odedRegCmds()->addCommand(&before);
  odedRegCmds()->addCommand(&command);
  session.Run({"TESTADDLAYER", "TESTSTEPS"});
  odedRegCmds()->removeCmd(command.groupName(), command.globalName());
  odedRegCmds()->removeCmd(before.groupName(), before.globalName());

  // The values were noted while the command ran; what follows looks at the drawing it left.
  EXPECT_TRUE(command.stepTwoAfterEmptyUndo) << "undoing the empty step changes nothing";
  EXPECT_FALSE(command.stepTwoAfterSecondUndo);
  EXPECT_EQ(command.codeAtStart, eUndoGroupStart);
  CVyDatabase* db = session.Document()->GetDatabase();
  EXPECT_FALSE(hasLayer(db, L"Step1"));
  ASSERT_TRUE(hasLayer(db, L"Step3"));
  db->undo();
  EXPECT_FALSE(hasLayer(db, L"Step3")) << "the whole command is one step";
  EXPECT_TRUE(hasLayer(db, L"Layer1"));
  db->undo();
  EXPECT_FALSE(hasLayer(db, L"Layer1"));
}

TEST(HostSession, ACommandThatFailsChangesNothing)
{
  // One row for each way an error can be caught: the SDK's own type, std::bad_alloc, another
  // std::exception whose text is passed on, and an int, which carries no text and so gets the
  // general message.
  const struct
  {
    const char* what;
    std::function<void()> throwIt;
    const char* message;
  } cases[] = {
    {"an SDK error", [] { throw OdError(eInvalidInput, L"broken halfway"); }, "Error: broken halfway"},
    {"no memory", [] { throw std::bad_alloc(); }, "Error: not enough memory"},
    {"a library error", [] { throw std::runtime_error("lost"); }, "Error: lost"},
    {"anything else", [] { throw 42; }, "Error: the command failed."},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    VyTestSession session;
    OdStaticRxObject<AddLayerCommand> before;
    OdStaticRxObject<FailingCommand> command;
    odedRegCmds()->addCommand(&before);
    odedRegCmds()->addCommand(&command);
    CVyDatabase* db = session.Document()->GetDatabase();
    // Added outside a command and before the reference text is taken, so the victim is part of the
    // state that must come back after the failed command erased it.
    command.victim = addLayer(db, L"Victim");
    command.throwIt = c.throwIt;
    session.Run({"TESTADDLAYER"});
    // Taken after a command that worked and just before the one that fails, so that any trace of
    // the failure shows as a difference.
    const QByteArray text = drawingText(db);
    const QString transcript = session.Run({"TESTFAIL"});
    odedRegCmds()->removeCmd(command.groupName(), command.globalName());
    odedRegCmds()->removeCmd(before.groupName(), before.globalName());

    EXPECT_TRUE(transcript.contains(c.message)) << transcript.toStdString();
    EXPECT_EQ(drawingText(db).toStdString(), text.toStdString());
    EXPECT_FALSE(db->isUndoBlockStarted());
    EXPECT_EQ(db->numActiveTransactions(), 0);
    // The failed command left no step: undo takes back the command before it.
    db->undo();
    EXPECT_FALSE(hasLayer(db, L"Layer1"));
  }
}

TEST(HostSession, SettingsChangedBetweenCommandsAreNoStepAndKeepRedo)
{
  VyTestSession session;
  OdStaticRxObject<AddLayerCommand> command;
  odedRegCmds()->addCommand(&command);
  session.Run({"TESTADDLAYER", "TESTADDLAYER"});
  odedRegCmds()->removeCmd(command.groupName(), command.globalName());
  CVyDatabase* db = session.Document()->GetDatabase();
  db->setSysVarInt(L"ORTHOMODE", 1);
  db->undo();
  EXPECT_FALSE(hasLayer(db, L"Layer2")) << "the toggle did not join the command's step";
  // Undo took back Layer2 but left the setting at 1, so the change is no part of the step that was
  // undone.
  EXPECT_EQ(db->getORTHOMODE(), 1);
  db->setSysVarInt(L"ORTHOMODE", 0);
  // The setting was changed again after the undo. An ordinary recorded change would end the chance
  // to redo; this one must not, and redo must not bring the old value back either.
  ASSERT_TRUE(db->hasRedo());
  db->redo();
  EXPECT_TRUE(hasLayer(db, L"Layer2"));
  EXPECT_EQ(db->getORTHOMODE(), 0);
}

namespace
{
// A command that opens an undo block of its own with two steps in it, as QUICKMODIFY does.
class BlockCommand : public CVyCommand
{
public:
  OdString globalName() const override { return L"_TESTBLOCK"; }
  OdString localName() const override { return L"TESTBLOCK"; }
  int Execute(CVyCommandContext* context) override
  {
    CVyDatabase* db = GetActiveVyDatabase(context);
    db->blockUndoRecording(true);
    db->startUndoRecord();
    addLayer(db, OdString::format(L"A%d", m_runs).c_str());
    db->startUndoRecord();
    // The count goes up here, after both names are made: the first run adds A0 and B0, the second
    // A1 and B1.
    addLayer(db, OdString::format(L"B%d", m_runs++).c_str());
    db->blockUndoRecording(false);
    return kVyNormal;
  }

private:
  int m_runs = 0;
};
} // namespace

TEST(HostSession, WithAGroupOpenACommandWithItsOwnBlockIsOneStep)
{
  VyTestSession session;
  OdStaticRxObject<BlockCommand> command;
  odedRegCmds()->addCommand(&command);
  CVyDatabase* db = session.Document()->GetDatabase();
  db->startUndoRecord();
  db->blockUndoRecording(true); // as UNDON BEgin leaves it
  // Two commands run inside the group the test opened, and each opens and closes a block of its
  // own. Closing that inner block must not close the outer one.
  session.Run({"TESTBLOCK", "TESTBLOCK"});
  odedRegCmds()->removeCmd(command.groupName(), command.globalName());
  // One undo has to remove A1 and B1 together although they were made in two records; B0 shows
  // that it went no further than one command.
  db->undo();
  EXPECT_FALSE(hasLayer(db, L"A1")) << "the whole command";
  EXPECT_FALSE(hasLayer(db, L"B1"));
  EXPECT_TRUE(hasLayer(db, L"B0"));
  db->undo();
  EXPECT_FALSE(hasLayer(db, L"A0"));
  EXPECT_THROW(db->undo(), OdError) << "the start of the open group";
  // Running into the start of the group is an error but does not end the group, which stays open
  // for more commands.
  EXPECT_TRUE(db->isUndoBlockStarted());
}
