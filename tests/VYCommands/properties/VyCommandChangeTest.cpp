// MODIFY typed at the prompt: the change point on lines, circles, texts and blocks, the Enter
// pass, its refusals and ends, and undo.
#include "CVyUserIO.h"
#include "OdDbAttributeDefinition.h"
#include "OdDbBlockReference.h"
#include "OdDbTable.h"
#include "OdDbTextStyleTable.h"
#include "OdGiRecordingDraw.h"
#include "VyPropertiesTestUtils.h"
#include "../modify/VyModifyTestUtils.h"

#include <cmath>

using namespace VyPropertiesTest;
using VyModifyTest::lastResult;
using VyModifyTest::samePoint;

namespace
{
// Adds a text style with nothing set but its name and returns its id, so tests can name it in an
// answer and compare it afterwards.
OdDbObjectId addStyle(Session& s, const wchar_t* name)
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(name);
  OdDbSymbolTablePtr table = s.db()->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  return table->add(style);
}

// Defines an empty block B and points the reference at it before the reference joins the drawing.
// A table can be passed as well, since OdDbTable derives from the block reference class.
OdDbObjectId addBlockReference(Session& s, OdDbEntity* reference)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"B");
  OdDbSymbolTablePtr table = s.db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockReference::cast(reference)->setBlockTableRecord(table->add(block));
  return s.add(reference);
}
} // namespace

TEST(VyCommandChangeTest, ALineMovesTheEndNearerTheChangePoint)
{
  const struct
  {
    OdGePoint3d point;
    bool ortho;
    OdGePoint3d start, end;
  } cases[] = {
    {{1, 1, 0}, false, {1, 1, 0}, {10, 0, 0}},  // nearer the start
    {{5, 3, 0}, false, {0, 0, 0}, {5, 3, 0}},   // as near to both: the end moves
    {{8, 1, 0}, true, {0, 0, 0}, {8, 0, 0}},    // kept on the axis through the start
    {{8, 9, 0}, true, {0, 0, 0}, {0, 9, 0}},    // the end goes up the other axis
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y << " ortho " << c.ortho);
    Session s;
    // With this line and ortho on, (8,1) is nearer the end. It lies 8 along x and 1 along y from
    // the start, so x wins and the end goes to (8,0). For (8,9) the 9 along y is larger and the
    // end goes to (0,9).
    const OdDbObjectId line = s.line({0, 0, 0}, {10, 0, 0});
    s.db()->setORTHOMODE(c.ortho);
    // A dump of the whole drawing, so the check after U also catches changes other than the line's
    // ends.
    const std::string before = s.drawing();
    s.Run({"MODIFY", "ALL", "", QString("%1,%2").arg(c.point.x).arg(c.point.y)});
    EXPECT_TRUE(VyModifyTest::lineIs(line, c.start, c.end));
    s.Run({"U"});
    EXPECT_EQ(before, s.drawing());
  }
}

TEST(VyCommandChangeTest, OneCircleTakesTheRadiusThroughThePointAndSeveralAreAskedWithAPreview)
{
  Session s;
  const OdDbObjectId one = s.circle({0, 0, 0}, 1);
  // The preselection takes the place of the ALL and Enter answers, so the first thing typed is the
  // change point. It is set anew before the next run.
  s.session.Document()->getUserIO()->SetPreselection({one});
  QString transcript = s.Run({"MODIFY", "3,4"});
  // The point (3,4) is at distance 5 from the centre at the origin.
  EXPECT_DOUBLE_EQ(5.0, open<OdDbCircle>(one)->radius());
  EXPECT_FALSE(transcript.contains("Specify new radius")) << qPrintable(transcript);
  // A point on the centre would leave a circle of no size: the radius stays.
  s.session.Document()->getUserIO()->SetPreselection({one});
  s.Run({"MODIFY", "0,0"});
  EXPECT_DOUBLE_EQ(5.0, open<OdDbCircle>(one)->radius());
  EXPECT_EQ(1, s.Messages().filter("radius is kept").size());

  const OdDbObjectId two = s.circle({20, 0, 0}, 2);
  std::vector<double> drawn;
  // Collects the radius of each circle drawn in a preview, so the test can look for the one the
  // cursor should produce.
  s.session.Document()->getUserIO()->SetPreviewListener([&](const OdGiRecordingDraw& preview) {
    for (const OdGiRecordedPrimitive& p : preview.primitives())
      if (p.kind == OdGiRecordedPrimitive::kCircle)
        drawn.push_back(p.radius);
  });
  // With two circles, the point 50,50 sets no radius and each circle is asked for its own. The
  // first refuses 0 and -1 and then takes 6, and the second gets Enter, which makes four prompts.
  s.session.CommandLine().Type({"MODIFY", "ALL", "", "50,50", "0", "-1"});
  // Queued between the refused radii and the 6, so the cursor moves while the first circle's
  // question is open. The cursor is then 7 away from the centre at the origin.
  s.session.CommandLine().MoveCursor({0, 7, 0});
  s.session.CommandLine().Type({"6", ""});
  transcript = s.Run({});
  // The listener holds a reference to drawn, which is destroyed before the session, so it has to
  // be taken off first.
  s.session.Document()->getUserIO()->SetPreviewListener(nullptr);
  EXPECT_EQ(4, transcript.count("Specify new radius")) << "twice more after the refusals: " << qPrintable(transcript);
  EXPECT_NE(drawn.end(), std::find_if(drawn.begin(), drawn.end(), [](double r) { return std::abs(r - 7.0) < 1e-9; }))
    << "the circle follows the cursor";
  EXPECT_DOUBLE_EQ(6.0, open<OdDbCircle>(one)->radius()) << "zero and negative radii are refused";
  EXPECT_DOUBLE_EQ(2.0, open<OdDbCircle>(two)->radius()) << "Enter keeps the radius";
}

