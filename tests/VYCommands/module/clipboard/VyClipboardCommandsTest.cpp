// CUT, CLIPBOARDCOPY, PASTE and PASTE@SOURCEPOSITION typed in a real session.
#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVySystemServices.h"
#include "OdDbBlockTable.h"
#include "OdDbLayerTable.h"
#include "OdDbLine.h"
#include "OdError.h"
#include "VyClipboardUtils.h"
#include "VyMimeInner.h"
#include "OdDbMText.h"
#include "VyTestSession.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Probes by cloning an empty database. Only eNotImplemented counts as unavailable; with any other
// database error the tests still run and can show it.
bool cloningAvailable()
{
  OdDbDatabasePtr db(new OdDbDatabase());
  try
  {
    db->wblock();
    return true;
  }
  catch (const OdError& error)
  {
    return error.code() != eNotImplemented;
  }
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave the helper and the test would carry on.
#define REQUIRE_CLONING()                                       \
  if (!cloningAvailable())                                      \
  GTEST_SKIP() << "the database cannot clone in this build yet"

QClipboard* clipboard()
{
  return QGuiApplication::clipboard();
}

// Runs the event loop until the condition holds, or gives false after ten seconds. The condition
// is tested first, so one that already holds costs no wait.
bool pumpUntil(const std::function<bool()>& condition)
{
  QElapsedTimer timer;
  timer.start();
  while (!condition())
  {
    if (timer.elapsed() > 10000)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// A copy counts as present once the clipboard data yields the name of its drawing file.
bool clipboardHoldsCopy()
{
  return !CVyMimeInner::RecordFileName(clipboard()->mimeData()).isEmpty();
}

// Collects the lines of model space in the order of its iterator and skips other entities. Tests
// index into the result, expecting the pasted lines after those drawn earlier.
std::vector<OdDbLinePtr> linesIn(CVyDocument* document)
{
  std::vector<OdDbLinePtr> lines;
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdDbLinePtr line = OdDbLine::cast(it->entity()))
      lines.push_back(line);
  return lines;
}

// Counts entities of any kind, so a stray reference or note shows up where linesIn would pass over
// it.
int entityCount(CVyDocument* document)
{
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject();
  return static_cast<int>(space->entityIds().size());
}

// Appends a line to model space and returns its id. A layer other than "0" is created if the
// drawing lacks it, so a test can name the same layer repeatedly without making duplicates.
OdDbObjectId addLine(OdDbDatabase* db, const OdGePoint3d& start, const OdGePoint3d& end, const OdString& layer = L"0")
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setStartPoint(start);
  line->setEndPoint(end);
  if (layer != L"0")
  {
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    // Checking first keeps an existing record, and with it the layer id that other entities
    // already hold.
    if (!layers->has(layer))
    {
      OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
      record->setName(layer);
      layers->add(record.get());
    }
    line->setLayer(layers->getAt(layer));
  }
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return space->appendOdDbEntity(line.get());
}

// Replaces the whole clipboard content with one custom format and, if given, plain text. The
// clipboard takes ownership of the data object, so it is not deleted here.
void setClipboardFormat(const QString& format, const QByteArray& bytes, const QString& text = QString())
{
  auto* data = new QMimeData;
  data->setData(format, bytes);
  if (!text.isEmpty())
    data->setText(text);
  clipboard()->setMimeData(data);
}

class VyClipboardCommandsTest : public ::testing::Test
{
protected:
  void SetUp() override { clipboard()->clear(); }
  // TearDown runs before the session member is destroyed, so the clipboard is emptied while the
  // session still exists.
  void TearDown() override { clipboard()->clear(); }
  VyTestSession session;
};

TEST_F(VyClipboardCommandsTest, CopyAndPasteAtAPointInTheSameDrawing)
{
  REQUIRE_CLONING();
  CVyDatabase* db = session.Document()->GetDatabase();
  addLine(db, {1, 1, 0}, {4, 1, 0}, L"walls");
  addLine(db, {1, 2, 0}, {1, 5, 0});
  // Counted before the copy, so that a temporary block definition left behind by the paste would
  // make the final count larger.
  const std::size_t blocksBefore = OdDbBlockTablePtr(db->getBlockTableId().safeOpenObject())->recordIds().size();
  session.Run({"CLIPBOARDCOPY", "ALL", ""});
  // The copy arrives through the event loop after the command has returned, so events must be
  // processed before pasting.
  ASSERT_TRUE(pumpUntil(clipboardHoldsCopy)) << "the copy reaches the clipboard";
  const QString transcript = session.Run({"PASTE", "11,1"});
  const auto lines = linesIn(session.Document());
  // Two drawn lines plus two pasted ones; indices 2 and 3 are the copies.
  ASSERT_EQ(4u, lines.size()) << qPrintable(transcript);
  EXPECT_TRUE(lines[2]->startPoint().isEqualTo({11, 1, 0})) << "the copy's lower left corner is its base point";
  EXPECT_TRUE(lines[2]->endPoint().isEqualTo({14, 1, 0}));
  // The base point is (1,1,0), the lower left corner of both lines together. Pasting at 11,1
  // shifts everything by 10 in X, so (1,2) becomes (11,2).
  EXPECT_TRUE(lines[3]->startPoint().isEqualTo({11, 2, 0}));
  EXPECT_EQ(lines[0]->layerId(), lines[2]->layerId());
  OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
  EXPECT_EQ(layers->getAt(L"walls"), lines[2]->layerId());
  OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
  EXPECT_EQ(blocksBefore, blocks->recordIds().size()) << "the block made for the paste is gone";
}

TEST_F(VyClipboardCommandsTest, PasteIntoAnotherDrawingBringsItsLayers)
{
  REQUIRE_CLONING();
  addLine(session.Document()->GetDatabase(), {0, 0, 0}, {2, 0, 0}, L"walls");
  session.Run({"CLIPBOARDCOPY", "ALL", ""});
  ASSERT_TRUE(pumpUntil(clipboardHoldsCopy));
  CVyDocument* other = session.Host().NewDocument();
  // Commands go to the active document, so the paste below lands in the new drawing only if
  // creation also activated it.
  ASSERT_EQ(other, session.Host().ActiveDocument());
  session.Run({"PASTE", "5,5"});
  const auto lines = linesIn(other);
  ASSERT_EQ(1u, lines.size());
  EXPECT_TRUE(lines[0]->startPoint().isEqualTo({5, 5, 0}));
  OdDbLayerTablePtr layers = other->GetDatabase()->getLayerTableId().safeOpenObject();
  // The new drawing had no such layer; the id must come from its own layer table.
  EXPECT_EQ(layers->getAt(L"walls"), lines[0]->layerId());
}

TEST_F(VyClipboardCommandsTest, PasteAtSourcePositionKeepsTheCoordinates)
{
  REQUIRE_CLONING();
  addLine(session.Document()->GetDatabase(), {3, 4, 0}, {7, 4, 0});
  session.Run({"CLIPBOARDCOPY", "ALL", ""});
  ASSERT_TRUE(pumpUntil(clipboardHoldsCopy));
  CVyDocument* other = session.Host().NewDocument();
  const std::size_t blocksBefore =
    OdDbBlockTablePtr(other->GetDatabase()->getBlockTableId().safeOpenObject())->recordIds().size();
  // Pasting twice shows whether the second run reuses the block definition that the first one
  // brought in.
  session.Run({"PASTE@SOURCEPOSITION"});
  session.Run({"PASTE@SOURCEPOSITION"});
  const auto lines = linesIn(other);
  ASSERT_EQ(2u, lines.size());
  for (const OdDbLinePtr& line : lines)
  {
    EXPECT_TRUE(line->startPoint().isEqualTo({3, 4, 0}));
    EXPECT_TRUE(line->endPoint().isEqualTo({7, 4, 0}));
  }
  OdDbBlockTablePtr blocks = other->GetDatabase()->getBlockTableId().safeOpenObject();
  EXPECT_EQ(blocksBefore + 1, blocks->recordIds().size()) << "one definition is kept, none piles up";
}

TEST_F(VyClipboardCommandsTest, CutThenUndo)
{
  REQUIRE_CLONING();
  CVyDatabase* db = session.Document()->GetDatabase();
  addLine(db, {0, 0, 0}, {1, 0, 0});
  addLine(db, {0, 1, 0}, {1, 1, 0});
  session.Run({"CUT", "ALL", ""});
  // No pumping here: the command must not erase before its copy is safe, so the clipboard is
  // checked straight after it returns.
  EXPECT_TRUE(clipboardHoldsCopy()) << "a cut waits until its copy is on the clipboard";
  EXPECT_EQ(0, entityCount(session.Document()));
  db->undo();
  EXPECT_EQ(2, entityCount(session.Document()));
  session.Run({"PASTE", "10,0"});
  // Undo brings back the two originals, and the clipboard still holds both lines, which makes
  // four.
  EXPECT_EQ(4, entityCount(session.Document())) << "the cut entities paste after the undo";
}

// CUT erases: ALL leaves out what is frozen, and what is locked stays where it is.
TEST_F(VyClipboardCommandsTest, CutPassesOverLockedAndFrozenLayers)
{
  REQUIRE_CLONING();
  CVyDatabase* db = session.Document()->GetDatabase();
  addLine(db, {0, 0, 0}, {1, 0, 0}, L"locked");
  addLine(db, {0, 1, 0}, {1, 1, 0}, L"frozen");
  addLine(db, {0, 2, 0}, {1, 2, 0}, L"off");
  addLine(db, {0, 3, 0}, {1, 3, 0});
  const struct
  {
    const wchar_t* name;
    bool off, frozen, locked;
  } states[] = {{L"locked", false, false, true}, {L"frozen", false, true, false}, {L"off", true, false, false}};
  // The states are set after the lines are drawn, so the drawing step does not have to deal with
  // locked or frozen layers.
  OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
  for (const auto& state : states)
  {
    OdDbLayerTableRecordPtr layer = layers->getAt(state.name).safeOpenObject(OdDb::kForWrite);
    layer->setIsOff(state.off);
    layer->setIsFrozen(state.frozen);
    layer->setIsLocked(state.locked);
  }
  const QString transcript = session.Run({"CUT", "ALL", ""});
  // Just the locked line is reported; the frozen one was not part of the selection and so is not
  // counted.
  EXPECT_TRUE(transcript.contains("1 was on a locked layer.")) << qPrintable(transcript);
  std::vector<double> left;
  for (const OdDbLinePtr& line : linesIn(session.Document()))
    left.push_back(line->startPoint().y);
  // The Y value identifies each line: 0 is locked and 1 is frozen. The line on the layer that is
  // off (2) and the ordinary one (3) are cut.
  EXPECT_EQ(left, (std::vector<double>{0, 1}));
}

TEST_F(VyClipboardCommandsTest, CutErasesNothingWhenTheCopyDoesNotReachTheClipboard)
{
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  const unsigned int options = app->GetOptions();
  // With this bit added, the copy does not reach the clipboard. The saved options are put back
  // right after the command, before the checks.
  app->SetOptions(options | 0x2000000);
  addLine(session.Document()->GetDatabase(), {0, 0, 0}, {1, 0, 0});
  const QString transcript = session.Run({"CUT", "ALL", ""});
  app->SetOptions(options);
  EXPECT_EQ(1, entityCount(session.Document()));
  EXPECT_FALSE(clipboardHoldsCopy());
  // Either message is accepted, as the failure may be reported by the cut or by the copy.
  EXPECT_TRUE(transcript.contains("nothing was cut") || transcript.contains("Cannot copy")) << qPrintable(transcript);
}

TEST_F(VyClipboardCommandsTest, EnterAtTheSelectionChangesNothing)
{
  // The text is a marker: if the command touched the clipboard before having a selection, it would
  // be gone.
  clipboard()->setText(QStringLiteral("before"));
  addLine(session.Document()->GetDatabase(), {0, 0, 0}, {1, 0, 0});
  session.Run({"CUT", ""});
  EXPECT_EQ(1, entityCount(session.Document()));
  EXPECT_EQ(QStringLiteral("before"), clipboard()->text());
}

TEST_F(VyClipboardCommandsTest, RecordOfADeletedDrawingIsReported)
{
  // A well-formed record whose drawing file does not exist, so reading the record succeeds and
  // opening the file is what fails.
  const QByteArray record =
    CVyMimeInner::ClipRecord(CVyString(L"/nonexistent/gone.dwg"), CVyString(), OdGePoint3d::kOrigin).toByteArray();
  for (const char* command : {"PASTE", "PASTE@SOURCEPOSITION"})
  {
    setClipboardFormat(QStringLiteral("AutoCad.r18"), record);
    const QString transcript = session.Run({command});
    // Exactly one message for each command: the failure must neither pass silently nor be reported
    // twice.
    EXPECT_EQ(1, transcript.count("Temporary DWG file doesn't exist")) << command << qPrintable(transcript);
    EXPECT_EQ(0, entityCount(session.Document()));
  }
}

TEST_F(VyClipboardCommandsTest, EmptyClipboardPastesNothing)
{
  const QString transcript = session.Run({"PASTE", "PASTE@SOURCEPOSITION"});
  EXPECT_EQ(0, entityCount(session.Document()));
  // The commands should stop before they ask for a point.
  EXPECT_FALSE(transcript.contains("Specify")) << qPrintable(transcript);
}

TEST_F(VyClipboardCommandsTest, DrawingNamedLikeAnExistingBlockPastesItsOwnContent)
{
  REQUIRE_CLONING();
  QTemporaryDir dir;
  // The file's base name equals the name of a block in the target drawing, which forces the name
  // conflict.
  const QString path = dir.path() + QStringLiteral("/door.dwg");
  {
    OdDbDatabasePtr file(new OdDbDatabase());
    addLine(file.get(), {0, 0, 0}, {0, 7, 0});
    file->writeFile(OdString(path));
  }
  CVyDatabase* db = session.Document()->GetDatabase();
  {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr door = OdDbBlockTableRecord::createObject();
    door->setName(L"door");
    blocks->add(door.get());
    OdDbLinePtr other = OdDbLine::createObject();
    other->setStartPoint({0, 0, 0});
    // This line ends at (3,0,0) and the file's at (0,7,0), so the end point tells which content
    // was pasted.
    other->setEndPoint({3, 0, 0});
    door->appendOdDbEntity(other.get());
  }
  for (const char* command : {"PASTE", "PASTE@SOURCEPOSITION"})
  {
    // Here the format carries the path of a drawing as plain bytes.
    setClipboardFormat(QStringLiteral("AutoCAD.r14"), path.toLatin1());
    session.Run({command, "0,0"});
  }
  const auto lines = linesIn(session.Document());
  ASSERT_EQ(2u, lines.size());
  for (const OdDbLinePtr& line : lines)
    EXPECT_TRUE(line->endPoint().isEqualTo({0, 7, 0})) << "the file's line, not the existing block's";
  OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
  OdDbBlockTableRecordPtr door = blocks->getAt(L"door").safeOpenObject();
  // One entity means that the file's line was not merged into the existing definition.
  EXPECT_EQ(1u, door->entityIds().size()) << "the existing block is untouched";
  EXPECT_FALSE(blocks->has(L"door_1")) << "no block is left behind under a made-up name";
}

// Gives the note only if it is the single entity in model space; with none, several or another
// type the result is null, so an extra entity fails the test too.
OdDbMTextPtr onlyNote(CVyDocument* document)
{
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject();
  const auto ids = space->entityIds();
  return ids.size() == 1 ? OdDbMText::cast(ids[0].openObject()) : OdDbMTextPtr();
}

TEST_F(VyClipboardCommandsTest, TextBecomesANoteAtTheDestination)
{
  // Contains each character that has a meaning in note markup, plus a Windows line break.
  clipboard()->setText(QStringLiteral("a\\b {c}\r\nd"));
  const QString transcript = session.Run({"PASTE", "Layer", "4,5"});
  // The Layer option is answered first and the prompt then returns for the point, hence two
  // prompts.
  EXPECT_EQ(2, transcript.count("Specify destination")) << qPrintable(transcript);
  OdDbMTextPtr note = onlyNote(session.Document());
  ASSERT_TRUE(note);
  // The backslash is doubled, the braces are escaped and the line break of two characters becomes
  // a single \P.
  EXPECT_EQ(QStringLiteral("a\\\\b \\{c\\}\\Pd"), note->contents().toQString());
  EXPECT_TRUE(note->location().isEqualTo({4, 5, 0}));
  CVyDatabase* db = session.Document()->GetDatabase();
  EXPECT_EQ(db->getTEXTSTYLE(), note->textStyle());
  EXPECT_DOUBLE_EQ(db->getTEXTSIZE(), note->textHeight());
  // The box is wider than the text by a quarter of the text height; at height 2, for example, that
  // is 0.5.
  EXPECT_NEAR(note->actualWidth() + 0.25 * note->textHeight(), note->width(), 1e-9);
}

TEST_F(VyClipboardCommandsTest, NoteFormatIsPastedAsItsOwnMarkup)
{
  auto* data = new QMimeData;
  data->setText(QStringLiteral("plain"));
  // The bytes hold a zero in the middle. The explicit size keeps what follows it and drops just
  // the literal's own terminator; without a size, QByteArray would stop at that zero.
  static const char raw[] = "\\Lunder\\l\0junk";
  data->setData(QStringLiteral("NOTE_CLIPBOARD_DATA"), QByteArray(raw, sizeof raw - 1));
  clipboard()->setMimeData(data);
  session.Run({"PASTE", "0,0"});
  OdDbMTextPtr note = onlyNote(session.Document());
  ASSERT_TRUE(note);
  // The markup arrives unescaped and ends at the zero byte, and the plain text offered beside it
  // is not used.
  EXPECT_EQ(QStringLiteral("\\Lunder\\l"), note->contents().toQString());
}


TEST_F(VyClipboardCommandsTest, CancelledDestinationAddsNoNote)
{
  clipboard()->setText(QStringLiteral("note"));
  // No point follows the command, so the destination prompt ends without an answer.
  session.Run({"PASTE"});
  EXPECT_EQ(0, entityCount(session.Document()));
}
}  // namespace

