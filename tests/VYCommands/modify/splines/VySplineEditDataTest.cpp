/*
 * Exercises the fit data and control vertex options of EDITSPLINE, reading fit points, vertices,
 * weights, degree and knots back from the spline after each script. F or E enters one of the two
 * option levels, each level needs its own X to leave, and the tables therefore hold just the
 * middle part of the input. The last test calls the CVySplineHelper functions directly, to pin
 * down how a point is matched to a vertex, fit point or kink position.
 */
#include "VySplineEditTestUtils.h"

// Fit data: points added after a fit point, deleted down to two, kinked, moved; purge, tangents
// and tolerance.
TEST_F(SplineEditTest, FitDataOptionsChangeTheFitPoints)
{
  struct Case
  {
    const char* name;
    // Goes between entering the fit data options and the two closing X. The third case brings an X
    // of its own to leave the move prompt first.
    QStringList input;
    OdGePoint3dArray fit;
    // Null where the case expects no particular message.
    const char* message;
  } cases[] = {
    {"add two points after a fit point",
     {"A", "10,10", "12,12", "15,8", ""},
     {{0, 0, 0}, {10, 10, 0}, {12, 12, 0}, {15, 8, 0}, {20, 0, 0}, {30, 10, 0}},
     nullptr},
    {"delete down to two points",
     {"D", "10,10", "20,0"},
     {{0, 0, 0}, {30, 10, 0}},
     "Cannot delete beyond this."},
    {"move the first point, then the next", {"M", "1,-1", "N", "11,9", "X"}, {{1, -1, 0}, {11, 9, 0}, {20, 0, 0}, {30, 10, 0}}, nullptr},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    fresh();
    const OdDbObjectId id = addFitSpline(kWave);
    run(QStringList{"EDITSPLINE", "10,10", "F"} + c.input + QStringList{"X", "X"});
    EXPECT_TRUE(samePoints(c.fit, fitPoints(open(id).get()))) << qPrintable(transcript());
    if (c.message)
      EXPECT_EQ(1, countMessage(c.message));
  }
}

TEST_F(SplineEditTest, KinkAddsThePointOfTheCurveNearestToTheOneGiven)
{
  const OdDbObjectId id = addFitSpline(kWave);
  OdGePoint3d onCurve;
  // Half the end parameter is the middle of the curve, between the second and third of the four
  // fit points.
  open(id)->getPointAtParam(0.5 * [&] {
    double end;
    open(id)->getEndParam(end);
    return end;
  }(), onCurve);
  // Seventeen digits carry a double through text without loss. The added 1e-3 in y puts the typed
  // point off the curve.
  run({"EDITSPLINE", "10,10", "F", "K",
       QString("%1,%2").arg(onCurve.x + 0.0, 0, 'g', 17).arg(onCurve.y + 1e-3, 0, 'g', 17), "", "X", "X"});
  const OdGePoint3dArray fit = fitPoints(open(id).get());
  ASSERT_EQ(5u, fit.size()) << qPrintable(transcript());
  // The new point comes third, between (10,10) and (20,0). Had the typed point been stored as it
  // stands, it would lie about 1e-3 away, so the strict bound asks for the point on the curve.
  EXPECT_LT(fit[2].distanceTo(onCurve), 1e-3);
}

TEST_F(SplineEditTest, PurgeTangentsAndToleranceOfTheFitData)
{
  const OdDbObjectId id = addFitSpline(kWave);
  // The start tangent runs from the typed point to the start of the curve: from (-10,0) to the
  // origin is the X direction. The empty line gives no end tangent, and -1 is refused before 0.5
  // is taken as tolerance.
  run({"EDITSPLINE", "10,10", "F", "T", "-10,0", "", "L", "-1", "0.5", "X", "X"});
  OdDbSplinePtr spline = open(id);
  OdGeVector3d start, end;
  spline->getFitTangents(start, end);
  EXPECT_TRUE(start.normal().isEqualTo(OdGeVector3d::kXAxis)) << qPrintable(transcript());
  EXPECT_TRUE(end.isZeroLength());
  EXPECT_DOUBLE_EQ(0.5, spline->fitTolerance());
  EXPECT_EQ(1, countMessage("Value must be positive."));
  // Gives up the read access before the next run has to change the same spline.
  spline.release();
  // Esc at the end tangent leaves both as they were.
  run({"EDITSPLINE", "10,10", "F", "T", "0,-10", "*Cancel*"});
  open(id)->getFitTangents(start, end);
  EXPECT_TRUE(start.normal().isEqualTo(OdGeVector3d::kXAxis));
  // After the purge the spline is defined by its control points alone.
  run({"EDITSPLINE", "10,10", "F", "P", "X", "X"});
  EXPECT_EQ(OdDbSpline::kControlPoints, open(id)->type());
  EXPECT_EQ(0, open(id)->numFitPoints());
}

