/*
 * Runs PATTERN from start to end with a scripted dialog and typed input. Each function given to
 * answerDialogs handles one showing of the dialog, in order: it fills in fields, then presses a
 * button that closes it or asks for something on the command line. The strings given to Run after
 * the command name serve those requests between showings, so the two lists have to match step by
 * step. Results are read back from the drawing, as copied lines or as associative pattern
 * entities, and sometimes after an undo.
 */
#include "CVyQtComboBox.h"
#include "CVyQtDialogButtonBox.h"
#include "CVyQtUnitLineEdit.h"
#include "CVyQtUnitSpinBox.h"
#include "OdDbLayerTable.h"
#include "OdDbRay.h"
#include "VyDialogAnswer.h"
#include "CVyAssocPatternUtils.h"
#include "CVyConstraintUtils.h"
#include "CVyView.h"
#include "VyPatternDialogAnswers.h"
#include "VyPatternTestUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace VyPatternTest;

// PATTERN: the dialog's requests served on the command line, the creation, the preview, the
// fallback to the command-line prompts, undo.
namespace
{
// A rectangular page of rows x columns at the spacings.
Answer grid(int rows, int columns, double vertical, double horizontal)
{
  // The values are captured by copy because the function runs later, when the dialog is shown and
  // grid has long returned.
  return [=](CVyDlgArray& d) {
    Ui_CVyDlgArray& ui = d.form();
    ui.tabWidget->setCurrentIndex(1);
    ui.leNumVertical->setValue(rows);
    ui.leNumHorizontal->setValue(columns);
    ui.leVerticalSpacing->setValue(vertical, true);
    ui.leHorizontalSpacing->setValue(horizontal, true);
  };
}

// Joins two answers for the same showing. The order counts: the one that presses a closing or
// picking button goes last, after the fields are filled.
Answer then(Answer a, Answer b)
{
  return [a, b](CVyDlgArray& d) {
    a(d);
    b(d);
  };
}

struct Command : PatternFixture
{
  OdDbObjectId source;
  // The source runs from (0,0) to (1,0), so the start point of an unrotated copy is also its
  // offset from the source.
  Command() { source = line({0, 0, 0}, {1, 0, 0}); }
  void preselect(const std::vector<OdDbObjectId>& ids) { doc()->getUserIO()->SetPreselection(ids); }
  // Start points of the lines other than the source, in drawing order.
  std::vector<OdGePoint3d> copies()
  {
    // Erased lines are left out, so a preview or a creation that was taken back does not count.
    // Any other line a test draws, such as a path, does count.
    std::vector<OdGePoint3d> starts;
    for (const OdDbEntityPtr& e : entities())
      if (e->objectId() != source && !e->isErased())
        if (OdDbLinePtr l = OdDbLine::cast(e.get()))
          starts.push_back(l->startPoint());
    return starts;
  }
};
} // namespace

TEST(VyCommandArray, OkCreatesTheGridOfThePreselectionAndUndoTakesItBack)
{
  Command c;
  c.preselect({c.source});
  answerDialogs({then(grid(2, 3, 5.0, 2.0), ok)});
  c.session.Run({"PATTERN"});
  // Two rows 5 apart and three columns 2 apart make six places, less the one of the source. The
  // comparison also fixes the order: along the first row, then along the second.
  const std::vector<OdGePoint3d> expected{{2, 0, 0}, {4, 0, 0}, {0, 5, 0}, {2, 5, 0}, {4, 5, 0}};
  EXPECT_EQ(c.copies(), expected);
  EXPECT_EQ(CVyDlgArray::_verticalNumberLinear, 2) << "OK keeps the values";
  c.session.Run({"U"});
  EXPECT_TRUE(c.copies().empty());
}