namespace
{
TEST_F(VyClipboardCommandsTest, BasePointIsTheLowerCornerWithItsHeight)
{
  REQUIRE_CLONING();
  addLine(session.Document()->GetDatabase(), {2, 3, 5}, {6, 9, 5});
  session.Run({"CLIPBOARDCOPY", "ALL", ""});
  ASSERT_TRUE(pumpUntil(clipboardHoldsCopy));
  CVyMimeInner::ClipRecordFields fields;
  // The height is checked in two places, because the clip record and the drawing file keep
  // different base points.
  ASSERT_TRUE(CVyMimeInner::ReadClipRecord(clipboard()->mimeData()->data(QStringLiteral("AutoCad.r18")), fields));
  EXPECT_TRUE(fields.basePoint.isEqualTo({2, 3, 5})) << "the record keeps the corner's height";
  CVyDatabasePtr copy = CVyDatabase::LoadFile(fields.tempFileName);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->getINSBASE().isEqualTo({2, 3, 0})) << "the drawing's base point lies in the plane";
}

TEST_F(VyClipboardCommandsTest, UnloadingTakesOnlyItsOwnCopyOffTheClipboard)
{
  setClipboardFormat(QStringLiteral("AutoCad.r18"), QByteArray(CVyMimeInner::kClipRecordSize, '\0'));
  session.Host().UnloadModule();
  const QMimeData* left = clipboard()->mimeData();
  // A platform may report an empty clipboard as a null object or as data without the format; both
  // pass.
  EXPECT_TRUE(!left || !left->hasFormat(QStringLiteral("AutoCad.r18")));
  // The module is loaded again so that the second unload can be tried with foreign content on the
  // clipboard.
  session.Host().LoadModule();
  clipboard()->setText(QStringLiteral("stays"));
  session.Host().UnloadModule();
  EXPECT_EQ(QStringLiteral("stays"), clipboard()->text());
  // Leaves the module loaded, as it was when the session handed it over.
  session.Host().LoadModule();
}
}  // namespace

