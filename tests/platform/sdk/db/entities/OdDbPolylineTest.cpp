/*
 * Checks a polyline through its public calls: curve queries, splitting, exploding, offsetting,
 * transforming, intersecting, grips, snaps, drawing and file fields. Several tests walk one shared
 * table of sample curves, and each case builds its own polyline, so edits in one test cannot leak
 * into another. Results are held against each other, such as a point turned into a parameter and
 * back, or against numbers worked out by hand. The tests rest on one parameter rule: the whole
 * part is the segment index and the fraction is the place within that segment.
 */
#include "EntityTestSupport.h"
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdGeCircArc3d.h"
#include "OdGeExtents3d.h"
#include "OdGeLine3d.h"
#include "OdGeLineSeg3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGiRecordingDraw.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EntityTest;

namespace
{
// The point lies in the polyline's own plane. The bulge shapes the segment that starts at this
// vertex and is the tangent of a quarter of its included angle: 0 is a line, 1 a half circle, and
// positive values turn counter-clockwise about the normal.
struct V
{
  double x, y, bulge;
};

// Each vertex is inserted at the end, so list order becomes segment order. The normal and
// elevation then place the flat points in space, so a tilted case needs no 3D input.
OdDbPolylinePtr makePline(std::initializer_list<V> verts, bool closed = false,
                          const OdGeVector3d& normal = OdGeVector3d::kZAxis, double elevation = 0)
{
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  unsigned i = 0;
  for (const V& v : verts)
    p->addVertexAt(i++, OdGePoint2d(v.x, v.y), v.bulge);
  p->setClosed(closed);
  p->setNormal(normal);
  p->setElevation(elevation);
  return p;
}

struct CurveCase
{
  const char* name;
  OdDbPolylinePtr (*make)();
  // A negative value means that no hand-computed length is given, and only the curve's own two
  // measurements are compared.
  double length;
};

// In the second case the chord is 10, so bulge 1 gives radius 5 and an arc of 5 * pi, plus 5 for
// the line. The slot's last vertex carries the bulge of the closing segment, which exists only
// because the curve is closed.
const CurveCase kCurves[] = {
  {"open lines", [] { return makePline({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}); }, 15.0},
  // A half circle of radius 5 then a line.
  {"open arc and line", [] { return makePline({{0, 0, 1}, {10, 0, 0}, {10, 5, 0}}); }, 5 * M_PI + 5},
  // A slot: two lines and two half circles of radius 1, clockwise arcs.
  {"closed slot", [] { return makePline({{0, 0, 0}, {4, 0, 1}, {4, 2, 0}, {0, 2, 1}}, true); }, 8 + 2 * M_PI},
  {"tilted plane", [] { return makePline({{1, 1, 0.5}, {3, 1, -0.3}, {3, 4, 0}}, false, OdGeVector3d(1, 1, 1), 2.0); },
   -1},
};
} // namespace

