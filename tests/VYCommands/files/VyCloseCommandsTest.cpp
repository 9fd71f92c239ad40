/*
 * Closes documents and ends the session under scripted answers, and checks what becomes of
 * modified drawings. Each test leaves changed drawings in the session, feeds words to its command
 * line, then compares the result code, the documents still open and the bytes on disk with what
 * the answers should lead to. The save question is also called directly through SaveBeforeClose,
 * where flags, settings and message box replies can be combined freely. Two recorders hook into
 * the main window and the editor, because posted events and the order of notifications leave no
 * trace in the transcript.
 */
#include "VyFileTestUtils.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyDocumentManagerReactor.h"
#include "CVyFileData.h"
#include "CVyMainWindow.h"
#include "CVyMessageBox.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdEdEditor.h"
#include "VyCommandClose.h"
#include "VyCommandQuit.h"
#include "VyCustomEvent.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace VyFileTestUtils;

namespace
{
CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

CVyDocumentManager* documents()
{
  return GetVySystemServices()->GetDocumentManager();
}

class CloseCommands : public ::testing::Test
{
protected:
  // These values sit behind the global system services and not in the session, so one left set
  // would reach the next test. This also runs when a test stops at a failed ASSERT.
  void TearDown() override
  {
    CVyMessageBox::SetStandIn(nullptr);
    for (const wchar_t* name : {L"ISAVEBAK", L"PROMPTSUPPRESSION", L"SDI"})
      app()->ResetSetting(name);
    app()->SetBlockEditingName(CVyString());
    app()->SetRefEditName(CVyString());
  }
  // A drawing saved under the name, then changed.
  CVyDocument* ModifiedDrawing(const QString& name)
  {
    // An active document without a file name is used as it is; otherwise a new one is added.
    // Repeated calls therefore leave several drawings open, the last one active.
    if (documents()->GetDocumentCount() == 0 || !session.Document()->GetFileName().isEmpty())
      session.Host().NewDocument();
    // The line to 10 goes into the file and the line to 20 stays in memory. A later save must then
    // change the bytes on disk, which the tests use as proof that one took place.
    DrawLine(session);
    session.Run({"SAVEAS", dir.filePath(name)});
    DrawLine(session, 20);
    return session.Document();
  }
  // Declared before the session, so it is destroyed after it: the folder still exists while the
  // session shuts down.
  QTemporaryDir dir;
  VyTestSession session;
};

// Records the events posted to the main window, letting them through.
class PostedEvents : public QObject
{
public:
  PostedEvents() { GetVySystemServices()->GetMainWindow()->installEventFilter(this); }
  ~PostedEvents() override { GetVySystemServices()->GetMainWindow()->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override
  {
    // The type is tested before the cast, since the filter sees the main window's other events
    // too, and those need not be CVyCustomEvent objects.
    if (event->type() == CVyCustomEvent::kQuit || event->type() == CVyCustomEvent::kCloseDocument)
      seen.push_back({event->type(), static_cast<CVyCustomEvent*>(event)->First()});
    return false;
  }
  // Type and first value are copied out, because Qt deletes a posted event once it has been
  // delivered.
  std::vector<std::pair<int, quintptr>> seen;
};

// The order of the end of a command and the close of its document.
class Order : public OdEdEditorReactor, public CVyDocumentManagerReactor
{
public:
  // Both registrations are undone in the destructor; otherwise the editor and the manager would
  // keep pointers to an object that has left the stack.
  Order()
  {
    odedEditor()->addReactor(this);
    documents()->addReactor(this);
  }
  ~Order() override
  {
    odedEditor()->removeReactor(this);
    documents()->removeReactor(this);
  }
  void commandEnded(const OdString& name) override { events << "ended " + name.toQString(); }
  void DocumentToBeDestroyed(CVyDocument* d) override { events << "closed " + d->GetTitle().toQString(); }
  // Both callbacks append to this one list, so its order is the order in which they were called.
  QStringList events;
};
} // namespace

// In these rows 5100 means the close may go on, whether the drawing was saved or not, -5002 that
// the question was cancelled, and 5000 that the save was refused.
TEST_F(CloseCommands, SaveQuestionTable)
{
  enum Form
  {
    kTyped,
    kStandIn
  };
  struct Case
  {
    const char* name;
    bool modified;
    // Bit 0x8 goes with the rows answered by a message box. With 0x10 a PROMPTSUPPRESSION of 2
    // skips the question, but 1 does not, and 2 without that bit still asks.
    int flags;
    bool commandLine; // the context asks on the command line
    Form form;
    QStringList typed;
    int standIn;
    int suppression;
    bool readOnly;
    int code;
    bool saved;
    const char* message;
  };
  const Case cases[] = {
    {"unmodified", false, 0, false, kTyped, {}, 0, 0, false, 5100, false, nullptr},
    {"keywords yes", true, 0x1, true, kTyped, {"Yes"}, 0, 0, false, 5100, true, nullptr},
    {"keywords no", true, 0x1, true, kTyped, {"No"}, 0, 0, false, 5100, false, nullptr},
    {"keywords escape", true, 0x1, true, kTyped, {"*Cancel*"}, 0, 0, false, -5002, false, nullptr},
    {"box cancel", true, 0, false, kTyped, {"Cancel"}, 0, 0, false, -5002, false, nullptr},
    {"box no", true, 0x1, false, kTyped, {"No"}, 0, 0, false, 5100, false, nullptr},
    {"question box yes", true, 0x8, false, kStandIn, {}, 6, 0, false, 5100, true, nullptr},
    {"question box no", true, 0x8, false, kStandIn, {}, 7, 0, false, 5100, false, nullptr},
    {"question box cancel", true, 0x8, false, kStandIn, {}, 2, 0, false, -5002, false, nullptr},
    {"question box unknown", true, 0x8, false, kStandIn, {}, 4, 0, false, -5002, false, nullptr},
    {"question box error", true, 0x8, false, kStandIn, {}, 0, 0, false, -5002, false, nullptr},
    {"suppressed", true, 0x10, false, kTyped, {}, 0, 2, false, 5100, false, nullptr},
    {"not suppressed", true, 0x10, false, kTyped, {"Yes"}, 0, 1, false, 5100, true, nullptr},
    {"suppression without the bit", true, 0x20, false, kTyped, {"Cancel"}, 0, 2, false, -5002, false, nullptr},
    {"read-only", true, 0, false, kTyped, {"Yes"}, 0, 0, true, 5000, false, "Drawing file is write protected"},
  };
  int n = 0;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The counter gives each row a file of its own, q0.dxf, q1.dxf and so on, so no row depends on
    // what an earlier one wrote.
    CVyDocument* document = ModifiedDrawing(QStringLiteral("q%1.dxf").arg(n++));
    CVyDatabase* db = document->GetDatabase();
    // The second line has been drawn all the same; only the modified mark is taken away, and that
    // alone must keep the question from being asked.
    if (!c.modified)
      db->setDBMOD(0);
    db->GetFileData()->SetReadOnly(c.readOnly);
    app()->SetInt(L"PROMPTSUPPRESSION", c.suppression);
    const QByteArray before = Contents(document->GetFileName().toQString());
    if (c.form == kStandIn)
      CVyMessageBox::SetStandIn([&](const QString&, const QString&, int) { return c.standIn; });
    // Cleared after the set-up, so that the prompts of LINE and SAVEAS do not count as a question
    // below.
    session.CommandLine().ClearTranscript();
    session.CommandLine().Type(c.typed);
    CVyCommandContext context(document->BindUserIO(&session.CommandLine()), document);
    context.SetDialogsWanted(!c.commandLine);
    EXPECT_EQ(CVyCommandClose::SaveBeforeClose(&context, document, c.flags), c.code);
    CVyMessageBox::SetStandIn(nullptr);
    EXPECT_FALSE(session.CommandLine().HasPending()) << "every typed answer was asked for";
    EXPECT_EQ(Contents(document->GetFileName().toQString()) != before, c.saved);
    if (c.message)
      EXPECT_TRUE(session.CommandLine().Transcript().contains(c.message)) << session.CommandLine().Transcript().toStdString();
    if (c.typed.isEmpty() && c.form == kTyped)
      EXPECT_TRUE(session.CommandLine().Prompts().isEmpty()) << "no question";
  }
}

