/*
 * Runs the -EDITPATTERN command with scripted answers and checks what it leaves in the drawing. A
 * test makes a pattern through the pattern service, sends the answers through the session, then
 * reads back the pattern's parameters or walks its nested block references for the places of the
 * items. The pattern has to be made before the command runs, because the first answer is usually a
 * point on its source line that selects it. The table tests build a new session for each case, so
 * one edit cannot affect the next.
 */
#include "CVyApplicationServices.h"
#include "CVyAssocPatternUtils.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "OdDbLine.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdRxDynamicLinker.h"
#include "../modify/VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace VyModifyTest;

namespace
{
// A session with a rectangular pattern of one line (10,0)-(11,0): 1 row, 2 columns 5 apart,
// or a polar pattern of it about the origin.
struct EditSession
{
  VyTestSession session;
  // Declared after the session, so the session is constructed before the service is asked for.
  CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
  // Stays null until Rectangular or Polar fills it; Lines opens it without a check, so make the
  // pattern first.
  OdDbObjectId pattern;

  void Rectangular()
  {
    const OdDbObjectId line = addLine(session.Document(), {10, 0, 0}, {11, 0, 0});
    // The three counts are rows, levels and columns, and 5.0 is the column spacing, so the items
    // start at x = 10 and x = 15.
    service->CreateRectangularPattern({line}, 1, 1, 2, &pattern, 1.0, 0.0, 1.0, 5.0, 0.0, OdGePoint3d(10, 0, 0),
                                      OdGeVector3d::kZAxis);
  }
  void Polar(int count, double betweenDegrees, double fillDegrees)
  {
    // The source starts 10 from the centre at the origin, so the item starts lie on a circle of
    // radius 10.
    const OdDbObjectId line = addLine(session.Document(), {10, 0, 0}, {11, 0, 0});
    // The service takes radians. The fill has to agree with the count: 4 items 90 degrees apart
    // span 3 x 90 = 270, not 360.
    service->CreatePolarPattern({line}, 1, 1, count, true, 0.0, 0.0, 1.0, betweenDegrees * M_PI / 180,
                                fillDegrees * M_PI / 180, 0.0, OdGePoint3d::kOrigin, OdGePoint3d(10, 0, 0),
                                OdGeVector3d::kZAxis, true, &pattern);
  }
  QString Run(QStringList answers)
  {
    // The list is a copy, so putting the command name in front leaves the caller's answers as they
    // were. An empty list just starts the command.
    answers.prepend("-EDITPATTERN");
    return session.Run(answers);
  }
  // Where each item's line starts and ends.
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> Lines() const
  {
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> lines;
    // Two levels of blocks are walked: the pattern's block holds one reference per item, and that
    // reference's block holds the item's own entities.
    OdDbBlockReferencePtr ref = pattern.safeOpenObject();
    OdDbBlockTableRecordPtr block = ref->blockTableRecord().safeOpenObject();
    for (OdDbObjectId itemId : block->entityIds())
    {
      OdDbBlockReferencePtr item = itemId.safeOpenObject();
      // The item's transform applies first and the pattern's second, which brings the line from
      // item coordinates to those of the drawing. Swapping the factors would misplace items as
      // soon as both transforms are more than a shift.
      const OdGeMatrix3d x = ref->blockTransform() * item->blockTransform();
      OdDbBlockTableRecordPtr itemBlock = item->blockTableRecord().safeOpenObject();
      // Entities that are not lines are passed over, so the count of lines equals the count of
      // items only while an item holds exactly one line.
      for (OdDbObjectId e : itemBlock->entityIds())
        if (OdSmartPtr<OdDbLine> l = OdDbLine::cast(e.openObject().get()))
          lines.push_back({x * l->startPoint(), x * l->endPoint()});
    }
    return lines;
  }
  // Keeps the order in which the pattern's block lists its items; samePoints relies on that order.
  std::vector<OdGePoint3d> Starts() const
  {
    std::vector<OdGePoint3d> starts;
    for (const auto& l : Lines())
      starts.push_back(l.first);
    return starts;
  }
};

::testing::AssertionResult samePoints(const std::vector<OdGePoint3d>& actual, const std::vector<OdGePoint3d>& expected)
{
  // Checked first, so that the loop below cannot index past the end of the shorter list.
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << actual.size() << " items, " << expected.size() << " expected";
  // Points are compared pair by pair, so the right places in another order fail too. The first
  // mismatch is reported with its index.
  for (size_t i = 0; i < actual.size(); ++i)
    if (!samePoint(expected[i], actual[i], 1e-7))
      return samePoint(expected[i], actual[i], 1e-7) << " (item " << i << ")";
  return ::testing::AssertionSuccess();
}

OdGePoint3d onCircle(double degrees)
{
  const double a = degrees * M_PI / 180.0;
  return OdGePoint3d(10 * std::cos(a), 10 * std::sin(a), 0.0);
}
} // namespace