TEST(DbPolyline, CurveInterfaceRoundTrips)
{
  for (const CurveCase& c : kCurves)
  {
    SCOPED_TRACE(c.name);
    OdDbPolylinePtr p = c.make();
    double end = 0;
    ASSERT_EQ(p->getEndParam(end), eOk);
    EXPECT_EQ(end, double(p->numSegments()));
    double len = 0;
    ASSERT_EQ(p->getDistAtParam(end, len), eOk);
    EXPECT_NEAR(len, p->length(), 1e-9);
    if (c.length > 0)
    {
      EXPECT_NEAR(len, c.length, 1e-9);
    }
    // A quarter is exact in binary, so the loop lands on the vertices and on the end without
    // rounding, and comparing t with end is reliable.
    for (double t = 0; t <= end; t += 0.25)
    {
      OdGePoint3d pt;
      ASSERT_EQ(p->getPointAtParam(t, pt), eOk);
      double back = -1;
      ASSERT_EQ(p->getParamAtPoint(pt, back), eOk) << t;
      // The seam of a closed curve answers the start.
      if (!(p->isClosed() && t == end))
      {
        EXPECT_NEAR(back, t, 1e-9);
      }
      double d = 0, t2 = 0;
      ASSERT_EQ(p->getDistAtParam(t, d), eOk);
      ASSERT_EQ(p->getParamAtDist(d, t2), eOk);
      EXPECT_NEAR(t2, t, 1e-9);
      OdGePoint3d closest;
      // The probe is lifted straight off the curve's plane, so the nearest curve point must be the
      // one it was lifted from.
      ASSERT_EQ(p->getClosestPointTo(pt + p->normal() * 3.0, closest), eOk);
      EXPECT_TRUE(closest.isEqualTo(pt, OdGeTol(1e-9)));
      // The first derivative points along the curve.
      OdGeVector3d d1;
      ASSERT_EQ(p->getFirstDeriv(t, d1), eOk);
      // The difference needs a point ahead, so the end is left out. At a vertex that point is on
      // the next segment, so the derivative must belong to the segment that starts there. The
      // tolerance is loose because the difference has its own error: on the half circle of radius
      // 5 about 5 * pi^2 / 2 * 1e-4, or 0.0025.
      if (t + 1e-4 <= end)
      {
        OdGePoint3d ahead;
        p->getPointAtParam(t + 1e-4, ahead);
        EXPECT_TRUE(((ahead - pt) / 1e-4).isEqualTo(d1, OdGeTol(1e-2)));
      }
    }
    OdGePoint3d outside;
    EXPECT_EQ(p->getPointAtParam(end + 0.5, outside), eInvalidInput);
    double t;
    EXPECT_EQ(p->getParamAtPoint(OdGePoint3d(100, 100, 100), t), eInvalidInput);
  }
}

TEST(DbPolyline, SplitPiecesJoinBackToTheWhole)
{
  const std::vector<std::vector<double>> cutSets = {{0.5}, {1.0}, {0.25, 1.5, 1.75}, {}};
  for (const CurveCase& c : kCurves)
    for (const auto& cuts : cutSets)
    {
      SCOPED_TRACE(c.name);
      OdDbPolylinePtr p = c.make();
      OdRxObjectPtrArray pieces;
      ASSERT_EQ(p->getSplitCurves(cuts, pieces), eOk);
      EXPECT_NEAR(totalLength(pieces), p->length(), 1e-9);
      size_t inside = 0;
      // An open curve gives one piece more than its interior cuts. On a closed curve the first cut
      // only opens the loop, so 0.25, 1.5 and 1.75 give 4 pieces of the open lines but 3 of the
      // slot, and no cut still gives one open piece.
      for (double t : cuts)
        inside += (t > 0 && t < p->numSegments()) ? 1 : 0;
      EXPECT_EQ(pieces.size(), p->isClosed() ? std::max<size_t>(1, inside) : inside + 1);
      for (size_t k = 0; k < pieces.size(); ++k)
      {
        OdDbPolylinePtr piece = pieces[k];
        EXPECT_FALSE(piece->isClosed());
        OdGePoint3d s, e, next;
        piece->getStartPoint(s);
        piece->getEndPoint(e);
        // The index wraps so that the last piece of a closed curve is matched with the first. On
        // an open curve that pair has no joint, and the condition below skips it.
        OdDbPolylinePtr(pieces[(k + 1) % pieces.size()])->getStartPoint(next);
        if (k + 1 < pieces.size() || p->isClosed())
        {
          EXPECT_TRUE(e.isEqualTo(next, OdGeTol(1e-9)));
        }
        // Every piece lies on the original.
        double tMid;
        OdGePoint3d mid;
        piece->getPointAtParam(piece->numSegments() / 2.0, mid);
        EXPECT_EQ(p->getParamAtPoint(mid, tMid), eOk);
      }
    }
}

