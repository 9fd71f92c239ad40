/*
 * Checks how a text file of plotting scales is read, merged into a drawing's scale dictionary and
 * carried through a DXF save and load, and then how the NEW command uses the same file when its
 * dialog is answered with a choice other than a template. The first fixture calls the list class
 * directly. The second stores the file's path in the profile, so the command finds the scales by
 * itself. In the dialog tests the answer must be armed before the command runs, because the modal
 * dialog blocks until it is closed.
 */
#include "VyFileTestUtils.h"

#include "CVyApplicationServices.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyFileData.h"
#include "CVyMainWindow.h"
#include "CVyProfileStore.h"
#include "CVyScaleList.h"
#include "CVySystemServices.h"
#include "OdDbDictionary.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace VyFileTestUtils;

namespace
{
const char* const kScaleListKey = "Files/Scale List File";

// ASSERT_TRUE returns from this helper only, so after a failed open the test is marked as failed
// but its caller still goes on. The QFile destructor closes the file, which puts the text on disk
// before a reader opens it.
void writeText(const QString& path, const QByteArray& text)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

QStringList names(const std::vector<CVyScale>& scales)
{
  QStringList result;
  for (const CVyScale& s : scales)
    result << s.name.toQString();
  return result;
}

// A line holds unit system, name, paper units and drawing units. The name may itself contain a
// semicolon, so the two numbers count from the end: "metric;Detail;A;2;1" gives the name
// "Detail;A" with 2 and 1. The comment and the blank line must yield no scale and no error.
const QByteArray kScaleFile = "# office scales\n"
                              "metric;1:1;1;1\n"
                              "metric;1:50;1;50\n"
                              "imperial;1/4\" = 1'-0\";0.25;12\n"
                              "\n"
                              "metric;Detail;A;2;1\n"
                              "imperial;1\" = 1'-0\";1;12\n";

class ScaleList : public ::testing::Test
{
protected:
  // The name is the same on each call and WriteOnly truncates, so a later call replaces the text
  // of an earlier one.
  QString file(const QByteArray& text)
  {
    const QString path = dir.filePath("scales.txt");
    writeText(path, text);
    return path;
  }
  QTemporaryDir dir;
};
} // namespace

TEST_F(ScaleList, AFileGivesTheScalesOfEachUnitSystem)
{
  const CVyScaleList list{CVyString(file(kScaleFile))};
  ASSERT_TRUE(list.Error().isEmpty()) << list.Error().toQString().toStdString();
  EXPECT_EQ(names(list.GetScaleList(CVyScaleList::kMetric)), QStringList({"1:1", "1:50", "Detail;A"}));
  const std::vector<CVyScale> imperial = list.GetScaleList(CVyScaleList::kImperial);
  ASSERT_EQ(names(imperial), QStringList({"1/4\" = 1'-0\"", "1\" = 1'-0\""}));
  EXPECT_DOUBLE_EQ(imperial[0].paperUnits, 0.25);
  EXPECT_DOUBLE_EQ(imperial[0].drawingUnits, 12);
  EXPECT_TRUE(list.GetScaleList(CVyScaleList::kMetric)[0].unitScale);
  EXPECT_FALSE(imperial[0].unitScale);
}

TEST_F(ScaleList, AFileWithALineThatDoesNotReadGivesNoScales)
{
  const struct
  {
    // One way to fail per case: a missing field, an unknown unit system, a word for a number, zero
    // drawing units, an empty name, and "nan", which number conversion can accept and which
    // therefore needs a check of its own.
    const char* line;
  } cases[] = {{"metric;1:50;1"}, {"decimal;1:50;1;50"}, {"metric;1:50;one;50"}, {"metric;1:0;1;0"},
               {"metric;;1;50"},  {"metric;1:n;1;nan"}};
  for (const auto& c : cases)
  {
    const CVyScaleList list{CVyString(file(QByteArray("metric;1:1;1;1\n") + c.line + "\n"))};
    EXPECT_TRUE(list.Scales().empty()) << c.line;
    EXPECT_TRUE(list.Error().toQString().contains("Line 2")) << c.line << ": " << list.Error().toQString().toStdString();
  }
  const CVyScaleList missing{CVyString(dir.filePath("none.txt"))};
  EXPECT_TRUE(missing.Scales().empty());
  EXPECT_FALSE(missing.Error().isEmpty());
}