#include "CVyCommandContext.h"
#include "CVyQueuedCommandLine.h"
#include "VyCommandCopyclip.h"

namespace
{
// Writes a drawing file whose content the callback supplies. The database lives only inside this
// call, so tests afterwards work with the file alone.
void writeDrawing(const QString& path, const std::function<void(OdDbDatabase*)>& fill)
{
  OdDbDatabasePtr file(new OdDbDatabase());
  fill(file.get());
  file->writeFile(OdString(path));
}

// The file frame.dwg would become a block named frame, and it contains a block of that name
// itself, so inserting it would make the definition refer to itself.
TEST_F(VyClipboardCommandsTest, DrawingHoldingItsOwnNameIsRefused)
{
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/frame.dwg");
  writeDrawing(path, [](OdDbDatabase* db) {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr frame = OdDbBlockTableRecord::createObject();
    frame->setName(L"frame");
    blocks->add(frame.get());
    addLine(db, {0, 0, 0}, {1, 1, 0});
  });
  for (const char* command : {"PASTE", "PASTE@SOURCEPOSITION"})
  {
    setClipboardFormat(QStringLiteral("AutoCAD.r14"), path.toLatin1());
    const QString transcript = session.Run({command, "0,0"});
    EXPECT_TRUE(transcript.contains("Block frame references itself")) << command << qPrintable(transcript);
  }
  EXPECT_EQ(0, entityCount(session.Document()));
  OdDbBlockTablePtr blocks = session.Document()->GetDatabase()->getBlockTableId().safeOpenObject();
  // The refusal must come before a definition is added, or at least take it back.
  EXPECT_FALSE(blocks->has(L"frame"));
}

TEST_F(VyClipboardCommandsTest, DrawingBytesArePastedThroughANewFile)
{
  REQUIRE_CLONING();
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/bytes.dwg");
  writeDrawing(path, [](OdDbDatabase* db) { addLine(db, {0, 0, 0}, {0, 2, 0}); });
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The same format now carries the drawing's content instead of a path, so the command has to
  // tell the two apart.
  setClipboardFormat(QStringLiteral("AutoCAD.r14"), file.readAll());
  session.Run({"PASTE", "5,5"});
  const auto lines = linesIn(session.Document());
  ASSERT_EQ(1u, lines.size());
  EXPECT_TRUE(lines[0]->startPoint().isEqualTo({5, 5, 0}));
  // The line runs 2 upwards from the base point at the origin, so pasting at 5,5 ends it at (5,7).
  EXPECT_TRUE(lines[0]->endPoint().isEqualTo({5, 7, 0}));
}

TEST_F(VyClipboardCommandsTest, GivenBasePointIsTakenInTheWorkingPlane)
{
  REQUIRE_CLONING();
  CVyDocument* document = session.Document();
  CVyDatabase* db = document->GetDatabase();
  addLine(db, {0, 0, 0}, {1, 0, 0});
  db->SetUcs(OdGePoint3d::kOrigin, {0, 1, 0}, {-1, 0, 0});
  // The selection answers are queued before the command is called, since it runs directly here and
  // not through the session.
  session.CommandLine().Type({"ALL", ""});
  CVyCommandContext context(document->BindUserIO(&session.CommandLine()), document);
  CVyCommandCopyclip command;
  EXPECT_EQ(kVyNormal, command.copyIntoClip(&context, false, true, {10, 0, 0}));
  ASSERT_TRUE(pumpUntil(clipboardHoldsCopy));
  CVyMimeInner::ClipRecordFields fields;
  ASSERT_TRUE(CVyMimeInner::ReadClipRecord(clipboard()->mimeData()->data(QStringLiteral("AutoCad.r18")), fields));
  // The world point (10,0,0) is expressed in the working plane: along the X axis (0,1,0) it
  // measures 0, along the Y axis (-1,0,0) it measures -10.
  EXPECT_TRUE(fields.basePoint.isEqualTo({0, -10, 0}));
  CVyDatabasePtr copy = CVyDatabase::LoadFile(fields.tempFileName);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->getINSBASE().isEqualTo({0, -10, 0}));
}
}  // namespace

