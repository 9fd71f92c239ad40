/*
 * Types SPLINE with its answers at the Command prompt and judges each run by three things: the
 * prompts it showed, the messages it printed and the splines it left in the drawing. The fixture
 * owns one session at a time and replaces it when a table case needs an empty drawing. Method and
 * knot settings are read and set through the application, not the session, so they carry over into
 * a new drawing. Fit points and control vertices take separate prompt sequences, and the tests
 * cover both.
 */
#include "VySplineTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
// One session per test: a second session would close the first one's drawing.
class SplineCommandTest : public SplineSettingsTest
{
protected:
  void SetUp() override
  {
    // The base class prepares the settings before a session exists, and TearDown goes the opposite
    // way, so the session is closed before the base class cleans up.
    SplineSettingsTest::SetUp();
    m_session = std::make_unique<VyTestSession>();
  }
  void TearDown() override
  {
    m_session.reset();
    SplineSettingsTest::TearDown();
  }
  // A new drawing for the next case of a table.
  void fresh()
  {
    // The old session has to go first. Assigning make_unique directly would build the new session
    // while the old one is still open, and the two would overlap.
    m_session.reset();
    m_session = std::make_unique<VyTestSession>();
  }
  QString run(const QStringList& lines) { return m_session->Run(lines); }
  QString transcript() const { return m_session->CommandLine().Transcript(); }
  QStringList messages() const { return m_session->CommandLine().Messages(); }
  // The prompts of the last run, the Command prompts left out.
  std::vector<std::string> prompts() const
  {
    std::vector<std::string> found;
    // With these filtered out, index 0 is the first prompt of the command itself, which the tests
    // with fixed indexes rely on.
    for (const QString& p : m_session->CommandLine().Prompts())
      if (!p.startsWith("Command"))
        found.push_back(p.toStdString());
    return found;
  }
  bool prompted(const char* text) const
  {
    // Compares the whole prompt text, including the default in angle brackets, so a prompt with
    // another default does not match.
    const std::vector<std::string> all = prompts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  std::vector<OdDbSplinePtr> splines() const { return splinesIn(m_session->Document()); }

private:
  std::unique_ptr<VyTestSession> m_session;
};
} // namespace

TEST_F(SplineCommandTest, ActiveSettingsLineNamesMethodAndKnotsOrDegree)
{
  // Method 1 is CV and 0 is Fit; knots 0, 1 and 2 are Chords, Square root and Uniform. The value 7
  // is out of range and is shown as Chords. Under CV the line names the degree in place of the
  // knots.
  struct Case
  {
    int method, knots;
    const char* line;
  } cases[] = {
    {1, 0, "Active settings: Method=CV, Degree=3"},
    {0, 0, "Active settings: Method=Fit, Knot=Chords"},
    {0, 1, "Active settings: Method=Fit, Knot=Square root"},
    {0, 2, "Active settings: Method=Fit, Knot=Uniform"},
    {0, 7, "Active settings: Method=Fit, Knot=Chords"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.line);
    app()->SetSplineMethod(c.method);
    app()->SetSplineKnots(c.knots);
    run({"SPLINE", "*Cancel*"});
    // The settings line is the first message of a run. If there is none, value gives an empty
    // string, so the comparison fails without stopping the loop.
    EXPECT_EQ(c.line, messages().value(0).toStdString()) << qPrintable(messages().join('\n'));
  }
}

