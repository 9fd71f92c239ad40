// vycad as a person starts it: a process with a script or a terminal stream.
#include "VycadProcess.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>


TEST(Vycad, RunsAScriptSkippingCommentsAndEndsCleanly)
{
  QTemporaryDir dir;
  const QString script = dir.filePath("session.scr");
  QFile file(script);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // One line of each kind: a comment, a known command, an unknown one and a blank. The unknown
  // command must not stop the session or change its exit code, which is still expected to be 0.
  file.write("; a comment line\nDUMMYIO\nNOSUCH\n\n");
  // Closing flushes the buffered text, so the child process finds the whole script on disk.
  file.close();

  const VycadRun run = runVycad({"--script", script});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains("Command: DUMMYIO")) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains("Unknown command \"NOSUCH\".")) << run.out.toStdString();
  EXPECT_FALSE(run.out.contains("a comment line"));
}

TEST(Vycad, ReadsCommandsFromStandardInputUntilItEnds)
{
  // Without --script the commands come from standard input, and its end closes the session with
  // code 0. No quit command is sent.
  const VycadRun run = runVycad({}, "dummyio\nfoo\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.contains("Unknown command \"foo\"."));
}

TEST(Vycad, FailsWithAMessageWhenTheModuleCannotBeLoaded)
{
  QTemporaryDir empty;
  // The empty folder replaces the default modules path, so the library cannot be found there and
  // the message has to name it.
  const VycadRun run = runVycad({}, "", empty.path());
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(run.err.contains("libVYCommands.so")) << run.err.toStdString();
}

TEST(Vycad, RefusesWhatItCannotDoYet)
{
  // Two kinds of failure are told apart: 2 for a command line that makes no sense (a missing
  // value, an unknown option), 1 for a file that cannot be opened.
  EXPECT_EQ(runVycad({"--script"}).exitCode, 2);
  EXPECT_EQ(runVycad({"--bogus"}).exitCode, 2);
  EXPECT_EQ(runVycad({"--script", "/nonexistent/script.scr"}).exitCode, 1);
}

TEST(Vycad, RefusesADrawingItCannotOpenAndASaveItCannotWrite)
{
  const VycadRun missing = runVycad({"/nonexistent/plan.dxf"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.contains("/nonexistent/plan.dxf")) << missing.err.toStdString();

  // The parent folder does not exist, so the session itself runs and only the save fails.
  const VycadRun unsaved = runVycad({"--save", "/nonexistent/folder/out.dxf"});
  EXPECT_EQ(unsaved.exitCode, 1);
  EXPECT_TRUE(unsaved.err.contains("/nonexistent/folder/out.dxf")) << unsaved.err.toStdString();
}

TEST(Vycad, SavesTheDrawingAtTheEndAndOpensItAgain)
{
  QTemporaryDir dir;
  const QString saved = dir.filePath("plan.dxf");
  const VycadRun save = runVycad({"--save", saved});
  ASSERT_EQ(save.exitCode, 0) << save.err.toStdString();
  ASSERT_TRUE(QFile::exists(saved));

  QString verdict;
  const int checked = checkDxf(saved, verdict);
  // This must come before the exit code is judged, since a missing Python module also shows up as
  // a failed check. The skip leaves the test at once, so the reopening below is not tried either.
  if (verdict.contains("not installed"))
    GTEST_SKIP() << "python3-ezdxf is missing";
  EXPECT_EQ(checked, 0) << verdict.toStdString();

  const VycadRun open = runVycad({saved, "--save", dir.filePath("again.dxf")});
  EXPECT_EQ(open.exitCode, 0) << open.err.toStdString();
  EXPECT_TRUE(QFile::exists(dir.filePath("again.dxf")));
}

TEST(Vycad, OpeningADrawingTellsWhichEntitiesWereLeftOut)
{
  QTemporaryDir dir;
  const QString saved = dir.filePath("again.dxf");
  const VycadRun run = runVycad({QStringLiteral(VY_SHARED_DIR) + "/testdata/dxf/circle_radius_le_0.dxf", "--save", saved});
  // Entities left out are only reported: the run still succeeds and the rest of the drawing is
  // saved.
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains("The CIRCLE with handle 2D at line 2001 was left out: a circle needs a radius"))
    << run.out.toStdString();
  EXPECT_TRUE(run.out.contains("The CIRCLE with handle 2E at line 2021 was left out")) << run.out.toStdString();
  ASSERT_TRUE(QFile::exists(saved));

  QString verdict;
  const int checked = checkDxf(saved, verdict);
  if (verdict.contains("not installed"))
    GTEST_SKIP() << "python3-ezdxf is missing";
  EXPECT_EQ(checked, 0) << verdict.toStdString();
}