TEST(DbPolyline, ClosedCurveSplitsOverTheSeam)
{
  OdDbPolylinePtr square = makePline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
  OdRxObjectPtrArray pieces;
  // The cuts fall at (5, 0) and (5, 10). The first piece runs through (10, 0) and (10, 10); the
  // second has to pass the start vertex and keep it as a corner. Each is 5 + 10 + 5 = 20 long.
  ASSERT_EQ(square->getSplitCurves(OdGeDoubleArray{0.5, 2.5}, pieces), eOk);
  ASSERT_EQ(pieces.size(), 2u);
  OdDbPolylinePtr second = pieces[1];
  // From the middle of the third side over the corner at the start to the middle of the first.
  ASSERT_EQ(second->numVerts(), 4u);
  OdGePoint2d p;
  second->getPointAt(0, p);
  EXPECT_TRUE(p.isEqualTo(OdGePoint2d(5, 10)));
  second->getPointAt(2, p);
  EXPECT_TRUE(p.isEqualTo(OdGePoint2d(0, 0)));
  second->getPointAt(3, p);
  EXPECT_TRUE(p.isEqualTo(OdGePoint2d(5, 0)));
  EXPECT_NEAR(curveLength(second.get()), 20.0, 1e-9);
}

TEST(DbPolyline, ExplodeKeepsTheGeometry)
{
  for (const CurveCase& c : kCurves)
  {
    SCOPED_TRACE(c.name);
    OdDbPolylinePtr p = c.make();
    OdRxObjectPtrArray parts;
    ASSERT_EQ(p->explode(parts), eOk);
    ASSERT_EQ(parts.size(), p->numSegments());
    EXPECT_NEAR(totalLength(parts), p->length(), 1e-9);
    for (unsigned i = 0; i < parts.size(); ++i)
    {
      OdDbCurvePtr part = parts[i];
      EXPECT_EQ(p->segType(i) == OdDbPolyline::kArc, part->isKindOf(OdDbArc::desc()));
      // The middle of each part is the middle of its segment.
      double end;
      // A part has its own parameter range, which need not be 0 to 1, so its middle is taken from
      // both ends. On the polyline the same place is i + 0.5.
      part->getEndParam(end);
      double startParam;
      part->getStartParam(startParam);
      OdGePoint3d mid, expected;
      part->getPointAtParam((startParam + end) / 2, mid);
      p->getPointAtParam(i + 0.5, expected);
      EXPECT_TRUE(mid.isEqualTo(expected, OdGeTol(1e-9)));
    }
  }
  OdDbPolylinePtr empty = OdDbPolyline::createObject();
  OdRxObjectPtrArray none;
  EXPECT_EQ(empty->explode(none), eDegenerateGeometry);
}

// Curve queries report missing geometry by return code, while a bad vertex index or a zero normal
// throws, so callers meet both styles.
TEST(DbPolyline, EmptyPolylineGivesErrors)
{
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  double t;
  OdGePoint3d pt;
  EXPECT_EQ(p->getEndParam(t), eDegenerateGeometry);
  EXPECT_EQ(p->getStartPoint(pt), eDegenerateGeometry);
  EXPECT_EQ(p->getPointAtParam(0, pt), eDegenerateGeometry);
  EXPECT_EQ(p->getClosestPointTo(pt, pt), eDegenerateGeometry);
  OdRxObjectPtrArray out;
  EXPECT_EQ(p->getOffsetCurves(1, out), eDegenerateGeometry);
  EXPECT_EQ(p->getSplitCurves(OdGeDoubleArray{0.5}, out), eDegenerateGeometry);
  EXPECT_THROW(p->getBulgeAt(0), OdError);
  EXPECT_THROW(p->setNormal(OdGeVector3d()), OdError);
  // The segment type is answered even without a segment: kEmpty for no vertices, kPoint for a
  // single one.
  EXPECT_EQ(p->segType(0), OdDbPolyline::kEmpty);
  p->addVertexAt(0, OdGePoint2d(1, 2));
  EXPECT_EQ(p->segType(0), OdDbPolyline::kPoint);
}