TEST_F(SplineCommandTest, SettingsOptionsSwitchPromptsAndAreStored)
{
  // Changing the method asks for the start point again with the other wording and options, and
  // prints the settings line a second time, hence message index 1 below.
  run({"SPLINE", "M", "CV", "*Cancel*"});
  EXPECT_EQ("Specify start fit point [Method/Knots/Entity]: ", prompts().at(0));
  EXPECT_EQ("Specify method [Fit/CV] <Fit>: ", prompts().at(1));
  EXPECT_EQ("Specify start control vertex [Method/Degree/Entity]: ", prompts().at(2));
  EXPECT_EQ(1, app()->GetSplineMethod());
  EXPECT_EQ("Active settings: Method=CV, Degree=3", messages().value(1).toStdString());

  // This run starts with the CV method stored above. Enter at the method prompt changes nothing, F
  // goes back to Fit, and only then is K on offer.
  run({"SPLINE", "M", "", "M", "F", "K", "S", "*Cancel*"});
  EXPECT_EQ(0, app()->GetSplineMethod());
  EXPECT_EQ(1, app()->GetSplineKnots());
  EXPECT_TRUE(prompted("Specify knot computational method [Chords/Square root/Uniform] <Chords>: "));
  EXPECT_EQ("Active settings: Method=Fit, Knot=Square root", messages().last().toStdString());
}

TEST_F(SplineCommandTest, DegreeOutsideOneToTwelveIsRefusedAndTheDegreeIsRemembered)
{
  app()->SetSplineMethod(1);
  // 0 and 13 are just outside the limits. Each is refused and the degree asked again, so 4 is the
  // third answer to the same prompt.
  run({"SPLINE", "D", "0", "13", "4", "*Cancel*"});
  EXPECT_EQ(2, messages().count("Value must be between 1 and 12.")) << qPrintable(messages().join('\n'));
  EXPECT_EQ("Active settings: Method=CV, Degree=4", messages().last().toStdString());
  // Degree 4 needs at least five control vertices to be kept; six are given. D is not typed here,
  // so the 4 must come from the previous run.
  run({"SPLINE", "0,0", "1,1", "2,0", "3,1", "4,0", "5,1", ""});
  EXPECT_EQ("Active settings: Method=CV, Degree=4", messages().value(0).toStdString());
  ASSERT_EQ(1u, splines().size());
  EXPECT_EQ(4, splines()[0]->degree());
  // Enter keeps the 4 offered as default, and the second D leaves the degree at 3.
  run({"SPLINE", "D", "", "D", "3", "*Cancel*"});
  EXPECT_TRUE(prompted("Enter degree of spline <4>: "));
}

TEST_F(SplineCommandTest, ControlVerticesMakeAClampedUniformSplineOnZeroToTwo)
{
  // The degree is at most one less than the number of points, so two points give 1 although 3 was
  // asked for. There are points + degree + 1 knots: 5 + 3 + 1 = 9 for the last row, with four at
  // each end and a single inner knot at 1.
  struct Case
  {
    QStringList points;
    int degree;
    std::vector<double> knots;
  } cases[] = {
    {{"0,0", "10,0"}, 1, {0, 0, 2, 2}},
    {{"0,0", "10,0", "10,10", "0,10"}, 3, {0, 0, 0, 0, 2, 2, 2, 2}},
    {{"0,0", "10,0", "10,10", "0,10", "-5,5"}, 3, {0, 0, 0, 0, 1, 2, 2, 2, 2}},
  };
  app()->SetSplineMethod(1);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.points.join(' ').toStdString());
    fresh();
    // The degree is typed in every case, so the result does not depend on what an earlier run
    // left.
    run(QStringList{"SPLINE", "D", "3"} + c.points + QStringList{""});
    const std::vector<OdDbSplinePtr> made = splines();
    ASSERT_EQ(1u, made.size()) << qPrintable(transcript());
    EXPECT_EQ(OdDbSpline::kControlPoints, made[0]->type());
    EXPECT_EQ(c.degree, made[0]->degree());
    EXPECT_EQ(c.knots, knotsOf(made[0].get()));
    ASSERT_EQ(c.points.size(), made[0]->numControlPoints());
    OdGePoint3d first;
    made[0]->getControlPointAt(0, first);
    EXPECT_TRUE(first.isEqualTo(OdGePoint3d::kOrigin));
    EXPECT_FALSE(made[0]->isRational());
  }
}

