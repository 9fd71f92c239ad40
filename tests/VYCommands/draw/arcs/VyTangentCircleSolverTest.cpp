#include "VyTangentCircleSolver.h"

#include "OdGeLine3d.h"
#include "OdGeLineSeg3d.h"
#include "OdGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Shape = std::shared_ptr<OdGeCurve3d>;

Shape circle(double x, double y, double r)
{
  return std::make_shared<OdGeCircArc3d>(OdGePoint3d(x, y, 0), OdGeVector3d::kZAxis, r);
}

Shape line(double x1, double y1, double x2, double y2)
{
  return std::make_shared<OdGeLine3d>(OdGePoint3d(x1, y1, 0), OdGePoint3d(x2, y2, 0));
}

const OdGeCircArc3d& arcOf(const Shape& s)
{
  return static_cast<const OdGeCircArc3d&>(*s);
}

const OdGeLinearEnt3d& lineOf(const Shape& s)
{
  return static_cast<const OdGeLinearEnt3d&>(*s);
}

// Whether the candidate touches the curve (or passes through a point given as a zero circle).
bool touches(const VyCandidateCircle& c, const OdGeCurve3d& curve, double tol = 1e-6)
{
  if (curve.isKindOf(OdGe::kLinearEnt3d))
  {
    const auto& l = static_cast<const OdGeLinearEnt3d&>(curve);
    OdGeLine3d inf(l.pointOnLine(), l.direction());
    return std::fabs(inf.distanceTo(c.center) - c.radius) <= tol;
  }
  const auto& a = static_cast<const OdGeCircArc3d&>(curve);
  const double d = a.center().distanceTo(c.center);
  return std::fabs(d - (c.radius + a.radius())) <= tol || std::fabs(d - std::fabs(c.radius - a.radius())) <= tol;
}

void expectAllTouch(const VyCandidateCircles& list, std::initializer_list<Shape> curves)
{
  for (const VyCandidateCircle& c : list)
  {
    for (const Shape& s : curves)
      EXPECT_TRUE(touches(c, *s)) << "centre " << c.center.x << "," << c.center.y << " r " << c.radius;
  }
}

void expectCircle(const VyCandidateCircle& c, double x, double y, double r, double z = 0.0)
{
  EXPECT_NEAR(c.center.x, x, 1e-7);
  EXPECT_NEAR(c.center.y, y, 1e-7);
  EXPECT_NEAR(c.center.z, z, 1e-7);
  EXPECT_NEAR(c.radius, r, 1e-7);
}

const CVyTangentCircleSolver kPlan(OdGeVector3d::kZAxis);
}  // namespace

// Circles of a given radius tangent to two curves: how many there are and that each really touches.
TEST(TangentCirclesOfRadius, CountsAndTangency)
{
  struct Case
  {
    const char* name;
    Shape a, b;
    double r;
    size_t count;
  } cases[] = {
    {"two circles, outer offsets touch", circle(0, 0, 1), circle(4, 0, 1), 1, 1},
    {"two circles far apart", circle(0, 0, 1), circle(20, 0, 1), 1, 0},
    {"two circles, general", circle(0, 0, 2), circle(5, 0, 1), 2, 3},
    {"concentric circles", circle(0, 0, 1), circle(0, 0, 3), 0.5, 0},
    {"radius equal to the first", circle(0, 0, 1), circle(3, 0, 1), 1, 2},
    {"zero circle", circle(0, 0, 0), circle(3, 0, 1), 1, 0},
    {"circle and line, one touching place", circle(0, 3, 1), line(0, 0, 1, 0), 1, 1},
    {"circle and far line", circle(0, 10, 1), line(0, 0, 1, 0), 1, 0},
    {"circle and crossing line", circle(0, 0, 2), line(-5, 0, 5, 0), 1, 6},
    {"two crossing lines", line(0, 0, 1, 0), line(0, 0, 0, 1), 1, 4},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyCandidateCircles list;
    const bool aLine = c.a->isKindOf(OdGe::kLinearEnt3d), bLine = c.b->isKindOf(OdGe::kLinearEnt3d);
    if (aLine && bLine)
      kPlan.circlesTan2Line(lineOf(c.a), lineOf(c.b), c.r, list);
    else if (bLine)
      kPlan.circlesTanLineCircle(arcOf(c.a), lineOf(c.b), c.r, list);
    else
      kPlan.circlesTan2Circle(arcOf(c.a), arcOf(c.b), c.r, list);
    EXPECT_EQ(list.size(), c.count);
    expectAllTouch(list, {c.a, c.b});
    for (const VyCandidateCircle& k : list)
      EXPECT_DOUBLE_EQ(k.radius, c.r);
  }
}

