// -LINESTYLE, LINESTYLE and the loading of linestyle files into the drawing.
#include "CVyApplicationServices.h"
#include "CVyDlgLinetypeManager.h"
#include "CVyProfileStore.h"
#include "CVySystemServices.h"
#include "OdDbLinetypeTable.h"
#include "VyCommandLinetype.h"
#include "VyOutsideReader.h"
#include "VyPropertiesTestUtils.h"
#include "VyQtCommandLinetype.h"
#include "../modify/VyModifyTestUtils.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace VyPropertiesTest;
using VyModifyTest::lastResult;

namespace
{
// Each definition is a header with name and description, then a line of lengths: positive for a
// dash, negative for a gap, 0 for a dot. The bracket in TEXTED adds a text to the gap before it,
// so the pattern has three elements and not four.
const QByteArray kThree = "*DASHED,Dashed __ __\r\nA,.5,-.25\r\n"
                          "*DOTS,Dots . . .\r\nA,0,-.25\r\n"
                          "*TEXTED,Texted --GAS--\r\nA,.5,-.2,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25\r\n";

// A session with its own temporary folder for linestyle files. The folder is deleted with the
// session, so paths from file() are of no use after it.
struct LinestyleSession : Session
{
  // Writes the bytes unchanged, without text mode, so the line ends in the tests are exactly those
  // in the file. The file is closed on return, and a file of the same name is replaced.
  QString file(const char* name, const QByteArray& content)
  {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
  }
  QByteArray contents(const QString& path) const
  {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
  // Looks the name up afresh and opens the record for reading. A name that is not in the table
  // gives a null pointer rather than an exception, which the tests use to show that a linestyle is
  // absent.
  OdDbLinetypeTableRecordPtr record(const char* name) const
  {
    OdDbLinetypeTablePtr table = db()->getLinetypeTableId().safeOpenObject();
    return OdDbLinetypeTableRecord::cast(table->getAt(OdString(name)).openObject().get());
  }
  CVyUserIO* io() const { return session.Document()->getUserIO(); }
  QTemporaryDir dir;
};

// The level is a setting of the application and not of the drawing, so a test that raises it sets
// it back to 0.
void setLevel(int level)
{
  GetVySystemServices()->GetApplicationServices()->SetInt(L"PROMPTSUPPRESSION", level);
}
} // namespace

TEST(VyLinestyleTest, PatternsAreCheckedBeforeTheyAreWritten)
{
  LinestyleSession s;
  CVyCommandLinetype command;
  const char* const count = "There must be between 2 and 12 dash/dot specs.";
  const char* const invalid = "Invalid number or bad continuation.";
  // A null message marks a pattern that must pass. One value is too few and thirteen are too many.
  // 1e400 is beyond the range of a double, foot and inch marks are not accepted, and two commas in
  // a row leave a value out.
  const struct
  {
    const char* pattern;
    const char* message;
  } cases[] = {
    {"0.5,-0.25,0,-0.25", nullptr}, {"0.5", count}, {"0.5,a", invalid}, {"1,1,1,1,1,1,1,1,1,1,1,1,1", count},
    {"", count}, {"1e400,-1", invalid}, {"1',-2\"", invalid}, {"0.5,,-1", invalid},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.pattern);
    s.session.CommandLine().Messages();
    // Messages pile up over the session, so the count taken here separates this case's output from
    // that of the earlier ones.
    const int before = s.Messages().size();
    EXPECT_EQ(c.message == nullptr, command.verifyLinetypePattern(s.io(), CVyString(c.pattern)));
    const QStringList printed = s.Messages().mid(before);
    if (c.message)
      EXPECT_TRUE(printed.join('\n').contains(c.message)) << qPrintable(printed.join('\n'));
  }
}

