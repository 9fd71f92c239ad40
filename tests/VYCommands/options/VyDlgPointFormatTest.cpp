// The point format dialog under the offscreen platform: what it shows of PDSIZE and PDMODE,
// and what OK writes back.
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "VyDlgPointFormat.h"
#include "VyQtCommandFormatPoint.h"
#include "VyTestSession.h"
#include "CVyQtUnitLineEdit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QButtonGroup>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
// Finds a button by its object name. A missing name is reported together with the name, since
// findChild returns null for it.
QRadioButton* radio(QWidget* dialog, const char* name)
{
  QRadioButton* found = dialog->findChild<QRadioButton*>(name);
  EXPECT_TRUE(found) << name;
  return found;
}
CVyQtUnitLineEdit* sizeField(QWidget* dialog) { return dialog->findChild<CVyQtUnitLineEdit*>("lineEdit_ps"); }
void press(QWidget* dialog, QDialogButtonBox::StandardButton button)
{
  dialog->findChild<QDialogButtonBox*>("buttonBox")->button(button)->click();
}

// Ties a dialog to a session's drawing. A test sets PDSIZE and PDMODE, opens the dialog, works its
// buttons and field, and reads both variables back. The members are built in declaration order,
// which matters because io needs the session and the context needs both.
struct PointFormat : ::testing::Test
{
  VyTestSession session;
  CVyUserIO io{&session.CommandLine()};
  CVyCommandContext context{&io, session.Document()};
  CVyDatabase* db() { return session.Document()->GetDatabase(); }
  std::unique_ptr<CVyDlgPointFormat> open()
  {
    return std::unique_ptr<CVyDlgPointFormat>(new CVyDlgPointFormat(OdSmartPtr<CVyDatabase>(db()), &context, nullptr));
  }
};

TEST_F(PointFormat, SizeAndModeShownAndWrittenBack)
{
  struct Case
  {
    double pdsize;
    int pdmode;
    bool absoluteShown;
    double fieldShown;
    int checked;
    // What the person changes: -1 leaves it.
    int pick;
    int sizeMode; // 0 absolute, 1 relative
    const char* typed;
    double pdsizeWritten;
    int pdmodeWritten;
  };
  // A positive size is absolute and a negative one relative, shown without its sign. Size 0
  // appears as relative 5, so an untouched OK writes -5. Modes without a button, such as 5, 101
  // and -3, check button 0: OK then writes 0 unless another button is picked, as with 101, where
  // picking 1 writes 1.
  const Case cases[] = {
    {0, 0, false, 5, 0, -1, -1, nullptr, -5, 0},
    {2.5, 3, true, 2.5, 3, -1, -1, nullptr, 2.5, 3},
    {-10, 35, false, 10, 35, -1, -1, nullptr, -10, 35},
    {-10, 33, false, 10, 33, 32, 0, nullptr, 10, 32},
    {2, 0, true, 2, 0, -1, 1, "0", -0.0, 0},
    {1, 5, true, 1, 0, -1, -1, nullptr, 1, 0},
    {1, 101, true, 1, 0, 1, -1, nullptr, 1, 1},
    {1, -3, true, 1, 0, 100, -1, nullptr, 1, 100},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::to_string(c.pdsize) + " " + std::to_string(c.pdmode));
    db()->setPDSIZE(c.pdsize);
    db()->setPDMODE(c.pdmode);
    auto dialog = open();
    QRadioButton* absolute = radio(dialog.get(), "radioButton_ps_2");
    QRadioButton* relative = radio(dialog.get(), "radioButton_ps_1");
    EXPECT_EQ(c.absoluteShown, absolute->isChecked());
    EXPECT_EQ(!c.absoluteShown, relative->isChecked());
    EXPECT_DOUBLE_EQ(c.fieldShown, sizeField(dialog.get())->getValue());
    EXPECT_EQ(c.checked, dialog->typeGroup()->checkedId());
    // Zero is a valid button id, so the value for no change has to be negative.
    if (c.pick >= 0)
      dialog->typeGroup()->button(c.pick)->click();
    if (c.sizeMode == 0)
      absolute->click();
    if (c.sizeMode == 1)
      relative->click();
    // Typed after the size mode is chosen, so the text is entered under the new mode. A null
    // pointer leaves the field as it is.
    if (c.typed)
      sizeField(dialog.get())->setText(c.typed);
    // The dialog is never executed here; the click alone has to set the result and write the
    // values.
    press(dialog.get(), QDialogButtonBox::Ok);
    EXPECT_EQ(QDialog::Accepted, dialog->result());
    // The comparison treats 0.0 and -0.0 as equal, so the row with a relative size of 0 checks the
    // amount but not the sign.
    EXPECT_DOUBLE_EQ(c.pdsizeWritten, db()->getPDSIZE());
    EXPECT_EQ(c.pdmodeWritten, db()->getPDMODE());
  }
}

