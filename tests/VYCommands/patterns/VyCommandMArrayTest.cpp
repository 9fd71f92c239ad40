/*
 * Types the pattern commands into a test session and compares the copies they draw with expected
 * start points. Most tests are tables: a row gives the answers, the copies' starts in drawing
 * order and a piece of the transcript, and runs in a session of its own so that rows cannot affect
 * each other. The source line is left out of the comparison, so n items appear as n - 1 points.
 * The remaining tests cover the item limit, the drawing's angle direction, the view direction and
 * the path arithmetic, which is also called directly.
 */
#include "CVyApplicationServices.h"
#include "CVyProfileStore.h"
#include "CVyView.h"
#include "CVyDocument.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "VyCommandMArray.h"
#include "CVySystemServices.h"
#include "../modify/VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VyModifyTest;

namespace
{
// A session with a line from (10,0) to (11,0); the pattern commands select it with ALL.
struct PatternSession
{
  VyTestSession session;
  OdDbObjectId line;
  // Null unless a test adds a path; then it must be set, or copies() would count the path line as
  // a copy.
  OdDbObjectId path;
  PatternSession()
  {
    line = addLine(session.Document(), {10, 0, 0}, {11, 0, 0});
  }
  QString Run(const char* command, const QStringList& answers)
  {
    // ALL takes everything in the drawing, so a line added by a test becomes a second source and
    // doubles the item count. The empty string ends the selection, and what follows answers the
    // command's own prompts.
    QStringList lines{command, "ALL", ""};
    lines << answers;
    return session.Run(lines);
  }
  // Start and end points of the copies, in drawing order.
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> copies()
  {
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> found;
    // Leaves out only the source line and the path, by id; another line added by a test would be
    // reported as a copy. The raw pointer from the cast stays valid because e holds the entity.
    for (const OdDbEntityPtr& e : entitiesIn(session.Document()))
      if (e->objectId() != line && e->objectId() != path)
        if (OdDbLine* l = OdDbLine::cast(e.get()).get())
          found.push_back({l->startPoint(), l->endPoint()});
    return found;
  }
};

::testing::AssertionResult startsAt(const std::vector<std::pair<OdGePoint3d, OdGePoint3d>>& actual,
                                    const std::vector<OdGePoint3d>& expected)
{
  // The order matters: copy i is compared with point i. On a mismatch the message of samePoint is
  // reused and the index added, so a failing table row names the copy.
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << actual.size() << " copies, " << expected.size() << " expected";
  for (size_t i = 0; i < actual.size(); ++i)
    if (!samePoint(expected[i], actual[i].first, 1e-9))
      return samePoint(expected[i], actual[i].first, 1e-9) << " (copy " << i << ")";
  return ::testing::AssertionSuccess();
}

// Gives the place of the source's start (10,0) after a turn about the origin; positive degrees run
// counterclockwise.
OdGePoint3d polarPoint(double degrees, double radius = 10.0)
{
  const double a = degrees * M_PI / 180.0;
  return OdGePoint3d(radius * std::cos(a), radius * std::sin(a), 0.0);
}

struct Case
{
  const char* name;
  const char* command;
  QStringList answers;
  std::vector<OdGePoint3d> starts;
  // Text the transcript must contain, or nullptr when only the geometry is checked.
  const char* shown;
};

void runCases(const std::vector<Case>& cases)
{
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    PatternSession s;
    const QString transcript = s.Run(c.command, c.answers);
    EXPECT_TRUE(startsAt(s.copies(), c.starts)) << transcript.toStdString();
    if (c.shown)
      EXPECT_TRUE(transcript.contains(c.shown)) << transcript.toStdString();
  }
}
} // namespace