#include "CVyCustBlockUtils.h"

namespace
{
TEST_F(VyClipboardCommandsTest, LongTextIsCutOnlyWhenTheUserAgrees)
{
  // Each line break grows to the two characters \P, so the note needs 31985 + 20 = 32005
  // characters although the text has just 31995.
  const QString text = QString(31985, QLatin1Char('a')) + QString(10, QLatin1Char('\n'));
  clipboard()->setText(text);
  const QString refused = session.Run({"PASTE", "Cancel"});
  EXPECT_TRUE(refused.contains("Text too long. Truncate?")) << qPrintable(refused.right(300));
  // Declining the question ends the paste without a shortened note.
  EXPECT_EQ(0, entityCount(session.Document()));
  session.Run({"PASTE", "OK", "0,0"});
  OdDbMTextPtr note = onlyNote(session.Document());
  ASSERT_TRUE(note);
  const QString contents = note->contents().toQString();
  // Seven breaks fit, 31985 + 14 = 31999; an eighth would give 32001. The cut therefore falls
  // between breaks and does not split a \P.
  EXPECT_EQ(31999, contents.size());
  EXPECT_TRUE(contents.endsWith(QStringLiteral("\\P")));

  clipboard()->setText(QString(32000, QLatin1Char('b')));
  const QString whole = session.Run({"PASTE", "0,0"});
  EXPECT_FALSE(whole.contains("Truncate")) << "32000 characters fit without a question";
}

TEST_F(VyClipboardCommandsTest, SourcePositionIsReadInTheCurrentCoordinateSystem)
{
  addLine(session.Document()->GetDatabase(), {3, 4, 0}, {7, 4, 0});
  session.Run({"CLIPBOARDCOPY", "ALL", ""});
  ASSERT_TRUE(pumpUntil(clipboardHoldsCopy));
  CVyDocument* other = session.Host().NewDocument();
  other->GetDatabase()->SetUcs({1, 0, 0}, {0, 1, 0}, {-1, 0, 0});
  session.Run({"PASTE@SOURCEPOSITION"});
  const auto lines = linesIn(other);
  ASSERT_EQ(1u, lines.size());
  // The stored coordinates are read in the target's system: its origin (1,0,0) plus 3 along
  // (0,1,0) and 4 along (-1,0,0) gives (-3,3,0).
  EXPECT_TRUE(lines[0]->startPoint().isEqualTo({-3, 3, 0}));
  EXPECT_TRUE(lines[0]->endPoint().isEqualTo({-3, 7, 0}));
}

TEST_F(VyClipboardCommandsTest, UndoTakesAPasteBackWhole)
{
  CVyDatabase* db = session.Document()->GetDatabase();
  addLine(db, {0, 0, 0}, {1, 0, 0});
  session.Run({"CLIPBOARDCOPY", "ALL", ""});
  ASSERT_TRUE(pumpUntil(clipboardHoldsCopy));
  const std::size_t blocks = OdDbBlockTablePtr(db->getBlockTableId().safeOpenObject())->recordIds().size();
  session.Run({"PASTE", "5,0"});
  ASSERT_EQ(2, entityCount(session.Document()));
  // One undo step must remove the pasted line together with any block definition the paste left in
  // the table.
  db->undo();
  EXPECT_EQ(1, entityCount(session.Document()));
  EXPECT_EQ(blocks, OdDbBlockTablePtr(db->getBlockTableId().safeOpenObject())->recordIds().size());
}

TEST_F(VyClipboardCommandsTest, CopyHoldingTheEditedBlockIsRefused)
{
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/copy.dwg");
  writeDrawing(path, [](OdDbDatabase* db) {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr edited = OdDbBlockTableRecord::createObject();
    edited->setName(L"B");
    blocks->add(edited.get());
    addLine(db, {0, 0, 0}, {1, 1, 0});
  });
  CVyCustBlockUtils blockEditor;
  // The global registration points at a local object, so it has to be cleared again before this
  // function ends.
  CVyCustBlockUtils::Set(&blockEditor);
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  // Marks block B as the one being edited. The copy contains a definition of that name, so pasting
  // it would place B inside itself.
  app->SetBlockEditingName(L"B");
  setClipboardFormat(QStringLiteral("AutoCAD.r14"), path.toLatin1());
  const QString transcript = session.Run({"PASTE", "0,0"});
  // The name and the registration are reset before the checks, so later code does not see an edit
  // in progress.
  app->SetBlockEditingName(CVyString());
  CVyCustBlockUtils::Set(nullptr);
  EXPECT_TRUE(transcript.contains("Block B references itself")) << qPrintable(transcript);
  EXPECT_EQ(0, entityCount(session.Document()));
}
}  // namespace