TEST(VyCommandArray, PicksAreServedAndTheDialogComesBackWithThem)
{
  Command c;
  c.preselect({c.source});
  double horizontal = 0, vertical = 0, cellWidth = 0, cellHeight = 0;
  // Each answer reads what the previous request brought and then makes the next one. Clicking a
  // pick button ends the showing, so the value can only be seen in the answer that follows.
  answerDialogs({[](CVyDlgArray& d) {
                   d.form().tabWidget->setCurrentIndex(1);
                   d.form().toolButton_Row->click();
                 },
                 [&](CVyDlgArray& d) {
                   horizontal = d.form().leHorizontalSpacing->getValue();
                   d.form().toolButton_Column->click();
                 },
                 [&](CVyDlgArray& d) {
                   vertical = d.form().leVerticalSpacing->getValue();
                   // The same button as at first, but this time the request is answered with the
                   // Cell keyword, which fills both spacings at once.
                   d.form().toolButton_Row->click();
                 },
                 [&](CVyDlgArray& d) {
                   cellWidth = d.form().leHorizontalSpacing->getValue();
                   cellHeight = d.form().leVerticalSpacing->getValue();
                   cancel(d);
                 }});
  // The inputs fall into three groups: 5,0 to 2,0 gives 2 - 5 = -3 across, 0,2 to 0,5 gives 5 - 2
  // = 3 upwards, and Cell with 0,0 and 2,3 gives a cell of 2 by 3.
  const QString transcript =
    c.session.Run({"PATTERN", "5,0", "2,0", "0,2", "0,5", "Cell", "0,0", "2,3"});
  EXPECT_DOUBLE_EQ(horizontal, -3.0) << "picked to the left";
  EXPECT_DOUBLE_EQ(vertical, 3.0) << "picked upwards";
  EXPECT_DOUBLE_EQ(cellWidth, 2.0);
  EXPECT_DOUBLE_EQ(cellHeight, 3.0);
  EXPECT_TRUE(transcript.contains("Specify horizontal distance between elements")) << transcript.toStdString();
  EXPECT_TRUE(transcript.contains("Specify unit cell"));
  EXPECT_TRUE(c.copies().empty()) << "cancelled";
}

TEST(VyCommandArray, ATypedDistanceKeepsItsSignAndAVerticalPickDownIsNegative)
{
  Command c;
  c.preselect({c.source});
  std::vector<double> seen;
  auto column = [](CVyDlgArray& d) {
    d.form().tabWidget->setCurrentIndex(1);
    d.form().toolButton_Column->click();
  };
  auto note = [&](CVyDlgArray& d) { seen.push_back(d.form().leVerticalSpacing->getValue()); };
  // The value is noted before the button is clicked again; otherwise the first distance would be
  // overwritten unseen by the second.
  answerDialogs({column, then(note, column), then(note, cancel)});
  // The first request takes two points, from y 5 down to y 2, which is -3. The second takes the
  // single number 3 as the distance itself.
  c.session.Run({"PATTERN", "0,5", "0,2", "3"});
  EXPECT_EQ(seen, (std::vector<double>{-3.0, 3.0}));
}

TEST(VyCommandArray, PlainPreviewAcceptedStaysAndOneLeftGoesAway)
{
  Command c;
  c.preselect({c.source});
  answerDialogs({then(grid(1, 3, 1.0, 2.0), preview)});
  // The empty line accepts the preview. If the preview stayed and the pattern were made again as
  // well, the points 2 and 4 would appear twice in the list below.
  QString transcript = c.session.Run({"PATTERN", ""});
  EXPECT_TRUE(transcript.contains("Pick or press ESC to return to dialog or Right-click to accept pattern"));
  EXPECT_EQ(c.copies(), (std::vector<OdGePoint3d>{{2, 0, 0}, {4, 0, 0}})) << "made once";

  // A second fixture starts from a drawing without the copies accepted above.
  Command back;
  back.preselect({back.source});
  int shown = 0;
  answerDialogs({then(grid(1, 3, 1.0, 2.0), preview), [&](CVyDlgArray& d) {
                   ++shown;
                   EXPECT_EQ(int(d.form().leNumHorizontal->value()), 3) << "the values are kept";
                   cancel(d);
                 }});
  // Cancelling at the preview prompt leads back to the dialog, which is what uses up the second
  // answer; the counter shows that this happened once.
  back.session.Run({"PATTERN", "*Cancel*"});
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(back.copies().empty()) << "the preview is erased";
}

TEST(VyCommandArray, SelectButtonTakesLockedEntitiesNoMoreThanThePreselection)
{
  Command c;
  OdDbLayerTableRecordPtr locked = OdDbLayerTableRecord::createObject();
  locked->setName(L"Locked");
  locked->setIsLocked(true);
  OdDbSymbolTablePtr layers = c.db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId layer = layers->add(locked);
  layers.release();
  const OdDbObjectId onLocked = c.line({0, 3, 0}, {1, 3, 0});
  {
    OdDbEntityPtr e = onLocked.safeOpenObject(OdDb::kForWrite);
    e->setLayer(layer);
  }
  // Two entities are offered here, and two again by ALL below. Only the one on the unlocked layer
  // may be counted each time.
  c.preselect({c.source, onLocked});
  std::vector<size_t> counts;
  answerDialogs({[&](CVyDlgArray& d) {
                   std::vector<OdDbObjectId> ids;
                   bool given = false;
                   d.getEntityIdArray(ids, given);
                   counts.push_back(ids.size());
                   d.form().selectButton_Circular->click();
                 },
                 [&](CVyDlgArray& d) {
                   std::vector<OdDbObjectId> ids;
                   bool given = false;
                   d.getEntityIdArray(ids, given);
                   counts.push_back(ids.size());
                   cancel(d);
                 }});
  c.session.Run({"PATTERN", "ALL", ""});
  EXPECT_EQ(counts, (std::vector<size_t>{1, 1}));
}