TEST(VyCommandMArrayTest, RectangularPatternsAsTyped)
{
  // The number of rows comes before that of columns, and vertical spacing before horizontal: 2, 3,
  // 10, 20 gives columns 20 apart and a second row 10 up. For a single row two points give their
  // distance, so 0,0 and 3,4 mean 5 and the copy starts at 15. Cell corners keep their signs
  // instead: 0,0 to -5,3 gives -5 across and 3 up.
  runCases({
    {"rows and columns, row by row",
     "-PATTERN",
     {"L", "2", "3", "10", "20"},
     {{30, 0, 0}, {50, 0, 0}, {10, 10, 0}, {30, 10, 0}, {50, 10, 0}},
     "Specify horizontal spacing between elements"},
    {"hidden Rectangular, one row", "-PATTERN", {"R", "1", "3", "7"}, {{17, 0, 0}, {24, 0, 0}}, "Specify pattern option"},
    {"one column asks the vertical spacing only", "-PATTERN", {"L", "3", "1", "-5"}, {{10, -5, 0}, {10, -10, 0}},
     "Specify vertical spacing between elements or pick cell size"},
    {"negative spacings", "-PATTERN", {"L", "2", "2", "-10", "-5"}, {{5, 0, 0}, {10, -10, 0}, {5, -10, 0}}, nullptr},
    {"picked cell to the left and up", "-PATTERN", {"L", "2", "2", "0,0", "-5,3"}, {{5, 0, 0}, {10, 3, 0}, {5, 3, 0}},
     "Specify opposite corner"},
    {"single row by two points", "-PATTERN", {"L", "1", "2", "0,0", "3,4"}, {{15, 0, 0}}, "Specify second point"},
    {"one by one", "-PATTERN", {"L", "1", "1"}, {}, "One-element Pattern, nothing to do."},
    {"preset skips the kind", "LINEARPATTERN", {"1", "3", "5"}, {{15, 0, 0}, {20, 0, 0}}, nullptr},
  });
}

TEST(VyCommandMArrayTest, RectangularInARotatedUcsRunsAlongItsAxes)
{
  PatternSession s;
  // The UCS X axis is the world Y axis here, so a column spacing of 5 moves the copy from (10,0)
  // to (10,5) and not to (15,0).
  s.session.Document()->GetDatabase()->SetUcs({0, 0, 0}, {0, 1, 0}, {-1, 0, 0});
  const QString transcript = s.Run("-PATTERN", {"L", "1", "2", "5"});
  EXPECT_TRUE(startsAt(s.copies(), {{10, 5, 0}})) << transcript.toStdString();
}

