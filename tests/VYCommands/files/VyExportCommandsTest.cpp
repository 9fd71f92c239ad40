/*
 * Runs the export commands from typed words to the written file and reads the result back. The
 * fixture turns file dialogs off and points the remembered export folder at a temporary one, so a
 * bare name typed at a prompt ends up where the test looks for it. Files are judged by their
 * content: page objects in a PDF, stroke operators in an EPS, size and pixel format of an image.
 * Other tests call the name and size helpers directly, drive the sheet dialogs without showing
 * them, compare plot settings before and after an export, and look up the viewport of a sheet.
 */
#include "VyFileTestUtils.h"

#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "CVyProfileStore.h"
#include "CVyTestUtils.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "VyCommandExport.h"
#include "VyCommandQBmpOut.h"
#include "VyDlgSelectSheets.h"
#include "VyDlgSheetSize.h"
#include "OdDbDictionary.h"
#include "OdDbLayout.h"
#include "CVyLayoutManager.h"
#include "CVyLayoutControl.h"
#include "OdDbDatabase.h"
#include "OdDbViewport.h"
#include "OdGiRecordingDraw.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

using namespace VyFileTestUtils;

namespace
{
CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

class ExportCommands : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // With 0 the file name is asked for on the command line, where the scripted answers can reach
    // it.
    app()->SetInt(L"FILEDIA", 0);
    // Only the folder part counts, so the file "any" need not exist. TearDown removes the matching
    // profile entry, Kind6, so the temporary folder is not remembered after the test.
    GetVySystemServices()->RememberFolderOf(6, CVyString(dir.filePath("any")));
    // Fixed here because the exports that take their size from the view are expected to be exactly
    // 320 by 240.
    session.Document()->GetActiveView()->SetPixelSize(320, 240);
    // Together with the next line the drawing holds two parallel lines, at y 0 and y 5. The EPS
    // test counts them as strokes and picks just the lower one at 5,0.
    DrawLine(session, 10);
    session.Run({"LINE", "0,5", "10,5", ""});
  }
  void TearDown() override
  {
    app()->ResetSetting(L"FILEDIA");
    GetVySystemServices()->GetProfileStore()->Remove("Folders/Kind6");
    // One test turns this mode on; resetting it here works even if that test ends early.
    CVyTestUtils::SetATFMode(false);
  }
  QTemporaryDir dir;
  VyTestSession session;
};

int pages(const QString& pdf)
{
  // The line break in the pattern keeps the page tree's "/Type /Pages" out of the count. A file
  // that cannot be read counts as 0 pages, since Contents is then empty.
  return Contents(pdf).count("/Type /Page\n");
}
} // namespace