TEST(DbPolyline, SegmentsAndArea)
{
  // A 2 x 2 square whose right side bulges out as a half circle.
  OdDbPolylinePtr p = makePline({{0, 0, 0}, {2, 0, 1}, {2, 2, 0}, {0, 2, 0}}, true);
  double area = 0;
  ASSERT_EQ(p->getArea(area), eOk);
  // The half disc of radius 1 adds pi / 2 to the square's 4, so an area taken from the vertices
  // alone would fall short.
  EXPECT_NEAR(area, 4 + M_PI / 2, 1e-12);
  EXPECT_EQ(p->segType(1), OdDbPolyline::kArc);
  EXPECT_EQ(p->segType(3), OdDbPolyline::kLine);
  OdGeCircArc3d arc;
  ASSERT_EQ(p->getArcSegAt(1, arc), eOk);
  EXPECT_TRUE(arc.center().isEqualTo(OdGePoint3d(2, 1, 0)));
  EXPECT_NEAR(arc.radius(), 1, 1e-12);
  EXPECT_TRUE(arc.evalPoint((arc.startAng() + arc.endAng()) / 2).isEqualTo(OdGePoint3d(3, 1, 0), OdGeTol(1e-12)));
  OdGeLineSeg3d seg;
  EXPECT_EQ(p->getLineSegAt(1, seg), eWrongObjectType);
  EXPECT_EQ(p->getLineSegAt(9, seg), eInvalidIndex);
  OdGeExtents3d ext;
  ASSERT_EQ(p->getGeomExtents(ext), eOk);
  EXPECT_TRUE(ext.maxPoint().isEqualTo(OdGePoint3d(3, 2, 0), OdGeTol(1e-9)));
}

// A positive distance goes to the right of the direction of travel. Straight corners stay sharp:
// the 10 x 10 square pushed out by 1 becomes 12 x 12, with area 144 and perimeter 48. Arcs keep
// their centre and change radius, so the open case's arc grows from 2 to 3 and measures 3 * pi.
TEST(DbPolyline, OffsetCases)
{
  struct Case
  {
    const char* name;
    OdDbPolylinePtr pline;
    double distance;
    double area; // of the result; < 0 to check the length instead
    double length;
  };
  const Case cases[] = {
    // Counter-clockwise: the right side is outside.
    {"square outwards", makePline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true), 1, 144, 48},
    {"square inwards", makePline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true), -2, 36, 24},
    // The slot runs counter-clockwise too; its ends are half circles of radius 1.
    {"slot outwards", makePline({{0, 0, 0}, {4, 0, 1}, {4, 2, 0}, {0, 2, 1}}, true), 0.5, -1, 8 + 2 * M_PI * 1.5},
    {"slot inwards", makePline({{0, 0, 0}, {4, 0, 1}, {4, 2, 0}, {0, 2, 1}}, true), -0.5, -1, 8 + 2 * M_PI * 0.5},
    {"open line then arc", makePline({{0, 0, 0}, {10, 0, 1}, {10, 4, 0}}), 1, -1, 10 + M_PI * 3},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdRxObjectPtrArray out;
    ASSERT_EQ(c.pline->getOffsetCurves(c.distance, out), eOk);
    ASSERT_EQ(out.size(), 1u);
    OdDbPolylinePtr o = out[0];
    EXPECT_EQ(o->isClosed(), c.pline->isClosed());
    if (c.area > 0)
    {
      double a;
      o->getArea(a);
      EXPECT_NEAR(a, c.area, 1e-9);
    }
    EXPECT_NEAR(o->length(), c.length, 1e-9);
    // The middle of every offset segment is at the distance from the original.
    for (unsigned i = 0; i < o->numSegments(); ++i)
    {
      // Midpoints are used because a vertex may be further away: the outward square's corner (-1,
      // -1) is sqrt(2) from the original although its sides are at 1.
      OdGePoint3d v, near;
      o->getPointAtParam(i + 0.5, v);
      c.pline->getClosestPointTo(v, near);
      EXPECT_NEAR(v.distanceTo(near), std::fabs(c.distance), 1e-9);
    }
  }
}

