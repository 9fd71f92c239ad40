// The line colour and line weight pages of the Options dialog, opened at their page ids.
#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyQtColorComboBox.h"
#include "CVyQtLineWeightComboboxBase.h"
#include "CVyQtUnitSpinBox.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyDlgNOptions.h"
#include "VyQtWidgetOptionsLineColor.h"
#include "VyQtWidgetOptionsLineWeight.h"
#include "VyTestSession.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace
{
// LWDISPSCALE and LWUNITS are read and written here, at the application, whereas CELWEIGHT,
// CECOLOR and LWDISPLAY belong to the drawing. The tests check each value at its own place.
CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

class VyOptionsLinePagesTest : public ::testing::Test
{
protected:
  VyOptionsLinePagesTest() : io(&session.CommandLine()), context(&io, session.Document())
  {
    app()->SetReal(L"LWDISPSCALE", 0.55);
    app()->SetInt(L"LWUNITS", 1);
    db()->setCELWEIGHT(OdDb::kLnWt050);
  }
  CVyDatabase* db() const { return session.Document()->GetDatabase(); }
  // The runner stands in for the modal loop and has to press a button itself, normally through
  // `press`, whose return value it passes on as the dialog's result. Each call replaces the runner
  // of the one before.
  int run(int startId, CVyDlgNOptions::ModalRunner runner)
  {
    CVyDlgNOptions::SetModalRunner(std::move(runner));
    CVyDlgNOptions dialog(OdSmartPtr<CVyDatabase>(db()), &context, startId, nullptr);
    return dialog.exec();
  }
  // A click is handled before `click` returns, so the result is already set when it is read.
  static int press(CVyDlgNOptions* dialog, QDialogButtonBox::StandardButton button)
  {
    dialog->dialogButton(button)->click();
    return dialog->result();
  }

  VyTestSession session;
  CVyUserIO io;
  CVyCommandContext context;
};

TEST_F(VyOptionsLinePagesTest, TheLineWeightPageShowsAndStoresItsSettings)
{
  run(266, [&](CVyDlgNOptions* d) {
    auto* page = d->findChild<CVyQtWidgetOptionsLineWeight*>();
    // The lambda returns an int, so ASSERT_TRUE with its plain `return` would not compile. The
    // page is checked by hand instead, and Cancel still closes the dialog.
    EXPECT_TRUE(page);
    if (!page)
      return press(d, QDialogButtonBox::Cancel);
    page->initControls(d->GetTempDatabase());
    auto* scale = page->findChild<CVyQtUnitSpinBox*>("sbScale");
    auto* weight = page->findChild<CVyQtLineWeightComboboxBase*>("cbLW");
    // The box shows percent while the variable holds a factor: 0.55 appears as 55, and the 80
    // entered below is stored as 0.8.
    EXPECT_DOUBLE_EQ(55.0, scale->value());
    EXPECT_EQ(OdDb::kLnWt050, weight->getCurrentValue());
    EXPECT_FALSE(page->isModified()) << "loading is no change";
    scale->setValue(150);
    EXPECT_DOUBLE_EQ(100.0, scale->value()) << "the box keeps 10 to 100";
    scale->setValue(80);
    EXPECT_TRUE(page->isModified());
    weight->setCurrentValue(OdDb::kLnWt030);
    page->findChild<QRadioButton*>("rbInches")->click();
    EXPECT_EQ(0, app()->GetInt(L"LWUNITS")) << "the unit is written at once";
    std::vector<CVyString> keys;
    page->getKeywordsControlForSearch(&keys, nullptr);
    // The search keywords have a fixed order, and `at` throws if there are fewer than four.
    EXPECT_EQ(CVyString(L"CELWEIGHT"), keys.at(3));
    return press(d, QDialogButtonBox::Ok);
  });
  EXPECT_DOUBLE_EQ(0.8, app()->GetReal(L"LWDISPSCALE"));
  EXPECT_EQ(OdDb::kLnWt030, db()->getCELWEIGHT());
  EXPECT_EQ(0, app()->GetInt(L"LWUNITS"));

  // The first run left the unit at inches (0). Starting from 1 again makes the click a real change
  // that Cancel has to take back.
  app()->SetInt(L"LWUNITS", 1);
  run(266, [&](CVyDlgNOptions* d) {
    auto* page = d->findChild<CVyQtWidgetOptionsLineWeight*>();
    page->initControls(d->GetTempDatabase());
    page->findChild<QRadioButton*>("rbInches")->click();
    // Unlike the unit, this setting must not show in the drawing after Cancel, so no restoring is
    // checked, just the unchanged value.
    page->findChild<QCheckBox*>("cBoxDisplayLW")->click();
    EXPECT_EQ(0, app()->GetInt(L"LWUNITS"));
    return press(d, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(1, app()->GetInt(L"LWUNITS")) << "Cancel gives the unit back";
  EXPECT_FALSE(db()->getLWDISPLAY());
}

TEST_F(VyOptionsLinePagesTest, TheLineColorPageSetsTheActiveColorAndLoadsWithoutAChange)
{
  OdCmColor red;
  red.setColorIndex(1);
  db()->setCECOLOR(red);
  run(265, [&](CVyDlgNOptions* d) {
    auto* page = d->findChild<CVyQtWidgetOptionsLineColor*>();
    EXPECT_TRUE(page);
    if (!page)
      return press(d, QDialogButtonBox::Cancel);
    // Cleared first, so that a flag seen after `initControls` can only have been set by the
    // loading itself.
    page->setModifiedFlag(false);
    page->initControls(d->GetTempDatabase());
    EXPECT_FALSE(page->isModified()) << "showing the page is no change";
    auto* colors = page->findChild<CVyQtColorComboBox*>("comboBox");
    EXPECT_EQ(red, colors->getColor());
    OdCmColor rgb;
    rgb.setRGB(10, 20, 30);
    colors->setColor(rgb, OdDbObjectId());
    EXPECT_TRUE(page->isModified());
    return press(d, QDialogButtonBox::Ok);
  });
  OdCmColor rgb;
  rgb.setRGB(10, 20, 30);
  // OK has to carry the true colour from the page through the working drawing into the session's
  // drawing.
  EXPECT_EQ(rgb, db()->getCECOLOR());
}
} // namespace
