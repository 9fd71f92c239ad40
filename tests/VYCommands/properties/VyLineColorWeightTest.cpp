// LINECOLOR, -LINECOLOR, -LINEWEIGHT and the lineweight dialog.
#include "CVyApplicationServices.h"
#include "CVyQtColorPicker.h"
#include "CVyQtLineWeightComboboxBase.h"
#include "CVyQtSharedColorComboBox.h"
#include "CVySystemServices.h"
#include "VyDlgLineweight.h"
#include "VyPropertiesTestUtils.h"
#include "../modify/VyModifyTestUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace VyPropertiesTest;
using VyModifyTest::lastResult;

namespace
{
CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

// Answers the next colour picker with the text, or cancels it when the text is null.
void answerPicker(const char* text)
{
  // The zero timer fires once an event loop runs, which is the picker's own modal loop. The answer
  // therefore has to be queued before the command starts, as Run does not return while the picker
  // is open. The pointer is captured as it is, so the text must live until then; the callers pass
  // literals.
  QTimer::singleShot(0, [text] {
    auto* picker = qobject_cast<CVyQtColorPicker*>(QApplication::activeModalWidget());
    // A failed assertion here leaves the callback, not the test that queued it.
    ASSERT_TRUE(picker);
    if (!text)
    {
      picker->reject();
      return;
    }
    picker->colorField()->setText(QString::fromLatin1(text));
    picker->accept();
  });
}

OdCmColor index(int i)
{
  OdCmColor color;
  color.setColorIndex(OdUInt16(i));
  return color;
}

OdCmColor rgb(int r, int g, int b)
{
  OdCmColor color;
  color.setRGB(OdUInt8(r), OdUInt8(g), OdUInt8(b));
  return color;
}

// Builds a colour from its method alone, for ByLayer and ByBlock, which need neither an index nor
// components.
OdCmColor method(OdCmEntityColor::ColorMethod m)
{
  OdCmColor color;
  color.setColorMethod(m);
  return color;
}
} // namespace

TEST(VyLineColorTest, ThePickersTextBecomesTheActiveColor)
{
  // Index 3 is active before each case, so an expected index(3) means that the text was ignored.
  // The component 300 is reduced to one byte, 300 - 256 = 44, whereas MODIFYPROPERTIES refuses the
  // same text.
  const struct
  {
    const char* text;
    OdCmColor expected;
  } cases[] = {
    {"bylayer", method(OdCmEntityColor::kByLayer)},
    {"BYBLOCK", method(OdCmEntityColor::kByBlock)},
    {"255,0,128", rgb(255, 0, 128)},
    {"300,0,0", rgb(44, 0, 0)},
    {"7", index(7)},
    // Short texts that are no index of 1 to 255 keep the active colour.
    {"1,2", index(3)},
    {"999", index(3)},
    {"0", index(3)},
    // Longer texts without exactly two commas name nothing.
    {"12,34", index(3)},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.text);
    Session s;
    s.db()->setCECOLOR(index(3));
    answerPicker(c.text);
    s.Run({"LINECOLOR"});
    // An ignored text still counts as a normal end, because the picker was accepted.
    EXPECT_EQ(kVyNormal, lastResult(L"_LINECOLOR"));
    EXPECT_EQ(c.expected, s.db()->getCECOLOR());
    // The newest entry of the shared colour list is the colour that is active afterwards, also
    // when the text was ignored and this is the old index 3.
    EXPECT_EQ(CVyQtColorPicker::actualText(c.expected), CVyQtSharedColorComboBox::customColors().value(0));
  }
  Session s;
  s.db()->setCECOLOR(index(3));
  // Makes 5 both the active colour and the newest entry of the shared list. The cancelled picker
  // that follows must leave both as they are.
  s.Run({"-LINECOLOR", "5"});
  answerPicker(nullptr);
  s.Run({"LINECOLOR"});
  EXPECT_EQ(kVyCancel, lastResult(L"_LINECOLOR"));
  EXPECT_EQ(index(5), s.db()->getCECOLOR());
  EXPECT_EQ(QString("5"), CVyQtSharedColorComboBox::customColors().value(0)) << "a cancel adds nothing";
}