TEST(DbPolyline, TransformKeepsPointsOnTheCurve)
{
  // Mirroring about a line in space is a half turn, while mirroring about a plane reverses
  // handedness, so arcs come out right only if bulges and normal change consistently. The last
  // entry maps z to 4 - z, which moves a flat curve to another height without changing its
  // outline.
  const OdGeMatrix3d xforms[] = {
    OdGeMatrix3d::rotation(0.7, OdGeVector3d(0, 0, 1), OdGePoint3d(3, 4, 0)),
    OdGeMatrix3d::mirroring(OdGeLine3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 1, 0))),
    OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, -1, 0))),
    OdGeMatrix3d::scaling(2.5, OdGePoint3d(1, 1, 0)),
    OdGeMatrix3d::rotation(1.1, OdGeVector3d(1, 0, 0)),
    OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1))),
  };
  for (const CurveCase& c : kCurves)
    for (const OdGeMatrix3d& x : xforms)
    {
      SCOPED_TRACE(c.name);
      OdDbPolylinePtr p = c.make();
      OdDbPolylinePtr q = OdDbPolylinePtr(p->clone());
      ASSERT_EQ(q->transformBy(x), eOk);
      for (double t = 0; t <= p->numSegments(); t += 0.25)
      {
        OdGePoint3d a, b;
        p->getPointAtParam(t, a);
        q->getPointAtParam(t, b);
        EXPECT_TRUE(b.isEqualTo(x * a, OdGeTol(1e-9))) << t;
      }
    }
  // Arcs cannot stretch into ellipses: refused, nothing changed.
  OdDbPolylinePtr p = kCurves[1].make();
  EXPECT_EQ(p->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1))), eNotApplicable);
  OdGePoint2d v;
  // Doubling x would have put vertex 1 at (20, 0), so this shows that nothing was applied before
  // the refusal.
  p->getPointAt(1, v);
  EXPECT_TRUE(v.isEqualTo(OdGePoint2d(10, 0)));
}

// Turning the vertex list round is not enough for the curves to meet at n - t: a bulge sits on its
// segment's first vertex, so it must move to the other end and change sign.
TEST(DbPolyline, ReverseAndExtend)
{
  for (const CurveCase& c : kCurves)
  {
    SCOPED_TRACE(c.name);
    OdDbPolylinePtr p = c.make();
    OdDbPolylinePtr r = OdDbPolylinePtr(p->clone());
    ASSERT_EQ(r->reverseCurve(), eOk);
    const double n = p->numSegments();
    for (double t = 0; t <= n; t += 0.25)
    {
      OdGePoint3d a, b;
      p->getPointAtParam(t, a);
      r->getPointAtParam(n - t, b);
      EXPECT_TRUE(a.isEqualTo(b, OdGeTol(1e-9))) << t;
    }
  }
  // Extending an open polyline's ends along their segments.
  OdDbPolylinePtr p = makePline({{0, 0, 1}, {10, 0, 0}, {10, 5, 0}});
  // The end slides along the last line from y = 5 to y = 8. The later target (11, 8) is off that
  // line and is refused.
  ASSERT_EQ(p->extend(false, OdGePoint3d(10, 8, 0)), eOk);
  OdGePoint3d e;
  p->getEndPoint(e);
  EXPECT_TRUE(e.isEqualTo(OdGePoint3d(10, 8, 0)));
  EXPECT_EQ(p->extend(false, OdGePoint3d(11, 8, 0)), eInvalidInput);
  // The first segment is a half circle about (5, 0); extend it back by a quarter.
  ASSERT_EQ(p->extend(-0.5), eOk);
  OdGePoint3d s;
  p->getStartPoint(s);
  EXPECT_TRUE(s.isEqualTo(OdGePoint3d(5, 5, 0), OdGeTol(1e-9)));
  // The arc now spans 270 degrees, 1.5 * pi * 5 = 7.5 * pi, and the line was already extended to
  // 8.
  EXPECT_NEAR(p->length(), 7.5 * M_PI + 8, 1e-9);
  OdDbPolylinePtr closed = kCurves[2].make();
  EXPECT_EQ(closed->extend(-0.5), eNotApplicable);
}