TEST(EditPatternCommandLine, EveryRectangularOptionChangesTheItems)
{
  struct Case
  {
    const char* name;
    // The script after the command name: the pick, an option, its values and usually X to leave.
    QStringList answers;
    std::vector<OdGePoint3d> starts;
    // Text the transcript must contain, or null to check the items alone.
    const char* shown;
  };
  // Expected starts run along a row first, then to the next row or level: 3 rows spaced 2 give y =
  // 0, 0, 2, 2, 4, 4. An empty answer at the option prompt takes its default, the vertical axis.
  // The cancel comes after the count 3 but before a spacing, so the old spacing of 5 stays and
  // gives 10, 15, 20. 100000 rows of 2 columns would make 200000 items, and the pattern stays as
  // it was.
  const std::vector<Case> cases = {
    {"rows then their spacing", {"10.5,0", "R", "3", "2", "X"},
     {{10, 0, 0}, {15, 0, 0}, {10, 2, 0}, {15, 2, 0}, {10, 4, 0}, {15, 4, 0}},
     "[element Base point/Horizontal axis/Levels/REPlace/RESet/Source/veRtical axis/eXit] <veRtical axis>"},
    {"Enter takes the vertical axis", {"10.5,0", "", "2", "3", "X"},
     {{10, 0, 0}, {15, 0, 0}, {10, 3, 0}, {15, 3, 0}}, "Specify number of elements on vertical axis <1>"},
    {"the hidden Column", {"10.5,0", "C", "3", "4", "X"}, {{10, 0, 0}, {14, 0, 0}, {18, 0, 0}},
     "Specify horizontal spacing between elements <5"},
    {"levels", {"10.5,0", "L", "2", "7", "X"}, {{10, 0, 0}, {15, 0, 0}, {10, 0, 7}, {15, 0, 7}},
     "Specify number of levels <1>"},
    {"a cancel keeps the count written", {"10.5,0", "H", "3", "*Cancel*"}, {{10, 0, 0}, {15, 0, 0}, {20, 0, 0}},
     nullptr},
    {"too many items are refused", {"10.5,0", "R", "100000", "X"}, {{10, 0, 0}, {15, 0, 0}},
     "Too many entities would be created."},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EditSession s;
    s.Rectangular();
    const QString transcript = s.Run(c.answers);
    EXPECT_TRUE(samePoints(s.Starts(), c.starts)) << transcript.toStdString();
    if (c.shown)
      EXPECT_TRUE(transcript.contains(c.shown)) << transcript.toStdString();
  }
}

