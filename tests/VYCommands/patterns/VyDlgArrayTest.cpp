/*
 * Tests the pattern dialog by setting its widgets directly and reading back fields, results and
 * preview drawings, without a user. The Dialog fixture builds a dialog for a chosen page and
 * entities, and its helpers imitate typing and count what a preview draws. Many tests are tables:
 * starting values are set with signals blocked, one field is then changed with signals on, and the
 * values derived from it are compared. Static members of the dialog class and application settings
 * outlive a single dialog, so some tests set or check them explicitly.
 */
#include "CVyPreviewWidget.h"
#include "CVyQtComboBox.h"
#include "CVyQtDialogButtonBox.h"
#include "CVyQtUnitLineEdit.h"
#include "CVyQtUnitSpinBox.h"
#include "OdDbArc.h"
#include "OdDbOtherTables.h"
#include "CVyAssocPatternUtils.h"
#include "VyPatternTestUtils.h"

#include <QCheckBox>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace VyPatternTest;

// The pattern dialog on its own: checks, derived values, limits, the path page's rules, the
// picks it asks for, what it hands back and its schematic previews.
namespace
{
// Adds the dialog under test to the common pattern fixture. The base class is constructed first,
// so its document is there when the context below is made from it.
struct Dialog : PatternFixture
{
  CVyCommandContext context{doc()->getUserIO(), doc()};
  // Takes world points to the pattern plane. The dialog gets it on construction, so a test that
  // needs another plane must set it before open.
  OdGeMatrix3d toPlane;
  // Replaced by open, which destroys the dialog before it; references taken from ui() earlier then
  // dangle.
  std::unique_ptr<CVyDlgArray> dialog;

  // Kinds 0, 1 and 2 stand for the rectangular, path and polar pages.
  CVyDlgArray& open(const std::vector<OdDbObjectId>& ids = {}, int kind = 2)
  {
    // Set before construction, because the new dialog takes its first page from this setting.
    app()->SetInt(L"PATTERNTYPE", kind);
    dialog.reset(new CVyDlgArray(&context, OdSmartPtr<CVyDatabase>(db()), doc()->getUserIO(), !ids.empty(), toPlane,
                                 OdDbObjectId(), nullptr));
    // With no ids the call is left out, so the dialog is seen in its untouched state.
    if (!ids.empty())
      dialog->setIdArray(ids);
    return *dialog;
  }
  Ui_CVyDlgArray& ui() { return dialog->form(); }
  bool okEnabled() { return ui().buttonBox->button(QDialogButtonBox::Ok)->isEnabled(); }
  // Types into a field and leaves it.
  void type(QLineEdit* field, const QString& text)
  {
    // Setting text from code does not emit editingFinished, so it is sent by hand. Checks tied to
    // the text itself have already run by then.
    field->setText(text);
    emit field->editingFinished();
  }
  double angle(CVyQtUnitLineEdit* field) { return degrees(field->getValue()); }
  // Circles of the radius in a preview's drawing.
  int markers(CVyPreviewWidget* preview, double radius)
  {
    OdDbDatabase* database = preview->previewDatabase();
    // Tells a preview without a drawing apart from a drawing without markers, which gives 0.
    if (!database)
      return -1;
    int count = 0;
    OdDbBlockTableRecordPtr space = database->getModelSpaceId().safeOpenObject();
    // The radius picks the markers out from other circles in the same drawing; the tests pass a
    // different one per page.
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbCirclePtr c = OdDbCircle::cast(it->entity().get()))
        count += std::fabs(c->radius() - radius) < 1e-9 ? 1 : 0;
    return count;
  }
  // Counts whatever is drawn, so 0 means a blank preview. The preview must already have a drawing,
  // since there is no check for null here.
  int entityCount(CVyPreviewWidget* preview)
  {
    int count = 0;
    OdDbBlockTableRecordPtr space = preview->previewDatabase()->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      ++count;
    return count;
  }
};
} // namespace