TEST_F(SplineEditTest, AddingAndDeletingControlVerticesRebuildsClampedKnots)
{
  struct Case
  {
    const char* name;
    QStringList input;
    OdGePoint3dArray points;
    // Falls with the number of vertices once fewer than four remain: three give degree 2, two give
    // degree 1.
    int degree;
    // Holds vertices + degree + 1 values: five vertices of degree 3 make nine, with the single
    // inner knot at 1, halfway between 0 and 2.
    std::vector<double> knots;
  } cases[] = {
    {"add in the middle of the first leg",
     {"V", "5,1", ""},
     {{0, 0, 0}, {5, 1, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
     3,
     {0, 0, 0, 0, 1, 2, 2, 2, 2}},
    {"a pick before the first vertex or on the last is ignored",
     {"V", "-5,0", "0,10", ""},
     {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
     3,
     {0, 0, 0, 0, 2, 2, 2, 2}},
    {"delete to three vertices", {"D", "10,0", ""}, {{0, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 2, {0, 0, 0, 2, 2, 2}},
    {"delete to two vertices", {"D", "10,0", "10,10"}, {{0, 0, 0}, {0, 10, 0}}, 1, {0, 0, 2, 2}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    fresh();
    const OdDbObjectId id = addControlSpline(kSquare);
    run(QStringList{"EDITSPLINE", "0,0", "E"} + c.input + QStringList{"X", "X"});
    OdDbSplinePtr spline = open(id);
    EXPECT_TRUE(samePoints(c.points, controlPoints(spline.get()))) << qPrintable(transcript());
    EXPECT_EQ(c.degree, spline->degree());
    EXPECT_EQ(c.knots, knots(spline.get()));
  }
  // Looks at the last case only, since fresh() replaced the earlier sessions. That case deletes
  // down to two vertices.
  EXPECT_EQ(1, countMessage("Cannot delete beyond this."));
}

TEST_F(SplineEditTest, DeletingWithoutAVertexAndRationalSplinesKeepOneWeightPerVertex)
{
  const OdDbObjectId id = addControlSpline(kSquare, {1, 2, 3, 1});
  // The vertex added at 5,1 gets weight 1, making the weights 1, 1, 2, 3, 1. Deleting 10,10 takes
  // its weight 3 along and leaves 1, 1, 2, 1.
  run({"EDITSPLINE", "0,0", "E", "V", "5,1", "", "D", "10,10", "", "X", "X"});
  OdDbSplinePtr spline = open(id);
  ASSERT_EQ(4, spline->numControlPoints()) << qPrintable(transcript());
  ASSERT_TRUE(spline->isRational());
  EXPECT_DOUBLE_EQ(1.0, spline->weightAt(1));
  EXPECT_DOUBLE_EQ(2.0, spline->weightAt(2));
  EXPECT_DOUBLE_EQ(1.0, spline->weightAt(3));
}

TEST_F(SplineEditTest, OrderIsRaisedUpToTwentySix)
{
  const OdDbObjectId id = addControlSpline(kSquare);
  // The first E enters the vertex options, the second raises the order. The cubic has order 4, so
  // 3 is too low and 27 too high; 26 is accepted and gives degree 25.
  run({"EDITSPLINE", "0,0", "E", "E", "3", "27", "26", "X", "X"});
  EXPECT_EQ(2, countMessage("Requires an integer between 4 and 26.")) << qPrintable(transcript());
  EXPECT_EQ(25, open(id)->degree());
  EXPECT_TRUE(prompted("Specify new order <4>: "));
}

TEST_F(SplineEditTest, MoveAndWeightWalkTheVertices)
{
  struct Case
  {
    const char* name;
    QStringList input;
    int moved;            // the vertex moved to 55,55, or -1
    int weighted;         // the vertex whose weight became 3, or -1
    // Null where the case does not check a prompt.
    const char* lastPrompt;
  } cases[] = {
    {"move: Next bounces at the last vertex",
     {"M", "N", "N", "N", "N", "55,55"},
     2,
     -1,
     "Specify new position [Next/Previous/Specify Point/eXit] <Previous>: "},
    {"move: Previous bounces at the first vertex",
     {"M", "N", "N", "N", "P", "P", "P", "P", "55,55"},
     1,
     -1,
     "Specify new position [Next/Previous/Specify Point/eXit] <Next>: "},
    {"move: Specify Point picks the vertex", {"M", "S", "10,10", "55,55"}, 2, -1, nullptr},
    {"weight: Next stays on the last vertex", {"W", "N", "N", "N", "N", "3"}, -1, 3, nullptr},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    fresh();
    const OdDbObjectId id = addControlSpline(kSquare);
    // Three X leave the move or weight prompt, the vertex options and the command, in that order.
    run(QStringList{"EDITSPLINE", "0,0", "E"} + c.input + QStringList{"X", "X", "X"});
    OdDbSplinePtr spline = open(id);
    const OdGePoint3dArray points = controlPoints(spline.get());
    // Goes through all four vertices, so a change to a neighbour fails as well as a missing one.
    for (int i = 0; i < 4; ++i)
    {
      EXPECT_TRUE(points[size_t(i)].isEqualTo(i == c.moved ? OdGePoint3d(55, 55, 0) : kSquare[size_t(i)])) << i;
      EXPECT_DOUBLE_EQ(i == c.weighted ? 3.0 : 1.0, spline->weightAt(i)) << i;
    }
    if (c.lastPrompt)
    {
      EXPECT_TRUE(prompted(c.lastPrompt)) << qPrintable(transcript());
    }
  }
}

TEST_F(SplineEditTest, WeightsBelowTheToleranceChangeNothingAndZeroIsRefused)
{
  const OdDbObjectId id = addControlSpline(kSquare);
  // The first value differs from the weight by 5e-11 and is ignored, but the walk still goes on to
  // the second vertex. There 0 and -2 are refused with different messages, and 1.0000000002, off
  // by 2e-10, is stored.
  run({"EDITSPLINE", "0,0", "E", "W", "1.00000000005", "0", "-2", "1.0000000002", "X", "X", "X"});
  OdDbSplinePtr spline = open(id);
  EXPECT_DOUBLE_EQ(1.0, spline->weightAt(0)) << qPrintable(transcript());
  // The bound is far tighter than the change of 2e-10, so an unchanged weight of 1 would fail.
  EXPECT_NEAR(1.0000000002, spline->weightAt(1), 1e-15);
  EXPECT_EQ(1, countMessage("Value must be positive and nonzero."));
  EXPECT_EQ(1, countMessage("Value must be positive."));
}

TEST_F(SplineEditTest, OneUndoAfterEditVertexBringsTheFitDataBack)
{
  const OdDbObjectId id = addFitSpline(kWave);
  // A vertex is added and another deleted within one visit to the vertex options; the single U
  // after leaving them must take back both and restore the fit points.
  run({"EDITSPLINE", "10,10", "E", "V", "1,1", "", "D", "20,0", "", "X", "U", "X"});
  OdDbSplinePtr spline = open(id);
  EXPECT_EQ(OdDbSpline::kFitPoints, spline->type()) << qPrintable(transcript());
  EXPECT_TRUE(samePoints(kWave, fitPoints(spline.get())));
}

#include "VySplineEditTrackers.h"

// The rules by which a point stands for a vertex, a fit point or a kink.
TEST_F(SplineEditTest, PointsStandForTheVertexOrFitPointOfTheirPlaceOnTheSpline)
{
  const OdDbObjectId square = addControlSpline(kSquare);
  struct VertexCase
  {
    OdGePoint3d point;
    int vertex;
  } vertices[] = {{{0, 0, 0}, 0}, {{4, -1, 0}, 0}, {{10, 0, 0}, 1}, {{11, 9.9, 0}, 1}, {{10, 10, 0}, 2}, {{0, 10, 0}, 3}};
  // The start of the leg beside the point wins, not the nearest vertex: (11,9.9) is about 1 away
  // from vertex 2, yet it lies beside the leg from (10,0) to (10,10) and gives 1.
  for (const VertexCase& c : vertices)
    EXPECT_EQ(c.vertex, CVySplineHelper::vertexAtPoint(open(square).get(), c.point)) << c.point.x << "," << c.point.y;
  // A fit spline has no control polygon to pick from.
  const OdDbObjectId wave = addFitSpline(kWave);
  EXPECT_EQ(-1, CVySplineHelper::vertexAtPoint(open(wave).get(), {10, 10, 0}));
  EXPECT_EQ(1, CVySplineHelper::fitPointAtPoint(open(wave).get(), {10, 11, 0}));
  EXPECT_EQ(3, CVySplineHelper::fitPointAtPoint(open(wave).get(), {40, 10, 0}));
  // The kink goes before the first fit point at or after the curve point; beyond the end the
  // curve point is the end and the kink goes before the last fit point.
  OdGePoint3d marker;
  // No valid index, so a call that leaves it unset shows up. It is set again before the second
  // call for the same reason.
  int index = -7;
  ASSERT_TRUE(CVySplineHelper::kinkAtPoint(open(wave).get(), {15, 6, 0}, marker, index));
  EXPECT_EQ(2, index);
  index = -7;
  ASSERT_TRUE(CVySplineHelper::kinkAtPoint(open(wave).get(), {40, 10, 0}, marker, index));
  EXPECT_TRUE(marker.isEqualTo({30, 10, 0}, OdGeTol(1e-6)));
  EXPECT_EQ(3, index);
}