TEST(VyLinestyleTest, CreateAppendsADefinitionTheLoaderReadsBack)
{
  LinestyleSession s;
  const QString path = s.file("new.lin", "");
  // The replies are the option, name, file, description and pattern; the last empty one leaves the
  // main prompt.
  QString transcript = s.Run({"-LINESTYLE", "C", "DOTS", path, "Dots", "0,-0.25", ""});
  // The definition starts with a line break of its own, so it begins on a new line whatever the
  // file ends with. The pattern follows the "A," as it was typed.
  EXPECT_EQ(QByteArray("\r\n*DOTS,Dots\r\nA,0,-0.25\r\n"), s.contents(path));
  EXPECT_TRUE(transcript.contains("New LineStyle definition saved to file.")) << qPrintable(transcript);
  EXPECT_LT(transcript.indexOf("Format: positive decimal values"), transcript.indexOf("Specify pattern descriptors"));
  // The same name again is appended again; a name with a comma is refused before the file.
  s.Run({"-LINESTYLE", "C", "DOTS", path, "Dots", "0,-0.5", ""});
  // The second definition has a gap of 0.5 instead of 0.25, which lets the load at the end show
  // which of the two is used.
  EXPECT_EQ(2, s.contents(path).count("*DOTS,"));
  // A comma separates name and description in the header line, so a name containing one could not
  // be read back.
  transcript = s.Run({"-LINESTYLE", "C", "A,B", "", ""});
  EXPECT_FALSE(transcript.contains("Create or Append")) << qPrintable(transcript);
  EXPECT_EQ(2, s.contents(path).count("*"));
  // A cancelled pattern fails the check and the main prompt returns.
  transcript = s.Run({"-LINESTYLE", "C", "GAPS", path, "", "*Cancel*", ""});
  EXPECT_TRUE(transcript.contains("There must be between 2 and 12 dash/dot specs.")) << qPrintable(transcript);
  EXPECT_EQ(kVyNormal, lastResult(L"_-LINESTYLE"));
  // An empty name returns to the main prompt without asking for a file.
  transcript = s.Run({"-LINESTYLE", "C", "", ""});
  EXPECT_FALSE(transcript.contains("Create or Append")) << qPrintable(transcript);

  // The name is typed in small letters and must still find DOTS.
  s.Run({"-LINESTYLE", "L", "dots", path, ""});
  OdDbLinetypeTableRecordPtr dots = s.record("DOTS");
  ASSERT_TRUE(dots);
  ASSERT_EQ(2, dots->numDashes());
  EXPECT_DOUBLE_EQ(-0.25, dots->dashLengthAt(1)) << "the first definition of the name";
  // The length is the sum of the absolute values: 0 + 0.25. The later definition would have given
  // 0.5.
  EXPECT_DOUBLE_EQ(0.25, dots->patternLength());
}