TEST(ExportName, TheFormatsExtensionIsAddedWhereTheFileNameLacksIt)
{
  struct Case
  {
    const char* typed;
    const char* extension;
    const char* written;
  };
  // Case is ignored, so plan.PDF stays. A name that has the extension further inside, as
  // plan.pdf.bak, is left alone too, but one in a folder name does not count: a.png.d/plan.jpg
  // still gets .png.
  const Case cases[] = {
    {"plan", "pdf", "plan.pdf"},           {"plan.PDF", "pdf", "plan.PDF"},
    {"plan.png", "pdf", "plan.png.pdf"},   {"plan.pdf.bak", "pdf", "plan.pdf.bak"},
    {"a.png.d/plan.jpg", "png", "a.png.d/plan.jpg.png"}, {"plan.png", "png", "plan.png"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CVyCommandExport::CompleteExtension(c.typed, c.extension), QString(c.written)) << c.typed;
}

TEST_F(ExportCommands, PerFormatCommandsWriteTheirFormatAtTheSizeOfTheView)
{
  struct Case
  {
    const char* command;
    const char* typed;
    const char* written;
    const char* format;
    bool asksSelection;
  };
  const Case cases[] = {
    {"EXPORTPNG", "plan", "plan.png", "PNG", true},
    {"EXPORTJPG", "shot.jpg", "shot.jpg", "JPEG", true},
    {"EXPORTBMP", "sub/pic", "sub/pic.bmp", "BMP", true},
  };
  // The folder has to be there first: a later test expects an export into a missing folder to
  // fail.
  QDir(dir.path()).mkdir("sub");
  for (const Case& c : cases)
  {
    QStringList lines{c.command, c.typed};
    // The empty line is Enter at the selection, which exports the whole drawing.
    if (c.asksSelection)
      lines << "";
    const QString transcript = session.Run(lines);
    EXPECT_FALSE(transcript.contains("Specify format option")) << "a per-format command never asks the format";
    // The global name is the typed one with an underscore in front, as _EXPORTPNG. The temporary
    // wide string lives to the end of the whole expression, so the pointer is good for the call.
    EXPECT_EQ(LastResult(QString("_%1").arg(c.command).toStdWString().c_str()), 5100) << transcript.toStdString();
    QImage image;
    // Naming the format makes the load fail when the bytes are of another kind, so a right
    // extension alone does not pass.
    ASSERT_TRUE(image.load(dir.filePath(c.written), c.format)) << c.written << transcript.toStdString();
    EXPECT_EQ(image.size(), QSize(320, 240)) << c.command;
  }
}

TEST_F(ExportCommands, ExportAsksTheFormatWithPdfAsItsDefault)
{
  const QString svg = session.Run({"EXPORT", "Svg", "vector"});
  EXPECT_TRUE(svg.contains("Specify format option [Pdf/Png/Jpeg/Bmp/Svg/Eps] <Pdf>")) << svg.toStdString();
  EXPECT_FALSE(svg.contains("Select objects")) << "SVG is written without a selection";
  EXPECT_TRUE(Contents(dir.filePath("vector.svg")).contains("<svg"));

  // The empty word accepts Pdf as the default. The words after it are the file name, the sheets
  // and the sheet size.
  const QString pdf = session.Run({"EXPORT", "", "sheets", "Model,Model", "ISO_A4_(210.00_x_297.00_MM)"});
  EXPECT_EQ(LastResult(L"_EXPORT"), 5100) << pdf.toStdString();
  EXPECT_TRUE(Contents(dir.filePath("sheets.pdf")).startsWith("%PDF"));
  EXPECT_EQ(pages(dir.filePath("sheets.pdf")), 1) << "a sheet named twice is one page";

  // No cancel is typed: the script simply ends after the refused word, and the repeated question
  // then counts as cancelled.
  session.Run({"EXPORT", "Rtf"});
  EXPECT_EQ(LastResult(L"_EXPORT"), -5002) << "a word that is no format is asked again until cancelled";
}

TEST_F(ExportCommands, SheetsAndSheetSizesAreListedAndLookedUp)
{
  // A question mark lists the choices and the prompt comes back, as it does after a name that is
  // not found. The sheet list is split at the comma only, so " Model" with its leading space fails
  // and Model has to be typed again.
  const QString transcript = session.Run({"EXPORT", "Pdf", "letter", "?", "Nowhere, Model", "Model", "?",
                                          "Letter", "ANSI_A_(8.50_x_11.00_Inches)"});
  EXPECT_TRUE(transcript.contains("Sheet(s) in drawing:")) << transcript.toStdString();
  EXPECT_TRUE(transcript.contains("<Nowhere> not found.")) << transcript.toStdString();
  EXPECT_TRUE(transcript.contains("< Model> not found.")) << "the parts are looked up as typed";
  EXPECT_TRUE(transcript.contains("Sheet size(s):")) << transcript.toStdString();
  EXPECT_TRUE(transcript.contains("<Letter> not found.")) << transcript.toStdString();
  const QByteArray pdf = Contents(dir.filePath("letter.pdf"));
  ASSERT_TRUE(pdf.startsWith("%PDF")) << transcript.toStdString();
  // A PDF point is 1/72 inch, so 8.5 by 11 inches gives 612 by 792. Both ways of writing the
  // numbers are accepted.
  EXPECT_TRUE(pdf.contains("/MediaBox [0 0 612.000000 792.000000]") || pdf.contains("/MediaBox [0 0 612 792]"))
    << "inches times 25.4, written in points: " << pdf.mid(pdf.indexOf("/MediaBox"), 40).toStdString();
}

TEST_F(ExportCommands, TheReplaceQuestionAndTheSelection)
{
  const QString eps = dir.filePath("lines.eps");
  session.Run({"EXPORTEPS", "lines", ""});
  // Reads the file anew at each call, so the same expression can be used after every export.
  const auto strokes = [&] { return QString::fromLatin1(Contents(eps)).count("stroke"); };
  EXPECT_EQ(strokes(), 2) << "Enter at the selection exports everything";
  EXPECT_TRUE(Contents(eps).startsWith("%!PS-Adobe-3.0 EPSF-3.0"));

  const QByteArray before = Contents(eps);
  // Declining to replace the file is a normal end with 5100, while a cancel at the same question
  // gives -5002. The file keeps its bytes after the No.
  session.Run({"EXPORTEPS", "lines", "No"});
  EXPECT_EQ(LastResult(L"_EXPORTEPS"), 5100);
  EXPECT_EQ(Contents(eps), before);
  session.Run({"EXPORTEPS", "lines", "*Cancel*"});
  EXPECT_EQ(LastResult(L"_EXPORTEPS"), -5002);
  session.Run({"EXPORTEPS", "lines", "Yes", "5,0", "", "DUMMYIO"});
  EXPECT_EQ(strokes(), 1) << "a selection exports only that";
  // The Yes has already been given when the selection is cancelled, so the old file may only be
  // replaced once the selection is complete.
  session.Run({"EXPORTEPS", "lines", "Yes", "*Cancel*"});
  EXPECT_EQ(LastResult(L"_EXPORTEPS"), -5002);
  EXPECT_EQ(strokes(), 1) << "a cancelled selection writes nothing";
}

TEST_F(ExportCommands, FormatsWithoutAWriterEndWithAMessage)
{
  const QString transcript = session.Run({"EXPORTSLD"});
  // The code for a failed command, as distinct from -5002 for a cancelled one.
  EXPECT_EQ(LastResult(L"_EXPORTSLD"), -5001);
  EXPECT_TRUE(transcript.contains("This format cannot be written here.")) << transcript.toStdString();
}

TEST(SmartBmp, DefaultsAndNamesAsTheCommandCompletesThem)
{
  // Results stay between 10 and 2000: 2400 gives 2000 and 4 gives 10. The sign is dropped first,
  // so -200 gives 200 and not 10, and a value that is not a number falls to the lower limit.
  const double cases[][2] = {{2400, 2000}, {4, 10}, {300, 300}, {-200, 200}, {1e300, 2000},
                             {std::numeric_limits<double>::quiet_NaN(), 10}};
  for (const auto& c : cases)
    EXPECT_EQ(CVyCommandQBmpOut::LimitDefault(c[0]), int(c[1])) << c[0];
  struct Name
  {
    const char* typed;
    const char* extension;
    const char* written;
  };
  // The extension is compared without regard to case but letter for letter otherwise: .jpeg is not
  // JPG, so it gets .JPG added. A path from the root is not put under the folder F.
  const Name names[] = {{"snap", "PNG", "F/snap.PNG"},          {"snap.png", "PNG", "F/snap.png"},
                        {"snap.jpeg", "JPG", "F/snap.jpeg.JPG"}, {"snap.bmp", "BMP", "F/snap.bmp"},
                        {"a/snap.bmp", "BMP", "F/a/snap.bmp"},    {"ab/snap.bmp", "BMP", "ab/snap.bmp"},
                        {"/x/snap.bmp", "BMP", "/x/snap.bmp"}};
  for (const Name& n : names)
    EXPECT_EQ(CVyCommandQBmpOut::CompleteName(n.typed, n.extension, "F"), QString(n.written)) << n.typed;
}

TEST_F(ExportCommands, SmartBmpShowsTheWindowAsARectangleWhileItsSecondCornerIsPicked)
{
  session.CommandLine().Type(QStringList{"SMARTBMP", "", "0,0"});
  // The second corner is never entered. The cursor only moves there, so the rectangle must come
  // from the preview drawn while the command waits.
  session.CommandLine().MoveCursor({10, 5, 0});
  session.Run({});
  // A closed outline has five points, the first repeated at the end. The comparison is point by
  // point, so start corner and direction matter too.
  const std::vector<OdGePoint3d> corners{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}, {0, 0, 0}};
  bool shown = false;
  // One matching primitive is enough, whatever else the preview holds. The sizes are compared
  // first because std::equal reads as many points from the primitive as there are corners.
  for (const OdGiRecordedPrimitive& p : session.Document()->getUserIO()->Preview().primitives())
    shown = shown || (p.points.size() == corners.size() &&
                      std::equal(corners.begin(), corners.end(), p.points.begin(),
                                 [](const OdGePoint3d& a, const OdGePoint3d& b) { return a.isEqualTo(b); }));
  EXPECT_TRUE(shown);
}

