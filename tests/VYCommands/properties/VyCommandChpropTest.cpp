// MODIFYPROPERTIES typed at the prompt: the selection, the loop's offered values and "varies",
// the colour, elevation and thickness handlers, and undo.
#include "CVyUserIO.h"
#include "OdDbEllipse.h"
#include "OdDbLayerTable.h"
#include "VyPropertiesTestUtils.h"
#include "../modify/VyModifyTestUtils.h"

using namespace VyPropertiesTest;
using VyModifyTest::lastResult;

// Runs the command on a selection made beforehand. Two entities of different types are edited
// while a third stays outside the selection, which shows both what is written and what is left
// alone.
TEST(VyCommandChpropTest, APreselectionIsEditedWithoutASelectionPromptAndUndoGivesItBack)
{
  Session s;
  const OdDbObjectId a = s.line({0, 0, 0}, {1, 0, 0});
  const OdDbObjectId b = s.circle({5, 0, 0}, 1);
  const OdDbObjectId other = s.line({0, 5, 0}, {1, 5, 0});
  // Taken after the three entities exist and before the command runs, so the comparison after U
  // covers the command alone.
  const std::string before = s.drawing();
  s.session.Document()->getUserIO()->SetPreselection({a, b});
  // The replies contain nothing for a selection prompt: C chooses the colour, red answers it and
  // the empty reply ends the loop. A selection prompt would take the C for itself and shift every
  // later reply.
  const QString transcript = s.Run({"MODIFYPROPERTIES", "C", "red", ""});
  EXPECT_FALSE(transcript.contains("Select entities")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("[Elevation/Layer/lineColor/lineSCale/lineSTyle/lineWeight/Material/Thickness/TRansparency]"))
    << qPrintable(transcript);
  EXPECT_EQ(kVyNormal, lastResult(L"_MODIFYPROPERTIES"));
  EXPECT_EQ(1, entity(a)->colorIndex());
  EXPECT_EQ(1, entity(b)->colorIndex());
  EXPECT_TRUE(entity(other)->color().isByLayer());
  // One U has to take back the edits of both entities, so the whole command must count as a single
  // undo step.
  s.Run({"U"});
  EXPECT_EQ(before, s.drawing());
}

TEST(VyCommandChpropTest, WithoutAPreselectionTheSelectionIsAskedAndMayEndTheCommand)
{
  // Each answer goes to the selection prompt itself. Enter with nothing selected counts as a
  // normal end, a cancel as a cancelled command.
  const struct
  {
    const char* answer;
    int result;
  } cases[] = {{"", kVyNormal}, {"*Cancel*", kVyCancel}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.answer);
    Session s;
    s.line({0, 0, 0}, {1, 0, 0});
    const QString transcript = s.Run({"MODIFYPROPERTIES", c.answer});
    EXPECT_TRUE(transcript.contains("Select entities")) << qPrintable(transcript);
    // The word lineColor belongs to the option list, so its absence shows that the option loop was
    // not entered.
    EXPECT_FALSE(transcript.contains("lineColor")) << qPrintable(transcript);
    EXPECT_EQ(c.result, lastResult(L"_MODIFYPROPERTIES"));
  }
  Session s;
  const OdDbObjectId line = s.line({0, 0, 0}, {1, 0, 0});
  // The empty reply after ALL closes the selection. Index 3 is written before the cancel arrives
  // at the next option prompt.
  s.Run({"MODIFYPROPERTIES", "ALL", "", "C", "3", "*Cancel*"});
  EXPECT_EQ(kVyCancel, lastResult(L"_MODIFYPROPERTIES"));
  EXPECT_EQ(3, entity(line)->colorIndex()) << "what the loop wrote before a cancel stays";
}