TEST(VyLinestyleTest, LoadOneAllAndTheReloadQuestion)
{
  LinestyleSession s;
  setLevel(0);
  const QString path = s.file("three.lin", kThree);
  // A first load asks nothing, so there is no reply for a question. The record takes its name as
  // spelled in the file, not as typed here.
  QString transcript = s.Run({"-LINESTYLE", "L", "dashed", path, ""});
  EXPECT_FALSE(transcript.contains("reloaded")) << qPrintable(transcript);
  ASSERT_TRUE(s.record("DASHED"));
  EXPECT_EQ(QString("DASHED"), CVyString(s.record("DASHED")->getName()).toQString());
  EXPECT_EQ(QString("Dashed __ __"), CVyString(s.record("DASHED")->comments()).toQString());

  {
    // 9.0 occurs in none of the definitions and serves as a mark: it survives when the loaded
    // linestyle is kept and returns to 0.5 when it is reloaded. The block closes the record before
    // the next load.
    OdDbLinetypeTableRecordPtr dashed = s.record("DASHED");
    dashed->upgradeOpen();
    dashed->setDashLengthAt(0, 9.0);
  }
  // The star loads the whole file. Of its three linestyles DASHED alone is present, so there is
  // one question, and N answers it while the other two are added.
  transcript = s.Run({"-LINESTYLE", "L", "*", path, "N", ""});
  EXPECT_EQ(1, transcript.count("is already loaded. Reload it?")) << qPrintable(transcript);
  EXPECT_DOUBLE_EQ(9.0, s.record("DASHED")->dashLengthAt(0)) << "No keeps it";
  ASSERT_TRUE(s.record("DOTS") && s.record("TEXTED"));
  // The text sits on element 1, the gap of 0.2 in front of the bracket. The length counts the
  // three elements, 0.5 + 0.2 + 0.25 = 0.95, and leaves the text out.
  OdDbLinetypeTableRecordPtr texted = s.record("TEXTED");
  ASSERT_EQ(3, texted->numDashes());
  EXPECT_EQ(QString("GAS"), CVyString(texted->textAt(1)).toQString());
  EXPECT_EQ(s.db()->getTextStyleStandardId(), texted->shapeStyleAt(1));
  EXPECT_DOUBLE_EQ(0.1, texted->shapeScaleAt(1));
  EXPECT_DOUBLE_EQ(-0.05, texted->shapeOffsetAt(1).y);
  EXPECT_DOUBLE_EQ(0.95, texted->patternLength());

  transcript = s.Run({"-LINESTYLE", "L", "DASHED", path, "Y", ""});
  EXPECT_TRUE(transcript.contains("LineStyle \"DASHED\" reloaded.")) << qPrintable(transcript);
  EXPECT_DOUBLE_EQ(0.5, s.record("DASHED")->dashLengthAt(0));

  // At this level the linestyle is reloaded without the question, so the replies contain no Y.
  setLevel(3);
  transcript = s.Run({"-LINESTYLE", "L", "DOTS", path, ""});
  EXPECT_FALSE(transcript.contains("Reload it?")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("LineStyle \"DOTS\" reloaded.")) << qPrintable(transcript);
  setLevel(0);

  // A refused definition: single blanks for one, double blanks inside Load "*".
  const QString bad = s.file("bad.lin", "*SHAPED,Shaped\nA,.5,[BOX,ltypeshp.shx,x=-.1,s=.1],-.2\n*FINE,Fine\nA,1,-1\n");
  // Two loads in one run: a name the file does not contain, then the whole file. FINE must still
  // arrive, although it stands after the refused SHAPED and this file ends its lines with a bare
  // line feed.
  transcript = s.Run({"-LINESTYLE", "L", "MISSING", bad, "L", "*", bad, ""});
  EXPECT_TRUE(transcript.contains(QString("No matching or bad definition of MISSING in file %1.").arg(bad)))
    << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains(QString("No matching or bad definition of  SHAPED  in file  %1.").arg(bad)))
    << qPrintable(transcript);
  EXPECT_TRUE(s.record("FINE")) << "the scan goes on after a refusal";
  EXPECT_FALSE(s.record("SHAPED"));

  const QString out = s.dir.filePath("loaded.dxf");
  s.db()->writeFile(OdString(out));
  EXPECT_EQ(QString(), VyOutsideReaderVerdict(out));
  OdDbDatabasePtr back = OdDbDatabase::createObject();
  back->readFile(OdString(out));
  OdDbLinetypeTablePtr table = back->getLinetypeTableId().safeOpenObject();
  // Opening fails with an exception if the linestyle was lost on the way. The check then shows
  // that the embedded text survived the file too.
  OdDbLinetypeTableRecordPtr again = table->getAt(L"TEXTED").safeOpenObject();
  EXPECT_EQ(QString("GAS"), CVyString(again->textAt(1)).toQString());
}

TEST(VyLinestyleTest, TheActiveLinestyleListAndEndings)
{
  LinestyleSession s;
  // The second name has 20 letters and is wider than the column. It must be listed in full, with
  // its description moved to the right.
  const QString path =
    s.file("list.lin", "*DASHED,   Dashed __\nA,.5,-.25\n*ABCDEFGHIJKLMNOPQRST,Long\nA,1,-1\n");
  QString transcript = s.Run({"-LINESTYLE", "?", path, ""});
  EXPECT_TRUE(transcript.contains("LineStyles defined in file " + path)) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("\"DASHED\"          Dashed __")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("\"ABCDEFGHIJKLMNOPQRST\"    Long")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("---------------- ------------------"));

  // Fixes the first linestyle shown. ByLayer must still be active after DASHED is loaded, since
  // loading alone does not make a linestyle active.
  s.db()->setCELTYPE(s.db()->getLinetypeByLayerId());
  s.Run({"-LINESTYLE", "L", "DASHED", path, ""});
  // A, S and SET all choose the active linestyle. It is shown at the start and again after each
  // change, which gives the four names checked below.
  transcript = s.Run({"-LINESTYLE", "A", "DASHED", "S", "ByBlock", "SET", "Continuous", ""});
  for (const char* shown : {"Active LineStyle: ByLayer", "Active LineStyle: DASHED", "Active LineStyle: ByBlock",
                            "Active LineStyle: Continuous"})
    EXPECT_TRUE(transcript.contains(shown)) << shown << qPrintable(transcript);
  EXPECT_EQ(s.db()->getLinetypeContinuousId(), s.db()->getCELTYPE());
  EXPECT_EQ(kVyNormal, lastResult(L"_-LINESTYLE"));
  s.Run({"-LINESTYLE", "*Cancel*"});
  EXPECT_EQ(kVyCancel, lastResult(L"_-LINESTYLE"));
}