TEST(DbPolyline, IntersectionsWithExtendModes)
{
  OdDbPolylinePtr p = makePline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  OdDbLinePtr line = OdDbLine::createObject();
  // The line stops one unit below the first segment, so they meet at (5, 0) only when the line,
  // here the argument, is extended.
  line->setStartPoint(OdGePoint3d(5, -5, 0));
  line->setEndPoint(OdGePoint3d(5, -1, 0));
  struct Case
  {
    OdDb::Intersect type;
    size_t count;
  };
  for (const Case& c : {Case{OdDb::kOnBothOperands, 0}, Case{OdDb::kExtendArg, 1}, Case{OdDb::kExtendThis, 0}})
  {
    OdGePoint3dArray pts;
    ASSERT_EQ(p->intersectWith(line.get(), c.type, pts), eOk);
    EXPECT_EQ(pts.size(), c.count) << c.type;
  }
  // Extending the polyline carries its last segment on upwards, not its first one backwards.
  line->setStartPoint(OdGePoint3d(8, 20, 0));
  line->setEndPoint(OdGePoint3d(12, 20, 0));
  OdGePoint3dArray pts;
  ASSERT_EQ(p->intersectWith(line.get(), OdDb::kExtendThis, pts), eOk);
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_TRUE(pts[0].isEqualTo(OdGePoint3d(10, 20, 0)));
  // Asked the other way round, from the line.
  pts.clear();
  ASSERT_EQ(line->intersectWith(p.get(), OdDb::kExtendArg, pts), eOk);
  ASSERT_EQ(pts.size(), 1u);
  // Two polylines: the slot and a line across it.
  OdDbPolylinePtr slot = kCurves[2].make();
  OdDbPolylinePtr across = makePline({{2, -5, 0}, {2, 5, 0}, {4.5, 1, 0}});
  pts.clear();
  ASSERT_EQ(slot->intersectWith(across.get(), OdDb::kOnBothOperands, pts), eOk);
  // The upright segment crosses the slot at (2, 0) and (2, 2). The slanted one enters through the
  // upper side at (3.875, 2) and stops inside.
  EXPECT_EQ(pts.size(), 3u);
}

TEST(DbPolyline, GripsStretchAndSnaps)
{
  OdDbPolylinePtr p = makePline({{0, 0, 0}, {10, 0, 1}, {10, 4, 0}});
  OdGePoint3dArray grips;
  // Vertex grips come before midpoint grips, so with three vertices index 3 is the line's midpoint
  // and 4 the arc's.
  ASSERT_EQ(p->getGripPoints(grips), eOk);
  ASSERT_EQ(grips.size(), 5u); // three vertices, two midpoints
  EXPECT_TRUE(grips[3].isEqualTo(OdGePoint3d(5, 0, 0)));
  EXPECT_TRUE(grips[4].isEqualTo(OdGePoint3d(12, 2, 0), OdGeTol(1e-9)));
  // Dragging the arc's midpoint grip outwards makes it pass there.
  ASSERT_EQ(p->moveGripPointsAt(OdIntArray{4}, OdGeVector3d(1, 0, 0)), eOk);
  // The arc's ends stay at (10, 0) and (10, 4), so passing (13, 2) means a rise of 3 over a half
  // chord of 2, a bulge of 1.5.
  OdGePoint3d mid;
  p->getPointAtParam(1.5, mid);
  EXPECT_TRUE(mid.isEqualTo(OdGePoint3d(13, 2, 0), OdGeTol(1e-9)));
  // The midpoint grip of a line moves the whole segment.
  ASSERT_EQ(p->moveGripPointsAt(OdIntArray{3}, OdGeVector3d(0, -1, 0)), eOk);
  OdGePoint2d v;
  p->getPointAt(1, v);
  EXPECT_TRUE(v.isEqualTo(OdGePoint2d(10, -1)));
  ASSERT_EQ(p->moveStretchPointsAt(OdIntArray{2}, OdGeVector3d(0, 1, 0)), eOk);
  p->getPointAt(2, v);
  EXPECT_TRUE(v.isEqualTo(OdGePoint2d(10, 5)));

  OdDbPolylinePtr q = makePline({{0, 0, 0}, {10, 0, 1}, {10, 4, 0}});
  struct Snap
  {
    OdDb::OsnapMode mode;
    OdGePoint3d last, expected;
  };
  // Perpendicular and tangent snaps start from the last point; the other rows leave it at the
  // origin. From (20, 2) the foot lies towards the centre (10, 2), at (12, 2). From (3, 0) the
  // line y = 0 touches the arc's circle at (10, 0).
  const Snap snaps[] = {
    {OdDb::kOsModeEnd, OdGePoint3d(), OdGePoint3d(10, 4, 0)},
    {OdDb::kOsModeMid, OdGePoint3d(), OdGePoint3d(12, 2, 0)},
    {OdDb::kOsModeCen, OdGePoint3d(), OdGePoint3d(10, 2, 0)},
    {OdDb::kOsModeQuad, OdGePoint3d(), OdGePoint3d(12, 2, 0)},
    {OdDb::kOsModePerp, OdGePoint3d(3, -2, 0), OdGePoint3d(3, 0, 0)},
    {OdDb::kOsModePerp, OdGePoint3d(20, 2, 0), OdGePoint3d(12, 2, 0)},
    {OdDb::kOsModeTan, OdGePoint3d(3, 0, 0), OdGePoint3d(10, 0, 0)},
  };
  for (const Snap& s : snaps)
  {
    OdGePoint3dArray pts;
    ASSERT_EQ(q->getOsnapPoints(s.mode, 0, OdGePoint3d(), s.last, OdGeMatrix3d::kIdentity, pts), eOk);
    bool found = false;
    for (const OdGePoint3d& pt : pts)
      found |= pt.isEqualTo(s.expected, OdGeTol(1e-9));
    EXPECT_TRUE(found) << s.mode;
  }
}