namespace
{
TEST_F(VyClipboardCommandsTest, PasteRightAfterACopyTakesThatCopy)
{
  CVyDatabase* db = session.Document()->GetDatabase();
  addLine(db, {0, 0, 0}, {1, 0, 0});
  session.Run({"CLIPBOARDCOPY", "ALL", ""});
  addLine(db, {0, 5, 0}, {1, 5, 0});
  // Last selects the line at Y 5, and the paste follows in the same run with no pumping in
  // between, so the command itself has to cope with a copy that is not finished.
  session.Run({"CLIPBOARDCOPY", "Last", "", "PASTE", "10,10"});
  const auto lines = linesIn(session.Document());
  ASSERT_EQ(3u, lines.size());
  EXPECT_TRUE(lines[2]->startPoint().isEqualTo({10, 10, 0})) << "the newest copy, though still being written";
}
}  // namespace

#include "VyCommandCopyLink.h"

namespace
{
TEST_F(VyClipboardCommandsTest, LinkWithNothingSelectedCopiesTheWholeDrawingAtOnce)
{
  CVyDocument* document = session.Document();
  CVyDatabase* db = document->GetDatabase();
  addLine(db, {0, 0, 0}, {1, 0, 0});
  addLine(db, {0, 3, 0}, {1, 3, 0});
  // The base point differs from the lower left corner (0,0,0), which shows that the whole drawing
  // is copied with its own base point and not a computed one.
  db->setINSBASE({1, 2, 0});
  CVyCommandContext context(document->BindUserIO(&session.CommandLine()), document);
  CVyCommandCopyLink command;
  EXPECT_EQ(kVyNormal, command.Execute(&context));
  // Checked without pumping, because the command has to finish the copy before it returns.
  ASSERT_TRUE(clipboardHoldsCopy()) << "no prompt, and the copy is there when the command ends";
  CVyMimeInner::ClipRecordFields fields;
  ASSERT_TRUE(CVyMimeInner::ReadClipRecord(clipboard()->mimeData()->data(QStringLiteral("AutoCad.r18")), fields));
  EXPECT_TRUE(fields.basePoint.isEqualTo({1, 2, 0}));
  CVyDatabasePtr copy = CVyDatabase::LoadFile(fields.tempFileName);
  ASSERT_TRUE(copy);
  OdDbBlockTableRecordPtr space = copy->getModelSpaceId().safeOpenObject();
  EXPECT_EQ(2u, space->entityIds().size());
  EXPECT_FALSE(CVyClipboardUtils::Get()->GetCachedDatabase()) << "the drawing itself is kept out of the paste cache";
  // Copying the whole drawing must leave the source entities in place.
  EXPECT_EQ(2, entityCount(document));
}
}  // namespace