TEST(VyCommandArray, SelectButtonLeavesOutThePathAndConstraintLayers)
{
  Command c;
  OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
  record->setName(L"DIM_ADSK_CONSTRAINTS");
  OdDbSymbolTablePtr layers = c.db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId layer = layers->add(record);
  layers.release();
  const OdDbObjectId held = c.line({0, 3, 0}, {1, 3, 0});
  OdDbEntity::cast(held.openObject(OdDb::kForWrite).get())->setLayer(layer);
  c.line({0, 10, 0}, {100, 10, 0}); // the path
  std::vector<OdDbObjectId> chosen;
  // The path is picked before the entities are selected, since the selection can leave out the
  // path only once it is known.
  answerDialogs({[](CVyDlgArray& d) {
                   d.form().tabWidget->setCurrentIndex(2);
                   d.form().selectPath->click();
                 },
                 [](CVyDlgArray& d) { d.form().selectButton_Path->click(); },
                 [&](CVyDlgArray& d) {
                   bool given = false;
                   d.getEntityIdArray(chosen, given);
                   cancel(d);
                 }});
  // The point 50,10 lies on the path from (0,10) to (100,10). ALL then offers three lines: one
  // goes for its layer, one for being the path, and the source is left.
  c.session.Run({"PATTERN", "50,10", "ALL", ""});
  EXPECT_EQ(chosen, (std::vector<OdDbObjectId>{c.source})) << "neither the path nor the constrained line";
}

TEST(VyCommandArray, PathPicksRefuseWhatIsNoPathAndTakeACurve)
{
  Command c;
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setBasePoint({0, -20, 0});
  ray->setUnitDir({1, 0, 0});
  c.append(ray.get());
  ray.release();
  c.line({0, 10, 0}, {100, 10, 0});
  c.preselect({c.source});
  bool pathSet = false;
  // One click serves three picks, because a refused pick asks again and the dialog returns only
  // after a curve is taken.
  answerDialogs({[](CVyDlgArray& d) {
                   d.form().tabWidget->setCurrentIndex(2);
                   d.form().selectPath->click();
                 },
                 [&](CVyDlgArray& d) {
                   // The OK button is used as the sign that a path is set; it is read before ok
                   // closes the dialog.
                   pathSet = d.form().buttonBox->button(QDialogButtonBox::Ok)->isEnabled();
                   d.form().cbPathMethod->setCurrentIndex(1);
                   d.form().leTotalNumber_Path->setValue(3);
                   ok(d);
                 }});
  // The first point hits the ray, which is no valid path, the second hits the source, which is
  // already to be copied, and the third hits the line at y 10.
  const QString transcript = c.session.Run({"PATTERN", "50,-20", "0.5,0", "50,10"});
  EXPECT_TRUE(transcript.contains("Selected entity is not a valid path entity.")) << transcript.toStdString();
  EXPECT_TRUE(transcript.contains("Selected path is already specified as pattern entity."));
  EXPECT_TRUE(pathSet);
  EXPECT_EQ(c.copies().size(), 3u) << "the path and two more items";
}

