/*
 * Types answers into a queued command line and checks what the lineweight and colour prompts make
 * of them: the value, the status and the messages. The queue is filled before a prompt function
 * runs, and the prompts take their answers from it in order. The lineweight texts are also checked
 * in both units.
 */
#include "CVyPropertyInput.h"
#include "OdCmColor.h"
#include "CVyQueuedCommandLine.h"
#include "CVyUserIO.h"

#include <gtest/gtest.h>

// The lineweight texts read back as the lineweight they name, by GetLineweight as typed.
TEST(CVyPropertyInput, LineweightNamesAndUnitTextsReadBack)
{
  // Inches are the millimetres over 25.4 to three places: 0.25 gives 0.010.
  const struct
  {
    OdDb::LineWeight weight;
    const char* name;
    const char* mm;
    const char* inches;
  } cases[] = {
    {OdDb::kLnWtByLayer, "ByLayer", "ByLayer", "ByLayer"}, {OdDb::kLnWtByBlock, "ByBlock", "ByBlock", "ByBlock"},
    {OdDb::kLnWtByLwDefault, "Default", "Default", "Default"}, {OdDb::kLnWt000, "0.00", "0.00 mm", "0.000\""},
    {OdDb::kLnWt025, "0.25", "0.25 mm", "0.010\""}, {OdDb::kLnWt211, "2.11", "2.11 mm", "0.083\""},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QString(c.name), ConvertLineweightToName(c.weight).toQString());
    EXPECT_EQ(QString(c.mm), lw2string(c.weight, true).toQString());
    EXPECT_EQ(QString(c.inches), lw2string(c.weight, false).toQString());

    CVyQueuedCommandLine line;
    CVyUserIO io(&line);
    line.Type({"0.24", c.name});
    // Starts at a weight that no case expects, so a value left unwritten would show.
    OdDb::LineWeight read = OdDb::kLnWt100;
    bool chosen = false;
    EXPECT_EQ(kVyNormal, GetLineweight(&io, true, CVyString(L"Specify lineweight"), read, chosen));
    EXPECT_TRUE(chosen);
    EXPECT_EQ(c.weight, read);
    EXPECT_EQ(1, line.Messages().size()) << "0.24 is no standard lineweight";
  }
}

TEST(CVyPropertyInput, EnterAndCancelLeaveTheValuesAsOffered)
{
  CVyQueuedCommandLine line;
  CVyUserIO io(&line);
  // One answer for each of the three prompts below, in this order. Enter gives kVyNone from
  // GetColor but kVyNormal from GetLineweight, where only the chosen flag tells it from a typed
  // value.
  line.Type({"", "", "*Cancel*"});
  OdCmColor color;
  color.setColorIndex(3);
  EXPECT_EQ(kVyNone, GetColor(&io, color, true, true, CVyString(L"Specify color"), true, false));
  EXPECT_EQ(3, color.colorIndex());
  EXPECT_TRUE(line.Transcript().contains("Specify color <green>")) << qPrintable(line.Transcript());
  OdDb::LineWeight weight = OdDb::kLnWt050;
  bool chosen = true;
  EXPECT_EQ(kVyNormal, GetLineweight(&io, false, CVyString(L"Specify lineweight"), weight, chosen));
  EXPECT_FALSE(chosen);
  EXPECT_EQ(kVyCancel, GetColor(&io, color, false, false, CVyString(L"Specify color"), false, false));
  EXPECT_EQ(OdDb::kLnWt050, weight);
}