TEST(DbPolyline, DrawsLinesArcsAndWideBands)
{
  OdDbPolylinePtr p = makePline({{0, 0, 0}, {10, 0, 0}, {10, 5, 1}, {10, 10, 0}, {0, 10, 0}});
  OdGiRecordingDraw rec;
  p->worldDraw(&rec);
  // Neighbouring lines merge into one primitive, so four segments give three: two lines together,
  // the arc, the last line. With a width each segment is drawn on its own, which makes four.
  ASSERT_EQ(rec.primitives().size(), 3u);
  EXPECT_EQ(rec.primitives()[0].kind, OdGiRecordedPrimitive::kPolyline);
  EXPECT_EQ(rec.primitives()[1].kind, OdGiRecordedPrimitive::kArc);
  EXPECT_NEAR(rec.primitives()[1].radius, 2.5, 1e-12);
  p->setConstantWidth(0.5);
  OdGiRecordingDraw wide;
  p->worldDraw(&wide);
  ASSERT_EQ(wide.primitives().size(), 4u);
  EXPECT_EQ(wide.primitives()[0].kind, OdGiRecordedPrimitive::kPolygon);
}

TEST(DbPolyline, FileFieldsRoundTrip)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  // The fields carry distinct values, so one that is dropped or swapped on the way shows up. The
  // bulge -0.25 sits on the closing segment.
  OdDbPolylinePtr p = makePline({{0, 0, 0.5}, {10, 0, 0}, {10, 5, -0.25}}, true, OdGeVector3d(0, 0, -1), 3);
  p->setWidthsAt(1, 0.5, 1.0);
  p->setThickness(2);
  p->setPlinegen(true);
  p->setVertexIdentifierAt(2, 7);
  OdResult r;
  OdDbPolylinePtr q = fileRoundTrip(p.get(), db.get(), &r);
  ASSERT_EQ(r, eOk);
  ASSERT_EQ(q->numVerts(), 3u);
  EXPECT_TRUE(q->isClosed());
  EXPECT_TRUE(q->hasPlinegen());
  EXPECT_EQ(q->elevation(), 3);
  EXPECT_EQ(q->thickness(), 2);
  EXPECT_TRUE(q->normal().isEqualTo(OdGeVector3d(0, 0, -1)));
  double s, e;
  q->getWidthsAt(1, s, e);
  EXPECT_EQ(s, 0.5);
  EXPECT_EQ(e, 1.0);
  EXPECT_EQ(q->getBulgeAt(2), -0.25);
  EXPECT_EQ(q->getVertexIdentifierAt(2), 7);
  // A constant width is written once and comes back on every vertex.
  p->setConstantWidth(0.3);
  q = fileRoundTrip(p.get(), db.get());
  double w;
  EXPECT_EQ(q->getConstantWidth(w), eOk);
  EXPECT_EQ(w, 0.3);
  // No vertices: refused.
  OdDbPolylinePtr empty = OdDbPolyline::createObject();
  fileRoundTrip(empty.get(), db.get(), &r);
  EXPECT_EQ(r, eBadDxfFile);
}