TEST_F(SplineCommandTest, CloseIsOfferedFromThreePointsAndGoesAgainAfterUndo)
{
  // Prompt 0 is the start point, and prompts 1 to 3 follow one, two and three points. The first U
  // goes from three points to two, the second from two to one, and 5,5 makes it two again for
  // prompt 6.
  run({"SPLINE", "0,0", "10,0", "10,10", "U", "U", "5,5", "*Cancel*"});
  auto loop = [](const char* keys) {
    return "Specify next fit point [" + std::string(keys) + "] (Enter for start tangency): ";
  };
  EXPECT_EQ("Specify next fit point: ", prompts().at(1));
  EXPECT_EQ(loop("Undo/Fit tolerance"), prompts().at(2));
  EXPECT_EQ(loop("Close/Undo/Fit tolerance"), prompts().at(3));
  // The same two points as at prompt 2, but after an undo the options come in another order.
  EXPECT_EQ(loop("Fit tolerance/Undo"), prompts().at(4));
  // Undo with two points goes back to the second prompt and keeps the first point.
  EXPECT_EQ("Specify next fit point: ", prompts().at(5));
  EXPECT_EQ(loop("Undo/Fit tolerance"), prompts().at(6));

  app()->SetSplineMethod(1);
  run({"SPLINE", "0,0", "10,0", "10,10", "U", "*Cancel*"});
  EXPECT_EQ("Specify next control vertex [Close/Undo]: ", prompts().at(3));
  EXPECT_EQ("Specify next control vertex [Undo]: ", prompts().at(4));
}

TEST_F(SplineCommandTest, FitPointsOfTheSplineAreThePointsKept)
{
  // Without C, the first empty answer ends the points and the next two pass the start and end
  // tangents. C ends the points and asks for no tangents. It repeats the first point at the end,
  // so three points become four, unless the last one already lies there.
  struct Case
  {
    const char* name;
    QStringList input;
    OdGePoint3dArray fit;
    bool closed;
  } cases[] = {
    {"Enter at both tangent prompts", {"0,0", "10,0", "20,5", "", "", ""}, {{0, 0, 0}, {10, 0, 0}, {20, 5, 0}}, false},
    {"undo to the second prompt keeps the first point",
     {"0,0", "10,0", "U", "5,5", "20,0", "", "", ""},
     {{0, 0, 0}, {5, 5, 0}, {20, 0, 0}},
     false},
    {"a point on the previous one is dropped",
     {"0,0", "10,0", "10,0", "20,5", "", "", ""},
     {{0, 0, 0}, {10, 0, 0}, {20, 5, 0}},
     false},
    {"a second point on the first is dropped", {"0,0", "0,0", "10,0", "", "", ""}, {{0, 0, 0}, {10, 0, 0}}, false},
    {"close", {"0,0", "10,0", "10,10", "C"}, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}}, true},
    {"close with the last point on the first",
     {"0,0", "10,0", "10,10", "0,0", "C"},
     {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}},
     true},
    {"Esc at the fit tolerance ends the points, the spline is drawn",
     {"0,0", "10,0", "20,5", "F", "*Cancel*", "", ""},
     {{0, 0, 0}, {10, 0, 0}, {20, 5, 0}},
     false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    fresh();
    run(QStringList{"SPLINE"} + c.input);
    const std::vector<OdDbSplinePtr> made = splines();
    ASSERT_EQ(1u, made.size()) << qPrintable(transcript());
    EXPECT_EQ(OdDbSpline::kFitPoints, made[0]->type());
    EXPECT_TRUE(samePoints(c.fit, fitPointsOf(made[0].get())));
    EXPECT_EQ(c.closed, made[0]->isClosed());
    OdGeVector3d start, end;
    made[0]->getFitTangents(start, end);
    // Zero-length tangents mean that none were fixed, as the end tangents were skipped or not
    // asked for.
    EXPECT_TRUE(start.isZeroLength() && end.isZeroLength());
  }
}