namespace
{
TEST_F(VyClipboardCommandsTest, CancelledInsertionLeavesNoTrace)
{
  CVyDatabase* db = session.Document()->GetDatabase();
  addLine(db, {0, 0, 0}, {1, 0, 0});
  session.Run({"CLIPBOARDCOPY", "ALL", ""});
  ASSERT_TRUE(pumpUntil(clipboardHoldsCopy));
  const std::size_t blocks = OdDbBlockTablePtr(db->getBlockTableId().safeOpenObject())->recordIds().size();
  // No point is given, so the paste stops at its prompt, when the definition for the copy may
  // already be in the table.
  const QString transcript = session.Run({"PASTE"});
  EXPECT_TRUE(transcript.contains("Specify insertion point")) << qPrintable(transcript);
  EXPECT_EQ(1, entityCount(session.Document()));
  EXPECT_EQ(blocks, OdDbBlockTablePtr(db->getBlockTableId().safeOpenObject())->recordIds().size());
  session.Run({"PASTE", "3,3"});
  session.Run({"PASTE", "6,6"});
  // One original and two pastes; the cancelled attempt must not have used up or damaged the copy.
  EXPECT_EQ(3, entityCount(session.Document())) << "the same copy pastes again and again";
}
}  // namespace

namespace
{
TEST_F(VyClipboardCommandsTest, TextBesideEmbeddedDataIsNoNote)
{
  // Either format beside the text marks the clipboard as embedded content, and the text must then
  // not be offered as a note.
  for (const char* format : {"Bitmap", "Embed Source"})
  {
    setClipboardFormat(QString::fromLatin1(format), QByteArray("data"), QStringLiteral("words"));
    const QString transcript = session.Run({"PASTE", "0,0"});
    EXPECT_FALSE(transcript.contains("Specify destination")) << format;
  }
  EXPECT_EQ(0, entityCount(session.Document()));
}
}  // namespace