TEST_F(ExportCommands, SmartBmpWritesTheWindowOrTheViewInTheFormatAsked)
{
  // The window of 0,0 to 10,5 in a view of 320 by 240 pixels.
  const QString transcript = session.Run({"SMARTBMP", "", "0,0", "10,5", "300", "200", "", "rle4", "M", "win"});
  EXPECT_EQ(LastResult(L"_SMARTBMP"), 5100) << transcript.toStdString();
  QImage written(dir.filePath("win.BMP"));
  EXPECT_EQ(written.size(), QSize(300, 200)) << transcript.toStdString();

  // Switched on before the runs whose image is fetched with LastExportOutputImage, which shows the
  // pixel format as exported.
  CVyTestUtils::SetATFMode(true);
  session.Run({"SMARTBMP", "View", "640", "480", "Clipboard", "Png", "1"});
  EXPECT_EQ(LastResult(L"_SMARTBMP"), 5100);
  const QImage kept = CVyTestUtils::LastExportOutputImage();
  EXPECT_EQ(kept.size(), QSize(320, 240)) << "the view is the window's size whatever was answered";
  // The last answer, 1, asks for one bit per pixel; the rle8 run below must give an indexed image
  // of eight bits.
  EXPECT_EQ(kept.format(), QImage::Format_Mono);
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(320, 240));

  // The first run left win.BMP in the folder, which is what brings up the overwrite question.
  session.Run({"SMARTBMP", "EX", "50", "40", "File", "rle8", "", "win.BMP", "No", "*Cancel*"});
  EXPECT_EQ(LastResult(L"_SMARTBMP"), -5002) << "No at the overwrite question asks for a name again";
  session.Run({"SMARTBMP", "EX", "50", "40", "File", "rle8", "", "win.BMP", "Yes"});
  EXPECT_EQ(CVyTestUtils::LastExportOutputImage().format(), QImage::Format_Indexed8);
  // The first run wrote 300 by 200, so the new size proves that the file was really replaced.
  EXPECT_EQ(QImage(dir.filePath("win.BMP")).size(), QSize(50, 40));
}

