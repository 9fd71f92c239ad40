/*
 * Checks the arc constructions of VyArcGeometry against hand-worked results, then the reversal of
 * an arc, the angle computed from an end direction, and what is remembered of an arc for the next
 * command. A table pairs each construction with the centre, radius, included angle and stroke end
 * it must give, or with a refusal. The table is written in flat plan coordinates. One test passes
 * a placement matrix both to the construction and to the expected values, so the same rows serve
 * the XY plane and a tilted one.
 */
#include "VyArcMemory.h"
#include "VyPreviousPointHandler.h"

#include "CVyDocument.h"

#include "OdGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
const double kPi = 3.141592653589793;
const OdGeVector3d kZ = OdGeVector3d::kZAxis;

using Build = std::function<bool(const OdGeMatrix3d& place, VyArcData& arc)>;

OdGePoint3d pt(double x, double y)
{
  return OdGePoint3d(x, y, 0.0);
}

// What a person checks on a new arc: where it is, how big, how far it turns, and where and
// which way the next command continues from it.
struct Expected
{
  // The included angle is in radians and has no sign: an input of -kPi / 2 still expects kPi / 2,
  // and the sense of the turn shows only in dirX and dirY.
  double cx, cy, r, included;
  double endX, endY;
  double dirX, dirY;
};

// The expected plan values go through the same placement as the inputs did, so a construction that
// ignored the given normal would miss in the tilted plane.
void expectArc(const VyArcData& arc, const Expected& e, const OdGeMatrix3d& place = OdGeMatrix3d::kIdentity)
{
  const double tol = 1e-9;
  EXPECT_TRUE(arc.center.isEqualTo(place * pt(e.cx, e.cy), OdGeTol(tol)))
      << arc.center.x << "," << arc.center.y << "," << arc.center.z;
  EXPECT_NEAR(arc.radius, e.r, tol);
  EXPECT_NEAR(arc.includedAngle(), e.included, tol);
  EXPECT_TRUE(arc.travelEnd().isEqualTo(place * pt(e.endX, e.endY), OdGeTol(tol)))
      << arc.travelEnd().x << "," << arc.travelEnd().y << "," << arc.travelEnd().z;
  // Only the heading counts, so both sides are brought to unit length; the table can then give
  // plain directions such as (1, -1). The matrix turns a vector without adding its translation.
  const OdGeVector3d dir = arc.travelEndDirection().normal();
  EXPECT_TRUE(dir.isEqualTo((place * OdGeVector3d(e.dirX, e.dirY, 0)).normal(), OdGeTol(tol)))
      << dir.x << "," << dir.y << "," << dir.z;
}

struct Case
{
  const char* name;
  Build build;
  // What build must return. When it is false the expected values stay empty and are not compared.
  bool ok;
  Expected expected;
};

using namespace VyArcGeometry;