TEST(VyCommandArray, PolarItemsLieWhereTheDialogSaysInARotatedUcs)
{
  Command c;
  // A working plane turned by 90 degrees about Z: its X runs along world Y.
  c.db()->SetUcs({0, 0, 0}, {0, 1, 0}, {-1, 0, 0});
  c.preselect({c.source});
  answerDialogs({[](CVyDlgArray& d) {
    Ui_CVyDlgArray& ui = d.form();
    ui.tabWidget->setCurrentIndex(0);
    ui.cbPolarMethod->setCurrentIndex(0);
    ui.leTotalNumber->setText(QStringLiteral("2"));
    ui.leBetweenAngle->setValue(kPi / 2, true);
    ui.lineEdit_Center_X->setValue(10.0, true); // (10, 0) in the plane is (0, 10) in the world
    ui.cbRotate->setChecked(false);
    ok(d);
  }});
  c.session.Run({"PATTERN"});
  const std::vector<OdGePoint3d> found = c.copies();
  // Two items include the source, so one copy is left. From the centre the base lies at (0,-10),
  // and a quarter turn counter-clockwise makes that (10,0). A clockwise turn would end at
  // (-10,10), and a centre read in world coordinates at (10,-10), so the point tells these
  // mistakes apart.
  ASSERT_EQ(found.size(), 1u);
  // The source's base is its start (0,0); a quarter turn about (0,10) takes it to (10,10).
  EXPECT_NEAR(found[0].x, 10.0, 1e-9);
  EXPECT_NEAR(found[0].y, 10.0, 1e-9);
}

TEST(VyCommandArray, InAScriptPatternRunsTheCommandLinePrompts)
{
  Command c;
  CVyHostSession::Interaction script;
  // The script flag has to be set before the run. No dialog answers are given, since the command
  // must ask for everything on the command line.
  script.script = true;
  c.session.Host().SetInteraction(script);
  // After the selection come the option, one row, three columns and the spacing 2, hence copies at
  // x 2 and x 4.
  const QString transcript = c.session.Run({"PATTERN", "ALL", "", "Linear", "1", "3", "2"});
  EXPECT_TRUE(transcript.contains("Specify pattern option")) << transcript.toStdString();
  EXPECT_EQ(c.copies(), (std::vector<OdGePoint3d>{{2, 0, 0}, {4, 0, 0}}));
}

namespace
{
// Uses the pattern utilities without testing for null, so callers first skip their test when the
// module is not loaded.
std::vector<OdDbObjectId> patternsIn(Command& c)
{
  std::vector<OdDbObjectId> found;
  for (const OdDbEntityPtr& e : c.entities())
    if (!e->isErased() && CVyAssocPatternUtils::Get()->IsAssocPattern(e.get()))
      found.push_back(e->objectId());
  return found;
}

// Counts entities that still exist but have any temporary hidden flag set; erased ones do not
// count.
int hiddenIn(Command& c)
{
  int hidden = 0;
  for (const OdDbEntityPtr& e : c.entities())
    hidden += !e->isErased() && e->tempHiddenFlags() ? 1 : 0;
  return hidden;
}

// The page runs first because it chooses the tab, and the tab decides which check box is set: the
// polar page has its own, the others use the linear one.
Answer associative(Answer page)
{
  return [page](CVyDlgArray& d) {
    page(d);
    (d.currentPage() == 0 ? d.form().cbCircularAssociate : d.form().cbLinearAssociate)->setChecked(true);
  };
}
} // namespace

TEST(VyCommandArray, AssociativeOkMakesOnePatternOfTheSourcesAndUndoTakesItBack)
{
  Command c;
  if (!CVyAssocPatternUtils::Get())
    GTEST_SKIP() << "the pattern module is not loaded";
  c.preselect({c.source});
  answerDialogs({then(associative(grid(2, 2, 5.0, 2.0)), ok)});
  c.session.Run({"PATTERN"});
  const std::vector<OdDbObjectId> made = patternsIn(c);
  ASSERT_EQ(made.size(), 1u);
  int rows = 0, columns = 0;
  double rowSpacing = 0, columnSpacing = 0, angle = 0;
  OdGePoint3d base;
  CVyAssocPatternUtils::Get()->GetRectangularParams(made[0], rows, rowSpacing, columns, columnSpacing, angle, base);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(columns, 2);
  EXPECT_DOUBLE_EQ(rowSpacing, 5.0);
  EXPECT_DOUBLE_EQ(columnSpacing, 2.0);
  c.session.Run({"U"});
  EXPECT_TRUE(patternsIn(c).empty());
  // Opening without asking for erased objects gives null for an erased one, so a non-null result
  // means that undo brought the source back.
  EXPECT_FALSE(c.source.openObject().isNull()) << "the source is back";
}