// 30000 rows by 30000 columns make 900,000,000 cells, so the test only passes in reasonable time
// and memory if the array is handled as one INSERT.
TEST(Vycad, AnArrayOfABillionCellsIsOpenedMovedAndSaved)
{
  // Rows and columns from the file once sized a vector of every cell at the first command.
  const char* const tags[] = {
    "0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009", "0", "ENDSEC",
    "0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "8", "0", "2", "Cell", "70", "0",
    "10", "0.0", "20", "0.0", "30", "0.0", "3", "Cell",
    "0", "LINE", "8", "0", "10", "0.0", "20", "0.0", "30", "0.0", "11", "1.0", "21", "0.0", "31", "0.0",
    "0", "ENDBLK", "8", "0", "0", "ENDSEC",
    "0", "SECTION", "2", "ENTITIES", "0", "INSERT", "8", "0", "2", "Cell", "10", "0.0", "20", "0.0", "30", "0.0",
    "70", "30000", "71", "30000", "44", "10.0", "45", "10.0", "0", "ENDSEC", "0", "EOF"};
  QTemporaryDir dir;
  QFile big(dir.filePath("big.dxf"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // The table alternates group code and value, and DXF wants each on its own line.
  for (const char* t : tags)
    big.write(QByteArray(t) + "\n");
  big.close();
  const QString saved = dir.filePath("moved.dxf");
  // The empty line after ALL ends the selection; the two points then move everything by 5 along x.
  const VycadRun run = runVycad({big.fileName(), "--save", saved}, "MOVE\nALL\n\n0,0\n5,0\n");
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  QFile out(saved);
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(out.readAll());
  // The insertion point has gone from 0,0 to 5,0 and both counts are still 30000, so the array was
  // moved whole and not broken into cells.
  EXPECT_TRUE(text.contains(" 10\n5.0\n 20\n0.0\n 30\n0.0\n 70\n30000\n 71\n30000\n")) << run.out.toStdString();
}

TEST(Vycad, ADamagedDrawingIsRefusedWithItsNameAndLine)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("broken.dxf");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n0\n0\nLINE\nxx\n0\n0\nENDSEC\n0\nEOF\n");
  file.close();
  const VycadRun run = runVycad({path});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("broken.dxf") && run.err.contains("line 17")) << run.err.toStdString();
  EXPECT_FALSE(run.out.contains("was left out")) << run.out.toStdString();
}

// Nobody answers a dialog in a script: it ends as Cancel, the script goes on and the drawing
// is saved.
TEST(Vycad, ADialogInAScriptEndsAndTheScriptGoesOn)
{
  QTemporaryDir dir;
  const QString script = dir.filePath("paste.scr");
  QFile file(script);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Blank lines end the first LINE and the ALL selection. PASTESELECTED then brings up the dialog,
  // and the second LINE shows that later commands still reach the session.
  file.write("LINE\n0,0\n10,0\n\nCLIPBOARDCOPY\nALL\n\nPASTESELECTED\nLINE\n0,5\n10,5\n\n");
  file.close();
  const QString saved = dir.filePath("paste.dxf");
  const VycadRun run = runVycad({"--script", script, "--save", saved});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
  EXPECT_TRUE(run.out.contains("\"Paste Selected Format\" needs a person to answer it")) << run.out.toStdString();
  QFile drawing(saved);
  ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
  // Two lines are expected, one drawn before the dialog and one after; a paste that went through
  // would add a third. The pattern asks for group code 0 before the name, so LINE as some other
  // value is not counted.
  EXPECT_EQ(QString::fromUtf8(drawing.readAll()).count(QRegExp("\n\\s*0\r?\nLINE\r?\n")), 2);
}