TEST_F(ScaleList, UpdateReplacesOrMergesAndTakesOnlyTheGivenUnitSystem)
{
  const CVyScaleList source{CVyString(file(kScaleFile))};
  CVyDatabasePtr db(new CVyDatabase());
  {
    // The inner scope ends this list after saving, so the next one can get its scales only from
    // the database.
    CVyScaleList list(db.get(), false, false);
    list.UpdateScaleList(source.Scales(), CVyScaleList::kImperial, true, true);
    EXPECT_EQ(names(list.Scales()), QStringList({"1:1", "1/4\" = 1'-0\"", "1\" = 1'-0\""}))
      << "the metric scales stay out, a 1:1 scale is added in front";
    ASSERT_TRUE(list.SaveScaleList(db.get()));
  }
  CVyScaleList saved(db.get(), false, false);
  EXPECT_EQ(names(saved.Scales()), QStringList({"1:1", "1/4\" = 1'-0\"", "1\" = 1'-0\""}));
  EXPECT_DOUBLE_EQ(saved.Scales()[1].paperUnits, 0.25);
  EXPECT_TRUE(saved.Scales()[0].unitScale);

  // Has the name of the third saved scale but 2:24 in place of 1:12. The merge must therefore
  // change that entry where it stands and keep the count at 3.
  CVyScale changed;
  changed.name = CVyString(L"1\" = 1'-0\"");
  changed.paperUnits = 2;
  changed.drawingUnits = 24;
  changed.type = CVyScaleList::kImperial;
  saved.UpdateScaleList({changed}, CVyScaleList::kImperial, false, false);
  EXPECT_EQ(saved.Scales().size(), 3u) << "merged by name";
  EXPECT_DOUBLE_EQ(saved.Scales()[2].paperUnits, 2);
  ASSERT_TRUE(saved.SaveScaleList(db.get()));
  OdDbDictionaryPtr dictionary = db->getScaleListDictionaryId().safeOpenObject();
  EXPECT_EQ(dictionary->numEntries(), 3) << "the old scales went out of the dictionary";
  CVyScaleList sorted(db.get(), false, true);
  EXPECT_EQ(names(sorted.Scales()).first(), "1:1");
}

TEST_F(ScaleList, ScalesSurviveTheDrawingFileAndTheOutsideReader)
{
  CVyDatabasePtr db(new CVyDatabase());
  CVyScaleList list(db.get(), true, false);
  // The metric lines bring their own 1:1, so no second one is put in front: three scales go in and
  // three come back.
  list.UpdateScaleList(CVyScaleList{CVyString(file(kScaleFile))}.Scales(), CVyScaleList::kMetric, true, true);
  list.SaveScaleList(db.get());
  const QString path = dir.filePath("scales.dxf");
  CVyFileDataPtr target = CVyFileData::Create(CVyString(path));
  target->SetFileType(1);
  CVyString error;
  ASSERT_TRUE(db->Save(target.get(), true, &error)) << error.toQString().toStdString();
  CVyDatabasePtr read = CVyDatabase::LoadFile(CVyString(path), nullptr, CVyString(), &error);
  ASSERT_TRUE(read) << error.toQString().toStdString();
  const CVyScaleList back(read.get(), false, false);
  EXPECT_EQ(names(back.Scales()), QStringList({"1:1", "1:50", "Detail;A"}));
  EXPECT_DOUBLE_EQ(back.Scales()[1].drawingUnits, 50);
  // An empty verdict means no complaint, other text is the complaint, and "skip" leaves the file
  // unjudged without failing the test.
  const QString verdict = OutsideCheck(path);
  if (verdict != "skip")
    EXPECT_TRUE(verdict.isEmpty()) << verdict.toStdString();
}