TEST_F(ExportCommands, TheSheetDialogsHandBackTheTickedSheetsAndTheSizeInMillimetres)
{
  CVyDatabase* db = session.Document()->GetDatabase();
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId().openObject().get());
  ASSERT_TRUE(layouts.get());
  const OdDbObjectId model = layouts->getAt(OdString(L"Model"));
  // The dialog is never shown. Its widgets are found by object name and its slots called by name,
  // so renaming one of them breaks this test at run time and not in the build.
  CVyDlgSelectSheets select(model, nullptr);
  auto* list = select.findChild<QListWidget*>("lwSheets");
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->count(), 1);
  EXPECT_EQ(qobject_cast<QCheckBox*>(list->itemWidget(list->item(0)))->text(), "Model") << "tab order";
  std::vector<OdDbObjectId> ids;
  select.getLayouts(&ids);
  // At the start only the layout handed to the constructor is ticked.
  EXPECT_EQ(ids, std::vector<OdDbObjectId>{model});
  QMetaObject::invokeMethod(&select, "clearAll");
  // With no sheet ticked there is nothing to accept and nothing to clear, so both buttons must be
  // off.
  EXPECT_FALSE(select.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
  EXPECT_FALSE(select.findChild<QPushButton*>("pbClear")->isEnabled());
  QMetaObject::invokeMethod(&select, "selectAll");
  // Emptied so that the count below comes from the second call alone.
  ids.clear();
  select.getLayouts(&ids);
  EXPECT_EQ(int(ids.size()), list->count());

  CVyDlgSheetSize size(nullptr);
  auto* papers = size.findChild<QListWidget*>("listSheetSize");
  papers->setCurrentRow(5); // ANSI A, in inches
  double width = 0, height = 0;
  size.getSheetSize(width, height);
  // 8.5 times 25.4 is 215.9, and 11 times 25.4 is 279.4: the size is handed back in millimetres
  // although the paper is named in inches.
  EXPECT_NEAR(width, 215.9, 1e-9);
  EXPECT_NEAR(height, 279.4, 1e-9);
  EXPECT_EQ(size.getCanonicalMediaName().toQString(), "ANSI_A_(8.50_x_11.00_Inches)");
  EXPECT_FALSE(size.isCustomSize());
}

namespace
{
// A copy of every sheet's plot settings, by name.
std::map<std::string, OdDbLayoutPtr> plotSettingsOf(OdDbDatabase* db)
{
  std::map<std::string, OdDbLayoutPtr> kept;
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId().openObject().get());
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
  {
    // A separate object is needed: a pointer to the layout itself would follow its later changes,
    // and before and after would then always agree.
    OdDbLayoutPtr copy = OdDbLayout::createObject();
    copy->copyFrom(it->objectId().openObject().get());
    kept[it->name().toUtf8()] = copy;
  }
  return kept;
}

