// PASTESELECTED: the entries its dialog offers for the clipboard, the choice a person makes in
// it, and the note text it makes from HTML and file lists.
#include "CVyDocument.h"
#include "OdDbBlockTable.h"
#include "VyCommandPasteSpecial.h"
#include "VyDlgPasteSpecial.h"
#include "VyMimeInner.h"
#include "OdDbMText.h"
#include "VyTestSession.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace
{
// Tests PASTESELECTED at two levels. The lower one calls the command's parts directly: filling the
// dialog's list from clipboard data, deciding whether HTML is a table, and turning HTML into note
// text. The upper one runs the whole command in a session, with a dialog runner installed in place
// of the modal dialog so that a test can pick a row or cancel; one test puts the real dialog back
// and clicks its buttons. Rows are chosen by index, so the clipboard contents of a test decide
// what its row number means.
const char* const kTableHtml = "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>";

// The caller must pass the result on to an owner, either entriesFor or the clipboard. An empty
// argument leaves its format out altogether instead of adding it with no content.
QMimeData* mimeWith(const QString& text, const QString& html, bool drawingCopy)
{
  auto* data = new QMimeData;
  if (!text.isEmpty())
    data->setText(text);
  if (!html.isEmpty())
    data->setHtml(html);
  if (drawingCopy)
  {
    data->setData(QStringLiteral("AutoCAD.r14"), QByteArray("  0\nSECTION\n"));
    // The record names a DWG file that is not there, so choosing the drawing entry ends in a
    // message about the missing file. The session tests use that message as proof that the drawing
    // branch ran.
    data->setData(QStringLiteral("AutoCad.r18"),
                  CVyMimeInner::ClipRecord(CVyString(L"/nonexistent/copy.dwg"), CVyString(), OdGePoint3d::kOrigin)
                    .toByteArray());
  }
  return data;
}

// Takes ownership of the data and fills a dialog that is never shown. No row is selected by hand,
// so the format read afterwards is the one fillList preselected.
QStringList entriesFor(QMimeData* data, int* preselected = nullptr)
{
  std::unique_ptr<QMimeData> owned(data);
  CVyCommandPasteSpecial command;
  CVyDlgPasteSpecial dialog;
  command.fillList(owned.get(), &dialog);
  if (preselected)
    *preselected = dialog.getFormat();
  return dialog.entries();
}

QString noteText(const QString& html)
{
  QString text;
  CVyCommandPasteSpecial::textFromHTML(html, text);
  return text;
}

TEST(VyPasteSpecialTest, EntriesFitTheClipboard)
{
  int preselected = -1;
  // Text comes first and is preselected when it is offered; with a drawing copy alone, that entry
  // moves up to the first row and is preselected instead.
  EXPECT_EQ(QStringList({"Text", "Text as Table", "Drawing Entities"}),
            entriesFor(mimeWith("a b", kTableHtml, true), &preselected));
  EXPECT_EQ(CVyCommandPasteSpecial::kText, preselected);
  EXPECT_EQ(QStringList({"Drawing Entities"}), entriesFor(mimeWith("", "", true), &preselected));
  EXPECT_EQ(CVyCommandPasteSpecial::kDrawingEntities, preselected);
  // The paragraph outside the table shows text of its own, so the table entry is dropped even
  // though the HTML contains a table.
  EXPECT_EQ(QStringList({"Text"}), entriesFor(mimeWith("x", "<p>x</p>" + QString(kTableHtml), false)));
  auto* files = new QMimeData;
  // A file list is offered as text, because its names can become a note.
  files->setUrls({QUrl::fromLocalFile("/tmp/a.dwg")});
  EXPECT_EQ(QStringList({"Text"}), entriesFor(files));
  auto* image = new QMimeData;
  image->setImageData(QImage(4, 4, QImage::Format_RGB32));
  EXPECT_TRUE(entriesFor(image).isEmpty());
}

TEST(VyPasteSpecialTest, HtmlIsATableWhenNothingElseShows)
{
  struct Case
  {
    const char* html;
    bool table;
  };
  // What counts is whether anything is visible outside a table. The third case has no table at all
  // and still passes, which is how the session test further down gets a table of no cells.
  const Case cases[] = {
    {kTableHtml, true},
    {"<p></p><table><tr><td>x</td></tr></table><p></p>", true},
    {"<p></p><p></p>", true},
    {"<p>words</p><table><tr><td>x</td></tr></table>", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.table, htmlIsTable(QString::fromLatin1(c.html))) << c.html;
}

TEST(VyPasteSpecialTest, NoteTextFromHtml)
{
  // Cells are joined by a tab and each row ends with the paragraph code \P, so the two rows become
  // a, tab, b, \P, c, tab, d, \P.
  EXPECT_EQ(QStringLiteral("a\tb\\Pc\td\\P"), noteText(kTableHtml));
  // The empty paragraph in the middle adds no break of its own.
  EXPECT_EQ(QStringLiteral("x\\Py\\P"), noteText("<p>x</p><p></p><p>y</p>"));
  // A cell contributes its first paragraph and the rest is dropped.
  EXPECT_EQ(QStringLiteral("first\\P"), noteText("<table><tr><td><p>first</p><p>second</p></td></tr></table>"));
  EXPECT_EQ(QStringLiteral("\\{x\\}\\\\\\P"), noteText("<p>{x}\\</p>")) << "markup characters are escaped";
  EXPECT_TRUE(noteText("<p></p>").isEmpty());
}

// Runs the command with a scripted choice instead of a modal dialog. The runner is set as a plain
// function pointer, so choose must be static, and the row to pick and the flag that it was called
// are static with it.
class VyPasteSpecialSessionTest : public ::testing::Test
{
protected:
  static int s_row;
  static bool s_shown;
  // A negative row stands for cancelling; otherwise the row is selected and accepted. The flag is
  // set before either, so it also records a dialog that was cancelled.
  static int choose(CVyDlgPasteSpecial* dialog)
  {
    s_shown = true;
    if (s_row < 0)
      return QDialog::Rejected;
    dialog->selectRow(s_row);
    return QDialog::Accepted;
  }
  void SetUp() override
  {
    // Static members keep their values from one test to the next, so each test starts again from
    // "cancel" and "not shown".
    s_row = -1;
    s_shown = false;
    CVyCommandPasteSpecial::SetDialogRunner(&choose);
  }
  void TearDown() override
  {
    // A null runner brings the modal dialog back, so later tests are not answered by this fixture.
    CVyCommandPasteSpecial::SetDialogRunner(nullptr);
    QGuiApplication::clipboard()->clear();
  }
  int entities() const
  {
    OdDbBlockTableRecordPtr space = session.Document()->GetDatabase()->getModelSpaceId().safeOpenObject();
    return static_cast<int>(space->entityIds().size());
  }
  VyTestSession session;
};
int VyPasteSpecialSessionTest::s_row = -1;
bool VyPasteSpecialSessionTest::s_shown = false;

TEST_F(VyPasteSpecialSessionTest, NothingFittingShowsNoDialog)
{
  auto* image = new QMimeData;
  image->setImageData(QImage(4, 4, QImage::Format_RGB32));
  QGuiApplication::clipboard()->setMimeData(image);
  // An image alone fits no entry, so the command must end before it calls the runner.
  session.Run({"PASTESELECTED"});
  EXPECT_FALSE(s_shown);
}

TEST_F(VyPasteSpecialSessionTest, DrawingEntitiesRunPaste)
{
  QGuiApplication::clipboard()->setMimeData(mimeWith("words", kTableHtml, true));
  // Text, table and drawing copy are all on the clipboard, which makes row 2 the drawing entry.
  s_row = 2;
  const QString transcript = session.Run({"PASTESELECTED"});
  EXPECT_TRUE(s_shown);
  EXPECT_TRUE(transcript.contains("Temporary DWG file doesn't exist")) << qPrintable(transcript);
}

TEST_F(VyPasteSpecialSessionTest, TableOfNoCellsIsRefused)
{
  // An empty paragraph counts as a table, so row 1 is "Text as Table", but it yields 0 rows and 0
  // columns and nothing may be added.
  QGuiApplication::clipboard()->setMimeData(mimeWith("words", "<p></p>", false));
  s_row = 1;
  const QString transcript = session.Run({"PASTESELECTED"});
  EXPECT_TRUE(transcript.contains("Invalid table dimensions. rows(0) cols(0)")) << qPrintable(transcript);
  EXPECT_EQ(0, entities());
}

TEST_F(VyPasteSpecialSessionTest, TextFromHtmlAtAPosition)
{
  QGuiApplication::clipboard()->setMimeData(mimeWith("a b", kTableHtml, false));
  s_row = 0;
  const QString transcript = session.Run({"PASTESELECTED", "3,4"});
  EXPECT_TRUE(transcript.contains("Specify position")) << qPrintable(transcript);
  OdDbBlockTableRecordPtr space = session.Document()->GetDatabase()->getModelSpaceId().safeOpenObject();
  ASSERT_EQ(1u, space->entityIds().size());
  OdDbMTextPtr note = OdDbMText::cast(space->entityIds()[0].openObject());
  ASSERT_TRUE(note);
  // The note comes from the HTML, with its tabs and paragraph codes, and not from the plain text
  // "a b" offered beside it.
  EXPECT_EQ(QStringLiteral("a\tb\\Pc\td\\P"), note->contents().toQString());
  EXPECT_TRUE(note->location().isEqualTo({3, 4, 0}));
  EXPECT_EQ(0.0, note->width()) << "lines break only at paragraph breaks";
}

TEST_F(VyPasteSpecialSessionTest, FileNamesBecomeANote)
{
  auto* files = new QMimeData;
  QList<QUrl> urls;
  for (int i = 0; i < 40; ++i)
    urls << QUrl::fromLocalFile(QStringLiteral("/drawings/part %1.dwg").arg(i));
  files->setUrls(urls);
  QGuiApplication::clipboard()->setMimeData(files);
  s_row = 0;
  session.Run({"PASTESELECTED", "0,0"});
  OdDbBlockTableRecordPtr space = session.Document()->GetDatabase()->getModelSpaceId().safeOpenObject();
  ASSERT_EQ(1u, space->entityIds().size());
  OdDbMTextPtr note = OdDbMText::cast(space->entityIds()[0].openObject());
  ASSERT_TRUE(note);
  const QString contents = note->contents().toQString();
  // Of the 40 names the first 32 are kept, part 0 to part 31, each without its folder and each
  // closed by a \P.
  EXPECT_EQ(32, contents.count(QStringLiteral("\\P")));
  EXPECT_TRUE(contents.startsWith(QStringLiteral("part 0.dwg\\Ppart 1.dwg\\P")));
  EXPECT_FALSE(contents.contains(QStringLiteral("part 32.dwg")));
}

TEST_F(VyPasteSpecialSessionTest, CancelledPositionAddsNothing)
{
  QGuiApplication::clipboard()->setMimeData(mimeWith("a b", kTableHtml, false));
  s_row = 0;
  // The dialog is accepted but the script has no answer for the position, so the note must not be
  // added.
  session.Run({"PASTESELECTED"});
  EXPECT_EQ(0, entities());
}

TEST_F(VyPasteSpecialSessionTest, ModalDialogAnswersOkAndCancel)
{
  // SetUp installed the scripted runner; it has to be removed for the real dialog to open.
  CVyCommandPasteSpecial::SetDialogRunner(nullptr);
  QGuiApplication::clipboard()->setMimeData(mimeWith("words", "<p></p>", false));
  QStringList seen;
  auto answer = [&seen](bool ok, int row) {
    // The timer must be armed before the command runs, because Run does not return while the modal
    // dialog is open. The dialog's own event loop then fires it and the lambda clicks the button.
    QTimer::singleShot(0, [&seen, ok, row] {
      auto* dialog = qobject_cast<CVyDlgPasteSpecial*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      seen << dialog->windowTitle();
      dialog->selectRow(row);
      dialog->getButtonBox()->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
  };
  answer(false, 1);
  // Row 1 was selected before Cancel was clicked, so the missing message shows that cancelling
  // discards the selection.
  EXPECT_FALSE(session.Run({"PASTESELECTED"}).contains("Invalid table dimensions"));
  answer(true, 1);
  EXPECT_TRUE(session.Run({"PASTESELECTED"}).contains("Invalid table dimensions"));
  // Two titles show that both answers reached an open dialog; without this, the cancelled run
  // could pass because no dialog appeared.
  EXPECT_EQ(QStringList({"Paste Selected Format", "Paste Selected Format"}), seen);
}
}  // namespace

namespace
{
// Replaces the clipboard while the command waits for its answer, then picks the drawing entry,
// which is in the list because that was filled beforehand.
int changeClipboardThenChooseDrawing(CVyDlgPasteSpecial* dialog)
{
  QGuiApplication::clipboard()->setText(QStringLiteral("changed while the dialog was open"));
  dialog->selectRow(2);
  return QDialog::Accepted;
}

TEST_F(VyPasteSpecialSessionTest, ChoiceUsesTheClipboardAsItWasWhenAsked)
{
  CVyCommandPasteSpecial::SetDialogRunner(&changeClipboardThenChooseDrawing);
  QGuiApplication::clipboard()->setMimeData(mimeWith("words", kTableHtml, true));
  const QString transcript = session.Run({"PASTESELECTED"});
  // The message about the missing DWG can come just from the record offered at the start, so the
  // command has to keep what it needs from the clipboard before it asks.
  EXPECT_TRUE(transcript.contains("Temporary DWG file doesn't exist")) << qPrintable(transcript);
}
}  // namespace
