/*
 * Drives the MASK command through its three branches: an outline given by points, an outline taken
 * from a picked polyline, and the switch for mask frames. Scripted answers are run in a fresh
 * session, then the drawing is searched for wipeouts and the transcript for the expected prompt or
 * message. Source polylines are built by small helpers and must be in the drawing before the run
 * so that the pick can hit them. The frame tests read the setting from the named objects
 * dictionary as well as from the database, since the two have to agree.
 */
#include "CVyCommandContext.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbCircle.h"
#include "OdDbDictionary.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbWipeout.h"
#include "VyCommandWipeout.h"
#include "../lines/VyDrawTestUtils.h"
#include "VyTestSession.h"

namespace
{
typedef std::vector<OdGePoint3d> Corners;

Corners maskCorners(const OdDbWipeout* wipeout)
{
  OdGePoint3dArray points;
  wipeout->getVertices(points);
  return Corners(points.begin(), points.end());
}

// Expects the drawing to hold exactly one wipeout, with the given corners in the given order and
// its display options switched on.
void expectOneMask(VyTestSession& session, const Corners& expected)
{
  const std::vector<OdSmartPtr<OdDbWipeout>> masks = entitiesIn<OdDbWipeout>(session.Document());
  ASSERT_EQ(1u, masks.size());
  const Corners actual = maskCorners(masks[0]);
  // The vertices read back include the point that closes the outline, so three given corners come
  // back as four points.
  ASSERT_EQ(expected.size() + 1, actual.size()) << "closed outline";
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(samePoint(expected[i], actual[i], 1e-9)) << "corner " << i;
  for (OdDbWipeout::ImageDisplayOpt option : {OdDbWipeout::kShow, OdDbWipeout::kShowUnAligned, OdDbWipeout::kClip})
    EXPECT_TRUE(masks[0]->isDisplayOpt(option));
}

// Five vertices with (4,0) given twice, while the masks made from it are expected to have four
// corners, so the repeated point must be dropped on the way. A bulge belongs to the segment that
// starts at its vertex: 0.5 at vertex 4 curves the closing side from (0,4) to (0,0), which a check
// that stops at the last vertex but one would miss.
OdDbPolylinePtr square(bool closed, bool arcAtTheEnd = false)
{
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  p->addVertexAt(0, {0, 0});
  p->addVertexAt(1, {4, 0});
  p->addVertexAt(2, {4, 0}); // a zero-length segment passes
  p->addVertexAt(3, {4, 4});
  p->addVertexAt(4, {0, 4}, arcAtTheEnd ? 0.5 : 0.0);
  p->setClosed(closed);
  return p;
}

// A closed 2D polyline square with corners (0,0)..(4,4) in its plane, at the elevation.
OdSmartPtr<OdDb2dPolyline> oldSquare(double elevation)
{
  OdSmartPtr<OdDb2dPolyline> p = OdDb2dPolyline::createObject();
  for (const OdGePoint3d& c : Corners{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}})
  {
    OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::createObject();
    v->setPosition(c);
    p->appendVertex(v.get());
  }
  // The vertices keep z = 0 and the height sits on the polyline alone, so a mask at z = 3 shows
  // that the elevation was added.
  p->setElevation(elevation);
  p->makeClosed();
  return p;
}

