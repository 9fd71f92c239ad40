/*
 * Runs the EDITSPLINE command from typed input and checks both the drawing it leaves and the
 * prompts and messages it shows. Each script gives a pick point first, then option letters and
 * their values, and ends with X, an empty line or a cancel. The fixture supplies the session, the
 * sample splines and the counting of messages, while the helpers here build and count 2D
 * polylines.
 */
#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdGiRecordingDraw.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbPolyline.h"
#include "VySplineEditTestUtils.h"

namespace
{
// Builds the polyline in memory only; it enters the drawing when the test passes it to append.
OdDb2dPolylinePtr polyline2d(const OdGePoint3dArray& points, OdDb2dPolyline::Poly2dType type)
{
  OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
  for (const OdGePoint3d& q : points)
  {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(q);
    p->appendVertex(v);
  }
  // A simple polyline is left with the type it has from creation.
  if (type != OdDb2dPolyline::k2dSimplePoly)
    p->setPolyType(type);
  return p;
}

// The cast gives null for other entities, which then add nothing to the count.
int count2dPolylines(CVyDocument* document)
{
  int n = 0;
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    n += OdDb2dPolyline::cast(it->entity()).get() ? 1 : 0;
  return n;
}
} // namespace

TEST_F(SplineEditTest, PickingAPolylineEditsTheSplineMadeOfIt)
{
  struct Case
  {
    const char* name;
    OdDb2dPolyline::Poly2dType type;
  } cases[] = {{"plain", OdDb2dPolyline::k2dSimplePoly}, {"cubic spline-fit", OdDb2dPolyline::k2dCubicSplinePoly}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Drops the previous case's drawing, so exactly one spline can be expected below.
    fresh();
    append(polyline2d(kSquare, c.type).get());
    run({"EDITSPLINE", "0,0", "C", "X"});
    ASSERT_EQ(1u, splines().size()) << qPrintable(transcript());
    // The polyline must be replaced by the spline, not kept beside it.
    EXPECT_EQ(0, count2dPolylines(document()));
    EXPECT_TRUE(splines()[0]->isClosed());
  }
  // Nothing under the pick: the prompt repeats.
  fresh();
  // The square spans 0 to 10, so the pick at 50,50 hits nothing and the one at 0,0 finds its
  // start.
  addControlSpline(kSquare);
  run({"EDITSPLINE", "50,50", "0,0", "X"});
  EXPECT_EQ(1, countMessage("No valid entities selected."));
  EXPECT_EQ(2, promptCount("Specify spline: "));
}

TEST_F(SplineEditTest, CloseReverseAndTheOptionList)
{
  struct Case
  {
    const char* name;
    bool fit;
  } cases[] = {{"control vertices", false}, {"fit points", true}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    fresh();
    const OdDbObjectId id = c.fit ? addFitSpline(kWave) : addControlSpline(kSquare);
    run({"EDITSPLINE", "0,0", "C", "X"});
    EXPECT_TRUE(open(id)->isClosed()) << qPrintable(transcript());
    // Entry 0 asks for the spline, entry 1 lists the options while it is still open, and entry 2
    // lists them after C has closed it.
    const std::vector<std::string> shown = prompts();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_NE(std::string::npos, shown[1].find("Close/"));
    EXPECT_EQ(std::string::npos, shown[2].find("Close"));
    EXPECT_EQ(std::string::npos, shown[1].find("Open"));
  }
  fresh();
  const OdDbObjectId id = addControlSpline(kSquare);
  run({"EDITSPLINE", "0,0", "R", ""});
  OdGePoint3d start, end;
  open(id)->getStartPoint(start);
  open(id)->getEndPoint(end);
  // Reversed, the curve runs from (0,10) to the origin.
  EXPECT_TRUE(start.isEqualTo(kSquare.back()));
  EXPECT_TRUE(end.isEqualTo(kSquare.front()));
}

TEST_F(SplineEditTest, PolylineReplacesTheSplineAtThePrecisionGivenAndRemembersIt)
{
  addControlSpline(kSquare);
  // 100 is outside the range and is asked for again; 4 is then accepted.
  run({"EDITSPLINE", "0,0", "P", "100", "4"});
  EXPECT_TRUE(splines().empty()) << qPrintable(transcript());
  std::vector<OdDbPolylinePtr> made;
  OdDbBlockTableRecordPtr space = document()->GetDatabase()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdDbPolylinePtr p = OdDbPolyline::cast(it->entity()))
      made.push_back(p);
  // One knot span in five steps: six vertices from the first control point to the last.
  ASSERT_EQ(1u, made.size());
  EXPECT_EQ(6u, made[0]->numVerts());
  OdGePoint3d last;
  made[0]->getPointAt(5, last);
  EXPECT_TRUE(last.isEqualTo(kSquare.back()));
  EXPECT_EQ(1, countMessage("Value must be between 0 and 99."));
  // Runs in the same session on purpose, because the remembered precision should now appear as the
  // default.
  addControlSpline(kSquare);
  run({"EDITSPLINE", "0,0", "P", "*Cancel*"});
  EXPECT_TRUE(prompted("Specify precision for spline <4>: "));
}

TEST_F(SplineEditTest, UndoTakesBackOneStepAtATimeAndNeverBeforeTheStart)
{
  const OdDbObjectId id = addControlSpline(kSquare);
  // Four U give three messages: the first has nothing to undo, the second takes back R while C
  // still stands, the third takes back C and reaches the start, and the fourth finds nothing left.
  run({"EDITSPLINE", "0,0", "U", "C", "R", "U", "U", "U", "X"});
  EXPECT_EQ(3, countMessage("Command has been completely undone.")) << qPrintable(transcript());
  EXPECT_FALSE(open(id)->isClosed());
  EXPECT_TRUE(samePoints(kSquare, controlPoints(open(id).get())));
  // Open is dispatched though never offered, and takes no step.
  run({"EDITSPLINE", "0,0", "R", "O", "U", "X"});
  EXPECT_EQ(1, countMessage("Command has been completely undone."));
  EXPECT_TRUE(samePoints(kSquare, controlPoints(open(id).get())));
  // The command as a whole is one step of U.
  run({"EDITSPLINE", "0,0", "C", "R", ""});
  EXPECT_TRUE(open(id)->isClosed());
  // A single U has to take back both C and R.
  run({"U"});
  EXPECT_FALSE(open(id)->isClosed());
  EXPECT_TRUE(samePoints(kSquare, controlPoints(open(id).get())));
}

// The vertex option prompt shows the control polygon under the cursor as a point prompt would.
TEST_F(SplineEditTest, VertexOptionsShowTheControlPolygon)
{
  addControlSpline(kSquare);
  // Typed without an end, so the command still waits at the vertex options while the cursor moves.
  session().CommandLine().Type({"EDITSPLINE", "0,0", "E"});
  session().CommandLine().MoveCursor({3, 4, 0});
  session().Run({"*Cancel*"});
  bool polygon = false;
  for (const OdGiRecordedPrimitive& p : document()->getUserIO()->Preview().primitives())
    polygon = polygon || (p.kind == OdGiRecordedPrimitive::kPolyline && samePoints(kSquare, OdGePoint3dArray(p.points.begin(), p.points.end())));
  EXPECT_TRUE(polygon) << qPrintable(transcript());
}
