/*
 * Drives EDITPATTERN end to end in a test session and checks the pattern that remains in the
 * drawing. A test builds a pattern through the Edit fixture, queues one handler per expected
 * dialog with answerDialogs, then feeds the command's prompts with Run. Handlers must be queued
 * before Run, because the dialogs open while Run is working. Results are read back from the
 * database, either as the world start points of the item lines or through the service's parameter
 * getters, so a value that only reached the dialog would not pass.
 */
#include "CVyAssocPatternUtils.h"
#include "CVySelectionSet.h"
#include "CVyQtDialogButtonBox.h"
#include "CVyQtUnitLineEdit.h"
#include "CVyQtUnitSpinBox.h"
#include "OdDbBlockReference.h"
#include "VyDialogAnswer.h"
#include "VyPatternDialogAnswers.h"
#include "VyPatternTestUtils.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace VyPatternTest;

// EDITPATTERN: the pattern chosen, the dialog's picks served, OK, Reset, the preview, the
// hand-overs, the command-line twin in a script.
namespace
{
// Builds a handler that fills in the number of rows and their spacing and then hands the same
// dialog to another handler such as ok, cancel or preview. The lambda captures by value because it
// runs later, during Run, when these parameters are gone.
Answer rows(int count, double spacing, Answer then)
{
  return [=](CVyDlgArray& d) {
    d.form().leNumVertical->setValue(count);
    d.form().leVerticalSpacing->setValue(spacing, true);
    then(d);
  };
}

// A line (10,0)-(11,0) in one row of two columns 5 apart, or turned about the origin.
struct Edit : PatternFixture
{
  CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
  // Stays null until rectangular() or polar() fills it, so starts() and hidden() may be called
  // only after one of them.
  OdDbObjectId pattern;

  // The base point is the start of the source line, (10,0), so the two items start at (10,0) and
  // (15,0). The 0.0 after the spacing of 5.0 is the rotation angle in radians.
  void rectangular()
  {
    service->CreateRectangularPattern({line({10, 0, 0}, {11, 0, 0})}, 1, 1, 2, &pattern, 1.0, 0.0, 1.0, 5.0, 0.0,
                                      OdGePoint3d(10, 0, 0), OdGeVector3d::kZAxis);
  }
  // Takes the step in degrees and passes radians. The fill angle spans the gaps between items, one
  // fewer than the items: polar(3, 90) gives a fill of 180 and items at 0, 90 and 180 degrees.
  void polar(int count, double betweenDegrees)
  {
    service->CreatePolarPattern({line({10, 0, 0}, {11, 0, 0})}, 1, 1, count, true, 0.0, 0.0, 1.0,
                                betweenDegrees * kPi / 180, (count - 1) * betweenDegrees * kPi / 180, 0.0,
                                OdGePoint3d::kOrigin, OdGePoint3d(10, 0, 0), OdGeVector3d::kZAxis, true, &pattern);
  }
  // Where each item's line starts, in the world.
  std::vector<OdGePoint3d> starts() const
  {
    // A pattern is a block reference whose block holds one block reference per item, and the lines
    // sit in the items' own blocks. A start point therefore goes through the item's transform
    // first and the pattern's second; swapping the two would misplace items once the pattern
    // itself is moved or turned. The order is that of the pattern's block, which samePoints relies
    // on.
    std::vector<OdGePoint3d> found;
    OdDbBlockReferencePtr ref = pattern.safeOpenObject();
    OdDbBlockTableRecordPtr block = ref->blockTableRecord().safeOpenObject();
    for (OdDbObjectId itemId : block->entityIds())
    {
      OdDbBlockReferencePtr item = itemId.safeOpenObject();
      OdDbBlockTableRecordPtr itemBlock = item->blockTableRecord().safeOpenObject();
      for (OdDbObjectId e : itemBlock->entityIds())
        if (OdDbLinePtr l = OdDbLine::cast(e.openObject().get()))
          found.push_back(ref->blockTransform() * item->blockTransform() * l->startPoint());
    }
    return found;
  }
  // Patterns and hidden entities of model space.
  int patterns() const
  {
    // Erased entities are left out, so a preview copy that has been removed no longer counts and
    // the expected number returns to 1.
    int n = 0;
    for (const OdDbEntityPtr& e : entities())
      n += !e->isErased() && service->IsAssocPattern(e.get()) ? 1 : 0;
    return n;
  }
  // Reads the temporary hidden flags of the pattern reference itself, which tell whether the
  // original is out of sight while a preview stands in for it.
  bool hidden() const
  {
    OdDbEntityPtr e = pattern.safeOpenObject();
    return e->tempHiddenFlags() != 0;
  }
};

::testing::AssertionResult samePoints(const std::vector<OdGePoint3d>& actual, const std::vector<OdGePoint3d>& expected)
{
  // Compares by position in the list, so the same points in another order fail. The size check
  // comes first because the loop indexes both lists by the size of the first.
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << actual.size() << " items, " << expected.size() << " expected";
  for (size_t i = 0; i < actual.size(); ++i)
    if (!actual[i].isEqualTo(expected[i], OdGeTol(1e-7)))
      return ::testing::AssertionFailure() << "item " << i << " at " << actual[i].x << "," << actual[i].y;
  return ::testing::AssertionSuccess();
}
} // namespace