#include "CVyInsertCommands.h"
#include "OdDbBlockReference.h"

namespace
{
TEST_F(VyClipboardCommandsTest, BlocksInTheCopyArriveWithTheirDefinitions)
{
  CVyDatabase* db = session.Document()->GetDatabase();
  {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr bolt = OdDbBlockTableRecord::createObject();
    bolt->setName(L"bolt");
    const OdDbObjectId boltId = blocks->add(bolt.get());
    OdDbLinePtr shank = OdDbLine::createObject();
    shank->setStartPoint({0, 0, 0});
    shank->setEndPoint({0, 3, 0});
    bolt->appendOdDbEntity(shank.get());
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setDatabaseDefaults(db);
    reference->setBlockTableRecord(boltId);
    // The block's line starts at the block's origin, so (2,2,0) is also the lower left corner of
    // the copy and thus its base point.
    reference->setPosition({2, 2, 0});
    // The temporary pointer releases model space at the end of this statement, before the copy
    // command needs it.
    OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(reference.get());
  }
  session.Run({"CLIPBOARDCOPY", "ALL", ""});
  ASSERT_TRUE(pumpUntil(clipboardHoldsCopy));
  CVyDocument* other = session.Host().NewDocument();
  session.Run({"PASTE", "10,10"});
  OdDbBlockTableRecordPtr space = other->GetDatabase()->getModelSpaceId().safeOpenObject();
  const auto ids = space->entityIds();
  ASSERT_EQ(1u, ids.size());
  OdDbBlockReferencePtr pasted = OdDbBlockReference::cast(ids[0].openObject());
  ASSERT_TRUE(pasted) << "a reference in the copy stays a reference";
  EXPECT_TRUE(pasted->position().isEqualTo({10, 10, 0}));
  OdDbBlockTablePtr blocks = other->GetDatabase()->getBlockTableId().safeOpenObject();
  // The reference must point to the definition in the target's own block table, not to an id from
  // the source drawing.
  EXPECT_EQ(blocks->getAt(L"bolt"), pasted->blockTableRecord());
}

TEST_F(VyClipboardCommandsTest, InsertionWithoutExplodingKeepsAReference)
{
  CVyDocument* document = session.Document();
  CVyDatabase* db = document->GetDatabase();
  OdDbObjectId blockId;
  {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"mark");
    blockId = blocks->add(block.get());
  }
  // The point is queued beforehand because DoInsert asks for it on this command line.
  session.CommandLine().Type(QStringList{"4,4"});
  CVyCommandContext context(document->BindUserIO(&session.CommandLine()), document);
  OdDbBlockReferencePtr reference;
  // The new reference comes back through the second argument. Its position is the typed point and
  // not the origin passed in, while the scale of 2 is taken as given.
  EXPECT_EQ(kVyNormal, CVyInsertCommands::DoInsert(&context, reference, blockId, false, false, true, false, true,
                                                   false, true, OdGePoint3d::kOrigin, OdGeScale3d(2.0), 1.0, 0.0,
                                                   true, false, OdDbObjectId()));
  ASSERT_TRUE(reference);
  EXPECT_TRUE(reference->position().isEqualTo({4, 4, 0}));
  EXPECT_DOUBLE_EQ(2.0, reference->scaleFactors().sx);
  // The reference stays the single entity; exploding it would have replaced it with the block's
  // content.
  EXPECT_EQ(1, entityCount(document));
}
}  // namespace

