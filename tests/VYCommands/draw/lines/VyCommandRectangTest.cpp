/*
 * Runs RECTANGLE in scripted sessions and checks the polyline drawn, the modes line that reports
 * the settings, and the previews. Settings such as fillet, width and rotation are kept per
 * document and survive a cancelled run, so many tests set them in one run and look for them in the
 * transcript of the next. onlyPolyline fetches the result and expectCorners compares it without
 * regard to order. One test also covers POLYGON and SKETCH, whose remembered answers must likewise
 * go when their document closes.
 */
#include "CVyDocumentManager.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbPolyline.h"
#include "OdGiRecordingDraw.h"
#include "VyDrawTestUtils.h"
#include "VyTestSession.h"

#include <cmath>

namespace
{
typedef std::vector<OdSmartPtr<OdDbPolyline>> Polylines;

std::vector<OdGePoint3d> cornersOf(const OdDbPolyline* polyline)
{
  std::vector<OdGePoint3d> points;
  for (unsigned i = 0; i < polyline->numVerts(); ++i)
  {
    OdGePoint3d p;
    polyline->getPointAt(i, p);
    points.push_back(p);
  }
  return points;
}

// The polyline has these corners, in any order and starting anywhere.
void expectCorners(const OdDbPolyline* polyline, std::vector<OdGePoint3d> expected, double tol = 1e-9)
{
  const std::vector<OdGePoint3d> actual = cornersOf(polyline);
  ASSERT_EQ(expected.size(), actual.size());
  EXPECT_TRUE(polyline->isClosed());
  // The counts are already equal, so finding each expected corner proves a full match as long as
  // the expected corners are distinct.
  for (const OdGePoint3d& e : expected)
  {
    bool found = false;
    for (const OdGePoint3d& a : actual)
      found = found || a.distanceTo(e) <= tol;
    EXPECT_TRUE(found) << "corner " << e.x << ", " << e.y << ", " << e.z;
  }
}

OdSmartPtr<OdDbPolyline> onlyPolyline(VyTestSession& session)
{
  const Polylines polylines = entitiesIn<OdDbPolyline>(session.Document());
  // Fatal assertions need a void function, so a wrong count is only recorded here. With no
  // polyline the result is null, and callers must test it before using it.
  EXPECT_EQ(1u, polylines.size());
  return polylines.empty() ? OdSmartPtr<OdDbPolyline>() : polylines.back();
}

TEST(VyCommandRectangTest, TwoCornersWithNoSettingsShowsAnEmptyModesLine)
{
  VyTestSession session;
  const QString transcript = session.Run({"RECTANGLE", "0,0", "10,5"});
  OdSmartPtr<OdDbPolyline> rectangle = onlyPolyline(session);
  ASSERT_TRUE(rectangle);
  expectCorners(rectangle, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}});
  EXPECT_FALSE(rectangle->hasBulges());
  EXPECT_FALSE(transcript.contains("Active Rectangle modes")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Specify opposite corner [Area/Dimensions/Rotation]")) << qPrintable(transcript);
}