TEST(VyCommandEditPattern, OkWritesTheDialogsValuesAndUndoTakesThemBack)
{
  // The pick 10.5,0 used throughout is the middle of the first item's line, which runs from x 10
  // to x 11.
  Edit e;
  e.rectangular();
  int shownRows = 0;
  // Page 1 is the rectangular page. The flag shownRows proves that the handler ran; without it the
  // expectations inside would be skipped silently if no dialog opened.
  answerDialogs({rows(2, 3.0, [&](CVyDlgArray& d) {
    EXPECT_TRUE(d.isEditMode());
    EXPECT_EQ(d.currentPage(), 1);
    shownRows = 1;
    ok(d);
  })});
  const QString transcript = e.session.Run({"EDITPATTERN", "10.5,0"});
  EXPECT_EQ(shownRows, 1) << transcript.toStdString();
  EXPECT_TRUE(transcript.contains("Specify pattern")) << transcript.toStdString();
  // The second row repeats both columns 3 higher, and the items come row by row: (10,0), (15,0),
  // then (10,3), (15,3). A single U must bring back the two original items.
  EXPECT_TRUE(samePoints(e.starts(), {{10, 0, 0}, {15, 0, 0}, {10, 3, 0}, {15, 3, 0}}));
  e.session.Run({"U"});
  EXPECT_TRUE(samePoints(e.starts(), {{10, 0, 0}, {15, 0, 0}}));

  // Cancel writes nothing.
  answerDialogs({rows(3, 3.0, cancel)});
  e.session.Run({"EDITPATTERN", "10.5,0"});
  EXPECT_EQ(e.starts().size(), 2u);
}