TEST(VyDlgArray, ThePageShownFirstFollowsTheKindSettingAndOkNeedsEntities)
{
  Dialog d;
  // The page order differs from the kind numbers: rectangular 0 is page 1, path 1 is page 2 and
  // polar 2 is page 0. An unknown kind such as 7 falls back to the polar page.
  const struct
  {
    int kind, page;
  } cases[] = {{0, 1}, {1, 2}, {2, 0}, {7, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(d.open({}, c.kind).currentPage(), c.page) << c.kind;
  EXPECT_FALSE(d.okEnabled()) << "no entities";
  EXPECT_EQ(d.dialog->windowTitle(), QStringLiteral("Pattern"));
  EXPECT_EQ(d.dialog->GetHelpId(), 1210);
  const OdDbObjectId line = d.line({0, 0, 0}, {10, 4, 0});
  d.dialog->setIdArray({line});
  EXPECT_TRUE(d.okEnabled());
  EXPECT_EQ(d.ui().selectLabel_Path->text(), QStringLiteral("1 entity specified."));
  // Extents of 10 by 4 along the plane's axes give spacings of half again.
  EXPECT_DOUBLE_EQ(d.ui().leHorizontalSpacing->getValue(), 15.0);
  EXPECT_DOUBLE_EQ(d.ui().leVerticalSpacing->getValue(), 6.0);
  EXPECT_DOUBLE_EQ(d.ui().leRowSpacing->getValue(), 6.0);
  // The same id seven times counts as seven, so duplicates are not merged.
  d.dialog->setIdArray(std::vector<OdDbObjectId>(7, line));
  EXPECT_EQ(d.ui().selectLabel_Circular->text(), QStringLiteral("7 entities specified."));
  d.dialog->setIdArray({});
  EXPECT_EQ(d.ui().selectLabel_Linear->text(), QStringLiteral("No entities specified."));
  EXPECT_FALSE(d.okEnabled());

  // The path page wants a path as well; without one its row distance follows the entities.
  d.dialog->setIdArray({line});
  d.ui().tabWidget->setCurrentIndex(2);
  EXPECT_FALSE(d.okEnabled());
  // The direction of a path is not known yet, so the diagonal of the extents is used: the square
  // root of 10² + 4² = 116, times 1.5.
  EXPECT_NEAR(d.ui().lineEdit_Dist_Path->getValue(), 1.5 * std::sqrt(116.0), 1e-9);
  // An open path of length 100; the last argument says whether the path is closed.
  d.dialog->setTotalPathParams(100.0, true, false);
  EXPECT_TRUE(d.okEnabled());
  EXPECT_EQ(d.ui().selectPathLabel->text(), QStringLiteral("Path specified."));
}

TEST(VyDlgArray, PolarValuesFollowFromEachOtherByTheMethod)
{
  const struct
  {
    // Decides which value is derived: method 0 the fill from total and between, method 1 the total
    // from fill and between, method 2 the between from total and fill.
    int method;
    double fill, between;
    int total;
    // Starting values alone derive nothing, since they are set with signals blocked; typing this
    // field sets off the calculation.
    const char* field; // the field typed last
    QString typed;
    // An open fill of 180 with 45 between gives 180 / 45 + 1 = 5 items, while a full circle gives
    // 360 / 45 = 8. A broken quotient is cut: 180 / 50 = 3.6 becomes 3, plus the first item makes
    // 4. In method 0, 3 x 20 = 60 takes the sign of the old fill and becomes -60. When that
    // product passes a turn, the fill is 360 and the total drops to 360 / 100, cut to 3.
    double expectFill, expectBetween;
    int expectTotal;
  } cases[] = {
    {1, 360, 30, 4, "between", "45", 360, 45, 8},   // a full circle adds no item
    {1, 180, 30, 4, "between", "45", 180, 45, 5},
    {1, -180, 30, 4, "between", "50", -180, 50, 4}, // rounded alike for both signs
    {1, 180, 30, 4, "between", "50", 180, 50, 4},
    {1, 360, 30, 4, "between", "0", 360, 360, 1},   // zero between becomes a full turn
    {0, 360, 30, 5, "between", "100", 360, 100, 3}, // (5 - 1) x 100 is over a turn
    {0, -90, 30, 4, "between", "20", -60, 20, 4},   // the fill keeps its sign
    {2, 90, 30, 3, "total", "4", 90, 30, 4},
    {2, 360, 30, 3, "total", "4", 360, 90, 4},
    {2, 0, 30, 4, "fill", "0", 360, 90, 4},         // zero fill becomes a full turn
  };
  for (const auto& c : cases)
  {
    Dialog d;
    CVyDlgArray& dialog = d.open({d.line({5, 0, 0}, {6, 0, 0})});
    Ui_CVyDlgArray& ui = d.ui();
    ui.cbPolarMethod->setCurrentIndex(c.method);
    {
      // Without the blockers, each assignment could recompute the others and spoil the starting
      // state. They end with the inner braces, so the typing below reaches the dialog again.
      const QSignalBlocker a(ui.leFillAngle), b(ui.leBetweenAngle), t(ui.leTotalNumber);
      ui.leFillAngle->setValue(c.fill * kPi / 180, true);
      ui.leBetweenAngle->setValue(c.between * kPi / 180, true);
      ui.leTotalNumber->setText(QString::number(c.total));
    }
    // These statics belong to the class and keep values from dialogs of earlier cases, so they are
    // brought in line with the fields.
    CVyDlgArray::_btwAngle = c.between * kPi / 180;
    CVyDlgArray::_totalNumber = c.total;
    const QString field = QString::fromLatin1(c.field);
    if (field == "between")
      d.type(ui.leBetweenAngle, c.typed);
    else if (field == "fill")
      d.type(ui.leFillAngle, c.typed);
    else
      d.type(ui.leTotalNumber, c.typed);
    const QString label = QStringLiteral("method %1 fill %2 %3 %4").arg(c.method).arg(c.fill).arg(field, c.typed);
    // All three fields are checked, the typed one too, because the dialog may correct it: a
    // between of 0 becomes 360.
    EXPECT_NEAR(d.angle(ui.leFillAngle), c.expectFill, 1e-9) << label.toStdString();
    EXPECT_NEAR(d.angle(ui.leBetweenAngle), c.expectBetween, 1e-9) << label.toStdString();
    EXPECT_EQ(ui.leTotalNumber->text().toInt(), c.expectTotal) << label.toStdString();
    (void)dialog;
  }
}

TEST(VyDlgArray, PolarChecksLockTheDialogUntilTheFieldIsRight)
{
  Dialog d;
  d.open({d.line({5, 0, 0}, {6, 0, 0})});
  Ui_CVyDlgArray& ui = d.ui();
  // One item on one row and level of an associative pattern is refused.
  ui.cbCircularAssociate->setChecked(true);
  // Setting the text is enough here; the check runs while the field is being changed, before it is
  // left.
  ui.leTotalNumber->setText(QStringLiteral("1"));
  // The red background marks the field to mend, while the other controls are locked.
  EXPECT_EQ(ui.leTotalNumber->palette().color(QPalette::Base), QColor(255, 128, 128));
  EXPECT_FALSE(ui.selectButton_Linear->isEnabled());
  EXPECT_FALSE(ui.leFillAngle->isEnabled());
  EXPECT_FALSE(d.okEnabled());
  // Two rows make two items out of a total of 1, so the pattern is allowed and the lock is lifted.
  ui.sbRows->setValue(2);
  EXPECT_TRUE(ui.selectButton_Linear->isEnabled());
  EXPECT_TRUE(d.okEnabled());

  // Method 1: an angle between larger than the fill is told once.
  ui.cbCircularAssociate->setChecked(false);
  ui.leTotalNumber->setText(QStringLiteral("4"));
  ui.cbPolarMethod->setCurrentIndex(1);
  // The fill comes first, so that the between typed next has something to be compared with: 90 is
  // more than 60.
  d.type(ui.leFillAngle, "60");
  d.type(ui.leBetweenAngle, "90");
  // Message boxes are collected in a list instead of waiting for a user; an ASSERT guards the
  // index below.
  ASSERT_EQ(d.boxes.size(), 1);
  EXPECT_TRUE(d.boxes[0].startsWith(QStringLiteral("Angle in between(90"))) << d.boxes[0].toStdString();
  EXPECT_FALSE(d.okEnabled());
  // 80 is still over 60, so OK stays off, but the user is not told a second time.
  d.type(ui.leBetweenAngle, "80");
  EXPECT_EQ(d.boxes.size(), 1) << "not repeated";
  // 30 fits into the fill of 60 and clears the error.
  d.type(ui.leBetweenAngle, "30");
  EXPECT_TRUE(d.okEnabled());
}

TEST(VyDlgArray, WithoutEntitiesNothingIsDerived)
{
  Dialog empty;
  empty.open();
  empty.type(empty.ui().leBetweenAngle, "10");
  // The total keeps its starting value of 4; a derivation from 10 degrees would have changed it.
  EXPECT_EQ(empty.ui().leTotalNumber->text(), QStringLiteral("4"));
  EXPECT_FALSE(empty.okEnabled());
}

TEST(VyDlgArray, RectangularCountsStayWithinTheLimitAndOkChecksTheFields)
{
  Dialog d;
  // Ten sources make the limit bite early, as the limit counts created entities, not items.
  std::vector<OdDbObjectId> ten;
  for (int i = 0; i < 10; ++i)
    ten.push_back(d.line({double(i), 0, 0}, {double(i), 1, 0}));
  d.open(ten, 0);
  Ui_CVyDlgArray& ui = d.ui();
  // Set before the horizontal count, because the count changed last is the one that gets cut: 10 x
  // 100 x 200 = 200000 is over the limit.
  ui.leNumVertical->setValue(100);
  ui.leNumHorizontal->setValue(200);
  EXPECT_EQ(int(ui.leNumHorizontal->value()), 100) << "100000 / (10 x 100)";
  EXPECT_TRUE(d.session.CommandLine().Transcript().contains("exceeding the limit of 100000 entities"));

  ui.leNumVertical->setValue(1);
  ui.leNumHorizontal->setValue(1);
  EXPECT_FALSE(d.dialog->validateOn_Ok_PreviewBtn());
  EXPECT_TRUE(d.session.CommandLine().Transcript().contains("One-element Pattern, nothing to do."));
  // Back to more than one item, so that a refusal below can come only from the bad field.
  ui.leNumHorizontal->setValue(3);
  // Each axis message names its own field's axis.
  const struct
  {
    CVyQtUnitLineEdit* field;
    const char* message;
  } cases[] = {{ui.leVerticalSpacing, "Invalid vertical axis value!"},
               {ui.leHorizontalSpacing, "Invalid horizontal axis value!"},
               {ui.lineEdit_A, "Invalid pattern angle value!"}};
  for (const auto& c : cases)
  {
    // Put back at the end of the round, so that one field at a time is wrong and the message must
    // be its own.
    const QString kept = c.field->text();
    c.field->setText(QStringLiteral("abc"));
    EXPECT_FALSE(d.dialog->validateOn_Ok_PreviewBtn());
    EXPECT_TRUE(d.session.CommandLine().Transcript().contains(c.message)) << c.message;
    c.field->setText(kept);
  }
  EXPECT_TRUE(d.dialog->validateOn_Ok_PreviewBtn());
  // 10 x 40000 x 1 passes the spin box but not the limit.
  ui.leNumVertical->setMaximum(100000);
  {
    // With signals blocked the dialog does not cut the count on entry, so the check made on OK has
    // to find the excess itself.
    const QSignalBlocker block(ui.leNumVertical);
    ui.leNumVertical->setValue(40000);
  }
  EXPECT_FALSE(d.dialog->validateOn_Ok_PreviewBtn());
}

TEST(VyDlgArray, PathCountSpacingAndLengthStayConsistent)
{
  const struct
  {
    // Method 0 keeps both values as far as they fit, method 1 derives the distance from the count,
    // and method 2 the count from the distance.
    int method;
    bool closed;
    const char* field;
    // Values in the fields before the named one is reported as edited.
    double distance;
    int count;
    // On a length of 100, 5 items leave 4 gaps of 25 on an open path but 5 gaps of 20 on a closed
    // one. A distance of 30 fits 3 times, which makes 4 items open and 3 closed. In method 0, 5
    // items 30 apart need 120, so the count drops to 4. For 12 items 10 apart the count was edited
    // last, so the distance gives way: 100 / 11.
    double expectDistance;
    int expectCount;
  } cases[] = {
    {1, false, "count", 1, 5, 25, 5},       {1, true, "count", 1, 5, 20, 5},
    {1, false, "count", 1, 1, 100, 1},      {2, false, "distance", 30, 1, 30, 4},
    {2, true, "distance", 30, 1, 30, 3},    {0, false, "distance", 30, 5, 30, 4},
    {0, false, "count", 10, 11, 10, 11},    {0, false, "count", 10, 12, 100.0 / 11, 12},
  };
  for (const auto& c : cases)
  {
    Dialog d;
    d.open({d.line({0, 0, 0}, {2, 0, 0})}, 1);
    Ui_CVyDlgArray& ui = d.ui();
    // The length has to be known before a field is edited, since both derivations divide it.
    d.dialog->setTotalPathParams(100.0, true, c.closed);
    ui.cbPathMethod->setCurrentIndex(c.method);
    {
      // Keeps the pair as the table gives it until one of the two signals below is sent.
      const QSignalBlocker a(ui.leDistance_Path), b(ui.leTotalNumber_Path);
      ui.leDistance_Path->setValue(c.distance, true);
      ui.leTotalNumber_Path->setValue(c.count);
    }
    if (QString::fromLatin1(c.field) == "count")
      emit ui.leTotalNumber_Path->editingFinished();
    else
      emit ui.leDistance_Path->editingFinished();
    const std::string label = QStringLiteral("method %1 closed %2 %3").arg(c.method).arg(c.closed).arg(c.field).toStdString();
    EXPECT_NEAR(ui.leDistance_Path->getValue(), c.expectDistance, 1e-9) << label;
    EXPECT_EQ(ui.leTotalNumber_Path->value(), c.expectCount) << label;
  }
}

TEST(VyDlgArray, PathDefaultsRowsAndPathSpacingPicks)
{
  Dialog d;
  d.open({d.line({0, 0, 0}, {2, 0, 0})}, 1);
  Ui_CVyDlgArray& ui = d.ui();
  d.dialog->setTotalPathParams(100.0, true, false);
  // The source is 2 long, so the spacing starts at 1.1 x 2 = 2.2 and the row distance at 1.5 x 2 =
  // 3.
  EXPECT_NEAR(ui.leDistance_Path->getValue(), 2.2, 1e-9);
  EXPECT_NEAR(ui.lineEdit_Dist_Path->getValue(), 3.0, 1e-9);
  // 100 / 2.2 is 45.45, cut to 45 gaps, which makes 46 items on an open path.
  EXPECT_EQ(ui.leTotalNumber_Path->value(), 46);

  // Measure with a spacing of 0 takes the last good spacing back.
  ui.cbPathMethod->setCurrentIndex(2);
  d.type(ui.leDistance_Path, "0");
  EXPECT_NEAR(ui.leDistance_Path->getValue(), 2.2, 1e-9);

  // Rows: the spacing controls follow, and the limit counts the sources.
  EXPECT_FALSE(ui.lineEdit_Dist_Path->isEnabled());
  ui.leNumHorizontal_PathRow->setValue(2);
  EXPECT_TRUE(ui.lineEdit_Dist_Path->isEnabled());
  // With one source, 60000 items on 2 rows are already 120000 entities, so the row count has to
  // fall back to 100000 / 60000, cut to 1.
  ui.leTotalNumber_Path->setValue(60000);
  ui.leNumHorizontal_PathRow->setValue(2);
  ui.leNumHorizontal_PathRow->setValue(3);
  EXPECT_EQ(int(ui.leNumHorizontal_PathRow->value()), 1);
  EXPECT_FALSE(ui.pushButton_Dist_Path->isEnabled());

  // A row spacing of 0 leaves only the fields to mend editable.
  ui.leTotalNumber_Path->setValue(6);
  // The row count is back at 1, which disables this field, so the test enables it by hand.
  ui.lineEdit_Dist_Path->setEnabled(true);
  ui.lineEdit_Dist_Path->setText(QStringLiteral("0"));
  EXPECT_FALSE(ui.leDistance_Path->isEnabled());
  EXPECT_TRUE(ui.lineEdit_Dist_Path->isEnabled());
  EXPECT_FALSE(ui.selectPath->isEnabled()) << "the outer controls are locked";
  EXPECT_FALSE(d.okEnabled());
  ui.lineEdit_Dist_Path->setText(QStringLiteral("4"));
  // A valid distance frees the outer controls again, without the field being left.
  EXPECT_TRUE(ui.selectPath->isEnabled());

  // Picked distances come in through this setter; those of 0 or less are dropped and the old
  // spacing stays.
  d.dialog->setDist_Path(-1.0);
  d.dialog->setDist_Path(0.0);
  EXPECT_NEAR(ui.leDistance_Path->getValue(), 2.2, 1e-9) << "no spacing of 0 or less is taken";
  d.dialog->setDist_Path(5.0);
  EXPECT_NEAR(ui.leDistance_Path->getValue(), 5.0, 1e-9);

  ui.leTotalNumber_Path->setValue(1);
  // One item on one row is a single element, which is refused as on the rectangular page.
  EXPECT_FALSE(d.dialog->validateOn_Ok_PreviewBtn());
  EXPECT_TRUE(d.session.CommandLine().Transcript().contains("One-element Pattern, nothing to do."));
}

TEST(VyDlgArray, PickButtonsCloseWithTheirRequestModeAndPrompt)
{
  Dialog d;
  d.open({d.line({5, 0, 0}, {6, 0, 0})});
  Ui_CVyDlgArray& ui = d.ui();
  // The centre is set before the clicks, because the fill angle pick takes its axis point from
  // these fields.
  ui.lineEdit_Center_X->setValue(3.0, true);
  ui.lineEdit_Center_Y->setValue(4.0, true);
  const struct
  {
    QAbstractButton* button;
    // The request is the dialog's result, which tells the caller what to ask for; the mode says
    // which field the answer belongs to. Not every button sets a mode or prompt of its own:
    // requests 5 and 10 keep mode 7 from the base point pick, and 2, 8 and 9 keep the last prompt
    // as well. The rows therefore depend on their order.
    int request, mode;
    const char* prompt;
  } cases[] = {
    {ui.toolButton_Row, 4, 2, "Specify horizontal distance between elements"},
    {ui.toolButton_Column, 4, 1, "Specify vertical distance between elements"},
    {ui.tbLevelSpacing, 4, 8, "Specify distance between levels"},
    {ui.tbRowSpacing, 4, 9, "Specify distance between rows"},
    {ui.toolButton_Angle, 6, 3, "Specify pattern angle"},
    {ui.tbFillAngle, 6, 4, "Specify angle to fill"},
    {ui.toolButton_CenterPoint, 3, 6, "Specify pattern center point"},
    {ui.pushButton_BasePoint_Path, 3, 7, "Specify pattern base point"},
    {ui.tb_distance_Path, 5, 7, "Specify spacing between elements"},
    {ui.pushButton_Dist_Path, 10, 7, "Specify spacing between rows"},
    {ui.selectButton_Path, 2, 7, "Specify spacing between rows"},
    {ui.selectPath, 8, 7, "Specify spacing between rows"},
    {ui.tbTangentDir, 9, 7, "Specify spacing between rows"},
  };
  for (const auto& c : cases)
  {
    // A click on a disabled button does nothing, and some of these are disabled in the dialog's
    // present state.
    c.button->setEnabled(true);
    c.button->click();
    EXPECT_EQ(d.dialog->result(), c.request) << c.prompt;
    EXPECT_EQ(d.dialog->pickMode(), c.mode) << c.prompt;
    EXPECT_EQ(d.dialog->pickPrompt(), QString::fromLatin1(c.prompt));
  }
  OdGePoint3d axis;
  d.dialog->getAxisPoint(axis);
  EXPECT_EQ(axis, OdGePoint3d(3, 4, 0)) << "taken when the fill angle pick started";
}

TEST(VyDlgArray, PickedValuesGoToTheFieldOfTheirMode)
{
  Dialog d;
  d.open({d.line({5, 0, 0}, {6, 0, 0})});
  Ui_CVyDlgArray& ui = d.ui();
  ui.tbFillAngle->click();
  // A picked angle of 0 for the fill means a full turn, as it does when typed.
  d.dialog->setAngle(0.0);
  EXPECT_NEAR(d.angle(ui.leFillAngle), 360.0, 1e-9);
  ui.cbPolarMethod->setCurrentIndex(0);
  ui.tbBetweenAngle->click();
  // A negative between angle is brought into one turn: -90 + 360 = 270.
  d.dialog->setAngle(-kPi / 2);
  EXPECT_NEAR(d.angle(ui.leBetweenAngle), 270.0, 1e-9);
  // The page shown goes before the pick mode: the last button was the one for the between angle,
  // yet the value now goes to the element angle.
  ui.tabWidget->setCurrentIndex(2);
  d.dialog->setAngle(-kPi / 2);
  EXPECT_NEAR(d.angle(ui.leElementAngle), -90.0, 1e-9) << "the path page takes the element angle as it is";

  ui.tabWidget->setCurrentIndex(1);
  ui.toolButton_Column->click();
  // In the column's mode the first value goes to the vertical spacing and keeps its sign, so a
  // pattern can grow downwards.
  d.dialog->setDist(-3.0, 7.0);
  EXPECT_DOUBLE_EQ(ui.leVerticalSpacing->getValue(), -3.0);
  d.dialog->setCells(2.0, 3.0);
  // A picked cell fills both spacings at once and clears the mode.
  EXPECT_EQ(d.dialog->pickMode(), 0);
  EXPECT_DOUBLE_EQ(ui.leHorizontalSpacing->getValue(), 2.0);
  EXPECT_DOUBLE_EQ(ui.leVerticalSpacing->getValue(), 3.0);
  ui.pushButton_BasePoint_Linear->setEnabled(true);
  ui.pushButton_BasePoint_Linear->click();
  d.dialog->setPoint({7, 8, 0});
  EXPECT_DOUBLE_EQ(ui.lineEdit_Base_X_Linear->getValue(), 7.0);

  d.dialog->setTangentDir({1, 1, 0});
  EXPECT_TRUE(ui.pbTangentDir->isEnabled());
  EXPECT_EQ(ui.laTangentAngle->text(), QStringLiteral("Ang&le from tangent:"));
  // A zero vector stands for no tangent direction: the button is disabled and the label changes
  // back.
  d.dialog->setTangentDir({0, 0, 0});
  EXPECT_FALSE(ui.pbTangentDir->isEnabled());
  EXPECT_EQ(ui.laTangentAngle->text(), QStringLiteral("Ang&le:"));
}

TEST(VyDlgArray, GetDataHandsBackTheComputedAngleAndWorldPoints)
{
  const struct
  {
    // In radians. 5π is reduced by whole turns to π, and 0 counts as a full turn.
    double fill;
    int total;
    // A full turn is shared among 6 gaps, π/3, and half a turn among 5, π/5. A single item has no
    // gap and gets the whole fill.
    double expectFill, expectBetween;
  } cases[] = {{2 * kPi, 6, 2 * kPi, kPi / 3}, {kPi, 6, kPi, kPi / 5}, {5 * kPi, 6, kPi, kPi / 5},
               {0.0, 6, 2 * kPi, kPi / 3},     {kPi, 1, kPi, kPi}};
  for (const auto& c : cases)
  {
    Dialog d;
    // Moves world points by -100 into the plane, so the 1 typed as centre must come back as 101.
    // It has to be set before open, which hands it to the dialog.
    d.toPlane = OdGeMatrix3d::translation({-100, 0, 0});
    d.open({d.line({5, 0, 0}, {6, 0, 0})});
    Ui_CVyDlgArray& ui = d.ui();
    ui.cbPolarMethod->setCurrentIndex(2);
    ui.leFillAngle->setValue(c.fill, true);
    ui.leTotalNumber->setText(QString::number(c.total));
    ui.lineEdit_Center_X->setText(QStringLiteral("1"));
    std::vector<OdDbObjectId> ids;
    OdGePoint3d centre, base;
    int total = 0, levels = 0, rows = 0;
    double between = 0, fill = 0, levelSpacing = 0, rowSpacing = 0;
    // Each flag starts as the opposite of what is expected, so a flag left unwritten shows up.
    bool rotate = false, given = true, clockwise = true;
    // The overload for the polar page; the one for the path page takes a method, a spacing and a
    // tangent instead.
    d.dialog->getData(ids, centre, base, total, between, rotate, given, clockwise, fill, levels, levelSpacing, rows,
                      rowSpacing);
    EXPECT_NEAR(fill, c.expectFill, 1e-12) << c.fill;
    EXPECT_NEAR(between, c.expectBetween, 1e-12) << c.fill << " " << c.total;
    EXPECT_EQ(centre, OdGePoint3d(101, 0, 0)) << "world coordinates";
    EXPECT_FALSE(given);
    EXPECT_FALSE(clockwise);
    EXPECT_TRUE(rotate);
    EXPECT_EQ(ids.size(), 1u);
  }
}

TEST(VyDlgArray, ClockwiseElementAngleAndLastValuesOfOkAndCancel)
{
  Dialog d;
  // Angles now run clockwise, so the 30 degrees in the field are handed back as 360 - 30 = 330.
  d.db()->setANGDIR(1);
  d.open({d.line({5, 0, 0}, {6, 0, 0})}, 1);
  Ui_CVyDlgArray& ui = d.ui();
  ui.leElementAngle->setValue(kPi / 6, true);
  std::vector<OdDbObjectId> ids;
  OdGePoint3d base;
  int method = 0, count = 0, rows = 0, levels = 1;
  double spacing = 0, rowSpacing = 0, levelSpacing = 1.0, angle = 0;
  bool align = false, given = false;
  OdGeVector3d tangent;
  d.dialog->getData(ids, base, method, count, spacing, rows, rowSpacing, levels, levelSpacing, align, given, angle,
                    tangent);
  EXPECT_NEAR(degrees(angle), 330.0, 1e-9);
  EXPECT_TRUE(align);

  // OK on a plain polar page keeps the typed values for the next dialog.
  d.dialog->setTotalPathParams(100.0, true, false);
  ui.tabWidget->setCurrentIndex(0);
  // Differs from the starting value of 4, so the static below shows whether OK stored it.
  ui.leTotalNumber->setText(QStringLiteral("7"));
  ui.buttonBox->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(d.dialog->result(), 1);
  EXPECT_EQ(CVyDlgArray::_totalNumber, 7);
  EXPECT_EQ(app()->GetInt(L"PATTERNTYPE"), 2);
  // An associative page puts them back.
  d.open({d.line({5, 0, 0}, {6, 0, 0})});
  d.ui().cbCircularAssociate->setChecked(true);
  d.ui().leTotalNumber->setText(QStringLiteral("9"));
  d.ui().buttonBox->button(QDialogButtonBox::Ok)->click();
  // Neither the 9 typed here nor the 7 stored by the dialog before is kept; the static is at its
  // starting value again.
  EXPECT_EQ(CVyDlgArray::_totalNumber, 4);
  EXPECT_EQ(app()->GetInt(L"PATTERNASSOC"), 1);
  // A refused OK stores nothing.
  d.open({});
  d.ui().tabWidget->setCurrentIndex(1);
  d.ui().leNumVertical->setValue(1);
  d.ui().leNumHorizontal->setValue(1);
  d.ui().leNumVertical->setValue(1);
  // Called directly, because without entities the OK button is disabled and a click would not get
  // here.
  d.dialog->accept();
  EXPECT_EQ(d.dialog->result(), 0);
  // The 1 typed above has not reached the static.
  EXPECT_EQ(CVyDlgArray::_verticalNumberLinear, 4);
}

TEST(VyDlgArray, EachPageShowsItsPatternByMarkers)
{
  Dialog d;
  d.open({d.line({5, 0, 0}, {6, 0, 0})}, 0);
  Ui_CVyDlgArray& ui = d.ui();
  ui.leNumVertical->setValue(30);
  ui.leNumHorizontal->setValue(30);
  EXPECT_EQ(d.markers(ui.widget_Linear, 0.3), 400) << "20 by 20 at most";
  ui.leNumVertical->setValue(3);
  ui.leNumHorizontal->setValue(2);
  EXPECT_EQ(d.markers(ui.widget_Linear, 0.3), 6);
  ui.leNumVertical->setMaximum(100000);
  // One source on 32767 x 2 cells makes 65534 entities, still under the limit, so the count is not
  // cut.
  ui.leNumVertical->setValue(32767);
  {
    const QSignalBlocker block(ui.leNumHorizontal);
    // 32767 x 4 = 131068 is over the limit. The blocker keeps the dialog from cutting the count,
    // and from redrawing, hence the explicit update below.
    ui.leNumHorizontal->setValue(4);
  }
  d.dialog->updatePreview();
  EXPECT_EQ(d.entityCount(ui.widget_Linear), 0) << "over the limit: all previews go blank";
  EXPECT_EQ(d.entityCount(ui.widget_Circular), 0);

  ui.tabWidget->setCurrentIndex(0);
  const struct
  {
    QString total;
    // The total is capped at 360 markers. A blank preview is checked by its count of entities,
    // because no markers alone could still leave other lines drawn.
    int markers; // -1: blank
  } polar[] = {{"6", 6}, {"1000", 360}, {"1", -1}};
  for (const auto& c : polar)
  {
    ui.leTotalNumber->setText(c.total);
    d.dialog->updatePreview();
    if (c.markers < 0)
      EXPECT_EQ(d.entityCount(ui.widget_Circular), 0) << c.total.toStdString();
    else
      EXPECT_EQ(d.markers(ui.widget_Circular, 0.5), c.markers) << c.total.toStdString();
  }
  ui.leTotalNumber->setText(QStringLiteral("6"));
  ui.leFillAngle->setValue(kPi, true);
  ui.cbPolarMethod->setCurrentIndex(2);
  d.dialog->updatePreview();
  // Counted by type, since the arc for the fill is not a marker and has no fixed radius to look
  // for.
  int arcs = 0;
  OdDbBlockTableRecordPtr space = ui.widget_Circular->previewDatabase()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    arcs += OdDbArc::cast(it->entity().get()) ? 1 : 0;
  EXPECT_EQ(arcs, 1) << "a fill of half a turn draws an arc";

  ui.tabWidget->setCurrentIndex(2);
  const struct
  {
    // The path preview draws at most 6 markers, and fewer when the total is smaller.
    int total, markers;
  } path[] = {{10, 6}, {3, 3}};
  for (const auto& c : path)
  {
    ui.leTotalNumber_Path->setValue(c.total);
    d.dialog->updatePreview();
    EXPECT_EQ(d.markers(ui.widget_Path, 0.25), c.markers) << c.total;
  }
  // Method 1 divides the length by the gaps, and a single item on an open path has none, so this
  // guards against a division by zero.
  ui.cbPathMethod->setCurrentIndex(1);
  ui.leTotalNumber_Path->setValue(1);
  d.dialog->updatePreview();
  EXPECT_EQ(d.markers(ui.widget_Path, 0.25), 1) << "one item divides nothing";
}

TEST(VyDlgArray, EditingAPatternShowsOnlyItsPageWithItsValues)
{
  Dialog d;
  CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
  // Patterns can be made only with the module loaded, so the test is skipped rather than failed
  // without it.
  if (!service)
    GTEST_SKIP() << "the pattern module is not loaded";
  OdDbObjectId made;
  // 3 rows 2 apart and 5 columns 4 apart. The counts differ, so swapped axes would show in the
  // fields.
  service->CreateRectangularPattern({d.line({0, 0, 0}, {1, 0, 0})}, 3, 1, 5, &made, 2.0, 0.0, 1.0, 4.0, 0.0,
                                    OdGePoint3d(), OdGeVector3d::kZAxis);
  ASSERT_FALSE(made.isNull());
  // Built here instead of through open, which passes a null id; the id of an existing pattern is
  // what puts the dialog in edit mode.
  d.dialog.reset(new CVyDlgArray(&d.context, OdSmartPtr<CVyDatabase>(d.db()), d.doc()->getUserIO(), true, d.toPlane,
                                 made, nullptr));
  Ui_CVyDlgArray& ui = d.ui();
  EXPECT_TRUE(d.dialog->isEditMode());
  EXPECT_EQ(d.dialog->windowTitle(), QStringLiteral("Edit Pattern"));
  EXPECT_EQ(d.dialog->GetHelpId(), 133495);
  // The page follows the kind of the pattern being edited, and the other two tabs are disabled.
  EXPECT_EQ(d.dialog->currentPage(), 1);
  EXPECT_FALSE(ui.tabWidget->isTabEnabled(0));
  EXPECT_FALSE(ui.tabWidget->isTabEnabled(2));
  // The sources are part of the pattern already, so they cannot be selected anew; editing them is
  // a request of its own, tested below.
  EXPECT_FALSE(ui.selectButton_Linear->isEnabled());
  EXPECT_FALSE(ui.cbLastSelEntity_Linear->isChecked());
  EXPECT_TRUE(ui.lineEdit_Base_X_Linear->isEnabled());
  EXPECT_EQ(int(ui.leNumVertical->value()), 3) << "rows on the vertical axis";
  EXPECT_EQ(int(ui.leNumHorizontal->value()), 5);
  EXPECT_DOUBLE_EQ(ui.leHorizontalSpacing->getValue(), 4.0);
  EXPECT_FALSE(ui.reset_rect->isHidden());
  EXPECT_TRUE(d.okEnabled());
  const struct
  {
    QAbstractButton* button;
    // Handed back as the dialog's result, like the picks, so the caller can carry out the option.
    int request;
  } options[] = {{ui.reset_rect, 11}, {ui.editSource_Linear, 12}, {ui.replaceItem_Linear, 13}};
  for (const auto& o : options)
  {
    o.button->click();
    EXPECT_EQ(d.dialog->result(), o.request);
  }
}

TEST(VyDlgArray, WithThePatternModuleTheAssociativeControlsAreOffered)
{
  Dialog d;
  // The expectations follow this flag, so the test holds with the module and without it.
  const bool present = CVyAssocPatternUtils::Get() != nullptr;
  // Set before open, because the boxes take their first state from it.
  app()->SetInt(L"PATTERNASSOC", 1);
  d.open();
  Ui_CVyDlgArray& ui = d.ui();
  EXPECT_EQ(!ui.cbLinearAssociate->isHidden(), present);
  EXPECT_EQ(!ui.sbLevels->isHidden(), present);
  EXPECT_EQ(ui.cbLinearAssociate->isChecked(), present);
  // The path page's box stays off although the setting is 1.
  EXPECT_FALSE(ui.cbPathAssociate->isChecked());
  EXPECT_FALSE(ui.cbPathAssociate->isEnabled());
  EXPECT_TRUE(ui.reset_rect->isHidden()) << "the Options sections belong to editing";
  // Toggling a box on the path page keeps the whole method list and the method chosen.
  ui.tabWidget->setCurrentIndex(2);
  ui.cbPathMethod->setCurrentIndex(2);
  // Toggling the box can change what is offered on the pages; rebuilding the list here would lose
  // the chosen method.
  ui.cbLinearAssociate->setChecked(!ui.cbLinearAssociate->isChecked());
  EXPECT_EQ(ui.cbPathMethod->count(), 3);
  EXPECT_EQ(ui.cbPathMethod->currentIndex(), 2);
  EXPECT_EQ(ui.cbPathMethod->currentText(), QStringLiteral("Measure Equally"));
}

TEST(VyDlgArray, TheRectangularPreviewShowsItsFixedWindowWhateverTheGrid)
{
  Dialog d;
  d.open({d.line({5, 0, 0}, {6, 0, 0})}, 0);
  Ui_CVyDlgArray& ui = d.ui();
  // One size below the cap of 20 by 20 markers and one above it; the same view is expected for
  // both.
  for (int size : {2, 30})
  {
    ui.leNumVertical->setValue(size);
    ui.leNumHorizontal->setValue(size);
    OdDbDatabase* preview = ui.widget_Linear->previewDatabase();
    ASSERT_TRUE(preview);
    OdDbViewportTablePtr table = preview->getViewportTableId().safeOpenObject();
    // The view of a drawing's model space is kept in the viewport record of this name.
    OdDbViewportTableRecordPtr view = table->getAt(L"*Active").safeOpenObject();
    EXPECT_NEAR(view->centerPoint().x, 10.0, 1e-9) << size;
    EXPECT_NEAR(view->centerPoint().y, 5.0, 1e-9);
    // A window 10 high and 2 percent of margin: 10 x 1.02 = 10.2.
    EXPECT_NEAR(view->height(), 10.2, 1e-9) << "10 by 10 about the first marker, with its margin";
  }
}