TEST_F(CloseCommands, SaveQuestionRefusesToSaveDuringEditsAndNoDiscardsAReferenceEdit)
{
  CVyDocument* document = ModifiedDrawing("edit.dxf");
  CVyCommandContext context(document->BindUserIO(&session.CommandLine()), document);
  app()->SetBlockEditingName(L"DOOR");
  session.CommandLine().Type("Yes");
  EXPECT_EQ(CVyCommandClose::SaveBeforeClose(&context, document, 0x2), 5000);
  EXPECT_TRUE(session.CommandLine().Messages().contains("Drawing save not allowed during block editing."));
  // Emptied before the next part, so that the second refusal can only come from the reference
  // edit.
  app()->SetBlockEditingName(CVyString());

  app()->SetRefEditName(L"WINDOW");
  session.CommandLine().Type("Yes");
  EXPECT_EQ(CVyCommandClose::SaveBeforeClose(&context, document, 0x2), 5000);
  EXPECT_TRUE(session.CommandLine().Messages().contains("Drawing save not allowed during reference editing."));
  session.CommandLine().Type("No");
  EXPECT_EQ(CVyCommandClose::SaveBeforeClose(&context, document, 0x2), 5100);
  EXPECT_TRUE(app()->GetRefEditName().isEmpty()) << "No throws the reference edit away";
  // Answering No saves nothing, so the drawing must still count as modified.
  EXPECT_NE(document->GetDatabase()->getDBMOD(), 0);
}