namespace
{
CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

// Answers the template dialog once it is open: triggers the named action, or cancels.
void answerDialog(const QString& action)
{
  // Call this before the command that opens the dialog. The timer fires inside the dialog's own
  // event loop, while the command is still waiting for it to close.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // Not open yet, so the repeating timer tries again 10 ms later.
    if (!dialog)
      return;
    // Stopped before the dialog is answered, so no further tick can answer twice. deleteLater is
    // needed because the timer is still emitting the signal that runs this code.
    timer->stop();
    timer->deleteLater();
    // A name that is not found ends in reject as well, so the test fails on its checks and does
    // not hang in an open dialog.
    QAction* chosen = action.isEmpty() ? nullptr : dialog->findChild<QAction*>(action);
    if (chosen)
      chosen->trigger();
    else
      dialog->reject();
  });
  timer->start(10);
}

class NewWithoutTemplate : public ::testing::Test
{
protected:
  void SetUp() override
  {
    const QString path = dir.filePath("office.txt");
    writeText(path, kScaleFile);
    GetVySystemServices()->GetProfileStore()->SetValue(kScaleListKey, path);
    app()->SetInt(L"FILEDIA", 1);
    GetVySystemServices()->GetMainWindow()->show();
  }
  // The setting and the profile entry live in the shared services and would otherwise reach the
  // tests that follow.
  void TearDown() override
  {
    GetVySystemServices()->GetMainWindow()->hide();
    app()->ResetSetting(L"FILEDIA");
    GetVySystemServices()->GetProfileStore()->Remove(kScaleListKey);
  }
  // Declared before the session and so destroyed after it: the folder is removed only when the
  // session is gone.
  QTemporaryDir dir;
  VyTestSession session;
};
} // namespace

TEST_F(NewWithoutTemplate, TheDialogsChoicesGiveAMetricOrImperialDrawing)
{
  const struct
  {
    const char* action;
    int measurement;
    int luprec;
    QStringList scales;
  } cases[] = {
    {"noTemplateMetric", 1, 3, {"1:1", "1:50", "Detail;A"}},
    {"noTemplateImperial", 0, 4, {"1:1", "1/4\" = 1'-0\"", "1\" = 1'-0\""}},
  };
  CVyDocumentManager* documents = GetVySystemServices()->GetDocumentManager();
  for (const auto& c : cases)
  {
    const int before = documents->GetDocumentCount();
    answerDialog(c.action);
    session.Run({"NEW"});
    ASSERT_EQ(documents->GetDocumentCount(), before + 1) << c.action;
    CVyDatabase* db = session.Document()->GetDatabase();
    EXPECT_EQ(LastResult(L"_DOCINIT"), 5100) << c.action;
    EXPECT_EQ(db->getMEASUREMENT(), c.measurement) << c.action;
    EXPECT_EQ(db->getLUPREC(), c.luprec) << c.action;
    EXPECT_EQ(names(CVyScaleList(db, false, false).Scales()), c.scales) << c.action;
    EXPECT_TRUE(db->GetFileData()->GetAutoName()) << c.action;

    const QString path = dir.filePath(QString(c.action) + ".dxf");
    // With FILEDIA at 0, SAVEAS takes the path from the typed lines. It goes back to 1 because the
    // next case needs the dialog again.
    app()->SetInt(L"FILEDIA", 0);
    session.Run({"SAVEAS", path});
    app()->SetInt(L"FILEDIA", 1);
    ASSERT_TRUE(QFile::exists(path)) << c.action;
    const QString verdict = OutsideCheck(path);
    if (verdict != "skip")
      EXPECT_TRUE(verdict.isEmpty()) << c.action << ": " << verdict.toStdString();
  }
}

TEST_F(NewWithoutTemplate, CancellingTheDialogMakesNoDrawing)
{
  CVyDocumentManager* documents = GetVySystemServices()->GetDocumentManager();
  const int before = documents->GetDocumentCount();
  // The empty name selects no action, so the dialog is rejected.
  answerDialog(QString());
  session.Run({"NEW"});
  EXPECT_EQ(documents->GetDocumentCount(), before);
  EXPECT_EQ(LastResult(L"_DOCINIT"), -5002);
}