// Every construction, once in plan and once in a tilted, raised working plane, where the person
// sees the same arc.
std::vector<Case> cases()
{
  auto n = [](const OdGeMatrix3d& m) { return (m * kZ).normal(); };
  // Chord rows follow chord = 2 * r * sin(included / 2): 5 * sqrt(2) at radius 5 gives 90 degrees,
  // and the minus sign selects the remaining 270, ending at (0, -5). In the larger radius row,
  // chord 2 with radius 2 gives 60 degrees and a centre sqrt(4 - 1) = sqrt(3) off the chord. An
  // end point given after a centre sets only the direction, so (0, 7) ends the radius 5 arc at (0,
  // 5).
  return {
    {"three points, clockwise", [&](auto& m, auto& a) { return threePoints(m * pt(0, 0), m * pt(1, 1), m * pt(2, 0), n(m), a); },
     true, {1, 0, 1, kPi, 2, 0, 0, -1}},
    {"three points, counter-clockwise", [&](auto& m, auto& a) { return threePoints(m * pt(2, 0), m * pt(1, 1), m * pt(0, 0), n(m), a); },
     true, {1, 0, 1, kPi, 0, 0, 0, -1}},
    {"three points on a line", [&](auto& m, auto& a) { return threePoints(m * pt(0, 0), m * pt(1, 1), m * pt(3, 3), n(m), a); },
     false, {}},
    {"three points, two the same", [&](auto& m, auto& a) { return threePoints(m * pt(0, 0), m * pt(2, 0), m * pt(2, 0), n(m), a); },
     false, {}},
    {"start, centre, end", [&](auto& m, auto& a) { return startCenterEnd(m * pt(5, 0), m * pt(0, 0), m * pt(0, 7), n(m), false, a); },
     true, {0, 0, 5, kPi / 2, 0, 5, -1, 0}},
    {"start, centre, end with Ctrl", [&](auto& m, auto& a) { return startCenterEnd(m * pt(5, 0), m * pt(0, 0), m * pt(0, 7), n(m), true, a); },
     true, {0, 0, 5, 3 * kPi / 2, 0, 5, 1, 0}},
    {"start, centre, angle", [&](auto& m, auto& a) { return startCenterAngle(m * pt(5, 0), m * pt(0, 0), kPi / 2, n(m), a); },
     true, {0, 0, 5, kPi / 2, 0, 5, -1, 0}},
    {"start, centre, negative angle", [&](auto& m, auto& a) { return startCenterAngle(m * pt(5, 0), m * pt(0, 0), -kPi / 2, n(m), a); },
     true, {0, 0, 5, kPi / 2, 0, -5, -1, 0}},
    {"start, centre, angle 0", [&](auto& m, auto& a) { return startCenterAngle(m * pt(5, 0), m * pt(0, 0), 0.0, n(m), a); },
     false, {}},
    {"chord of the diameter", [&](auto& m, auto& a) { return startCenterChord(m * pt(5, 0), m * pt(0, 0), 10.0, n(m), a); },
     true, {0, 0, 5, kPi, -5, 0, 0, -1}},
    {"chord a hair over the diameter", [&](auto& m, auto& a) { return startCenterChord(m * pt(5, 0), m * pt(0, 0), 10.0 * (1 + 1e-12), n(m), a); },
     true, {0, 0, 5, kPi, -5, 0, 0, -1}},
    {"chord longer than the diameter", [&](auto& m, auto& a) { return startCenterChord(m * pt(5, 0), m * pt(0, 0), 10.001, n(m), a); },
     false, {}},
    {"negative chord, the longer arc", [&](auto& m, auto& a) { return startCenterChord(m * pt(5, 0), m * pt(0, 0), -5 * std::sqrt(2.0), n(m), a); },
     true, {0, 0, 5, 3 * kPi / 2, 0, -5, 1, 0}},
    {"start, end, angle", [&](auto& m, auto& a) { return startEndAngle(m * pt(0, 0), m * pt(2, 0), kPi, false, n(m), a); },
     true, {1, 0, 1, kPi, 2, 0, 0, 1}},
    {"start, end, angle clockwise", [&](auto& m, auto& a) { return startEndAngle(m * pt(0, 0), m * pt(2, 0), kPi, true, n(m), a); },
     true, {1, 0, 1, kPi, 2, 0, 0, -1}},
    {"start, end, negative angle", [&](auto& m, auto& a) { return startEndAngle(m * pt(0, 0), m * pt(2, 0), -kPi / 2, false, n(m), a); },
     true, {1, -1, std::sqrt(2.0), kPi / 2, 2, 0, 1, -1}},
    {"start, end, angle 0", [&](auto& m, auto& a) { return startEndAngle(m * pt(0, 0), m * pt(2, 0), 0.0, false, n(m), a); },
     false, {}},
    {"start, end, full turn", [&](auto& m, auto& a) { return startEndAngle(m * pt(0, 0), m * pt(2, 0), 2 * kPi, false, n(m), a); },
     false, {}},
    {"start tangent turning right", [&](auto& m, auto& a) { return startEndDirection(m * pt(0, 0), m * OdGeVector3d(0, 1, 0), m * pt(2, 0), n(m), a); },
     true, {1, 0, 1, kPi, 2, 0, 0, -1}},
    {"start tangent turning left", [&](auto& m, auto& a) { return startEndDirection(m * pt(0, 0), m * OdGeVector3d(0, -1, 0), m * pt(2, 0), n(m), a); },
     true, {1, 0, 1, kPi, 2, 0, 0, 1}},
    {"start tangent along the chord", [&](auto& m, auto& a) { return startEndDirection(m * pt(0, 0), m * OdGeVector3d(1, 0, 0), m * pt(2, 0), n(m), a); },
     false, {}},
    {"continuing a line at 45 degrees", [&](auto& m, auto& a) { return startEndDirection(m * pt(0, 0), m * OdGeVector3d(1, 1, 0), m * pt(2, 0), n(m), a); },
     true, {1, -1, std::sqrt(2.0), kPi / 2, 2, 0, 1, -1}},
    {"start, end, radius of half the chord", [&](auto& m, auto& a) { return startEndRadius(m * pt(0, 0), m * pt(2, 0), 1.0, n(m), a); },
     true, {1, 0, 1, kPi, 2, 0, 0, 1}},
    {"start, end, larger radius", [&](auto& m, auto& a) { return startEndRadius(m * pt(0, 0), m * pt(2, 0), 2.0, n(m), a); },
     true, {1, std::sqrt(3.0), 2, kPi / 3, 2, 0, std::sqrt(3.0), 1}},
    {"start, end, radius too small", [&](auto& m, auto& a) { return startEndRadius(m * pt(0, 0), m * pt(2, 0), 0.9, n(m), a); },
     false, {}},
  };
}
}  // namespace