TEST(VyLineColorTest, TheCommandLineFormSetsTheColorOfNewLines)
{
  Session s;
  // LINE runs in the same sequence, after the colour is set, and its last empty reply ends it. Its
  // line is the first entity of model space, which the iterator below starts at.
  QString transcript = s.Run({"-LINECOLOR", "255,0,128", "LINE", "0,0", "5,0", ""});
  EXPECT_TRUE(transcript.contains("Specify color")) << qPrintable(transcript);
  EXPECT_EQ(kVyNormal, lastResult(L"_-LINECOLOR"));
  OdDbBlockTableRecordPtr space = s.db()->getModelSpaceId().safeOpenObject();
  OdDbObjectIteratorPtr it = space->newIterator();
  ASSERT_FALSE(it->done());
  EXPECT_EQ(rgb(255, 0, 128), it->entity()->color());

  s.Run({"-LINECOLOR", "*Cancel*"});
  EXPECT_EQ(kVyCancel, lastResult(L"_-LINECOLOR"));
  EXPECT_EQ(rgb(255, 0, 128), s.db()->getCECOLOR());

  // A script runs the command-line form in place of the picker.
  CVyHostSession::Interaction interaction = s.session.Host().GetInteraction();
  interaction.script = true;
  s.session.Host().SetInteraction(interaction);
  // No picker answer is queued here, as the colour is read from the replies. The result is still
  // recorded under the name that was typed, without the hyphen.
  transcript = s.Run({"LINECOLOR", "bylayer"});
  EXPECT_TRUE(transcript.contains("Specify color")) << qPrintable(transcript);
  EXPECT_EQ(kVyNormal, lastResult(L"_LINECOLOR"));
  EXPECT_EQ(method(OdCmEntityColor::kByLayer), s.db()->getCECOLOR());
}

TEST(VyLineWeightTest, TheActiveLineweightIsShownInTheUnitsAndAsked)
{
  Session s;
  s.db()->setCELWEIGHT(OdDb::kLnWt025);
  // With 0 the weight is shown in inches: 0.25 mm / 25.4 is 0.0098, shown as 0.010. The reply 0.50
  // is nevertheless taken as millimetres and gives kLnWt050.
  app()->SetInt(L"LWUNITS", 0);
  QString transcript = s.Run({"-LINEWEIGHT", "0.50"});
  EXPECT_TRUE(transcript.contains("Active LineWeight: 0.010\"")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Specify active lineweight")) << qPrintable(transcript);
  EXPECT_EQ(OdDb::kLnWt050, s.db()->getCELWEIGHT());

  app()->SetInt(L"LWUNITS", 1);
  transcript = s.Run({"-LINEWEIGHT", "0.5"});
  EXPECT_TRUE(transcript.contains("Active LineWeight: 0.50 mm")) << qPrintable(transcript);
  EXPECT_EQ(kVyNormal, lastResult(L"_-LINEWEIGHT")) << "the same weight again";
  EXPECT_EQ(OdDb::kLnWt050, s.db()->getCELWEIGHT());

  // Enter chooses nothing: the active lineweight is shown again and asked again.
  transcript = s.Run({"-LINEWEIGHT", "", "*Cancel*"});
  EXPECT_EQ(2, transcript.count("Active LineWeight: 0.50 mm")) << qPrintable(transcript);
  EXPECT_EQ(kVyCancel, lastResult(L"_-LINEWEIGHT"));
  EXPECT_EQ(OdDb::kLnWt050, s.db()->getCELWEIGHT());

  // The line drawn afterwards must carry the Default setting itself and not a width worked out
  // from it.
  s.Run({"-LINEWEIGHT", "Default", "LINE", "0,0", "5,0", ""});
  OdDbBlockTableRecordPtr space = s.db()->getModelSpaceId().safeOpenObject();
  OdDbObjectIteratorPtr it = space->newIterator();
  ASSERT_FALSE(it->done());
  EXPECT_EQ(OdDb::kLnWtByLwDefault, it->entity()->lineWeight());
}

namespace
{
// Opens the dialog's widgets to the tests by their object names. The widgets belong to the dialog,
// so the pointers are good for as long as this object lives. A name or type that does not fit
// gives a null pointer.
struct LineweightDialog
{
  explicit LineweightDialog(CVyDatabase* db) : dialog(db, nullptr)
  {
    list = dialog.findChild<QListWidget*>("listLW");
    scale = dialog.findChild<QDoubleSpinBox*>("sbScale");
    inches = dialog.findChild<QRadioButton*>("rbInches");
    millimetres = dialog.findChild<QRadioButton*>("rbMillimeters");
    display = dialog.findChild<QCheckBox*>("cBoxDisplayLW");
    defaultWeight = dialog.findChild<CVyQtLineWeightComboboxBase*>("cbDefaultLW");
    label = dialog.findChild<QLabel*>("lblCurrentLW");
  }
  // Finds a row by the lineweight stored with it, because the rows are sorted by text and not by
  // that number. It returns null for a weight that is not listed. Rebuilding the list replaces its
  // items, so look them up again afterwards.
  QListWidgetItem* item(int weight) const
  {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(Qt::UserRole).toInt() == weight)
        return list->item(i);
    return nullptr;
  }
  CVyDlgLineweight dialog;
  QListWidget* list;
  QDoubleSpinBox* scale;
  QRadioButton* inches;
  QRadioButton* millimetres;
  QCheckBox* display;
  CVyQtLineWeightComboboxBase* defaultWeight;
  QLabel* label;
};

// The values the dialog keeps with the application. The active lineweight and the display switch
// are kept in the drawing and are read from the database instead.
struct Settings
{
  int units, defaultWeight;
  double scale;
};

Settings settings()
{
  return {app()->GetInt(L"LWUNITS"), app()->GetInt(L"LWDEFAULT"), app()->GetReal(L"LWDISPSCALE")};
}
} // namespace