// The Ttr road picks the circle whose tangent points lie nearest the picks.
TEST(TangentCirclesOfRadius, TtrChoosesNearestThePicks)
{
  struct Case
  {
    const char* name;
    VyTangencyPick first, second;
    double r;
    double x, y;
  } cases[] = {
    {"two lines, upper right quadrant", {line(0, 0, 1, 0), {3, 0, 0}}, {line(0, 0, 0, 1), {0, 3, 0}}, 1, 1, 1},
    {"two lines, lower left quadrant", {line(0, 0, 1, 0), {-3, 0, 0}}, {line(0, 0, 0, 1), {0, -3, 0}}, 1, -1, -1},
    {"line then circle", {line(-10, 0, 10, 0), {0, 0, 0}}, {circle(0, 5, 1), {0, 4, 0}}, 2, 0, 2},
    {"circle then line", {circle(0, 5, 1), {0, 4, 0}}, {line(-10, 0, 10, 0), {0, 0, 0}}, 2, 0, 2},
    {"parallel lines exactly 2r apart", {line(0, 0, 1, 0), {7, 0, 0}}, {line(0, 2, 1, 2), {7, 2, 0}}, 1, 7, 1},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyCandidateCircle result;
    ASSERT_EQ(kPlan.solveTtr(c.first, c.second, c.r, result), CVyTangentCircleSolver::Outcome::kCircle);
    expectCircle(result, c.x, c.y, c.r);
  }
  VyCandidateCircle result;
  EXPECT_EQ(kPlan.solveTtr({line(0, 0, 1, 0), {}}, {line(0, 5, 1, 5), {}}, 1, result),
            CVyTangentCircleSolver::Outcome::kNoCircle);
  EXPECT_EQ(kPlan.solveTtr({nullptr, {}}, {line(0, 5, 1, 5), {}}, 1, result),
            CVyTangentCircleSolver::Outcome::kUnusablePick);
}

TEST(TangentCirclesThreeCircles, GeneralAndCollinearCentres)
{
  struct Case
  {
    const char* name;
    Shape a, b, c;
    size_t minimum;
  } cases[] = {
    {"general position", circle(0, 0, 1), circle(10, 0, 1.5), circle(4, 8, 2), 8},
    {"centres along x, equal radii", circle(0, 0, 1), circle(5, 0, 1), circle(10, 0, 1), 2},
    {"centres along y", circle(0, 0, 1), circle(0, 6, 2), circle(0, 12, 1), 2},
    {"centres on an oblique line", circle(0, 0, 1), circle(3, 3, 0.5), circle(7, 7, 1.5), 2},
    {"first two centres very close", circle(0, 0, 1), circle(0.3, 0.3, 0.2), circle(5, 5, 1), 0},
    {"one plain point", circle(0, 0, 1), circle(10, 0, 1), circle(5, 6, 0), 2},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyCandidateCircles list;
    EXPECT_EQ(kPlan.ttt2ConcentricCircles1Circle(arcOf(c.a), arcOf(c.b), arcOf(c.c), list), 4);
    kPlan.ttt3circles(arcOf(c.a), arcOf(c.b), arcOf(c.c), list);
    EXPECT_GE(list.size(), c.minimum);
    expectAllTouch(list, {c.a, c.b, c.c});
  }
}