TEST(VyCommandArray, AssociativePreviewIsMadeOfClonesAndTheSourcesComeBack)
{
  Command c;
  if (!CVyAssocPatternUtils::Get())
    GTEST_SKIP() << "the pattern module is not loaded";
  c.preselect({c.source});
  // Starts at -1 so that the check for 0 also fails when the dialog does not come back and the
  // second answer never runs.
  int hiddenWhileAsked = -1;
  answerDialogs({then(associative(grid(1, 3, 1.0, 2.0)), preview), [&](CVyDlgArray& d) {
                   EXPECT_TRUE(patternsIn(c).empty()) << "going back erases the preview";
                   hiddenWhileAsked = hiddenIn(c);
                   cancel(d);
                 }});
  c.session.Run({"PATTERN", "*Cancel*"});
  EXPECT_EQ(hiddenWhileAsked, 0) << "the sources are shown again";
  EXPECT_TRUE(patternsIn(c).empty());
  OdDbEntityPtr source = c.source.openObject();
  ASSERT_TRUE(source);
  EXPECT_FALSE(source->isErased());

  // Accepted: the preview goes and the pattern is made once more, of the sources themselves.
  c.preselect({c.source});
  answerDialogs({then(associative(grid(1, 3, 1.0, 2.0)), preview)});
  c.session.Run({"PATTERN", ""});
  // Two patterns here would mean that the one made for the preview was left beside the final one.
  EXPECT_EQ(patternsIn(c).size(), 1u);
  EXPECT_EQ(hiddenIn(c), 0);
}

TEST(VyCommandArray, AClockwiseDrawingTurnsAssociativeAnglesAsPlainOnes)
{
  Command c;
  if (!CVyAssocPatternUtils::Get())
    GTEST_SKIP() << "the pattern module is not loaded";
  // With ANGDIR at 1 angles are measured clockwise, so 30 degrees entered in the dialog must be
  // stored as -30 in the pattern.
  c.db()->setANGDIR(1);
  c.preselect({c.source});
  answerDialogs({then(associative([](CVyDlgArray& d) {
                   Ui_CVyDlgArray& ui = d.form();
                   ui.tabWidget->setCurrentIndex(0);
                   ui.cbPolarMethod->setCurrentIndex(0);
                   ui.leTotalNumber->setText(QStringLiteral("3"));
                   ui.leBetweenAngle->setValue(kPi / 6, true);
                   ui.lineEdit_Center_X->setValue(10.0, true);
                 }),
                      ok)});
  c.session.Run({"PATTERN"});
  std::vector<OdDbObjectId> made = patternsIn(c);
  ASSERT_EQ(made.size(), 1u);
  bool clockwise = true;
  double between = 0, fill = 0;
  int count = 0;
  OdGePoint3d base, centre;
  CVyAssocPatternUtils::Get()->GetPolarParams(made[0], clockwise, between, fill, count, base, centre);
  EXPECT_NEAR(degrees(between), -30.0, 1e-9);
  EXPECT_EQ(count, 3);

  // A new line is drawn because the first source now belongs to the polar pattern.
  const OdDbObjectId other = c.line({0, 50, 0}, {1, 50, 0});
  c.preselect({other});
  answerDialogs({then(associative(then(grid(2, 2, 1.0, 1.0), [](CVyDlgArray& d) {
                   d.form().lineEdit_A->setValue(kPi / 6, true);
                 })),
                      ok)});
  c.session.Run({"PATTERN"});
  made = patternsIn(c);
  // The polar pattern is still in the drawing, so there are two now, and the rectangular one, made
  // later, is read as the second.
  ASSERT_EQ(made.size(), 2u);
  int rows = 0, columns = 0;
  double rowSpacing = 0, columnSpacing = 0, angle = 0;
  CVyAssocPatternUtils::Get()->GetRectangularParams(made[1], rows, rowSpacing, columns, columnSpacing, angle, base);
  EXPECT_NEAR(degrees(angle), -30.0, 1e-9) << "turned clockwise as the drawing measures";
}

TEST(VyCommandArray, ACancelledTangentClearsItAndAnAcceptedPreviewIsOneStepOfUndo)
{
  Command c;
  c.preselect({c.source});
  // Starts as true, so the test fails if the dialog is not shown again after the cancelled
  // request.
  bool removable = true;
  answerDialogs({[](CVyDlgArray& d) {
                   d.form().tabWidget->setCurrentIndex(2);
                   // A direction is set beforehand so that the cancelled request has something to
                   // clear.
                   d.setTangentDir({1, 0, 0});
                   d.form().tbTangentDir->click();
                 },
                 [&](CVyDlgArray& d) {
                   removable = d.form().pbTangentDir->isEnabled();
                   cancel(d);
                 }});
  c.session.Run({"PATTERN", "*Cancel*"});
  EXPECT_FALSE(removable) << "the tangent direction is dropped";

  c.preselect({c.source});
  answerDialogs({then(grid(1, 3, 1.0, 2.0), preview)});
  c.session.Run({"PATTERN", ""});
  EXPECT_EQ(c.copies().size(), 2u);
  // A single U must remove both copies. If the preview and its acceptance were separate steps,
  // something could be left after it.
  c.session.Run({"U"});
  EXPECT_TRUE(c.copies().empty());
}