TEST(VyLineWeightTest, TheDialogShowsTheUnitsAndWritesOnlyOnOk)
{
  Session s;
  s.db()->setCELWEIGHT(OdDb::kLnWt025);
  // Known starting values, each unlike what the dialog is later set to, so a write that should not
  // happen is noticed.
  app()->SetInt(L"LWUNITS", 0);
  app()->SetInt(L"LWDEFAULT", 25);
  app()->SetReal(L"LWDISPSCALE", 0.55);
  {
    LineweightDialog d(s.db());
    ASSERT_TRUE(d.list && d.scale && d.inches && d.defaultWeight && d.label);
    // 24 widths fill rows 0 to 23, followed by ByBlock, ByLayer and Default. Mind the two lookups
    // below: item(25) of the helper means the weight 0.25 mm, while item(24) of the list means a
    // row.
    EXPECT_EQ(27, d.list->count());
    EXPECT_EQ(QString("0.010\""), d.item(25)->text());
    EXPECT_EQ(QString("ByLayer"), d.item(-1)->text());
    EXPECT_EQ(QString("Default"), d.item(-3)->text());
    // The list is in the order of its English texts: the millimetre values, then the names.
    EXPECT_EQ(0, d.list->item(0)->data(Qt::UserRole).toInt());
    EXPECT_EQ(QString("ByBlock"), d.list->item(24)->text());
    // The label took the current item while the texts were still in millimetres.
    EXPECT_EQ(QString("Active LineWeight: 0.25 mm"), d.label->text());
    EXPECT_EQ(d.item(25), d.list->currentItem());
    // The box shows the stored scale as a percentage: 0.55 appears as 55.
    EXPECT_DOUBLE_EQ(55.0, d.scale->value());
    EXPECT_EQ(25, int(d.defaultWeight->getCurrentValue()));

    d.millimetres->setChecked(true);
    EXPECT_EQ(QString("0.25 mm"), d.item(25)->text());
    // Switching the units rewrites the texts at once: 2.11 mm / 25.4 is 0.083 inches.
    d.inches->setChecked(true);
    EXPECT_EQ(QString("0.083\""), d.item(211)->text());
    EXPECT_EQ(QString("Active LineWeight: 0.25 mm"), d.label->text()) << "units do not change the label";

    // A new scale rebuilds the list with the drawing's lineweight current again.
    d.list->setCurrentItem(d.item(-1));
    // The value has to differ from the 55 shown, as a spin box reports no change when it is set to
    // the value it has.
    d.scale->setValue(50);
    EXPECT_EQ(d.item(25), d.list->currentItem());

    // Selected again because the rebuild has just moved the current row back to 0.25 mm. Weight,
    // scale, display and units now all differ from what is stored, so the rejection has something
    // to discard.
    d.list->setCurrentItem(d.item(-1));
    d.display->setChecked(true);
    d.millimetres->setChecked(true);
    d.dialog.reject();
  }
  EXPECT_EQ(OdDb::kLnWt025, s.db()->getCELWEIGHT()) << "Cancel writes nothing";
  EXPECT_FALSE(s.db()->getLWDISPLAY());
  EXPECT_EQ(0, settings().units);
  EXPECT_DOUBLE_EQ(0.55, settings().scale);

  // Two named settings, which have negative numbers, and a plain width of 2.11 mm. The other
  // settings are the same in each round, so from the second round on the weight is what changes.
  const struct
  {
    int pick;
  } picks[] = {{-1}, {-3}, {211}};
  for (const auto& p : picks)
  {
    LineweightDialog d(s.db());
    d.list->setCurrentItem(d.item(p.pick));
    d.scale->setValue(50);
    // Changing the scale rebuilds the list around the drawing's weight, so the choice made before
    // it is lost and has to be made again on a new item.
    d.list->setCurrentItem(d.item(p.pick));
    d.millimetres->setChecked(true);
    d.display->setChecked(true);
    d.defaultWeight->setCurrentValue(OdDb::kLnWt035);
    d.dialog.applyAndExit();
    EXPECT_EQ(QDialog::Accepted, d.dialog.result());
    EXPECT_EQ(p.pick, int(s.db()->getCELWEIGHT()));
    EXPECT_TRUE(s.db()->getLWDISPLAY());
    EXPECT_EQ(1, settings().units);
    EXPECT_EQ(35, settings().defaultWeight);
    EXPECT_DOUBLE_EQ(0.5, settings().scale);
  }

  // A lineweight the list does not hold makes no item current; OK leaves it.
  s.db()->setSysVarInt(L"CELWEIGHT", 7);
  LineweightDialog d(s.db());
  EXPECT_EQ(nullptr, d.list->currentItem());
  d.dialog.applyAndExit();
  EXPECT_EQ(7, s.db()->getSysVarInt(L"CELWEIGHT"));
}