TEST(VyCommandWipeoutTest, OutlineByPoints)
{
  struct Case
  {
    const char* name;
    QStringList input;
    Corners corners;
    const char* shown; // in the transcript
  };
  // Enter or Close ends the outline once three points are not on one line. In "one line then off
  // it" the points (0,0), (4,0), (8,0) are refused at Enter, but they are kept, and adding (4,3)
  // makes a valid outline of four corners. In "Undo" the point 9,9 is dropped and the outline goes
  // on from 0,0.
  const Case cases[] = {
    {"Close", {"MASK", "0,0", "4,0", "4,3", "C"}, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, "Specify next point [Close/Undo]"},
    {"Enter closes", {"MASK", "0,0", "4,0", "4,3", "0,3", ""}, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}},
     "(Enter to exit)"},
    {"Undo", {"MASK", "0,0", "9,9", "U", "4,0", "4,3", "C"}, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}},
     "Specify next point [Undo]"},
    {"too few then more", {"MASK", "0,0", "4,0", "", "4,3", ""}, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}},
     "The outline needs at least three points that are not on one line."},
    {"one line then off it", {"MASK", "0,0", "4,0", "8,0", "", "4,3", ""}, {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {4, 3, 0}},
     "The outline needs at least three points that are not on one line."},
    {"at height", {"MASK", "0,0,2", "4,0,2", "4,3,2", "C"}, {{0, 0, 2}, {4, 0, 2}, {4, 3, 2}}, "Specify start point [Frames/Polyline] <Polyline>"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    const QString transcript = session.Run(c.input);
    expectOneMask(session, c.corners);
    EXPECT_TRUE(transcript.contains(c.shown)) << qPrintable(transcript);
  }
}

TEST(VyCommandWipeoutTest, CancelOrAnotherWordAtTheStartDrawsNothing)
{
  // The second input already has three corners that would make a mask, so a cancel must throw the
  // outline away rather than finish it.
  for (const QStringList& input : {QStringList{"MASK", "*Cancel*"}, QStringList{"MASK", "0,0", "4,0", "4,3", "*Cancel*"}})
  {
    VyTestSession session;
    session.Run(input);
    EXPECT_TRUE(entitiesIn<OdDbWipeout>(session.Document()).empty());
  }
}

TEST(VyCommandWipeoutTest, OutlineFromAPolyline)
{
  struct Case
  {
    const char* name;
    // A factory rather than a ready entity, so that the polyline is created inside the session of
    // its own case.
    std::function<OdDbEntityPtr()> make;
    QStringList input;
    bool masked;
    bool polylineStays;
    Corners corners;
    const char* message;
  };
  const Corners square4 = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  // An empty answer at the start prompt takes the default, Polyline, so it leads to the same pick
  // as P. The keep question defaults to No, which erases the source. Where no mask is made, be it
  // an open outline, an arc or a cancel at the keep question, the source has to stay.
  const Case cases[] = {
    {"lightweight, keep No", [] { return OdDbEntityPtr(square(true)); }, {"MASK", "", "2,0", "N"}, true, false,
     square4, nullptr},
    {"lightweight, keep default", [] { return OdDbEntityPtr(square(true)); }, {"MASK", "P", "2,0", ""}, true, false,
     square4, nullptr},
    {"lightweight, keep Yes", [] { return OdDbEntityPtr(square(true)); }, {"MASK", "", "2,0", "Y"}, true, true,
     square4, nullptr},
    {"2D, keep No", [] { return OdDbEntityPtr(oldSquare(0)); }, {"MASK", "", "2,0", "N"}, true, false, square4,
     nullptr},
    {"2D at an elevation", [] { return OdDbEntityPtr(oldSquare(3)); }, {"MASK", "", "2,0,3", "Y"}, true, true,
     {{0, 0, 3}, {4, 0, 3}, {4, 4, 3}, {0, 4, 3}}, nullptr},
    {"open", [] { return OdDbEntityPtr(square(false)); }, {"MASK", "", "2,0"}, false, true, {},
     "The polyline must be closed and made up of only line segments."},
    {"closing arc", [] { return OdDbEntityPtr(square(true, true)); }, {"MASK", "", "2,0"}, false, true, {},
     "The polyline must be closed and made up of only line segments."},
    {"cancel at keep", [] { return OdDbEntityPtr(square(true)); }, {"MASK", "", "2,0", "*Cancel*"}, false, true, {},
     nullptr},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    OdDbEntityPtr source = c.make();
    addEntity(session.Document(), source);
    const QString transcript = session.Run(c.input);
    if (c.masked)
      expectOneMask(session, c.corners);
    else
      EXPECT_TRUE(entitiesIn<OdDbWipeout>(session.Document()).empty());
    // The test still holds the pointer it added, so the erased state can be asked after the
    // command has ended.
    EXPECT_EQ(c.polylineStays, !source->isErased());
    if (c.message)
      EXPECT_TRUE(transcript.contains(c.message)) << qPrintable(transcript);
  }
}