TEST(VyLinestyleTest, FileNamesAreCreatedOrAskedAgain)
{
  LinestyleSession s;
  const QString missing = s.dir.filePath("missing.lin");
  // Listing needs an existing file, so the name is refused and asked for again; the cancel answers
  // that second prompt.
  QString transcript = s.Run({"-LINESTYLE", "?", missing, "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Cannot find the specified LineStyle file.")) << qPrintable(transcript);
  EXPECT_EQ(2, transcript.count("Specify LineStyle File")) << qPrintable(transcript);
  EXPECT_FALSE(QFile::exists(missing));
  // The cancel comes after the file name, before a definition is complete. The file has been made
  // by then but stays empty.
  s.Run({"-LINESTYLE", "C", "NEW", missing, "*Cancel*"});
  EXPECT_TRUE(QFile::exists(missing)) << "mode 0 makes the file";
  EXPECT_EQ(QByteArray(), s.contents(missing));
}

TEST(VyLinestyleTest, TheDialogCommandAndItsTwin)
{
  LinestyleSession s;
  CVyProfileStore* profile = GetVySystemServices()->GetProfileStore();
  // Starts with the details hidden, so that one click on the button has to leave true in the
  // profile.
  profile->SetValue(CVyQtCommandLinetype::kDetailsKey, false);
  const QString path = s.file("three.lin", kThree);
  auto answer = [&](bool ok, bool toggleDetails) {
    // Runs inside the dialog's modal loop, after the outer function has returned, so the inner
    // function copies its values. For the same reason the answer is queued before the command is
    // run.
    QTimer::singleShot(0, [=] {
      auto* dialog = qobject_cast<CVyDlgLinetypeManager*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      // Three linestyles are read in both runs, the second time because the first run's were
      // rolled back.
      EXPECT_EQ(3, dialog->loadFromFile(CVyString(path)));
      dialog->selectLinetype("DOTS");
      dialog->setActive();
      if (toggleDetails)
        dialog->findChild<QPushButton*>("detailsButton")->click();
      // Both runs load the file and make DOTS active first, so the difference between them comes
      // from the way the dialog ends.
      ok ? dialog->accept() : dialog->reject();
    });
  };
  answer(false, true);
  s.Run({"LINESTYLE"});
  EXPECT_EQ(kVyCancel, lastResult(L"_LINESTYLE"));
  EXPECT_FALSE(s.record("DOTS")) << "Cancel rolls the loads back";
  EXPECT_TRUE(profile->Value(CVyQtCommandLinetype::kDetailsKey).toBool()) << "the details are kept either way";
  answer(true, false);
  s.Run({"LINESTYLE"});
  EXPECT_EQ(kVyNormal, lastResult(L"_LINESTYLE"));
  ASSERT_TRUE(s.record("DOTS"));
  EXPECT_EQ(s.record("DOTS")->objectId(), s.db()->getCELTYPE());

  // The dialog refuses to delete the active linestyle and deletes an unused one.
  {
    // The dialog is used directly here, without the command or a modal loop. DOTS is active since
    // the accepted run above, while DASHED is used by nothing. The dialog is accepted before the
    // table is checked, because a rejection stands for undoing.
    CVyDlgLinetypeManager dialog(s.db(), false, true, nullptr);
    dialog.selectLinetype("DOTS");
    EXPECT_FALSE(dialog.deleteSelected());
    dialog.selectLinetype("DASHED");
    EXPECT_TRUE(dialog.deleteSelected());
    dialog.accept();
  }
  EXPECT_FALSE(s.record("DASHED"));

  CVyHostSession::Interaction interaction = s.session.Host().GetInteraction();
  interaction.script = true;
  s.session.Host().SetInteraction(interaction);
  // In a script the dialog's command takes its replies from the command line, so no dialog answer
  // is queued. DOTS is still active after the deletion, and the result is recorded under the name
  // without the hyphen.
  const QString transcript = s.Run({"LINESTYLE", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Active LineStyle: DOTS")) << qPrintable(transcript);
  EXPECT_EQ(kVyCancel, lastResult(L"_LINESTYLE"));
}