TEST_F(CloseCommands, CloseAsksSavesWithBackupAndClosesAfterTheCommand)
{
  CVyDocument* document = ModifiedDrawing("close.dxf");
  // Copied now, because the document no longer exists when the backup is looked for.
  const QString path = document->GetFileName().toQString();
  // Created after the drawing is set up; otherwise the ends of LINE and SAVEAS would be in the
  // list as well.
  Order order;
  const QString transcript = session.Run({"CLOSE", "Yes"});
  EXPECT_TRUE(transcript.contains("Save changes to close.dxf?")) << transcript.toStdString();
  EXPECT_FALSE(documents()->HasDocument(document));
  EXPECT_EQ(order.events, QStringList({"ended _CLOSE", "closed close.dxf"}));
  EXPECT_TRUE(QFile::exists(CVyDatabase::BackupName(CVyString(path)).toQString())) << "ISAVEBAK is on";
}

TEST_F(CloseCommands, CloseInSingleDocumentModeOnlySaysSo)
{
  CVyDocument* document = ModifiedDrawing("sdi.dxf");
  app()->SetBool(L"SDI", true);
  const QString transcript = session.Run({"CLOSE"});
  EXPECT_TRUE(transcript.contains("CLOSE command is not available under SDI mode")) << transcript.toStdString();
  EXPECT_TRUE(documents()->HasDocument(document));
  // The refusal is a message only: the command still ends with 5100, not with a failure code.
  EXPECT_EQ(LastResult(L"_CLOSE"), 5100);
}

TEST_F(CloseCommands, CloseAllCancelledAtTheSecondClosesOnlyTheFirst)
{
  CVyDocument* first = ModifiedDrawing("one.dxf");
  CVyDocument* second = ModifiedDrawing("two.dxf");
  CVyDocument* third = ModifiedDrawing("three.dxf");
  const QByteArray saved = Contents(third->GetFileName().toQString());
  // No closes one.dxf unsaved, and Cancel at two.dxf stops the round, so three.dxf is neither
  // asked about nor touched.
  const QString transcript = session.Run({"CLOSEALL", "No", "Cancel"});
  EXPECT_TRUE(transcript.contains("Save changes to two.dxf?")) << transcript.toStdString();
  EXPECT_FALSE(transcript.contains("three.dxf?"));
  EXPECT_EQ(LastResult(L"_CLOSEALL"), -5002);
  EXPECT_FALSE(documents()->HasDocument(first));
  EXPECT_TRUE(documents()->HasDocument(second));
  EXPECT_TRUE(documents()->HasDocument(third));
  EXPECT_EQ(Contents(third->GetFileName().toQString()), saved);
}

TEST_F(CloseCommands, ExitWithoutADocumentPostsTheEmptyQuitEvent)
{
  documents()->CloseAllDocuments();
  PostedEvents posted;
  CVyCommandQuit quit;
  // With no document there is no user IO to bind, so the command gets one made directly over the
  // session's command line.
  CVyUserIO io(&session.CommandLine());
  CVyCommandContext context(&io, nullptr);
  EXPECT_EQ(quit.Execute(&context), 5100);
  // The quit event is posted and not sent, so it reaches the filter and the host only when the
  // queue is worked off here.
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(posted.seen.size(), 1u);
  EXPECT_EQ(posted.seen[0].first, CVyCustomEvent::kQuit);
  EXPECT_EQ(posted.seen[0].second, quintptr(0));
  EXPECT_TRUE(session.Host().IsQuitting());
}

TEST_F(CloseCommands, ExitAsksAboutTheOtherDrawingsBeforeTheSessionEnds)
{
  CVyDocument* other = ModifiedDrawing("other.dxf");
  CVyDocument* active = ModifiedDrawing("active.dxf");
  ASSERT_EQ(session.Document(), active);
  // The active drawing is asked about first, then the other. DUMMYIO is a probe: it shows up as
  // the next command only if the session goes on reading after EXIT.
  const QString kept = session.Run({"EXIT", "No", "Cancel", "DUMMYIO"});
  EXPECT_TRUE(kept.contains("Save changes to active.dxf?")) << kept.toStdString();
  EXPECT_TRUE(kept.contains("Save changes to other.dxf?")) << kept.toStdString();
  EXPECT_FALSE(session.Host().IsQuitting()) << "a cancel keeps the session";
  EXPECT_TRUE(kept.contains("Command: DUMMYIO"));

  const QByteArray before = Contents(other->GetFileName().toQString());
  // The cancelled EXIT closed neither drawing, so both questions come again and need two answers.
  const QString ended = session.Run({"EXIT", "No", "Yes", "DUMMYIO"});
  EXPECT_TRUE(session.Host().IsQuitting());
  EXPECT_NE(Contents(other->GetFileName().toQString()), before) << "Yes saved the other drawing";
  EXPECT_FALSE(ended.contains("DUMMYIO")) << "the loop ended";
}