TEST_F(PointFormat, RowsBeginWithTheBareEnclosure)
{
  auto dialog = open();
  QWidget* d = dialog.get();
  // The ids are PDMODE values: a base mark from 0 to 4 plus 0, 32, 64 or 96 for the enclosure. So
  // 33 is 32 + 1, 100 is 96 + 4, and 5 times 4 gives the 20 buttons counted below.
  EXPECT_EQ(1, dialog->typeGroup()->id(radio(d, "radioButton_2")));
  EXPECT_EQ(QString("None"), radio(d, "radioButton_2")->text());
  EXPECT_TRUE(radio(d, "radioButton_2")->icon().isNull());
  EXPECT_EQ(33, dialog->typeGroup()->id(radio(d, "radioButton_6")));
  EXPECT_EQ(100, dialog->typeGroup()->id(radio(d, "radioButton_20")));
  EXPECT_FALSE(radio(d, "radioButton_20")->icon().isNull());
  EXPECT_EQ(20, dialog->typeGroup()->buttons().size());
}

TEST_F(PointFormat, CancelAndANegativeSizeWriteNothing)
{
  db()->setPDSIZE(3);
  db()->setPDMODE(2);
  {
    // The block destroys this dialog before the next one opens on the same drawing.
    auto dialog = open();
    dialog->typeGroup()->button(34)->click();
    sizeField(dialog.get())->setText("9");
    press(dialog.get(), QDialogButtonBox::Cancel);
    EXPECT_EQ(QDialog::Rejected, dialog->result());
  }
  {
    auto dialog = open();
    // The sign is not the person's to type: relative sizes are chosen with the radio button, and
    // the field takes only the amount.
    sizeField(dialog.get())->setText("-4");
    press(dialog.get(), QDialogButtonBox::Ok);
    EXPECT_NE(QDialog::Accepted, dialog->result()) << "a negative size is refused; the dialog stays open";
  }
  EXPECT_DOUBLE_EQ(3, db()->getPDSIZE());
  EXPECT_EQ(2, db()->getPDMODE());
}

TEST_F(PointFormat, ExecuteOldRunsTheDialog)
{
  db()->setPDSIZE(0);
  // ExecuteOld blocks while its modal dialog runs, so the answer is scheduled first and is
  // delivered by the dialog's own event loop. The cast leaves any other active window alone.
  QTimer::singleShot(10, [] {
    if (auto* dialog = qobject_cast<CVyDlgPointFormat*>(QApplication::activeModalWidget()))
      dialog->Accept();
  });
  CVyQtCommandFormatPoint command;
  EXPECT_EQ(kVyNormal, command.ExecuteOld(&context));
  // Size 0 turning into -5 shows that the dialog was really accepted, since a run without OK would
  // leave 0.
  EXPECT_DOUBLE_EQ(-5, db()->getPDSIZE());
}
} // namespace