void expectSamePlotSettings(const std::map<std::string, OdDbLayoutPtr>& before,
                            const std::map<std::string, OdDbLayoutPtr>& after)
{
  // Stops this helper when the counts differ. With equal counts, a sheet that was renamed still
  // fails the test, as at() throws for a name it does not find.
  ASSERT_EQ(before.size(), after.size());
  for (const auto& sheet : before)
    EXPECT_TRUE(sheet.second->hasSamePlotSettings(after.at(sheet.first).get())) << sheet.first;
}
} // namespace

TEST_F(ExportCommands, EverySheetKeepsItsPlotSettingsAfterAPdfExportAlsoAFailedOne)
{
  CVyDatabase* db = session.Document()->GetDatabase();
  const auto before = plotSettingsOf(db);
  ASSERT_GE(before.size(), 2u) << "the model and a sheet";
  // Picks a sheet other than Model. The map is sorted by name: with Layout1 and Model the second
  // entry is Model, so the first is taken; with Layout1, Layout2 and Model it is Layout2.
  const std::string sheet = std::next(before.begin())->first == "Model" ? before.begin()->first
                                                                           : std::next(before.begin())->first;
  const QString sheets = QString::fromStdString("Model," + sheet);
  // The fixture's lines have marked the drawing as modified, so the mark is cleared to let a
  // change made by the export show.
  db->setDBMOD(0);
  const QString transcript =
    session.Run({"EXPORT", "Pdf", "two", sheets, "ANSI_B_(11.00_x_17.00_Inches)"});
  EXPECT_EQ(LastResult(L"_EXPORT"), 5100) << transcript.toStdString();
  EXPECT_EQ(pages(dir.filePath("two.pdf")), 2);
  expectSamePlotSettings(before, plotSettingsOf(db));
  EXPECT_EQ(db->getDBMOD(), 0) << "an export leaves the drawing unmodified";

  session.Run({"EXPORT", "Pdf", "missing/two", sheets, "ISO_A3_(297.00_x_420.00_MM)"});
  EXPECT_EQ(LastResult(L"_EXPORT"), -5001) << "a file in a folder that is not there cannot be written";
  expectSamePlotSettings(before, plotSettingsOf(db));
  // Checked right after the failed export, so reactors switched off on the way must be back on
  // that path too. A null manager is accepted.
  CVyLayoutManager* manager = app()->GetLayoutManager();
  EXPECT_TRUE(!manager || manager->AreReactorsOn());

  // two.pdf exists from the first export, hence the Yes. The cancel comes at the sheet size, after
  // the sheets have been chosen.
  session.Run({"EXPORT", "Pdf", "two", "Yes", sheets, "*Cancel*"});
  EXPECT_EQ(LastResult(L"_EXPORT"), -5002);
  expectSamePlotSettings(before, plotSettingsOf(db));
}

TEST(LayoutControl, ASheetShowsTheModelThroughItsFirstViewportAfterItsOwn)
{
  const QString file = QStringLiteral(VY_SHARED_DIR) + "/testdata/dxf/viewports.dxf";
  if (!QFile::exists(file))
    GTEST_SKIP() << "the shared test drawings are not here (VY_SHARED_DIR)";
  OdDbDatabasePtr db = new OdDbDatabase();
  db->readFile(OdString(file));
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId().openObject().get());
  int sheets = 0;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->objectId().openObject().get());
    const OdDbObjectId found = CVyLayoutControl::FixEmptyLayout(CVyString(it->name()), db.get(), false, nullptr);
    if (layout->modelType())
    {
      EXPECT_TRUE(found.isNull()) << "the model has no sheet viewport";
      continue;
    }
    std::vector<OdDbObjectId> viewports;
    layout->getViewportArray(viewports);
    // Stays null when a sheet has only viewport number 1, its own; FixEmptyLayout must then return
    // null as well.
    OdDbObjectId expected;
    for (OdDbObjectId id : viewports)
      if (OdDbViewport::cast(id.openObject().get())->number() != 1)
      {
        expected = id;
        break;
      }
    EXPECT_EQ(found, expected) << it->name().toUtf8();
    // Counts the sheets that really had a viewport to find, so the test cannot pass on a drawing
    // where each comparison was null against null.
    sheets += expected.isNull() ? 0 : 1;
  }
  EXPECT_GE(sheets, 1) << "the drawing has a sheet with viewports of its own";
  // An unknown layout name and a missing database both give a null id.
  EXPECT_TRUE(CVyLayoutControl::FixEmptyLayout(CVyString(L"Nowhere"), db.get(), false, nullptr).isNull());
  EXPECT_TRUE(CVyLayoutControl::FixEmptyLayout(CVyString(L"Model"), nullptr, false, nullptr).isNull());
}
