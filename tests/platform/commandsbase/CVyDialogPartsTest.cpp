// The module dialogs' button box and the link-mode scope of the clipboard copies.
#include "CVyDialog.h"
#include "CVyOleLinkEnabler.h"
#include "CVyQtDialogButtonBox.h"
#include "VyTestSession.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <gtest/gtest.h>

namespace
{
class HelpCountingDialog : public CVyDialog
{
public:
  void Help() override { ++helps; }
  int helps = 0;
};

CVyQtDialogButtonBox* addButtons(QDialog& dialog)
{
  auto* layout = new QVBoxLayout(&dialog);
  auto* box = new CVyQtDialogButtonBox();
  box->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  layout->addWidget(box);
  QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return box;
}
} // namespace

TEST(DialogButtonBox, HelpShowsTheHelpOfItsDialogAndOkCancelAnswerIt)
{
  VyTestSession session;
  HelpCountingDialog dialog;
  CVyQtDialogButtonBox* box = addButtons(dialog);
  ASSERT_NE(box->button(QDialogButtonBox::Help), nullptr);
  QTest::mouseClick(box->button(QDialogButtonBox::Help), Qt::LeftButton);
  EXPECT_EQ(dialog.helps, 1);
  EXPECT_EQ(dialog.result(), 0) << "help does not close the dialog";
  QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  // In a host dialog without help of its own the host says there is none; in a plain dialog
  // nothing happens.
  CVyDialog plainHost;
  plainHost.setWindowTitle("Formats");
  QTest::mouseClick(addButtons(plainHost)->button(QDialogButtonBox::Help), Qt::LeftButton);
  EXPECT_TRUE(session.CommandLine().Messages().contains("No help is available for \"Formats\"."))
    << session.CommandLine().Messages().join('|').toStdString();
  QDialog plain;
  QTest::mouseClick(addButtons(plain)->button(QDialogButtonBox::Help), Qt::LeftButton);
  QTest::mouseClick(plain.findChild<CVyQtDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  EXPECT_EQ(plain.result(), QDialog::Rejected);
}

TEST(OleLinkEnabler, TheNewestAliveIsInForce)
{
  EXPECT_EQ(CVyOleLinkEnabler::get(), nullptr);
  {
    CVyOleLinkEnabler outer(nullptr);
    EXPECT_EQ(CVyOleLinkEnabler::get(), &outer);
    {
      CVyOleLinkEnabler inner(nullptr);
      EXPECT_EQ(CVyOleLinkEnabler::get(), &inner);
    }
    EXPECT_EQ(CVyOleLinkEnabler::get(), &outer);
  }
  EXPECT_EQ(CVyOleLinkEnabler::get(), nullptr);

  // One that ends out of turn leaves the newer one in force, and never a dead one behind.
  auto first = std::make_unique<CVyOleLinkEnabler>(nullptr);
  auto second = std::make_unique<CVyOleLinkEnabler>(nullptr);
  first.reset();
  EXPECT_EQ(CVyOleLinkEnabler::get(), second.get());
  second.reset();
  EXPECT_EQ(CVyOleLinkEnabler::get(), nullptr);
}