TEST(VyCommandMArrayTest, TheLimitIsCountedIn64Bits)
{
  // 2 × 65536 × 32768 is 2^32: a 32-bit product wraps to 0 and would pass.
  PatternSession s;
  // The second source doubles the count: 2 × 65536 × 32768 = 4294967296. The two entities found
  // afterwards show that nothing was drawn.
  addLine(s.session.Document(), {0, 5, 0}, {1, 5, 0});
  const QString transcript = s.Run("-PATTERN", {"L", "65536", "32768", "", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("approximately 4294967296 entities exceeding the limit of 100000")) << transcript.toStdString();
  EXPECT_EQ(2u, entitiesIn(s.session.Document()).size());
  // 100 × 600 is 60000 and within the limit of 100000; only multiplied by the two sources does it
  // become 120000 and get refused.
  const QString limit = s.Run("-PATTERN", {"L", "100", "600", "", "*Cancel*"});
  EXPECT_TRUE(limit.contains("approximately 120000 entities")) << limit.toStdString();
}

TEST(VyCommandMArrayTest, PolarPatternsAsTyped)
{
  // A full turn is divided by the count, 360 / 4 = 90, since the last item would otherwise land on
  // the first. A part turn has items at both ends, so 180 with 3 items gives 180 / 2 = 90. Without
  // a count, 180 by 45 gives 4 + 1 = 5 items, but 360 by 90 gives 4. With the base point 11,0 and
  // no turning, the copy moves by -22, so its start goes from 10 to -12.
  runCases({
    {"full turn by count", "-PATTERN", {"C", "0,0", "4", "", ""}, {polarPoint(90), polarPoint(180), polarPoint(270)},
     "Use positive values for CCW and negative values for CW"},
    {"part of a turn has items at both ends", "-PATTERN", {"C", "0,0", "3", "180", ""}, {polarPoint(90), polarPoint(180)}, nullptr},
    {"negative fill runs clockwise", "-PATTERN", {"C", "0,0", "4", "-90", ""}, {polarPoint(-30), polarPoint(-60), polarPoint(-90)}, nullptr},
    {"a typed negative full turn keeps its sign", "-PATTERN", {"C", "0,0", "4", "-360", ""},
     {polarPoint(-90), polarPoint(-180), polarPoint(-270)}, nullptr},
    {"fill 0 asks the angle between", "-PATTERN", {"C", "0,0", "3", "0", "0", "-90", ""}, {polarPoint(-90), polarPoint(-180)},
     "Value must be nonzero."},
    {"count from fill and angle between", "-PATTERN", {"C", "0,0", "", "180", "45", ""},
     {polarPoint(45), polarPoint(90), polarPoint(135), polarPoint(180)}, nullptr},
    {"count from a full turn puts nothing on the first item", "-PATTERN", {"C", "0,0", "", "", "90", ""},
     {polarPoint(90), polarPoint(180), polarPoint(270)}, nullptr},
    {"negative fill gives the direction", "-PATTERN", {"C", "0,0", "", "-90", "-45", "45", ""},
     {polarPoint(-45), polarPoint(-90)}, "Value must be positive and nonzero."},
    {"element base point", "CIRCULARPATTERN", {"B", "11,0", "0,0", "2", "180", "N"}, {{-12, 0, 0}}, "Specify element base point"},
  });
}

TEST(VyCommandMArrayTest, PolarItemsTurnOrKeepTheirOrientation)
{
  PatternSession yes;
  yes.Run("-PATTERN", {"C", "0,0", "2", "180", "Y"});
  ASSERT_EQ(1u, yes.copies().size());
  // The half turn about the origin takes the line's end from (11,0) to (-11,0), so the copy points
  // the other way.
  EXPECT_TRUE(samePoint({-11, 0, 0}, yes.copies()[0].second));
  // Unturned items keep the line's start point on the circle while new patterns are plain,
  // the middle of its extents while they are associative.
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  // PATTERNASSOC is set on the application and not on one session, so the settings are saved here
  // and put back after the loop.
  const QVariantMap settings = app->SnapshotSettings();
  for (int associative : {0, 1})
  {
    SCOPED_TRACE(associative);
    app->SetInt(L"PATTERNASSOC", associative);
    PatternSession no;
    no.Run("-PATTERN", {"C", "0,0", "2", "180", "N"});
    ASSERT_EQ(1u, no.copies().size());
    // An unturned item is carried by a reference point. With the start point, 10 goes to -10 and
    // the line spans -10 to -9. With the middle, 10.5 goes to -10.5, a move of -21, and the line
    // spans -11 to -10, which is 1 further left.
    const double shift = associative ? -1.0 : 0.0;
    EXPECT_TRUE(samePoint({-10 + shift, 0, 0}, no.copies()[0].first));
    EXPECT_TRUE(samePoint({-9 + shift, 0, 0}, no.copies()[0].second));
  }
  app->RestoreSettings(settings);
}

TEST(VyCommandMArrayTest, PolarLimitCountsTheSources)
{
  PatternSession s;
  addLine(s.session.Document(), {0, 5, 0}, {1, 5, 0});
  // 60000 items alone stay below the limit of 100000; the two sources make 120000.
  const QString transcript = s.Run("-PATTERN", {"C", "0,0", "60000", ""});
  EXPECT_TRUE(transcript.contains("approximately 120000 entities")) << transcript.toStdString();
  EXPECT_EQ(2u, entitiesIn(s.session.Document()).size());
}

TEST(VyCommandMArrayTest, TheKindOfferedIsTheLastChosenAndUndoTakesThePatternBack)
{
  PatternSession s;
  s.Run("-PATTERN", {"C", "0,0", "2", "180", ""});
  // The empty first answer accepts the kind offered, Circular after the run before. ALL now
  // selects the source and its first copy, so two entities become four, and one U returns to two.
  const QString transcript = s.Run("-PATTERN", {"", "0,0", "2", "180", ""});
  EXPECT_TRUE(transcript.contains("[Linear/Circular/PAth] <Circular>")) << transcript.toStdString();
  EXPECT_EQ(4u, entitiesIn(s.session.Document()).size());
  s.session.Run({"U"});
  EXPECT_EQ(2u, entitiesIn(s.session.Document()).size());
  s.Run("-PATTERN", {"L", "1", "2", "1"});
  EXPECT_TRUE(s.Run("-PATTERN", {"", "1", "1"}).contains("<Linear>"));
}

TEST(VyCommandMArrayTest, TheLimitComesFromTheProfile)
{
  PatternSession s;
  // With a limit of 3 a 2 by 2 pattern of one line, 4 entities, is already too large. The value is
  // removed straight after the run, ahead of the check, because the profile store is shared beyond
  // this session.
  GetVySystemServices()->GetProfileStore()->SetValue("Patterns/MaxItems", 3);
  const QString transcript = s.Run("-PATTERN", {"L", "2", "2", "", "*Cancel*"});
  GetVySystemServices()->GetProfileStore()->Remove("Patterns/MaxItems");
  EXPECT_TRUE(transcript.contains("approximately 4 entities exceeding the limit of 3")) << transcript.toStdString();
}

TEST(VyCommandMArrayTest, AClockwiseDrawingTakesPositiveAnglesClockwise)
{
  PatternSession s;
  s.session.Document()->GetDatabase()->setANGDIR(1);
  // The typed 90 is taken clockwise as -90, and four items share it in three steps of -30. The
  // prompt swaps CW and CCW to match.
  const QString transcript = s.Run("-PATTERN", {"C", "0,0", "4", "90", ""});
  EXPECT_TRUE(transcript.contains("Use positive values for CW and negative values for CCW")) << transcript.toStdString();
  EXPECT_TRUE(startsAt(s.copies(), {polarPoint(-30), polarPoint(-60), polarPoint(-90)}));
}

namespace
{
// The source line at (10,0)-(11,0) and a path from (0,20) to (100,20).
struct PathSession : PatternSession
{
  // The base constructor has already drawn the source line; setting path here keeps this second
  // line out of copies().
  PathSession() { path = addLine(session.Document(), {0, 20, 0}, {100, 20, 0}); }
  QString RunPath(const QStringList& answers)
  {
    // The source is picked at 10.5,0 instead of by ALL, which would take the path in as a source
    // too. The answers start at the path prompt.
    QStringList lines{"-PATTERN", "10.5,0", "", "PA"};
    lines << answers;
    return session.Run(lines);
  }
};
} // namespace

TEST(VyCommandMArrayTest, PathPatternsAsTyped)
{
  struct PathCase
  {
    const char* name;
    QStringList answers;
    std::vector<OdGePoint3d> starts;
    const char* shown;
  };
  // Copies keep their offset from the path: an item 25 along it starts at 10 + 25 = 35 and stays
  // at y 0. Dividing an open path of 100 by 5 items gives 100 / 4 = 25. A distance of 40 allows
  // floor(100 / 40) + 1 = 3 items, so asking for 5 offers 25 instead. Picked at 90, nearer the
  // end, the items run back: 10 - 50 = -40. An element base point moves the source itself to the
  // path start, so only the item at (100,20) is listed.
  const PathCase cases[] = {
    {"divide an open path", {"50,20", "DI", "5", "", "", "", ""}, {{35, 0, 0}, {60, 0, 0}, {85, 0, 0}, {110, 0, 0}}, nullptr},
    {"picked near the end lays from the end", {"90,20", "DI", "3", "", "", "", ""}, {{-40, 0, 0}, {-90, 0, 0}}, nullptr},
    {"measure", {"50,20", "M", "30", "", "", "", ""}, {{40, 0, 0}, {70, 0, 0}, {100, 0, 0}}, nullptr},
    {"distance and number within the maximum", {"50,20", "", "40", "3", "", "", "", ""}, {{50, 0, 0}, {90, 0, 0}},
     "Maximum elements = 3"},
    {"accommodation accepted", {"50,20", "", "40", "5", "Y", "", "", "", ""}, {{35, 0, 0}, {60, 0, 0}, {85, 0, 0}, {110, 0, 0}},
     "To accommodate 5 elements new distance will be 25"},
    {"accommodation refused asks the number again", {"50,20", "", "40", "5", "N", "2", "", "", "", ""}, {{50, 0, 0}},
     "Specify number of elements <3>"},
    {"zero spacing refused", {"50,20", "", "0", "40", "2", "", "", "", ""}, {{50, 0, 0}}, nullptr},
    {"rows beside the path", {"50,20", "DI", "2", "2", "10", "", "", ""}, {{10, 10, 0}, {110, 0, 0}, {110, 10, 0}},
     "Specify spacing between rows"},
    {"element base point moves the sources onto the path", {"B", "10,0", "50,20", "DI", "2", "", "", "", ""},
     {{100, 20, 0}}, "Specify element base point"},
    {"the pattern's own entity is no path", {"10.5,0", "*Cancel*"}, {}, "Selected path is already specified as pattern entity."},
  };
  for (const PathCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    PathSession s;
    const QString transcript = s.RunPath(c.answers);
    EXPECT_TRUE(startsAt(s.copies(), c.starts)) << transcript.toStdString();
    if (c.shown)
      EXPECT_TRUE(transcript.contains(c.shown)) << transcript.toStdString();
  }
}

TEST(VyCommandMArrayTest, RowSpacingOfAPathPattern)
{
  // Two items on the path (0,20)-(100,20), two rows; the row copies show the spacing's sign.
  struct RowCase
  {
    const char* name;
    QStringList typed;               // at the row spacing prompt
    std::vector<OdGePoint3d> picked; // picks instead, when given
    double spacing;
    const char* shown;
  };
  // The default is one and a half times the source's size, 1 × 1.5. Two points to the left give 2
  // - 5 = -3 and put the rows on the other side, while two points straight down give their plain
  // distance of 3.
  const RowCase cases[] = {
    {"typed", {"3"}, {}, 3, nullptr},
    {"Enter takes half again the sources' size", {""}, {}, 1.5, "Specify spacing between rows <1.5"},
    {"zero is asked again", {"0", "3"}, {}, 3, "Specify a non-zero real number."},
    {"two points to the left run to the other side", {"5,0", "2,0"}, {}, -3, nullptr},
    {"two points downwards along Y keep the side", {"0,5", "0,2"}, {}, 3, nullptr},
    {"two picks to the left", {}, {{5, 0, 0}, {2, 0, 0}}, -3, nullptr},
  };
  for (const RowCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    PathSession s;
    // Object snaps are switched off so that the picked points keep their exact coordinates;
    // snapping to an end of a line would change the distance measured.
    s.session.Document()->GetDatabase()->setOSMODE(0);
    // The answers are queued in three stages, since a row may supply either typed text or picks at
    // the row spacing prompt. The last 2 is the number of rows, and Run then supplies the
    // remaining answers and processes the whole queue.
    s.session.CommandLine().Type({"-PATTERN", "10.5,0", "", "PA", "50,20", "DI", "2", "2"});
    s.session.CommandLine().Type(c.typed);
    for (const OdGePoint3d& p : c.picked)
      s.session.CommandLine().Pick(p);
    const QString transcript = s.session.Run({"", "", ""});
    EXPECT_TRUE(startsAt(s.copies(), {{10, c.spacing, 0}, {110, 0, 0}, {110, c.spacing, 0}})) << transcript.toStdString();
    if (c.shown)
      EXPECT_TRUE(transcript.contains(c.shown)) << transcript.toStdString();
  }
}

TEST(VyCommandMArrayTest, ThePathPickIsSeenAlongTheViewOnThePlaneOfThePath)
{
  // The path lies 10 above the pick; looking along (1, 0, 1) the pick at x 45 meets the path at
  // x 55, on its second half, so the items are laid from its end, back past the source.
  const struct
  {
    OdGeVector3d direction;
    bool fromEnd;
  } cases[] = {{{0, 0, 1}, false}, {{1, 0, 1}, true}};
  for (const auto& k : cases)
  {
    PatternSession s;
    // The path is drawn by hand instead of by PathSession because it has to lie at z 10, off the
    // plane in which the pick is given.
    s.path = addLine(s.session.Document(), {0, 20, 10}, {100, 20, 10});
    ASSERT_TRUE(s.session.Document()->GetActiveView()->SetViewDirection(k.direction));
    const QString transcript = s.session.Run({"-PATTERN", "10.5,0", "", "PA", "45,20", "DI", "3", "", "", "", ""});
    ASSERT_EQ(s.copies().size(), 2u) << transcript.toStdString();
    // Three items on a path of 100 are 50 apart. Laid from the start, the copies begin at x 60 and
    // 110; laid from the end, at -40 and -90. Comparing with the source's x of 10 therefore tells
    // the direction.
    for (const auto& copy : s.copies())
      EXPECT_EQ(k.fromEnd, copy.first.x < 10) << "direction x " << k.direction.x << ", copy at " << copy.first.x;
  }
}

TEST(VyCommandMArrayTest, AClosedPathLaidFromItsEndTurnsItemsFromTheTangentItArrivesWith)
{
  // The square (0,20)-(40,20)-(40,60)-(0,60) closes downwards along x = 0; picked on that
  // side the items run backwards from its start, which is also its end.
  PatternSession s;
  OdDbPolylinePtr square = OdDbPolyline::createObject();
  const OdGePoint2d corners[] = {{0, 20}, {40, 20}, {40, 60}, {0, 60}};
  for (unsigned i = 0; i < 4; ++i)
    square->addVertexAt(i, corners[i]);
  square->setClosed(true);
  s.path = addEntity(s.session.Document(), square.get());
  // Four items on a perimeter of 160 are 40 apart, so going backwards they sit on the corners
  // (0,60), (40,60) and (40,20). The source start is (10,-20) from the path start. The path
  // arrives there pointing down, as it does on the side below (0,60), so the first copy is
  // unturned at (10,40). On the top side the path points left, a quarter turn clockwise, which
  // gives (20,50). The last copy is turned by 180 degrees, to (30,40).
  const QString transcript = s.session.Run({"-PATTERN", "10.5,0", "", "PA", "0,40", "DI", "4", "", "", "", ""});
  EXPECT_TRUE(startsAt(s.copies(), {{10, 40, 0}, {20, 50, 0}, {30, 40, 0}})) << transcript.toStdString();
}

TEST(VyCommandMArrayTest, PathCountAndSpacingRules)
{
  struct Rule
  {
    double length;
    bool closed;
    int method;
    qint64 count;
    double spacing;
    qint64 expectedCount;
    double expectedSpacing;
  };
  // Method 2 derives the count from the spacing, method 1 the spacing from the count, and method 0
  // leaves both alone. An open path has an item at its end as well: 100 by 30 gives 3 + 1 = 4, a
  // closed one 3. In floating point 0.7 / 0.1 falls just below 7, so plain truncation would give 7
  // items instead of the expected 8. One item on an open path gets the whole length as spacing and
  // no division by zero.
  const Rule rules[] = {
    {100, false, 2, 1, 30, 4, 30},  {100, true, 2, 1, 30, 3, 30},   {100, false, 2, 1, 150, 1, 150},
    {0.7, false, 2, 1, 0.1, 8, 0.1}, {100, false, 1, 5, 0, 5, 25},  {100, true, 1, 5, 0, 5, 20},
    {100, false, 1, 1, 0, 1, 100},  {100, false, 0, 3, 10, 3, 10},
  };
  for (const Rule& r : rules)
  {
    // Count and spacing are both input and output of the call, so it works on copies and the table
    // row keeps its original values for comparison.
    qint64 count = r.count;
    double spacing = r.spacing;
    CVyCommandMArray::calculatePathArrayParam(r.length, r.closed, r.method, count, spacing);
    EXPECT_EQ(r.expectedCount, count) << r.length << " method " << r.method;
    EXPECT_DOUBLE_EQ(r.expectedSpacing, spacing) << r.length << " method " << r.method;
  }
}

TEST(VyCommandMArrayTest, ARayIsNoPath)
{
  PathSession s;
  OdSmartPtr<OdDbRay> ray = OdDbRay::createObject();
  ray->setBasePoint({0, -20, 0});
  ray->setUnitDir({1, 0, 0});
  addEntity(s.session.Document(), ray.get());
  // The pick lies on the ray, which has no end and so no length to divide. The command must refuse
  // it and ask again, which *Cancel* then answers.
  const QString transcript = s.RunPath({"50,-20", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Selected entity is not a valid path entity.")) << transcript.toStdString();
  EXPECT_TRUE(s.copies().empty());
}

TEST(VyCommandMArrayTest, PatternsInSpace)
{
  // Rows, columns and levels are asked in that order, and a single row asks no vertical spacing,
  // so 5 is the column and 3 the level spacing. Levels vary fastest in the drawing order. About
  // the Y axis a quarter turn takes (10,0,0) to (0,0,-10). An axis end equal to the centre defines
  // no direction, so that point is asked again.
  runCases({
    {"rows, columns and levels", "PATTERN3D", {"L", "1", "2", "2", "5", "3"}, {{10, 0, 3}, {15, 0, 0}, {15, 0, 3}},
     "Specify spacing between levels"},
    {"polar about an axis in space", "PATTERN3D", {"C", "4", "", "", "0,0,0", "0,1,0"},
     {{0, 0, -10}, {-10, 0, 0}, {0, 0, 10}}, "Rotate pattern elements?"},
    {"count from fill and angle between", "PATTERN3D", {"C", "", "180", "90", "", "0,0,0", "0,0,1"},
     {polarPoint(90), polarPoint(180)}, nullptr},
    {"axis end on the centre is refused", "PATTERN3D", {"C", "2", "180", "", "0,0,0", "0,0,0", "0,0,1"},
     {polarPoint(180)}, "Invalid point. Second point cannot equal center point."},
    {"one element", "PATTERN3D", {"R", "1", "1", "1"}, {}, "One-element Pattern, nothing to do."},
  });
  PatternSession s;
  addLine(s.session.Document(), {0, 5, 0}, {1, 5, 0});
  // The limit applies here as well and counts both sources: 2 × 60000 = 120000, with nothing added
  // to the drawing.
  const QString transcript = s.Run("PATTERN3D", {"C", "60000", "", "", "0,0,0", "0,0,1"});
  EXPECT_TRUE(transcript.contains("approximately 120000 entities")) << transcript.toStdString();
  EXPECT_EQ(2u, entitiesIn(s.session.Document()).size());
}