TEST(VyCommandChangeTest, OneTextMovesToThePointAndAnswersItsQuestions)
{
  Session s;
  const OdDbObjectId style = addStyle(s, L"Notes");
  const OdDbObjectId text = s.text({0, 0, 0}, L"old");
  const std::string before = s.drawing();
  // After the change point the answers are style, height, rotation in degrees and the new string,
  // in the order the command asks.
  const QString transcript = s.Run({"MODIFY", "ALL", "", "5,5", "Notes", "2.5", "90", "new"});
  OdSmartPtr<OdDbText> t = open<OdDbText>(text);
  EXPECT_TRUE(samePoint({5, 5, 0}, t->position()));
  EXPECT_TRUE(samePoint({5, 5, 0}, t->alignmentPoint()));
  EXPECT_EQ(style, t->textStyle());
  EXPECT_DOUBLE_EQ(2.5, t->height());
  EXPECT_NEAR(M_PI / 2, t->rotation(), 1e-9);
  EXPECT_EQ(OdString(L"new"), t->textString());
  EXPECT_TRUE(transcript.contains("Specify new style <Standard>")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Enter new text <old>")) << qPrintable(transcript);
  // Releases the text before U changes it.
  t = nullptr;
  s.Run({"U"});
  EXPECT_EQ(before, s.drawing());
}

TEST(VyCommandChangeTest, AStyleThatDoesNotExistIsNamedAndKeptAndHeightsMustBePositive)
{
  Session s;
  const OdDbObjectId text = s.text({0, 0, 0}, L"A");
  // Fancy is not found, so the style stays. The heights 0 and -3 are refused, and the Enter at the
  // third height question keeps 1.0. The last two Enters keep the rotation and the string.
  const QString transcript = s.Run({"MODIFY", "ALL", "", "1,1", "Fancy", "0", "-3", "", "", ""});
  EXPECT_TRUE(s.Messages().contains("TextStyle \"Fancy\" not defined - use TEXTSTYLE command.")) << qPrintable(transcript);
  EXPECT_EQ(3, transcript.count("Specify new height")) << qPrintable(transcript);
  EXPECT_EQ(s.db()->getTextStyleStandardId(), open<OdDbText>(text)->textStyle());
  EXPECT_DOUBLE_EQ(1.0, open<OdDbText>(text)->height());
}

TEST(VyCommandChangeTest, SeveralEntitiesAskTextsForTheirOwnPositionWhileLinesTakeThePoint)
{
  Session s;
  const OdDbObjectId first = s.line({0, 0, 0}, {10, 0, 0});
  const OdDbObjectId text = s.text({0, 5, 0}, L"A");
  const OdDbObjectId second = s.line({0, 9, 0}, {10, 9, 0});
  // The point 11,1 serves both lines, while the text ignores it and asks for a position of its
  // own, answered by 3,3. The four Enters keep its style, height, rotation and string.
  const QString transcript = s.Run({"MODIFY", "ALL", "", "11,1", "3,3", "", "", "", ""});
  EXPECT_TRUE(s.Messages().contains("Change point ignored")) << qPrintable(transcript);
  EXPECT_TRUE(VyModifyTest::lineIs(first, {0, 0, 0}, {11, 1, 0}));
  // The point is about 8.1 from the end (10,9) and 13.6 from the start (0,9), so here too the end
  // moves, and both lines finish at the same point.
  EXPECT_TRUE(VyModifyTest::lineIs(second, {0, 9, 0}, {11, 1, 0}));
  EXPECT_TRUE(samePoint({3, 3, 0}, open<OdDbText>(text)->position()));
}

TEST(VyCommandChangeTest, AttributeDefinitionTagsAreUpperCasedAndEmptyAnswersKeep)
{
  Session s;
  OdSmartPtr<OdDbAttributeDefinition> definition = OdDbAttributeDefinition::createObject();
  definition->setTag(L"OLD");
  definition->setPrompt(L"Old prompt");
  definition->setTextString(L"x");
  const OdDbObjectId id = s.add(definition.get());
  definition = nullptr;
  // The three Enters after the point keep style, height and rotation. Then come the tag, the
  // prompt and the default string, where the empty answer keeps the prompt.
  const QString transcript = s.Run({"MODIFY", "ALL", "", "2,2", "", "", "", "part", "", "y"});
  EXPECT_TRUE(transcript.contains("Specify new name <OLD>")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Specify new caption <Old prompt>")) << qPrintable(transcript);
  OdSmartPtr<OdDbAttributeDefinition> d = open<OdDbAttributeDefinition>(id);
  EXPECT_EQ(OdString(L"PART"), d->tag());
  EXPECT_EQ(OdString(L"Old prompt"), d->prompt());
  EXPECT_EQ(OdString(L"y"), d->textString());
}

TEST(VyCommandChangeTest, TablesAreLeftToTheEnterPassAndLinesNeedAChangePoint)
{
  Session s;
  OdSmartPtr<OdDbTable> table = OdDbTable::createObject();
  const OdDbObjectId id = addBlockReference(s, table.get());
  table = nullptr;
  // With a change point given, the table is passed over and the command reports that nothing can
  // be changed.
  s.Run({"MODIFY", "ALL", "", "4,4"});
  EXPECT_TRUE(s.Messages().contains("No changeable Entity selected"));
  EXPECT_TRUE(samePoint({0, 0, 0}, open<OdDbBlockReference>(id)->position()));
  // Enter in place of the change point starts the other pass, which asks for a block position and
  // then a rotation in degrees, so 30 becomes pi / 6.
  const QString transcript = s.Run({"MODIFY", "ALL", "", "", "4,4", "30"});
  EXPECT_TRUE(transcript.contains("Specify new Block Position")) << qPrintable(transcript);
  EXPECT_TRUE(samePoint({4, 4, 0}, open<OdDbBlockReference>(id)->position()));
  EXPECT_NEAR(M_PI / 6, open<OdDbBlockReference>(id)->rotation(), 1e-9);

  // The reverse case: a line can be changed only by a change point, so the Enter pass finds
  // nothing to do. The command still ends normally.
  Session lines;
  lines.line({0, 0, 0}, {1, 0, 0});
  const QString enter = lines.Run({"MODIFY", "ALL", "", ""});
  EXPECT_TRUE(lines.Messages().contains("No changeable Entity selected")) << qPrintable(enter);
  EXPECT_EQ(kVyNormal, lastResult(L"_MODIFY"));
}

TEST(VyCommandChangeTest, TheEnterPassSkipsTheStyleQuestionsOfATextThatStays)
{
  Session s;
  const OdDbObjectId text = s.text({0, 0, 0}, L"A");
  {
    // Sets the alignment point to (2,2) beforehand, so the position typed below is the one the
    // text already has and counts as no move. The scope closes the text before the command runs.
    OdSmartPtr<OdDbText> t = text.safeOpenObject(OdDb::kForWrite);
    t->setAlignmentPoint({2, 2, 0});
  }
  // With the style, height and rotation questions left out, the answer after the position is
  // already the new string.
  const QString transcript = s.Run({"MODIFY", "ALL", "", "", "2,2", "B"});
  EXPECT_TRUE(transcript.contains("Specify new text position <no change>")) << qPrintable(transcript);
  EXPECT_FALSE(transcript.contains("Specify new style")) << qPrintable(transcript);
  EXPECT_EQ(OdString(L"B"), open<OdDbText>(text)->textString());
}

TEST(VyCommandChangeTest, ACancelKeepsWhatWasWrittenAndVisitsNoFurtherText)
{
  Session s;
  const OdDbObjectId first = s.text({0, 0, 0}, L"1");
  const OdDbObjectId second = s.text({0, 5, 0}, L"2");
  const OdDbObjectId third = s.text({0, 9, 0}, L"3");
  addStyle(s, L"Notes");
  // The first text takes 1,1, Enter, 2, Enter and x. The second takes 2,2 and Notes, and the
  // cancel falls on its height question. What was answered up to there must already be written,
  // and the third text must keep its place at (0,9).
  s.Run({"MODIFY", "ALL", "", "50,50", "1,1", "", "2", "", "x", "2,2", "Notes", "*Cancel*"});
  EXPECT_EQ(kVyCancel, lastResult(L"_MODIFY"));
  EXPECT_EQ(OdString(L"x"), open<OdDbText>(first)->textString());
  EXPECT_DOUBLE_EQ(2.0, open<OdDbText>(first)->height());
  EXPECT_TRUE(samePoint({2, 2, 0}, open<OdDbText>(second)->position()));
  EXPECT_EQ(OdString(L"Notes"), OdDbSymbolTableRecord::nameOf(open<OdDbText>(second)->textStyle()));
  EXPECT_TRUE(samePoint({0, 9, 0}, open<OdDbText>(third)->position()));
}

TEST(VyCommandChangeTest, PropertiesHandsTheSelectionToTheLoop)
{
  Session s;
  const OdDbObjectId line = s.line({0, 0, 0}, {1, 0, 0});
  // P at the change point question goes on to the property prompts with the same selection: C and
  // 4 set the colour, and the last Enter leaves the loop.
  s.Run({"MODIFY", "ALL", "", "P", "C", "4", ""});
  EXPECT_EQ(4, entity(line)->colorIndex());
  EXPECT_EQ(kVyNormal, lastResult(L"_MODIFY"));
}