TEST(VyCommandArray, ThePathPickIsSeenAlongTheViewOnThePlaneOfThePath)
{
  // The path lies 10 above the pick; looking along (1, 0, 1) the pick at x 45 meets the path at
  // x 55, on its second half, so the items are laid from its end: the source stays and the
  // items follow it at the steps back from the end, to its left.
  const struct
  {
    OdGeVector3d direction;
    bool fromEnd;
  } cases[] = {{{0, 0, 1}, false}, {{1, 0, 1}, true}};
  // The straight view serves as the control: the pick stays at x 45, on the first half of a path
  // 100 long, and the items start from its beginning.
  for (const auto& k : cases)
  {
    Command c;
    const OdDbObjectId path = c.line({0, 0, 10}, {100, 0, 10});
    ASSERT_TRUE(c.doc()->GetActiveView()->SetViewDirection(k.direction));
    c.preselect({c.source});
    answerDialogs({[](CVyDlgArray& d) {
                     d.form().tabWidget->setCurrentIndex(2);
                     d.form().selectPath->click();
                   },
                   [](CVyDlgArray& d) {
                     d.form().cbPathMethod->setCurrentIndex(0);
                     d.form().leTotalNumber_Path->setValue(3);
                     d.form().leDistance_Path->setValue(10.0, true);
                     ok(d);
                   }});
    c.session.Run({"PATTERN", "45,0"});
    int items = 0;
    for (const OdDbEntityPtr& e : c.entities())
      if (OdDbLinePtr l = OdDbLine::cast(e.get()))
        if (e->objectId() != path && e->objectId() != c.source)
        {
          ++items;
          const double middle = (l->startPoint().x + l->endPoint().x) / 2.0;
          // The source spans x 0 to 1, so its middle is 0.5 and an item on either side shows the
          // direction of the layout. The middle is compared because it is the same whichever end
          // of the line comes first.
          EXPECT_EQ(k.fromEnd, middle < 0.5) << "direction x " << k.direction.x << ", item at " << middle;
        }
    // Three items are asked for and the source is one of them, so two new lines must be found.
    EXPECT_EQ(items, 2);
  }
}

namespace
{
// Constraints that keep the last source out of any pattern.
struct KeepLastOut : CVyConstraintUtils
{
  // Stays null until the command calls in, so the later comparison shows both that the call was
  // made and which drawing it was for.
  OdDbDatabase* database = nullptr;
  // Changes the list in place, and the caller goes on with what is left. The check for an empty
  // list is needed because pop_back on one is undefined.
  void PrepareSourceIds(OdDbDatabase* db, std::vector<OdDbObjectId>& ids) override
  {
    database = db;
    if (!ids.empty())
      ids.pop_back();
  }
};
} // namespace

TEST(VyCommandArray, TheConstraintsPrepareTheSourcesOfAnAssociativePattern)
{
  Command c;
  if (!CVyAssocPatternUtils::Get())
    GTEST_SKIP() << "the pattern module is not loaded";
  const OdDbObjectId kept = c.line({0, 3, 0}, {1, 3, 0});
  KeepLastOut constraints;
  SetConstraintUtils(&constraints);
  // The line to be kept is passed last, as that is the one the constraints take out.
  c.preselect({c.source, kept});
  answerDialogs({then(associative(grid(2, 2, 5.0, 2.0)), ok)});
  c.session.Run({"PATTERN"});
  // Reset before the checks, because a failing ASSERT leaves the test at once and would otherwise
  // leave a pointer to a local object registered.
  SetConstraintUtils(nullptr);
  EXPECT_EQ(constraints.database, c.db());
  ASSERT_EQ(patternsIn(c).size(), 1u);
  // The second argument allows erased objects to be opened; without it the result would be null
  // and could not be asked whether it is erased.
  EXPECT_TRUE(OdDbEntityPtr(c.source.openObject(OdDb::kForRead, true))->isErased()) << "taken into the pattern";
  OdDbEntityPtr left = kept.openObject();
  ASSERT_TRUE(left);
  EXPECT_FALSE(left->isErased()) << "the source the constraints took out stays as it was";
}