TEST(VyCommandRectangTest, SettingsStayForTheNextRunOfTheDocument)
{
  VyTestSession session;
  // Enter at the second chamfer distance repeats the first, which gives 3 x 3. The cancel that
  // follows drops the rectangle but not the setting.
  session.Run({"RECTANGLE", "C", "3", "", "*Cancel*"});
  QString transcript = session.Run({"RECTANGLE", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Active Rectangle modes: Chamfer=3.0000 x 3.0000")) << qPrintable(transcript);

  session.Run({"RECTANGLE", "F", "2", "*Cancel*"});
  transcript = session.Run({"RECTANGLE", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Fillet=2")) << qPrintable(transcript);
  EXPECT_FALSE(transcript.contains("Chamfer=")) << "a fillet clears the chamfers";

  // Fillet 0 turns the fillet off. Elevation and thickness accept negative values, while width -1
  // is refused and asked again, so 0.5 answers the same prompt.
  session.Run({"RECTANGLE", "F", "0", "E", "-2.5", "T", "-1", "W", "-1", "0.5", "*Cancel*"});
  transcript = session.Run({"RECTANGLE", "0,0", "4,2"});
  EXPECT_TRUE(transcript.contains("Elevation=-2.5000 Thickness=-1.0000 Width=0.5000")) << qPrintable(transcript);
  OdSmartPtr<OdDbPolyline> rectangle = onlyPolyline(session);
  ASSERT_TRUE(rectangle);
  double width = 0.0;
  rectangle->getConstantWidth(width);
  EXPECT_EQ(0.5, width);
  EXPECT_EQ(-1.0, rectangle->thickness());
  EXPECT_EQ(-2.5, rectangle->elevation());
}

TEST(VyCommandRectangTest, AnotherDocumentHasItsOwnSettings)
{
  VyTestSession session;
  session.Run({"RECTANGLE", "F", "2", "*Cancel*"});
  session.Host().NewDocument();
  // The new document is now the one the command runs in, so the fillet of 2 set in the first must
  // not appear.
  const QString transcript = session.Run({"RECTANGLE", "*Cancel*"});
  EXPECT_FALSE(transcript.contains("Fillet=")) << qPrintable(transcript);
}

// Settings kept per document go with it: a new document, often made at the address of the
// one just closed, starts from the defaults.
TEST(VyCommandRectangTest, ANewDocumentAfterAClosedOneStartsFromTheDefaults)
{
  // Each case has a run that sets a value, a run that would show it again, and the text that must
  // then be absent. The sketch text leaves its bracket open, so it matches 3 however many decimals
  // follow.
  const struct
  {
    QStringList setIt;
    QStringList showIt;
    const char* closedDocumentsValue;
  } cases[] = {
    {{"RECTANGLE", "F", "2", "*Cancel*"}, {"RECTANGLE", "*Cancel*"}, "Fillet="},
    {{"POLYGON", "7", "*Cancel*"}, {"POLYGON", "*Cancel*"}, "sides <7>"},
    {{"SKETCH", "3", "*Cancel*"}, {"SKETCH", "*Cancel*"}, "increment <3"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(qPrintable(c.setIt.join(' ')));
    VyTestSession session;
    session.Run(c.setIt);
    CVyDocumentManager* manager = GetVySystemServices()->GetDocumentManager();
    // The close has to succeed before the new document is made, otherwise the old one would still
    // be there and the case would prove nothing.
    ASSERT_TRUE(manager->CloseDocument(session.Document()));
    session.Host().NewDocument();
    const QString transcript = session.Run(c.showIt);
    EXPECT_FALSE(transcript.contains(c.closedDocumentsValue)) << qPrintable(transcript);
  }
}

TEST(VyCommandRectangTest, NegativeWidthIsAskedAgain)
{
  VyTestSession session;
  // -1 is refused and 0 is accepted, so the width prompt appears exactly twice.
  const QString transcript = session.Run({"RECTANGLE", "W", "-1", "0", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Value must be positive.")) << qPrintable(transcript);
  EXPECT_EQ(2, transcript.count("Specify line width"));
}

TEST(VyCommandRectangTest, FilletedCornersAreArcs)
{
  VyTestSession session;
  session.Run({"RECTANGLE", "F", "1", "0,0", "10,5"});
  OdSmartPtr<OdDbPolyline> rectangle = onlyPolyline(session);
  ASSERT_TRUE(rectangle);
  // Each corner is replaced by the two ends of its arc, so four corners become eight vertices.
  EXPECT_EQ(8u, rectangle->numVerts());
  EXPECT_TRUE(rectangle->hasBulges());
  // The sharp outline is 2 * (10 + 5) = 30. Each corner loses 1 from both of its sides, 8 in all,
  // and the four quarter arcs of radius 1 add one full circle, 2 * pi.
  EXPECT_NEAR(30.0 - 8.0 + 2 * M_PI, rectangle->length(), 1e-9);
}

TEST(VyCommandRectangTest, CornerFromAreaAndOneSide)
{
  struct Case
  {
    QStringList input;
    OdGePoint3d corner;
  };
  // The other side is the area divided by the known one: 100 / 20 = 5 and 100 / 25 = 4. The sign
  // of the known side carries over to both, so 60 with a vertical -4 gives the corner -15,-4.
  const Case cases[] = {
      {{"A", "100", "H", "20"}, {20, 5, 0}},
      {{"A", "60", "V", "-4"}, {-15, -4, 0}},
      {{"A", "", "", "25"}, {25, 4, 0}}, // area 100 and Horizontal by default
  };
  for (const Case& c : cases)
  {
    VyTestSession session;
    session.Run(QStringList{"RECTANGLE", "0,0"} + c.input);
    OdSmartPtr<OdDbPolyline> rectangle = onlyPolyline(session);
    ASSERT_TRUE(rectangle) << qPrintable(c.input.join(' '));
    // The first corner is the origin, so the two remaining corners take one coordinate each from
    // the opposite corner.
    expectCorners(rectangle, {{0, 0, 0}, {c.corner.x, 0, 0}, c.corner, {0, c.corner.y, 0}});
  }
}

TEST(VyCommandRectangTest, KnownSideOfZeroIsRefused)
{
  VyTestSession session;
  // A known side of 0 can't be divided into the area. It is asked again, and 4 then gives 100 / 4
  // = 25 for the horizontal side.
  const QString transcript = session.Run({"RECTANGLE", "0,0", "A", "100", "V", "0", "4"});
  EXPECT_TRUE(transcript.contains("Value must be nonzero.")) << qPrintable(transcript);
  OdSmartPtr<OdDbPolyline> rectangle = onlyPolyline(session);
  ASSERT_TRUE(rectangle);
  expectCorners(rectangle, {{0, 0, 0}, {25, 0, 0}, {25, 4, 0}, {0, 4, 0}});
}

TEST(VyCommandRectangTest, DimensionsFollowTheRotation)
{
  VyTestSession session;
  const QString transcript = session.Run({"RECTANGLE", "0,0", "R", "90", "D", "30", "10"});
  OdSmartPtr<OdDbPolyline> rectangle = onlyPolyline(session);
  ASSERT_TRUE(rectangle);
  // At 90 degrees the length 30 runs along +Y and the width 10 along -X, so the corner opposite
  // 0,0 is -10,30.
  expectCorners(rectangle, {{0, 0, 0}, {0, 30, 0}, {-10, 30, 0}, {-10, 0, 0}});
  EXPECT_TRUE(session.Run({"RECTANGLE", "*Cancel*"}).contains("Rotation=90")) << qPrintable(transcript);
}

TEST(VyCommandRectangTest, PickedRotationRunsFromTheFirstPointToTheSecond)
{
  VyTestSession session;
  // Only the direction from 5,5 to 5,9 counts, which is 90 degrees. The rectangle still starts at
  // 0,0, with 4 going up and 2 going left.
  session.Run({"RECTANGLE", "0,0", "R", "P", "5,5", "5,9", "D", "4", "2"});
  OdSmartPtr<OdDbPolyline> rectangle = onlyPolyline(session);
  ASSERT_TRUE(rectangle);
  expectCorners(rectangle, {{0, 0, 0}, {0, 4, 0}, {-2, 4, 0}, {-2, 0, 0}});
}

TEST(VyCommandRectangTest, InputModes)
{
  struct Case
  {
    QStringList input;
    std::vector<OdGePoint3d> corners;
    const char* prompt;
  };
  // CE doubles the half sizes 3 and 2 about 5,5. 3C takes just the height 3 from its last point
  // and drops the x of 1. 3P reads a centre, the middle of a side and a half height of 1. P finds
  // its fourth corner as 0,0 + 5,2 - 4,0 = 1,2.
  const Case cases[] = {
      {{"CE", "5,5", "8,7"}, {{2, 3, 0}, {8, 3, 0}, {8, 7, 0}, {2, 7, 0}}, "Specify corner"},
      {{"3C", "0,0", "4,0", "1,3"}, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}, "Specify third corner"},
      {{"3P", "0,0", "2,0", "2,1"}, {{2, -1, 0}, {2, 1, 0}, {-2, 1, 0}, {-2, -1, 0}}, "Specify mid-point of side"},
      {{"P", "0,0", "4,0", "5,2"}, {{0, 0, 0}, {4, 0, 0}, {5, 2, 0}, {1, 2, 0}}, "Specify second corner"},
  };
  for (const Case& c : cases)
  {
    VyTestSession session;
    const QString transcript = session.Run(QStringList{"RECTANGLE"} + c.input);
    EXPECT_TRUE(transcript.contains(c.prompt)) << qPrintable(transcript);
    OdSmartPtr<OdDbPolyline> rectangle = onlyPolyline(session);
    ASSERT_TRUE(rectangle) << qPrintable(transcript);
    expectCorners(rectangle, c.corners);
  }
}

TEST(VyCommandRectangTest, EnterAtAModePointAsksAgain)
{
  VyTestSession session;
  session.Run({"RECTANGLE", "CE", "5,5", "8,7"});
  // Enter must not reuse the centre 5,5 of the run before. If it did, 1,1 would be read as the
  // corner instead of as the new centre.
  const QString transcript = session.Run({"RECTANGLE", "CE", "", "1,1", "2,2"});
  EXPECT_EQ(2, transcript.count("Specify center point")) << qPrintable(transcript);
  const auto polylines = entitiesIn<OdDbPolyline>(session.Document());
  ASSERT_EQ(2u, polylines.size());
  // Index 0 holds the rectangle of the first run, so the second run is at index 1.
  expectCorners(polylines[1], {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
}

TEST(VyCommandRectangTest, ParallelogramWithFilletIsDrawnWithSharpCorners)
{
  VyTestSession session;
  // The chamfer is set after the fillet, and the message names the chamfer. The shape is still
  // drawn, with four plain corners and no arcs.
  const QString transcript = session.Run({"RECTANGLE", "F", "1", "C", "1", "1", "P", "0,0", "4,0", "5,2"});
  EXPECT_TRUE(transcript.contains("Parallelogram with Chamfer cannot be created.")) << qPrintable(transcript);
  OdSmartPtr<OdDbPolyline> shape = onlyPolyline(session);
  ASSERT_TRUE(shape);
  expectCorners(shape, {{0, 0, 0}, {4, 0, 0}, {5, 2, 0}, {1, 2, 0}});
  EXPECT_FALSE(shape->hasBulges());
}

TEST(VyCommandRectangTest, CornerAboveTheFirstGivesTheElevationMessage)
{
  VyTestSession session;
  // The first corner fixes the plane at elevation 1. The height 4 of the second corner is dropped,
  // and the message says so.
  const QString transcript = session.Run({"RECTANGLE", "0,0,1", "3,3,4"});
  EXPECT_TRUE(transcript.contains("Rectangle is created on plane with elevation of first corner."));
  OdSmartPtr<OdDbPolyline> rectangle = onlyPolyline(session);
  ASSERT_TRUE(rectangle);
  EXPECT_EQ(1.0, rectangle->elevation());
}

TEST(VyCommandRectangTest, RectangleLiesInTheWorkingPlane)
{
  VyTestSession session;
  // Working Y is world Z, so the corner 4,2 lands at 4,0,2 in the world and the normal X cross Y
  // is 0,-1,0.
  session.Document()->GetDatabase()->SetUcs({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
  session.Run({"RECTANGLE", "0,0", "4,2"});
  OdSmartPtr<OdDbPolyline> rectangle = onlyPolyline(session);
  ASSERT_TRUE(rectangle);
  expectCorners(rectangle, {{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2}});
  EXPECT_TRUE(rectangle->normal().isEqualTo({0, -1, 0}));
}

TEST(VyCommandRectangTest, OrthoIsOffDuringTheRunAndBackAfter)
{
  VyTestSession session;
  CVyDatabase* db = session.Document()->GetDatabase();
  db->setORTHOMODE(true);
  // The run ends by cancel, so the mode has to come back on that path too and not just after a
  // finished rectangle.
  session.Run({"RECTANGLE", "0,0", "*Cancel*"});
  EXPECT_TRUE(db->getORTHOMODE());
  EXPECT_TRUE(entitiesIn<OdDbPolyline>(session.Document()).empty());
}

bool previewHasCorner(VyTestSession& session, const OdGePoint3d& corner)
{
  bool found = false;
  // Shapes with fewer than four points, such as a single line, can't be the rectangle and are
  // passed over.
  for (const OdGiRecordedPrimitive& prim : session.Document()->getUserIO()->Preview().primitives())
    if (prim.points.size() >= 4)
      for (const OdGePoint3d& p : prim.points)
        found = found || samePoint(corner, p, 1e-9);
  return found;
}

TEST(VyCommandRectangTest, PreviewFollowsTheCursor)
{
  VyTestSession session;
  session.CommandLine().Type({"RECTANGLE", "1,1"});
  session.CommandLine().MoveCursor({4, 3, 0});
  session.Run({});
  // 4,1 takes its x from the cursor and its y from the first corner, so it is neither of the two
  // points given and can come only from the rectangle.
  EXPECT_TRUE(previewHasCorner(session, {4, 1, 0})) << "the rectangle to the cursor is shown";
}

TEST(VyCommandRectangTest, RotationPreviewTurnsAboutTheFirstCorner)
{
  VyTestSession session;
  session.CommandLine().Type({"RECTANGLE", "0,0", "R"});
  // Seen from 0,0 the cursor stands at 90 degrees. A quarter turn takes x,y to -y,x, so the far
  // corner 10,10 of the sample rectangle moves to -10,10.
  session.CommandLine().MoveCursor({0, 5, 0});
  session.Run({});
  EXPECT_TRUE(previewHasCorner(session, {-10, 10, 0})) << "the 10 by 10 rectangle turned a quarter";
}
} // namespace
