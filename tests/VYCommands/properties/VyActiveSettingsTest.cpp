// ZPLANE, THICKNESS, LINESCALE and the properties palette switches typed at the prompt.
#include "CVyMainWindow.h"
#include "CVyPropertiesPalette.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "VyPropertiesTestUtils.h"
#include "../modify/VyModifyTestUtils.h"

using namespace VyPropertiesTest;
using VyModifyTest::lastResult;

// The third case shows that nothing is written early: 7 is accepted as the elevation, but the
// cancel at the thickness leaves both at 1.5 and 0.25.
TEST(VyActiveSettingsTest, ZplaneWritesBothValuesOnlyWhenBothAreAnswered)
{
  const struct
  {
    QStringList answers;
    double elevation, thickness;
    int result;
  } cases[] = {
    {{"", ""}, 1.5, 0.25, kVyNormal},
    {{"-3", "-2"}, -3.0, -2.0, kVyNormal},
    {{"7", "*Cancel*"}, 1.5, 0.25, kVyCancel},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.answers.join(' ').toStdString());
    Session s;
    s.db()->setELEVATION(1.5);
    s.db()->setTHICKNESS(0.25);
    const QString transcript = s.Run(QStringList{"ZPLANE"} + c.answers);
    EXPECT_TRUE(transcript.contains("Specify default Z-plane elevation <1.5")) << qPrintable(transcript);
    EXPECT_EQ(c.result, lastResult(L"_ZPLANE"));
    EXPECT_DOUBLE_EQ(c.elevation, s.db()->getELEVATION());
    EXPECT_DOUBLE_EQ(c.thickness, s.db()->getTHICKNESS());
  }
  // New lines are drawn at the elevation.
  Session s;
  // The points are typed without z, so the 4 found below can come only from the elevation just
  // set.
  s.Run({"ZPLANE", "4", "0", "LINE", "0,0", "1,0", ""});
  OdDbBlockTableRecordPtr space = s.db()->getModelSpaceId().safeOpenObject();
  OdDbObjectIteratorPtr it = space->newIterator();
  ASSERT_FALSE(it->done());
  EXPECT_DOUBLE_EQ(4.0, OdDbLine::cast(it->entity().get())->startPoint().z);
}

TEST(VyActiveSettingsTest, ThicknessAndLinescaleOfferTheCurrentValue)
{
  Session s;
  s.db()->setTHICKNESS(2.5);
  QString transcript = s.Run({"THICKNESS", "-0.75"});
  EXPECT_TRUE(transcript.contains("Enter new value for THICKNESS <2.5>")) << qPrintable(transcript);
  EXPECT_DOUBLE_EQ(-0.75, s.db()->getTHICKNESS());
  s.Run({"THICKNESS", "*Cancel*"});
  EXPECT_DOUBLE_EQ(-0.75, s.db()->getTHICKNESS());

  s.db()->setLTSCALE(2.0);
  // Zero and a negative factor are refused and the question comes again, which with the first
  // makes three prompts. The last answer, Enter, keeps 2.
  transcript = s.Run({"LINESCALE", "0", "-1", ""});
  EXPECT_EQ(3, transcript.count("Specify scale factor <2>")) << qPrintable(transcript);
  EXPECT_EQ(kVyNormal, lastResult(L"_LINESCALE")) << "Enter keeps the scale";
  EXPECT_DOUBLE_EQ(2.0, s.db()->getLTSCALE());
  s.Run({"LINESCALE", "0.5"});
  EXPECT_DOUBLE_EQ(0.5, s.db()->getLTSCALE());
}

TEST(VyActiveSettingsTest, ThePaletteIsShownAndHiddenWithoutAPrompt)
{
  Session s;
  CVyMainWindow* window = GetVySystemServices()->GetMainWindow();
  // Each command runs twice in a row to show that neither is a toggle: the second run must leave
  // the palette as it is and still end normally.
  for (const char* command : {"PROPERTIES", "PROPERTIES", "HIDEPROPERTIES", "HIDEPROPERTIES"})
  {
    SCOPED_TRACE(command);
    const QString transcript = s.Run({command});
    const bool show = QString(command) == "PROPERTIES";
    EXPECT_EQ(show, window->IsPropertiesPaletteShown());
    EXPECT_EQ(kVyNormal, lastResult(show ? L"_PROPERTIES" : L"_HIDEPROPERTIES"));
    EXPECT_FALSE(transcript.contains("Specify")) << qPrintable(transcript);
  }
}

TEST(VyActiveSettingsTest, ThePaletteListsTheSelectedEntities)
{
  Session s;
  const OdDbObjectId a = s.line({0, 0, 0}, {1, 0, 0});
  const OdDbObjectId b = s.circle({5, 0, 0}, 1);
  {
    // The entity comes open for reading, so it has to be upgraded before the colour is set. The
    // scope closes it again before the palette reads it.
    OdDbEntityPtr line = entity(a);
    line->upgradeOpen();
    line->setColorIndex(1);
  }
  CVyMainWindow* window = GetVySystemServices()->GetMainWindow();
  // The selection is filled before the palette opens, so the palette has to take up what is
  // already selected.
  s.session.Document()->GetCurrentSelection()->Add(a);
  s.session.Document()->GetCurrentSelection()->Add(b);
  s.Run({"PROPERTIES"});
  CVyPropertiesPalette* palette = window->PropertiesPalette();
  ASSERT_TRUE(palette);
  EXPECT_TRUE(palette->isVisibleTo(window));
  EXPECT_EQ(QString("2"), palette->ValueOf("Selected"));
  // The line was given colour 1 and the circle kept its own, so no single value fits both. The
  // layer is common to the two and shows as it is.
  EXPECT_EQ(QString("*VARIES*"), palette->ValueOf("Color"));
  EXPECT_EQ(QString("0"), palette->ValueOf("Layer"));
  s.Run({"HIDEPROPERTIES"});
  EXPECT_FALSE(palette->isVisibleTo(window));
}