TEST(EditPatternCommandLine, BasePointResetReplaceAndUndo)
{
  EditSession s;
  s.Rectangular();
  // Moving the base point changes a parameter of the pattern but leaves its items where they are,
  // which the two checks below tell apart.
  QString transcript = s.Run({"10.5,0", "B", "0,0", "X"});
  int rows = 0, columns = 0;
  double rs = 0, cs = 0, angle = 0;
  OdGePoint3d base;
  ASSERT_TRUE(s.service->GetRectangularParams(s.pattern, rows, rs, columns, cs, angle, base));
  EXPECT_TRUE(samePoint(OdGePoint3d::kOrigin, base)) << transcript.toStdString();
  EXPECT_TRUE(samePoints(s.Starts(), {{10, 0, 0}, {15, 0, 0}}));

  // Replace the second item by an upright line, then reset it.
  const OdDbObjectId upright = addLine(s.session.Document(), {100, 0, 0}, {100, 3, 0});
  // ALL would take the pattern too: the filter keeps it out. The replacement's base point
  // (90,0) goes on the pattern's, now (0,0): the line comes to lie at 10 in the first item.
  transcript = s.Run({"10.5,0", "REP", "ALL", "", "90,0", "15.5,0", "15.5,0", ""});
  EXPECT_TRUE(transcript.contains("Specify the next elements in the pattern to be replaced or enter to continue."))
    << transcript.toStdString();
  // Both ends are needed here, since the start alone cannot tell an upright line from a level one.
  auto lines = s.Lines();
  ASSERT_EQ(lines.size(), 2u);
  // The upright line lies 10 to the right of its base point (90,0), so it falls at x = 10 in the
  // first item and at 10 + 5 = 15 in the second.
  EXPECT_TRUE(samePoint(OdGePoint3d(15, 0, 0), lines[1].first)) << transcript.toStdString();
  EXPECT_TRUE(samePoint(OdGePoint3d(15, 3, 0), lines[1].second));
  // The entity picked as replacement stays in the drawing.
  EXPECT_FALSE(upright.isErased());
  transcript = s.Run({"10.5,0", "RES", "X"});
  lines = s.Lines();
  EXPECT_TRUE(samePoint(OdGePoint3d(16, 0, 0), lines[1].second)) << transcript.toStdString();

  // The command is one step of undo.
  s.Run({"10.5,0", "R", "4", "1", "X"});
  // 4 rows of 2 columns.
  EXPECT_EQ(s.Starts().size(), 8u);
  // A single U has to take back the row count and the spacing together.
  s.session.Run({"U"});
  EXPECT_TRUE(samePoints(s.Starts(), {{10, 0, 0}, {15, 0, 0}}));
}

TEST(EditPatternCommandLine, PolarAnglesFollowTheirRules)
{
  struct Case
  {
    const char* name;
    int count;
    // Must match the count: the fill is (count - 1) x between here, or 360 for a full turn.
    double between, fill; // as made, degrees
    QStringList answers;
    double expectBetween, expectFill; // degrees
    int expectCount;
  };
  // A new angle sets the fill to (count - 1) x angle: 3 x 100 = 300, while 3 x 130 = 390 passes a
  // turn and changes nothing. An angle of a turn or more fills the circle, giving 360 / 4 = 90;
  // for a single item it is reduced instead, 450 - 360 = 90. A new fill is shared among count - 1
  // gaps, 180 / 3 = 60, but among count gaps on a full circle, since the last item would otherwise
  // fall on the first.
  const std::vector<Case> cases = {
    {"angle 100 of 4", 4, 90, 270, {"A", "100"}, 100, 300, 4},
    {"angle 130 of 4 would pass a turn", 4, 90, 270, {"A", "130"}, 90, 270, 4},
    {"angle 400 of 4 fills the turn", 4, 90, 270, {"A", "400"}, 90, 360, 4},
    {"angle 450 of 1", 1, 0, 0, {"A", "450"}, 90, 90, 1},
    {"fill 360 of 4", 4, 60, 180, {"F", "360"}, 90, 360, 4},
    {"fill 180 of 4", 4, 90, 270, {"F", "180"}, 60, 180, 4},
    {"fill 400 is cut to a turn", 4, 90, 270, {"F", "400"}, 90, 360, 4},
    {"total 1 with fill 180", 3, 90, 180, {"T", "1"}, 180, 180, 1},
    {"total 6 of a full turn", 4, 90, 360, {"I", "6"}, 60, 360, 6},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EditSession s;
    s.Polar(c.count, c.between, c.fill);
    // The pick and the final X are the same for all cases, so the table holds just the option and
    // its value.
    QStringList answers{"10.5,0"};
    answers << c.answers << "X";
    const QString transcript = s.Run(answers);
    bool clockwise = false;
    double between = 0, fill = 0;
    int count = 0;
    OdGePoint3d base, centre;
    ASSERT_TRUE(s.service->GetPolarParams(s.pattern, clockwise, between, fill, count, base, centre));
    EXPECT_NEAR(between * 180 / M_PI, c.expectBetween, 1e-9) << transcript.toStdString();
    EXPECT_NEAR(fill * 180 / M_PI, c.expectFill, 1e-9);
    EXPECT_EQ(count, c.expectCount);
    EXPECT_EQ(s.Starts().size(), size_t(c.expectCount));
    // The default option of a polar pattern, where a rectangular one offers the vertical axis.
    EXPECT_TRUE(transcript.contains("<Total number>")) << transcript.toStdString();
  }
}