TEST(ArcGeometry, EveryWayOfGivingAnArc)
{
  const OdGeVector3d tilted = OdGeVector3d(1, -2, 3).normal();
  // In the second placement the right-hand factor acts first: points are shifted in plan
  // coordinates and then turned into the tilted plane, so 2.5 becomes a height along the tilted
  // normal.
  const OdGeMatrix3d placements[] = {
    OdGeMatrix3d::kIdentity,
    OdGeMatrix3d::planeToWorld(tilted) * OdGeMatrix3d::translation(OdGeVector3d(4, -1, 2.5)),
  };
  for (const OdGeMatrix3d& place : placements)
  {
    for (const Case& c : cases())
    {
      SCOPED_TRACE(c.name);
      VyArcData arc;
      // A wrong return value ends the whole test, leaving later rows unrun, while mismatches
      // inside expectArc are recorded and the loop goes on.
      ASSERT_EQ(c.build(place, arc), c.ok);
      if (c.ok)
        expectArc(arc, c.expected, place);
    }
  }
}

TEST(ArcGeometry, ReversalKeepsTheEndsAndTurnsTheStrokeRound)
{
  VyArcData arc;
  ASSERT_TRUE(startCenterEnd(pt(5, 0), pt(0, 0), pt(0, 7), kZ, false, arc));
  const OdGePoint3d end = arc.travelEnd();
  // The stroke still ends at (0, 5) but gets there the other way round: 90 degrees become 360 - 90
  // = 270, and the heading flips from -X to +X.
  arc.reverse();
  EXPECT_TRUE(arc.travelEnd().isEqualTo(end));
  EXPECT_TRUE(arc.travelEndDirection().normal().isEqualTo(OdGeVector3d(1, 0, 0)));
  EXPECT_NEAR(arc.includedAngle(), 3 * kPi / 2, 1e-12);
  arc.reverse();
  EXPECT_TRUE(arc.travelEndDirection().normal().isEqualTo(OdGeVector3d(-1, 0, 0)));
}

TEST(ArcGeometry, LastAngle)
{
  struct
  {
    OdGeVector3d direction;
    bool clockwise;
    double angle;
  } cases[] = {
    {{0, -1, 0}, false, 3 * kPi / 2},
    {{0, -1, 0}, true, kPi / 2},
    {{1, 0, 0}, false, 0},
    {{1, 0, 0}, true, 2 * kPi},
    {{-3, 3, 0}, false, 3 * kPi / 4},
    // Out of the world XY plane the angle is the one in space, not that of the shadow (pi/4).
    {{1, 1, 5}, false, std::acos(1 / std::sqrt(27.0))},
    {{1, -1, 5}, false, 2 * kPi - std::acos(1 / std::sqrt(27.0))},
    {{0, 0, 1}, false, kPi / 2},
  };
  // Clockwise results are 2 pi minus the counter-clockwise ones, so straight down goes from 3 pi /
  // 2 to pi / 2 and +X gives 2 pi, not 0. The comparison does not wrap, so those two count as
  // different.
  for (const auto& c : cases)
    EXPECT_NEAR(lastAngle(c.direction, c.clockwise), c.angle, 1e-12);
}

// A clockwise arc is remembered where the person ended it, heading the way they drew it.
TEST(ArcGeometry, RemembersWhereTheStrokeEnds)
{
  CVyDocument document(CVyString(L"Drawing1.dwg"));
  VyArcData arc;
  // The clockwise flag makes this the 270 degree arc from (5, 0) to (0, 5), which arrives heading
  // +X; the quarter arc would arrive heading -X.
  ASSERT_TRUE(startCenterEnd(pt(5, 0), pt(0, 0), pt(0, 7), kZ, true, arc));
  const OdGeVector3d direction = rememberArc(&document, arc);
  EXPECT_TRUE(CVyPreviousPointHandler::IsPreviousObjArc(&document));
  EXPECT_TRUE(CVyPreviousPointHandler::GetPreviousPoint(&document).isEqualTo(pt(0, 5)));
  EXPECT_TRUE(direction.normal().isEqualTo(OdGeVector3d(1, 0, 0)));
  EXPECT_NEAR(lastAngle(direction, false), 0.0, 1e-12);
  // The handler is reached through static calls while the document is local to this test, so its
  // data is cleared before the document goes.
  CVyPreviousPointHandler::Clear();
}