TEST(TangentCirclesThreeCircles, CollinearSolutionsComeWithTheirMirrorImages)
{
  VyCandidateCircles list;
  kPlan.ttt3circles(arcOf(circle(0, 0, 1)), arcOf(circle(5, 0, 1)), arcOf(circle(10, 0, 1)), list);
  ASSERT_FALSE(list.empty());
  ASSERT_EQ(list.size() % 2, 0u);
  const size_t half = list.size() / 2;
  for (size_t i = 0; i < half; ++i)
  {
    EXPECT_GT(list[i].center.y, 0.0);
    EXPECT_NEAR(list[i + half].center.x, list[i].center.x, 1e-9);
    EXPECT_NEAR(list[i + half].center.y, -list[i].center.y, 1e-9);
  }
}

TEST(TangentCirclesThreeCircles, ConcentricPair)
{
  // A third circle close to the inner one: the enclosing candidates sit at an obtuse angle from
  // it, seen from the common centre, and must still touch it.
  struct Case
  {
    const char* name;
    Shape a, b, c;
    int code;
    size_t count;
  } cases[] = {
    {"third in the ring", circle(0, 0, 1), circle(0, 0, 5), circle(3, 0, 0.5), 0, 8},
    {"third near the inner circle", circle(0, 0, 1), circle(0, 0, 5), circle(1.5, 0, 0.2), 0, 8},
    {"pair found in second and third place", circle(3, 0, 0.5), circle(0, 0, 5), circle(0, 0, 1), 0, 8},
    {"same circle twice", circle(0, 0, 2), circle(0, 0, 2), circle(5, 0, 1), 5, 0},
    {"three concentric", circle(0, 0, 1), circle(0, 0, 2), circle(0, 0, 3), 5, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyCandidateCircles list;
    EXPECT_EQ(kPlan.ttt2ConcentricCircles1Circle(arcOf(c.a), arcOf(c.b), arcOf(c.c), list), c.code);
    EXPECT_EQ(list.size(), c.count);
    expectAllTouch(list, {c.a, c.b, c.c});
  }
}

TEST(TangentCirclesLinesAndCircles, TwoLinesAndACircle)
{
  VyCandidateCircles list;
  kPlan.ttt2Lines1Circ(lineOf(line(0, 0, 10, 0)), lineOf(line(0, 0, 0, 10)), arcOf(circle(3, 3, 1)), list);
  const double radii[] = {7 + 4 * std::sqrt(2.0), 7 - 4 * std::sqrt(2.0), 5 + 2 * std::sqrt(2.0),
                          5 - 2 * std::sqrt(2.0)};
  ASSERT_EQ(list.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    expectCircle(list[i], radii[i], radii[i], radii[i]);
}

TEST(TangentCirclesLinesAndCircles, ParallelLinesAndACircle)
{
  struct Case
  {
    const char* name;
    Shape circle;
    size_t count;
  } cases[] = {
    {"circle on the midline", circle(0, 5, 2), 4},
    {"circle touching the upper line from outside", circle(0, 12, 2), 1},
    {"circle out of reach", circle(0, 30, 2), 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const Shape lower = line(0, 0, 1, 0), upper = line(0, 10, 1, 10);
    VyCandidateCircles list;
    kPlan.ttt2Lines1Circ(lineOf(lower), lineOf(upper), arcOf(c.circle), list);
    EXPECT_EQ(list.size(), c.count);
    expectAllTouch(list, {lower, upper, c.circle});
  }
  VyCandidateCircles list;
  kPlan.ttt2ParLines1Circ(lineOf(line(0, 0, 1, 0)), lineOf(line(0, 10, 1, 10)), arcOf(circle(0, 5, 2)), list);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_NEAR(std::fabs(list[0].center.x), 7.0, 1e-9);
  EXPECT_NEAR(std::fabs(list[2].center.x), 3.0, 1e-9);
}

TEST(TangentCirclesLinesAndCircles, TwoCirclesAndALine)
{
  struct Case
  {
    const char* name;
    Shape a, b;
    size_t minimum;
  } cases[] = {
    {"both above the line", circle(0, 3, 1), circle(6, 3, 1), 4},
    {"first touches the line", circle(0, 1, 1), circle(5, 3, 1), 3},
    {"two plain points", circle(0, 2, 0), circle(4, 3, 0), 2},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const Shape axis = line(-1, 0, 1, 0);
    VyCandidateCircles list;
    kPlan.ttt2Circles1Line(arcOf(c.a), arcOf(c.b), lineOf(axis), list);
    EXPECT_GE(list.size(), c.minimum);
    expectAllTouch(list, {c.a, c.b, axis});
  }
}

// The solver as CIRCLE calls it: picks and plain points, one circle chosen by the picks.
TEST(TangentCircleSolver, SolvesEveryMixOfPicks)
{
  using Outcome = CVyTangentCircleSolver::Outcome;
  struct Case
  {
    const char* name;
    std::vector<VyTangencyPick> picks;
    OdGePoint3dArray points;
    Outcome outcome;
    double x, y, r;
  } cases[] = {
    {"three points", {}, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}, Outcome::kCircle, 0, 0, 1},
    {"three points on a line", {}, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, Outcome::kCollinearPoints, 0, 0, 0},
    {"two points", {}, {{0, 0, 0}, {4, 0, 3}}, Outcome::kCircle, 2, 0, 2},
    {"one point", {}, {{0, 0, 0}}, Outcome::kNothingToDo, 0, 0, 0},
    {"incircle of a triangle",
     {{line(0, 0, 4, 0), {1, 0, 0}}, {line(0, 0, 0, 3), {0, 1, 0}}, {line(4, 0, 0, 3), {1.6, 1.8, 0}}},
     {}, Outcome::kCircle, 1, 1, 1},
    {"excircle of a triangle",
     {{line(0, 0, 4, 0), {6, 0, 0}}, {line(0, 0, 0, 3), {0, 6, 0}}, {line(4, 0, 0, 3), {2.4, 1.2, 0}}},
     {}, Outcome::kCircle, 6, 6, 6},
    {"two lines and a point", {{line(0, 0, 10, 0), {2, 0, 0}}, {line(0, 0, 0, 10), {0, 2, 0}}},
     {{2, 2, 0}}, Outcome::kCircle, 4 - 2 * std::sqrt(2.0), 4 - 2 * std::sqrt(2.0), 4 - 2 * std::sqrt(2.0)},
    {"line and point on a diameter", {{line(-5, 0, 5, 0), {0, 0, 0}}}, {{0, 4, 0}}, Outcome::kCircle, 0, 2, 2},
    {"two circles on a diameter", {{circle(0, 0, 1), {1, 0, 0}}, {circle(10, 0, 1), {9, 0, 0}}},
     {}, Outcome::kCircle, 5, 0, 4},
    {"two concentric circles", {{circle(0, 0, 1), {1, 0, 0}}, {circle(0, 0, 3), {3, 0, 0}}},
     {}, Outcome::kBadGeometry, 0, 0, 0},
    {"two lines alone", {{line(0, 0, 1, 0), {}}, {line(0, 0, 0, 1), {}}}, {}, Outcome::kNoCircle, 0, 0, 0},
    {"an empty pick", {{nullptr, {}}}, {{0, 0, 0}, {1, 0, 0}}, Outcome::kUnusablePick, 0, 0, 0},
    {"three circles between each other",
     {{circle(-2, 0, 1), {-1, 0, 0}}, {circle(2, 0, 1), {1, 0, 0}}, {circle(0, 3.4641016151377544, 1), {0, 2.46, 0}}},
     {}, Outcome::kCircle, 0, 1.1547005383792515, 2.3094010767585030 - 1},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyCandidateCircle result;
    ASSERT_EQ(kPlan.solve(c.picks, c.points, result), c.outcome);
    if (c.outcome == Outcome::kCircle)
      expectCircle(result, c.x, c.y, c.r);
  }
}

// Rating: the shorter way round a closed curve counts, and equal ratings keep the earlier candidate.
TEST(TangentCircleRating, ShorterWayAndTies)
{
  const Shape ring = circle(0, 0, 1);
  const VyCandidateCircles candidates = {
    {{-2, 0, 0}, 1, OdGeVector3d::kZAxis},  // touches half way round from the pick
    {{0, 2, 0}, 1, OdGeVector3d::kZAxis},   // a quarter one way
    {{0, -2, 0}, 1, OdGeVector3d::kZAxis},  // a quarter the other way
    {{0, 0, 0}, 3, OdGeVector3d::kZAxis},   // concentric: never chosen
  };
  EXPECT_EQ(CVyTangentCircleSolver::getBestRatedCircle({ring.get()}, {{1, 0, 0}}, candidates), 1);
  EXPECT_EQ(CVyTangentCircleSolver::getBestRatedCircle({ring.get()}, {{0, -1, 0}}, candidates), 2);
  EXPECT_EQ(CVyTangentCircleSolver::getBestRatedCircle({}, {}, candidates), 0);
  EXPECT_EQ(CVyTangentCircleSolver::getBestRatedCircle({ring.get()}, {{1, 0, 0}}, {}), -1);

  // A segment touched on its extension: the tangent point's distance from the segment counts.
  auto segment = std::make_shared<OdGeLineSeg3d>(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  const VyCandidateCircles beyond = {{{6, 1, 0}, 1, OdGeVector3d::kZAxis}, {{5, -1, 0}, 1, OdGeVector3d::kZAxis}};
  EXPECT_EQ(CVyTangentCircleSolver::getBestRatedCircle({segment.get()}, {{4, 0, 0}}, beyond), 1);
  OdGePoint3dArray points;
  CVyTangentCircleSolver::getTangentPoints({segment.get(), ring.get()}, beyond[0], points);
  ASSERT_EQ(points.size(), 1u);  // touches the line, misses the ring
  EXPECT_TRUE(points[0].isEqualTo(OdGePoint3d(6, 0, 0)));
}

// Picks in a rotated, raised working plane are solved as the person sees them there.
TEST(TangentCircleSolver, WorksInARotatedWorkingPlane)
{
  const OdGeVector3d normal = OdGeVector3d(1, 1, 1).normal();
  const OdGeMatrix3d place = OdGeMatrix3d::planeToWorld(normal) *
                             OdGeMatrix3d::translation(OdGeVector3d(0, 0, 7));
  auto placed = [&](Shape s) {
    s->transformBy(place);
    return s;
  };
  const CVyTangentCircleSolver solver(normal);
  const std::vector<VyTangencyPick> picks = {
    {placed(line(0, 0, 4, 0)), place * OdGePoint3d(1, 0, 0)},
    {placed(line(0, 0, 0, 3)), place * OdGePoint3d(0, 1, 0)},
    {placed(line(4, 0, 0, 3)), place * OdGePoint3d(1.6, 1.8, 0)},
  };
  VyCandidateCircle result;
  ASSERT_EQ(solver.solve(picks, {}, result), CVyTangentCircleSolver::Outcome::kCircle);
  EXPECT_TRUE(result.center.isEqualTo(place * OdGePoint3d(1, 1, 0), OdGeTol(1e-7)));
  EXPECT_NEAR(result.radius, 1.0, 1e-9);
  EXPECT_TRUE(result.normal.isEqualTo(normal));

  const std::vector<VyTangencyPick> circles = {
    {placed(circle(-2, 0, 1)), place * OdGePoint3d(-1, 0, 0)},
    {placed(circle(2, 0, 1)), place * OdGePoint3d(1, 0, 0)},
    {placed(circle(0, 3.4641016151377544, 1)), place * OdGePoint3d(0, 2.46, 0)},
  };
  ASSERT_EQ(solver.solve(circles, {}, result), CVyTangentCircleSolver::Outcome::kCircle);
  EXPECT_TRUE(result.center.isEqualTo(place * OdGePoint3d(0, 1.1547005383792515, 0), OdGeTol(1e-7)));

  VyCandidateCircle ttr;
  ASSERT_EQ(solver.solveTtr(picks[0], picks[1], 1.0, ttr), CVyTangentCircleSolver::Outcome::kCircle);
  EXPECT_TRUE(ttr.center.isEqualTo(place * OdGePoint3d(1, 1, 0), OdGeTol(1e-7)));
}