TEST(VyCommandEditPattern, APreviewSentBackLeavesThePatternAsItWasAndOneAcceptedWritesIt)
{
  Edit e;
  e.rectangular();
  // The starting values are ones the later checks reject, so these checks also fail if the second
  // dialog never appears.
  int keptRows = 0, patternsMeanwhile = 0;
  bool hiddenMeanwhile = true;
  size_t itemsMeanwhile = 0;
  // The first handler asks for a preview and the second serves the dialog that opens again after
  // the preview is sent back. The second one records the state while the dialog is up, since by
  // the end of the command a late cleanup could hide a leftover copy.
  answerDialogs({rows(2, 3.0, preview), [&](CVyDlgArray& d) {
                   keptRows = int(d.form().leNumVertical->value());
                   patternsMeanwhile = e.patterns();
                   hiddenMeanwhile = e.hidden();
                   itemsMeanwhile = e.starts().size();
                   cancel(d);
                 }});
  // *Cancel* answers the preview prompt as ESC does and returns to the dialog. The empty answer in
  // the second half of this test stands for the right-click that accepts, so no further dialog
  // handler is queued there.
  QString transcript = e.session.Run({"EDITPATTERN", "10.5,0", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Pick or press ESC to return to dialog or Right-click to accept pattern"))
    << transcript.toStdString();
  EXPECT_EQ(keptRows, 2) << "the dialog keeps its values";
  EXPECT_EQ(patternsMeanwhile, 1) << "the preview copy is gone";
  EXPECT_FALSE(hiddenMeanwhile) << "the pattern is shown again";
  EXPECT_EQ(itemsMeanwhile, 2u) << "the pattern is unchanged";
  EXPECT_TRUE(samePoints(e.starts(), {{10, 0, 0}, {15, 0, 0}}));

  answerDialogs({rows(2, 3.0, preview)});
  transcript = e.session.Run({"EDITPATTERN", "10.5,0", ""});
  EXPECT_TRUE(samePoints(e.starts(), {{10, 0, 0}, {15, 0, 0}, {10, 3, 0}, {15, 3, 0}})) << transcript.toStdString();
  // One pattern left and not hidden: accepting must neither leave the preview copy beside the
  // original nor keep the original out of sight.
  EXPECT_EQ(e.patterns(), 1);
  EXPECT_FALSE(e.hidden());
}

TEST(VyCommandEditPattern, DistancePicksAreSignedAndCellGivesBothSpacings)
{
  Edit e;
  e.rectangular();
  double horizontal = 0, vertical = 0;
  // Four handlers, because each pick button closes the dialog and the next handler serves it when
  // it returns with the picked value filled in. That is why a value is read at the start of the
  // handler after the click.
  answerDialogs({[](CVyDlgArray& d) { d.form().toolButton_Row->click(); },
                 [&](CVyDlgArray& d) {
                   horizontal = d.form().leHorizontalSpacing->getValue();
                   d.form().toolButton_Column->click();
                 },
                 [&](CVyDlgArray& d) {
                   vertical = d.form().leVerticalSpacing->getValue();
                   d.form().toolButton_Row->click();
                 },
                 [](CVyDlgArray& d) {
                   d.form().leNumVertical->setValue(2);
                   ok(d);
                 }});
  // The answers are used up in click order: 15,0 to 12,0 gives the horizontal spacing 12 - 15 =
  // -3, the typed 4 gives the vertical one, and the Cell corners 0,0 and 2,3 replace both with 2
  // and 3.
  const QString transcript =
    e.session.Run({"EDITPATTERN", "10.5,0", "15,0", "12,0", "4", "Cell", "0,0", "2,3"});
  EXPECT_DOUBLE_EQ(horizontal, -3.0) << "picked to the left";
  EXPECT_DOUBLE_EQ(vertical, 4.0) << "typed";
  int rowCount = 0, columns = 0;
  double rowSpacing = 0, columnSpacing = 0, angle = 0;
  OdGePoint3d base;
  ASSERT_TRUE(e.service->GetRectangularParams(e.pattern, rowCount, rowSpacing, columns, columnSpacing, angle, base));
  EXPECT_DOUBLE_EQ(columnSpacing, 2.0) << transcript.toStdString();
  EXPECT_DOUBLE_EQ(rowSpacing, 3.0);
  EXPECT_TRUE(samePoints(e.starts(), {{10, 0, 0}, {12, 0, 0}, {10, 3, 0}, {12, 3, 0}}));
}

TEST(VyCommandEditPattern, APointPickIsMeasuredFromThePatternsBasePoint)
{
  Edit e;
  e.rectangular();
  answerDialogs({[](CVyDlgArray& d) { d.form().pushButton_BasePoint_Linear->click(); }, ok});
  // The relative answer @0,5 is added to the pattern's base point (10,0), which gives (10,5). Any
  // other reference point would give another base and fail the check below.
  const QString transcript = e.session.Run({"EDITPATTERN", "10.5,0", "@0,5"});
  EXPECT_TRUE(transcript.contains("Specify pattern base point")) << transcript.toStdString();
  int rowCount = 0, columns = 0;
  double rowSpacing = 0, columnSpacing = 0, angle = 0;
  OdGePoint3d base;
  ASSERT_TRUE(e.service->GetRectangularParams(e.pattern, rowCount, rowSpacing, columns, columnSpacing, angle, base));
  EXPECT_TRUE(base.isEqualTo(OdGePoint3d(10, 5, 0))) << base.x << "," << base.y;
  EXPECT_TRUE(samePoints(e.starts(), {{10, 0, 0}, {15, 0, 0}})) << "the items stay where they are";
}

TEST(VyCommandEditPattern, OkInAClockwiseDrawingKeepsTheAnglesItShows)
{
  Edit e;
  // With ANGDIR 1 the drawing measures angles clockwise. The service still gets a counterclockwise
  // pattern, so an unchanged OK must convert the angle for display and back without flipping it:
  // the items stay at (10,0), (0,10) and (-10,0).
  e.db()->setANGDIR(1);
  e.polar(3, 90);
  answerDialogs({ok});
  e.session.Run({"EDITPATTERN", "10.5,0"});
  bool clockwise = false;
  double between = 0, fill = 0;
  int count = 0;
  OdGePoint3d base, centre;
  ASSERT_TRUE(e.service->GetPolarParams(e.pattern, clockwise, between, fill, count, base, centre));
  EXPECT_NEAR(degrees(between), 90.0, 1e-9);
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(samePoints(e.starts(), {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}}));

  OdDbObjectId grid;
  // ANGDIR is still 1 here. The angle of pi/6 must come back as 30 degrees, since the conversion
  // used for polar angles does not apply to a rectangular pattern's rotation.
  e.service->CreateRectangularPattern({e.line({0, 50, 0}, {1, 50, 0})}, 1, 1, 2, &grid, 1.0, 0.0, 1.0, 5.0, kPi / 6,
                                      OdGePoint3d(0, 50, 0), OdGeVector3d::kZAxis);
  ASSERT_FALSE(grid.isNull());
  e.doc()->getUserIO()->SetPreselection({grid});
  answerDialogs({ok});
  e.session.Run({"EDITPATTERN"});
  int rowCount = 0, columns = 0;
  double rowSpacing = 0, columnSpacing = 0, angle = 0;
  ASSERT_TRUE(e.service->GetRectangularParams(grid, rowCount, rowSpacing, columns, columnSpacing, angle, base));
  EXPECT_NEAR(degrees(angle), 30.0, 1e-9) << "the rectangular angle is not turned over";
}

TEST(VyCommandEditPattern, ResetEndsAtOnceWithTheSourcesShownAgain)
{
  Edit e;
  e.rectangular();
  const OdDbObjectId upright = e.line({100, 0, 0}, {100, 3, 0});
  std::vector<OdDbObjectId> items;
  {
    OdDbBlockReferencePtr ref = e.pattern.safeOpenObject();
    OdDbBlockTableRecordPtr block = ref->blockTableRecord().safeOpenObject();
    items = block->entityIds();
  }
  ASSERT_EQ(items.size(), 2u);
  // Gives the second item a different source, the upright line, so that Reset has something to
  // undo. The item ids are copied out first because the replacement is addressed by item id.
  ASSERT_TRUE(e.service->ReplaceItems(e.pattern, e.db(), {upright}, {items[1]}, OdGePoint3d(90, 0, 0)));
  int shown = 0;
  answerDialogs({[&](CVyDlgArray& d) {
    ++shown;
    d.form().reset_rect->click();
  }});
  // Only one handler is queued and OK is never pressed, so the click on Reset has to finish the
  // command by itself. The expected starts are those of the original line in both items.
  e.session.Run({"EDITPATTERN", "10.5,0"});
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(samePoints(e.starts(), {{10, 0, 0}, {15, 0, 0}}));
}

TEST(VyCommandEditPattern, EditSourceAndReplaceElementHandOver)
{
  Edit e;
  e.rectangular();
  answerDialogs({[](CVyDlgArray& d) { d.form().editSource_Linear->click(); }});
  // 15.5,0 picks the line of the second item and the empty answer ends that selection. The working
  // set then holds the one line opened for editing.
  QString transcript = e.session.Run({"EDITPATTERN", "10.5,0", "15.5,0", ""});
  EXPECT_TRUE(transcript.contains("Specify elements in pattern")) << transcript.toStdString();
  EXPECT_EQ(app()->GetRefEditName(), CVyString(L"EDITPATTERN"));
  EXPECT_EQ(e.doc()->GetWorkingSet()->Count(), 1);
  transcript = e.session.Run({"EDITPATTERN"});
  EXPECT_TRUE(transcript.contains("EditComponent already active.")) << transcript.toStdString();
  // The open edit has to be closed before the next part, because a further EDITPATTERN is turned
  // away while one is active, as just checked.
  e.session.Run({"CLOSEPATTERN", "Discard"});
  EXPECT_TRUE(app()->GetRefEditName().isEmpty());

  answerDialogs({[](CVyDlgArray& d) { d.form().replaceItem_Linear->click(); }});
  transcript = e.session.Run({"EDITPATTERN", "10.5,0", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Specify the replacement element")) << transcript.toStdString();
}

TEST(VyCommandEditPattern, OnlyAnAssociativePatternIsTaken)
{
  Edit e;
  e.rectangular();
  const OdDbObjectId plain = e.line({0, 50, 0}, {10, 50, 0});
  const OdDbObjectId other = e.line({0, 60, 0}, {10, 60, 0});

  // A pre-selected line is refused; the pick then refuses it too, and empty space asks again.
  e.doc()->getUserIO()->SetPreselection({plain});
  answerDialogs({cancel});
  // The refusal appears twice, for the pre-selected line and for the pick at 5,50, which hits the
  // same line. The prompt appears three times: after the pre-selection, after that pick, and after
  // 50,-50, which hits nothing and gives no message. The last pick finds the pattern.
  QString transcript = e.session.Run({"EDITPATTERN", "5,50", "50,-50", "10.5,0"});
  EXPECT_EQ(transcript.count("Selected entity is not an associative pattern."), 2) << transcript.toStdString();
  EXPECT_EQ(transcript.count("Specify pattern"), 3) << transcript.toStdString();

  // Two pre-selected entities are not a choice: the pick comes without a message.
  e.doc()->getUserIO()->SetPreselection({plain, other});
  transcript = e.session.Run({"EDITPATTERN", "*Cancel*"});
  EXPECT_FALSE(transcript.contains("Selected entity is not an associative pattern.")) << transcript.toStdString();
  EXPECT_TRUE(transcript.contains("Specify pattern"));

  // A pre-selected pattern opens the dialog at once.
  e.doc()->getUserIO()->SetPreselection({e.pattern});
  int shown = 0;
  answerDialogs({[&](CVyDlgArray& d) {
    ++shown;
    cancel(d);
  }});
  transcript = e.session.Run({"EDITPATTERN"});
  EXPECT_EQ(shown, 1) << transcript.toStdString();
  EXPECT_FALSE(transcript.contains("Specify pattern")) << transcript.toStdString();

  // So does a pre-selected path pattern, on its own page.
  const OdDbObjectId path = e.line({0, 80, 0}, {30, 80, 0});
  OdDbObjectId pathPattern;
  e.service->CreatePathPattern(path, {e.line({0, 70, 0}, {1, 70, 0})}, 1, 1, 2, 0, 0, 1, 10, 0, 0,
                               OdGePoint3d(0, 80, 0), OdGeVector3d::kZAxis, 0, true, &pathPattern);
  ASSERT_FALSE(pathPattern.isNull());
  e.doc()->getUserIO()->SetPreselection({pathPattern});
  // Starts at -1 so that a dialog that never opened cannot be taken for a page. Path patterns use
  // page 2, rectangular ones page 1.
  int page = -1;
  answerDialogs({[&](CVyDlgArray& d) {
    page = d.currentPage();
    cancel(d);
  }});
  transcript = e.session.Run({"EDITPATTERN"});
  EXPECT_EQ(page, 2) << transcript.toStdString();
}

TEST(VyCommandEditPattern, InAScriptItRunsTheCommandLineTwin)
{
  Edit e;
  e.rectangular();
  CVyHostSession::Interaction script;
  script.script = true;
  e.session.Host().SetInteraction(script);
  // No dialog handler is queued: in a script the values come from the prompts. R chooses the rows,
  // 2 and 3 are their number and spacing, and X leaves the command with the result written.
  const QString transcript = e.session.Run({"EDITPATTERN", "10.5,0", "R", "2", "3", "X"});
  EXPECT_TRUE(transcript.contains("<veRtical axis>")) << transcript.toStdString();
  EXPECT_TRUE(samePoints(e.starts(), {{10, 0, 0}, {15, 0, 0}, {10, 3, 0}, {15, 3, 0}}));
}