TEST_F(SplineCommandTest, TangentPointsGiveTheDirectionsOfTheEnds)
{
  run({"SPLINE", "0,0", "10,0", "20,0", "", "-10,0", "20,10"});
  ASSERT_EQ(1u, splines().size()) << qPrintable(transcript());
  EXPECT_TRUE(prompted("Specify start tangency: "));
  EXPECT_TRUE(prompted("Specify end tangency: "));
  OdGeVector3d start, end;
  // Start is first point minus given point: 0,0 minus -10,0 is 10,0, along X. End is given point
  // minus last point: 20,10 minus 20,0 is 0,10, along Y.
  splines()[0]->getFitTangents(start, end);
  // The curve leaves its first point away from the point given, arrives heading to the other.
  EXPECT_TRUE(start.normal().isEqualTo(OdGeVector3d::kXAxis)) << start.x << "," << start.y;
  EXPECT_TRUE(end.normal().isEqualTo(OdGeVector3d::kYAxis)) << end.x << "," << end.y;
  OdGeVector3d derivative;
  double endParam;
  splines()[0]->getEndParam(endParam);
  // The stored tangent alone would not show that the curve obeys it, so its derivative at the end
  // is checked too.
  splines()[0]->getFirstDeriv(endParam, derivative);
  EXPECT_TRUE(derivative.normal().isEqualTo(OdGeVector3d::kYAxis, OdGeTol(1e-6)));
}

TEST_F(SplineCommandTest, FitToleranceRefusesNegativeValuesAndKnotsGoIntoTheSpline)
{
  app()->SetSplineKnots(2);
  // -1 is refused and the tolerance asked again, then 0.5 is taken. The point loop goes on after
  // it, so 30,0 becomes the fourth fit point.
  run({"SPLINE", "0,0", "10,0", "20,5", "F", "-1", "0.5", "30,0", "", "", ""});
  EXPECT_TRUE(messages().contains("Value must be positive.")) << qPrintable(messages().join('\n'));
  EXPECT_TRUE(prompted("Specify fit tolerance <0>: "));
  ASSERT_EQ(1u, splines().size());
  EXPECT_DOUBLE_EQ(0.5, splines()[0]->fitTolerance());
  EXPECT_EQ(4, splines()[0]->numFitPoints());
  EXPECT_EQ(OdGe::kUniform, splines()[0]->knotParameterization());
  // The tolerance is the run's only.
  run({"SPLINE", "0,0", "10,0", "20,5", "F", "*Cancel*"});
  EXPECT_TRUE(prompted("Specify fit tolerance <0>: "));
}

TEST_F(SplineCommandTest, CancelsAndTooFewPointsDrawNothing)
{
  // Esc at a tangent prompt discards the points already given, unlike Esc at the fit tolerance. In
  // the last two rows the repeated point is dropped, which leaves one, too few for a curve.
  struct Case
  {
    const char* name;
    QStringList input;
    int method;
  } cases[] = {
    {"Esc at the first point", {"*Cancel*"}, 0},
    {"Esc at the second point", {"0,0", "*Cancel*"}, 0},
    {"Esc in the point loop", {"0,0", "10,0", "*Cancel*"}, 0},
    {"Esc at the start tangent", {"0,0", "10,0", "", "*Cancel*"}, 0},
    {"Esc at the end tangent", {"0,0", "10,0", "", "", "*Cancel*"}, 0},
    {"Esc in the control-vertex loop", {"0,0", "10,0", "10,10", "*Cancel*"}, 1},
    {"a single point", {"0,0", "0,0", "", "", ""}, 0},
    {"a single control vertex", {"0,0", "0,0", ""}, 1},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    app()->SetSplineMethod(c.method);
    fresh();
    run(QStringList{"SPLINE"} + c.input);
    EXPECT_TRUE(splines().empty());
  }
}

TEST_F(SplineCommandTest, UndoAfterTheCommandTakesTheSplineAway)
{
  run({"SPLINE", "0,0", "10,0", "20,5", "", "", ""});
  ASSERT_EQ(1u, splines().size());
  run({"U"});
  EXPECT_TRUE(splines().empty());
}