#include "CVyUserIO.h"
#include "OdGiRecordingDraw.h"

namespace
{
// The polylines of the preview drawn for the last cursor position.
std::vector<std::vector<OdGePoint3d>> previewPolylines(CVyDocument* document)
{
  std::vector<std::vector<OdGePoint3d>> found;
  // The preview belongs to the document's current user IO and is read after the command has ended.
  for (const OdGiRecordedPrimitive& p : document->getUserIO()->Preview().primitives())
    if (p.kind == OdGiRecordedPrimitive::kPolyline)
      found.push_back(p.points);
  return found;
}

TEST_F(VyClipboardCommandsTest, InsertionPreviewShowsTheCopyAtTheCursor)
{
  addLine(session.Document()->GetDatabase(), {1, 1, 0}, {4, 1, 0});
  session.Run({"CLIPBOARDCOPY", "ALL", ""});
  ASSERT_TRUE(pumpUntil(clipboardHoldsCopy));
  session.CommandLine().Type(QStringList{"PASTE"});
  // The cursor moves while the insertion prompt is open, which makes it draw the preview; the
  // cancel queued next ends the prompt without inserting.
  session.CommandLine().MoveCursor({20, 30, 0});
  session.Run({"*Cancel*"});
  bool shown = false;
  // The line is 3 long and starts at the base point (1,1,0), so at the cursor (20,30) it reaches
  // to (23,30). Other polylines in the preview are tolerated.
  for (const auto& points : previewPolylines(session.Document()))
    shown = shown || (points.size() == 2 && points[0].isEqualTo({20, 30, 0}) && points[1].isEqualTo({23, 30, 0}));
  EXPECT_TRUE(shown) << "the copy's line hangs at the cursor by its base point";
  EXPECT_EQ(1, entityCount(session.Document()));
}
}  // namespace
