// Typed values whose result no drawing can hold, and results of no size: each command refuses
// them with its own message, asks again, and the drawing still saves and opens.
#include "CVyDocument.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "VyTestSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
size_t entityCount(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  size_t n = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

// The outside check of a file we wrote; empty when it passes or cannot run.
std::string checkDxf(const QString& path)
{
  const QString shared = QString::fromUtf8(VY_SHARED_DIR);
  if (!QDir(shared + "/tools").exists() || std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
    return std::string();
  const QString report = path + ".check.txt";
  const std::string cmd = "/usr/bin/python3 " + shared.toStdString() + "/tools/check-dxf " + path.toStdString() +
                          " >" + report.toStdString() + " 2>&1";
  if (std::system(cmd.c_str()) == 0)
    return std::string();
  QFile f(report);
  f.open(QIODevice::ReadOnly);
  return "check-dxf failed: " + f.readAll().toStdString();
}

struct Refusal
{
  QStringList input;
  const char* message; // the command's own
  const char* prompt;  // asked again after it
};

// Runs each script after a line is drawn: the message and the prompt again, no text of the SDK,
// nothing drawn but the line; with `save`, the drawing is saved, opened and checked.
void expectRefused(const std::vector<Refusal>& cases, bool save)
{
  for (const Refusal& c : cases)
  {
    SCOPED_TRACE(c.input.join(' ').toStdString());
    VyTestSession session;
    session.Run({"LINE", "0,0", "1,1", ""});
    const QString transcript = session.Run(c.input);
    EXPECT_TRUE(session.CommandLine().Messages().contains(QString::fromUtf8(c.message))) << qPrintable(transcript);
    EXPECT_EQ(2, transcript.count(QString::fromUtf8(c.prompt))) << qPrintable(transcript);
    EXPECT_FALSE(transcript.contains("Error:")) << qPrintable(transcript);
    OdDbDatabase* db = session.Document()->GetDatabase();
    EXPECT_EQ(1u, entityCount(db));
    if (!save)
      continue;
    QTemporaryDir dir;
    const QString path = dir.filePath("saved.dxf");
    ASSERT_NO_THROW(db->writeFile(OdString(path)));
    OdDbDatabasePtr back = new OdDbDatabase();
    ASSERT_NO_THROW(back->readFile(OdString(path)));
    EXPECT_EQ(1u, entityCount(back));
    EXPECT_EQ(checkDxf(path), "");
  }
}
} // namespace

TEST(VyUndrawableValues, OverflowingInputIsAskedAgainAndTheDrawingOpensAgain)
{
  expectRefused(
    {
      {{"_POLYGON", "5", "10,10", "S", "1e308"}, "Value is out of range.", "Specify distance:"},
      {{"_POLYGON", "4", "E", "-1e308,0", "1e308,0"}, "Value is out of range.", "Specify side length"},
      {{"_SIMPLEPOLYGON", "4", "-1e308,0", "1e308,0"}, "Value is out of range.", "Distance or second corner of side"},
      {{"_RAY", "-1e308,0", "1e308,0"}, "Value is out of range.", "Specify through point"},
      {{"_CIRCLE", "-1e308,0", "1e308,0"}, "Value is out of range.", "Specify radius"},
      {{"_RECTANGLE", "-1e308,-1e308", "1e308,1e308"}, "The rectangle cannot be created from these points.",
       "Specify opposite corner"},
    },
    true);
}

TEST(VyUndrawableValues, ResultsOfNoSizeAreRefusedWithTheCommandsMessage)
{
  expectRefused(
    {
      {{"_RECTANGLE", "0,0", "0,0"}, "The rectangle cannot be created from these points.", "Specify opposite corner"},
      {{"_RECTANGLE", "0,0", "10,0"}, "The rectangle cannot be created from these points.", "Specify opposite corner"},
      {{"_RECTANGLE", "0,0", "D", "0", "5"}, "The rectangle cannot be created from these points.",
       "Specify opposite corner"},
      {{"_ARC", "C", "0,0", "10,0", "20,0"}, "The end point must not lie in the direction of the start point.",
       "Specify end point"},
      {{"_ARC", "0,0", "E", "10,0", "20,0"}, "The end point must not lie in the direction of the start point.",
       "Specify center point"},
    },
    false);
  // CIRCLE 2P ends as its solver does when no circle exists: the message, nothing drawn.
  VyTestSession session;
  const QString transcript = session.Run({"_CIRCLE", "2P", "1,1", "1,1"});
  EXPECT_TRUE(session.CommandLine().Messages().contains("Unable to create an entity with that geometry."))
    << qPrintable(transcript);
  EXPECT_FALSE(transcript.contains("Error:")) << qPrintable(transcript);
  EXPECT_EQ(0u, entityCount(session.Document()->GetDatabase()));
}

// A line that continues an arc ending far out, for a length that carries it beyond the numbers.
TEST(VyUndrawableValues, ALengthBeyondTheNumbersIsAskedAgain)
{
  VyTestSession session;
  // It ends at (1e308,-5e307) heading along +X.
  session.Run({"ARC", "5e307,0", "C", "1e308,0", "A", "90"});
  const QString transcript = session.Run({"LINE", "", "1e308"});
  EXPECT_TRUE(session.CommandLine().Messages().contains("Value is out of range.")) << qPrintable(transcript);
  EXPECT_EQ(2, transcript.count("Specify length")) << qPrintable(transcript);
  EXPECT_FALSE(transcript.contains("Error:")) << qPrintable(transcript);
  EXPECT_EQ(1u, entityCount(session.Document()->GetDatabase()));
}

// After a refusal the prompt takes a good answer as usual.
TEST(VyUndrawableValues, AGoodAnswerAfterARefusalDraws)
{
  const QStringList scripts[] = {
    {"_POLYGON", "5", "10,10", "S", "1e308", "2"},
    {"_RECTANGLE", "0,0", "0,0", "10,5"},
    {"_ARC", "C", "0,0", "10,0", "20,0", "0,10"},
  };
  for (const QStringList& s : scripts)
  {
    SCOPED_TRACE(s.join(' ').toStdString());
    VyTestSession session;
    const QString transcript = session.Run(s);
    EXPECT_EQ(1u, entityCount(session.Document()->GetDatabase())) << qPrintable(transcript);
  }
}

// A paste whose copies would reach beyond the numbers a drawing holds is asked again; the
// drawing keeps what it had and saves.
TEST(VyUndrawableValues, PasteBeyondTheNumbersIsAskedAgain)
{
  VyTestSession session;
  session.Run({"LINE", "1e308,0", "1e308,1", "", "CLIPBOARDCOPY", "ALL", ""});
  const QString transcript = session.Run({"PASTE", "-1e308,0", "5,5"});
  EXPECT_TRUE(session.CommandLine().Messages().contains("Value is out of range.")) << qPrintable(transcript);
  EXPECT_EQ(2, transcript.count("Specify insertion point")) << qPrintable(transcript);
  EXPECT_FALSE(transcript.contains("Error:")) << qPrintable(transcript);
  OdDbDatabase* db = session.Document()->GetDatabase();
  EXPECT_EQ(2u, entityCount(db));
  QTemporaryDir dir;
  const QString path = dir.filePath("pasted.dxf");
  ASSERT_NO_THROW(db->writeFile(OdString(path)));
  OdDbDatabasePtr back = new OdDbDatabase();
  ASSERT_NO_THROW(back->readFile(OdString(path)));
  EXPECT_EQ(2u, entityCount(back));
  EXPECT_EQ(checkDxf(path), "");
}