TEST(VyCommandChpropTest, ElevationIsOfferedWhenSharedAndMovesWhatHasOne)
{
  // The ellipse centre and the circle both lie at z = 5, so the prompt has one shared value to
  // offer. The expected texts stop after the digit, which leaves the number of decimals open.
  Session s;
  OdSmartPtr<OdDbEllipse> ellipse = OdDbEllipse::createObject();
  ellipse->set({0, 0, 5}, OdGeVector3d::kZAxis, {2, 0, 0}, 0.5);
  const OdDbObjectId e = s.add(ellipse.get());
  const OdDbObjectId circle = s.circle({5, 0, 5}, 1);
  QString transcript = s.Run({"MODIFYPROPERTIES", "ALL", "", "E", ""});
  EXPECT_TRUE(transcript.contains("Specify elevation <5")) << qPrintable(transcript);

  Session t;
  const OdDbObjectId flat = t.line({0, 0, 0}, {1, 0, 0});
  const OdDbObjectId text = t.text({0, 2, 0}, L"A");
  // Cancelling at the elevation prompt reads the offered value without writing one, so the same
  // drawing serves the next run.
  transcript = t.Run({"MODIFYPROPERTIES", "ALL", "", "E", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Specify elevation <0")) << "a text counts as 0: " << qPrintable(transcript);
  const OdDbObjectId circle2 = t.circle({5, 0, 0}, 1);
  // The second E must offer 4 although the text is still at z = 0: a comparison of the three
  // positions 4, 4 and 0 would not give one shared value.
  transcript = t.Run({"MODIFYPROPERTIES", "ALL", "", "E", "4", "E", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Specify elevation <4")) << "the value written is shared next: " << qPrintable(transcript);
  EXPECT_DOUBLE_EQ(4.0, open<OdDbCircle>(circle2)->center().z);
  EXPECT_DOUBLE_EQ(4.0, open<OdDbLine>(flat)->endPoint().z) << "a flat line stays flat";
  EXPECT_DOUBLE_EQ(0.0, open<OdDbText>(text)->position().z) << "a text has no elevation here";
  (void)e;
  (void)circle;
}

// Counterpart of the flat line above, whose two ends move together. Here the ends differ in z, and
// the start point alone supplies the offered value and receives the new one: z goes from 0 and 10
// to 3 and 10.
TEST(VyCommandChpropTest, ASlopedLineMovesOnlyItsStartPoint)
{
  Session s;
  const OdDbObjectId sloped = s.line({0, 0, 0}, {1, 0, 10});
  const QString transcript = s.Run({"MODIFYPROPERTIES", "ALL", "", "E", "3", ""});
  EXPECT_TRUE(transcript.contains("Specify elevation <0")) << qPrintable(transcript);
  EXPECT_DOUBLE_EQ(3.0, open<OdDbLine>(sloped)->startPoint().z);
  EXPECT_DOUBLE_EQ(10.0, open<OdDbLine>(sloped)->endPoint().z);
}

// Enter at a prompt whose entities differ keeps every entity's own value.
TEST(VyCommandChpropTest, EnterAtVariesKeepsEachEntitysValue)
{
  Session s;
  const OdDbObjectId thin = s.circle({0, 0, 0}, 1, 1.0);
  const OdDbObjectId thick = s.circle({5, 0, 0}, 1, 2.0);
  {
    // The inner block closes the circle again before the command has to open it for writing.
    // Colour 5 against ByLayer makes the colours differ as the thicknesses 1 and 2 do.
    OdDbEntityPtr e = thick.safeOpenObject(OdDb::kForWrite);
    e->setColorIndex(5);
  }
  // The first empty reply answers the thickness prompt, the second the colour prompt, and the
  // third ends the loop.
  const QString transcript = s.Run({"MODIFYPROPERTIES", "ALL", "", "T", "", "C", "", ""});
  EXPECT_TRUE(transcript.contains("Specify thickness <varies>")) << qPrintable(transcript);
  EXPECT_DOUBLE_EQ(1.0, open<OdDbCircle>(thin)->thickness());
  EXPECT_DOUBLE_EQ(2.0, open<OdDbCircle>(thick)->thickness());
  EXPECT_TRUE(entity(thin)->color().isByLayer());
  EXPECT_EQ(5, entity(thick)->colorIndex());

  // The same differing values are overwritten on both circles once a number is typed in place of
  // Enter.
  s.Run({"MODIFYPROPERTIES", "ALL", "", "T", "3", ""});
  EXPECT_DOUBLE_EQ(3.0, open<OdDbCircle>(thin)->thickness());
  EXPECT_DOUBLE_EQ(3.0, open<OdDbCircle>(thick)->thickness());
}

TEST(VyCommandChpropTest, ColorRepliesAndRefusals)
{
  // The expected word has the colour method in its top byte and the value in the lower 24 bits:
  // 10,20,30 gives 0x0A141E, as 10 is 0x0A, 20 is 0x14 and 30 is 0x1E. Magenta and WHITE also show
  // that names are taken in either case.
  const struct
  {
    const char* reply;
    OdUInt32 color; // method and value as the entity keeps them
  } cases[] = {
    {"1", (OdUInt32(OdCmEntityColor::kByACI) << 24) | 1},   {"Magenta", (OdUInt32(OdCmEntityColor::kByACI) << 24) | 6},
    {"WHITE", (OdUInt32(OdCmEntityColor::kByACI) << 24) | 7}, {"255", (OdUInt32(OdCmEntityColor::kByACI) << 24) | 255},
    {"ByBlock", (OdUInt32(OdCmEntityColor::kByBlock) << 24) | 0}, {"10,20,30", (OdUInt32(OdCmEntityColor::kByColor) << 24) | 0x0A141E},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.reply);
    Session s;
    const OdDbObjectId line = s.line({0, 0, 0}, {1, 0, 0});
    s.Run({"MODIFYPROPERTIES", "ALL", "", "C", c.reply, ""});
    EXPECT_EQ(c.color, entity(line)->color().color());
  }
  // 0 and 256 lie just outside the index range, pink is no known name, 1,2 lacks a component and
  // 300 exceeds a component's 255.
  for (const char* wrong : {"0", "256", "pink", "1,2", "300,0,0"})
  {
    SCOPED_TRACE(wrong);
    Session s;
    const OdDbObjectId line = s.line({0, 0, 0}, {1, 0, 0});
    // The 2 answers the repeated colour prompt. Had the wrong text been accepted, there would be
    // one colour prompt and the 2 would land at the option prompt.
    const QString transcript = s.Run({"MODIFYPROPERTIES", "ALL", "", "C", wrong, "2", ""});
    EXPECT_EQ(2, transcript.count("Specify color")) << qPrintable(transcript);
    EXPECT_EQ(2, entity(line)->colorIndex());
  }
}

TEST(VyCommandChpropTest, ShortKeywordsAreAcceptedButNotShownAndOtherWordsAreRefused)
{
  Session s;
  const OdDbObjectId line = s.line({0, 0, 0}, {1, 0, 0});
  // LType, ltScale and LWeight stand for the listed lineSTyle, lineSCale and lineWeight.
  // Printstyle is typed at the option prompt, where it is refused, and the cancel then leaves the
  // loop.
  const QString transcript = s.Run({"MODIFYPROPERTIES", "ALL", "", "LType", "Continuous", "ltScale", "2", "LWeight", "0.30",
                                    "Printstyle", "*Cancel*"});
  // The slash ties the match to an entry of the option list, so the bare word elsewhere in the
  // transcript does not count.
  EXPECT_FALSE(transcript.contains("/LType")) << qPrintable(transcript);
  EXPECT_EQ(open<OdDbLine>(line)->linetypeId(), s.db()->getLinetypeContinuousId());
  EXPECT_DOUBLE_EQ(2.0, entity(line)->linetypeScale());
  // Lineweights are kept in hundredths of a millimetre, so 0.30 becomes 30.
  EXPECT_EQ(30, entity(line)->lineWeight());
  // A new drawing prints by colour: no print-style keyword.
  EXPECT_TRUE(s.Messages().contains("Invalid option keyword.")) << qPrintable(transcript);
  EXPECT_FALSE(transcript.contains("Printstyle/")) << qPrintable(transcript);
}