TEST(VyCommandWipeoutTest, OtherEntitiesArePickedAgainWithoutAMessage)
{
  VyTestSession session;
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setStartPoint({20, 0, 0});
  line->setEndPoint({30, 0, 0});
  addEntity(session.Document(), line);
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setCenter({50, 0, 0});
  circle->setRadius(2);
  addEntity(session.Document(), circle);
  addEntity(session.Document(), square(true));
  // The picks land on the line at x = 25, on the circle's rim at 50 + 2 = 52 and on the square's
  // lower side. The first two are turned down and asked again, which makes three entity prompts in
  // total.
  session.Run({"MASK", "", "25,0", "52,0", "2,0", "Y"});
  EXPECT_EQ(3, session.CommandLine().Prompts().filter("Specify entity").size());
  EXPECT_EQ(1u, entitiesIn<OdDbWipeout>(session.Document()).size());
}

// Fetches the drawing's wipeout settings object by its dictionary key. Callers assert the result
// before they read it, because the entry may be absent.
OdDbWipeoutVariablesPtr frameVariables(CVyDocument* document)
{
  OdDbDictionaryPtr nod = document->GetDatabase()->getNamedObjectsDictionaryId().safeOpenObject();
  return OdDbWipeoutVariables::cast(nod->getAt(L"ACAD_WIPEOUT_VARS", OdDb::kForRead).get());
}

TEST(VyCommandWipeoutTest, FramesSwitchTheDrawingsSetting)
{
  struct Case
  {
    QStringList answers;
    bool shown;
  };
  // Enter keeps the frames shown, as they are in a new drawing. An unknown word such as "maybe" is
  // asked again and must not change the setting by itself.
  const Case cases[] = {{{"N"}, false}, {{"OFF"}, false}, {{"ON"}, true}, {{""}, true}, {{"maybe", "No"}, false}};
  for (const Case& c : cases)
  {
    VyTestSession session;
    session.Run(QStringList{"MASK", "F"} + c.answers);
    OdDbWipeoutVariablesPtr vars = frameVariables(session.Document());
    ASSERT_TRUE(vars) << qPrintable(c.answers.join(' '));
    EXPECT_EQ(c.shown, vars->showFrame()) << qPrintable(c.answers.join(' '));
    EXPECT_EQ(c.shown, session.Document()->GetDatabase()->IsWipeoutFrameShown());
    EXPECT_TRUE(entitiesIn<OdDbWipeout>(session.Document()).empty());
  }
}

TEST(VyCommandWipeoutTest, FramesFromProgramCodeCreateTheEntryButKeepTheSetting)
{
  VyTestSession session;
  CVyDocument* document = session.Document();
  // N is waiting on the command line and would hide the frames in an interactive run. With the
  // context set to non-interactive the frames must stay shown, although the dictionary entry is
  // still created.
  session.CommandLine().Type({"F", "N"});
  CVyCommandContext context(document->BindUserIO(&session.CommandLine()), document);
  context.SetNonInteractive(true);
  CVyCommandWipeout command;
  EXPECT_EQ(kVyNormal, command.Execute(&context));
  OdDbWipeoutVariablesPtr vars = frameVariables(document);
  ASSERT_TRUE(vars);
  EXPECT_TRUE(vars->showFrame());
  EXPECT_TRUE(document->GetDatabase()->IsWipeoutFrameShown());
}
} // namespace