TEST(EditPatternCommandLine, PolarOrientationAndBasePoint)
{
  EditSession s;
  s.Polar(2, 180, 180);
  QString transcript = s.Run({"10.5,0", "ROT", "N", "X"});
  // Starts as the opposite of the expected value, so the check passes only if the service writes
  // it.
  bool rotate = true;
  ASSERT_TRUE(s.service->GetRotateItems(s.pattern, rotate));
  EXPECT_FALSE(rotate) << transcript.toStdString();
  EXPECT_TRUE(transcript.contains("Orient elements about axis?")) << transcript.toStdString();
  auto lines = s.Lines();
  ASSERT_EQ(lines.size(), 2u);
  // Half a turn takes the start (10,0) to (-10,0). An item that keeps its direction then ends at
  // -9; a turned one would end at -11.
  EXPECT_TRUE(samePoint(OdGePoint3d(-10, 0, 0), lines[1].first));
  EXPECT_TRUE(samePoint(OdGePoint3d(-9, 0, 0), lines[1].second)) << "not turned";
  // A base point at the line's other end: that end goes round the centre.
  transcript = s.Run({"10.5,0", "B", "11,0", "X"});
  // With the base at (11,0), that end is carried to (-11,0), and the line, still not turned,
  // starts one unit to its left.
  lines = s.Lines();
  EXPECT_TRUE(samePoint(OdGePoint3d(-11, 0, 0), lines[1].second)) << transcript.toStdString();
}

TEST(EditPatternCommandLine, OnlyRectangularAndPolarPatternsAreTaken)
{
  EditSession s;
  const OdDbObjectId plain = addLine(s.session.Document(), {0, 50, 0}, {10, 50, 0});
  const OdDbObjectId path = addLine(s.session.Document(), {0, 80, 0}, {30, 80, 0});
  const OdDbObjectId source = addLine(s.session.Document(), {0, 70, 0}, {1, 70, 0});
  OdDbObjectId pathPattern;
  s.service->CreatePathPattern(path, {source}, 1, 1, 2, 0, 0, 1, 10, 0, 0, OdGePoint3d(0, 80, 0),
                               OdGeVector3d::kZAxis, 0, true, &pathPattern);
  // Without a path pattern the second pick below would not test what it is meant to.
  ASSERT_FALSE(pathPattern.isNull());
  const QString transcript = s.Run({"5,50", "0.5,70", "*Cancel*"});
  // One refusal for the plain line and one for the path pattern. The command asks again after
  // both, so the script needs the cancel to end it.
  EXPECT_EQ(transcript.count("Selected entity is not an associative array."), 2) << transcript.toStdString();
  (void)plain;

  // Without the pattern module the command does nothing.
  ASSERT_TRUE(odrxDynamicLinker()->unloadModule(L"VyAssocPattern"));
  // An EXPECT, not an ASSERT, so that a failure still reaches the reload below.
  EXPECT_FALSE(s.Run({}).contains("Specify pattern"));
  // The linker serves the whole process, so later tests would miss the module if it stayed
  // unloaded.
  odrxDynamicLinker()->loadModule(L"VyAssocPattern");
}

TEST(EditPatternCommandLine, SourceStartsEditingTheItemsInPlace)
{
  EditSession s;
  s.Rectangular();
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  // The second point picks the item at x = 15, and the empty answer ends the picking.
  const QString transcript = s.Run({"10.5,0", "S", "15.5,0", ""});
  EXPECT_TRUE(transcript.contains("Specify elements in pattern")) << transcript.toStdString();
  EXPECT_EQ(app->GetRefEditName(), CVyString(L"EDITPATTERN"));
  // An ASSERT, because the next step opens the first entity of the set.
  ASSERT_EQ(s.session.Document()->GetWorkingSet()->Count(), 1);
  OdSmartPtr<OdDbLine> copy = OdDbLine::cast(s.session.Document()->GetWorkingSet()->FirstId().openObject().get());
  ASSERT_FALSE(copy.isNull());
  EXPECT_TRUE(samePoint(OdGePoint3d(15, 0, 0), copy->startPoint())) << "over the picked item";
  // Lets go of the open line before more commands run; while it is held open for reading, they
  // could not open it for writing.
  copy = nullptr;
  // The editing outlasts the command, so a second start has to be turned down until the first is
  // closed.
  EXPECT_TRUE(s.Run({}).contains("EditComponent already active."));
  // Ends the editing session, which the now empty name confirms.
  s.session.Run({"CLOSEPATTERN", "Discard"});
  EXPECT_TRUE(app->GetRefEditName().isEmpty());
}
