/*
 * Checks lines, circles, arcs, rays and construction lines, mostly with tables of cases that make
 * one entity call and compare the answer with a hand-worked value. The entities belong to no
 * database, so nothing has to be opened or closed. The tables hold raw pointers while smart
 * pointers in the same test own the entities, so those owners must outlive the loop. The cases
 * centre on limits: where a curve ends, when it may be extended and which radius is refused.
 */
#include "OdDbArc.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "OdDbRay.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
OdDbLinePtr line(const OdGePoint3d& a, const OdGePoint3d& b)
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(a);
  l->setEndPoint(b);
  return l;
}

OdDbCirclePtr circle(const OdGePoint3d& c, double r)
{
  OdDbCirclePtr e = OdDbCircle::createObject();
  e->setCenter(c);
  e->setRadius(r);
  return e;
}

OdDbRayPtr ray(const OdGePoint3d& base, const OdGeVector3d& dir)
{
  OdDbRayPtr r = OdDbRay::createObject();
  r->setBasePoint(base);
  r->setUnitDir(dir);
  return r;
}
} // namespace

TEST(DbSimpleCurves, IntersectionsExtendOnlyTheOperandsTheTypeNames)
{
  const OdDbEntityPtr shortLine = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdDbEntityPtr farCircle = circle(OdGePoint3d(3, 0, 0), 1);
  const OdDbEntityPtr rightRay = ray(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis);
  const OdDbEntityPtr stubAhead = line(OdGePoint3d(5, -2, 0), OdGePoint3d(5, -1, 0));
  const OdDbEntityPtr crossBehind = line(OdGePoint3d(-5, -1, 0), OdGePoint3d(-5, 1, 0));
  struct Case
  {
    const char* name;
    const OdDbEntity* self;
    const OdDbEntity* arg;
    OdDb::Intersect type;
    size_t count;
  };
  // The flag follows the side of the call, not the kind of curve: the line from x = 0 to 1 reaches
  // the circle at x = 2 and 4 only when the flag names the side it is on. A ray still starts at
  // its base when extended, so x = -5 is not met. The stub stops at y = -1 and needs extending to
  // reach y = 0.
  const Case cases[] = {
      {"line misses circle", shortLine, farCircle, OdDb::kOnBothOperands, 0},
      {"extended line meets circle", shortLine, farCircle, OdDb::kExtendThis, 2},
      {"line as argument not extended", shortLine, farCircle, OdDb::kExtendArg, 0},
      {"circle meets extended line", farCircle, shortLine, OdDb::kExtendArg, 2},
      {"circle with both extended", farCircle, shortLine, OdDb::kExtendBoth, 2},
      {"ray misses short stub", rightRay, stubAhead, OdDb::kOnBothOperands, 0},
      {"ray meets extended stub", rightRay, stubAhead, OdDb::kExtendArg, 1},
      {"ray is never extended backwards", rightRay, crossBehind, OdDb::kExtendBoth, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdGePoint3dArray points;
    ASSERT_EQ(c.self->intersectWith(c.arg, c.type, points), eOk);
    EXPECT_EQ(points.size(), c.count);
  }
  OdGePoint3dArray points;
  ASSERT_EQ(rightRay->intersectWith(stubAhead, OdDb::kExtendArg, points), eOk);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(points[0].isEqualTo(OdGePoint3d(5, 0, 0)));
}

TEST(DbSimpleCurves, OffsetKeepsTheClassAndAnglesAndRefusesANonPositiveRadius)
{
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(1, 2, 0));
  arc->setRadius(2);
  arc->setStartAngle(0.5);
  arc->setEndAngle(2.0);
  const OdDbCirclePtr whole = circle(OdGePoint3d(1, 2, 0), 2);
  for (const OdDbCircle* c : {static_cast<const OdDbCircle*>(arc.get()), static_cast<const OdDbCircle*>(whole.get())})
  {
    SCOPED_TRACE(c->isA()->name().toUtf8());
    OdRxObjectPtrArray out;
    ASSERT_EQ(c->getOffsetCurves(1.5, out), eOk);
    ASSERT_EQ(out.size(), 1u);
    // The classes must match before the downcast; an arc that came back as a plain circle would
    // have lost its angles.
    ASSERT_EQ(out[0]->isA(), c->isA());
    const OdDbCircle* off = static_cast<const OdDbCircle*>(out[0].get());
    EXPECT_DOUBLE_EQ(off->radius(), 3.5);
    EXPECT_TRUE(off->center().isEqualTo(c->center()));
    OdRxObjectPtrArray none;
    // Starting from radius 2, a distance of -2 would leave 0, which is refused with the output
    // left empty. The later -1 leaves radius 1 and is accepted.
    EXPECT_EQ(c->getOffsetCurves(-2.0, none), eInvalidInput);
    EXPECT_TRUE(none.empty());
  }
  OdRxObjectPtrArray out;
  ASSERT_EQ(arc->getOffsetCurves(-1.0, out), eOk);
  const OdDbArc* inner = static_cast<const OdDbArc*>(out[0].get());
  EXPECT_DOUBLE_EQ(inner->startAngle(), 0.5);
  EXPECT_DOUBLE_EQ(inner->endAngle(), 2.0);
}

TEST(DbSimpleCurves, ThicknessRaisesTheExtents)
{
  OdDbCirclePtr whole = circle(OdGePoint3d(0, 0, 0), 1);
  whole->setThickness(2);
  OdDbArcPtr quarter = OdDbArc::createObject();
  quarter->setRadius(1);
  quarter->setStartAngle(0);
  quarter->setEndAngle(OdaPI2);
  quarter->setThickness(-1);
  struct Case
  {
    const OdDbEntity* entity;
    OdGePoint3d min, max;
  };
  // Thickness is a signed extrusion, here along z: 2 raises the top to z = 2, while -1 lowers the
  // bottom to z = -1. The quarter arc's box covers just the stretch from (1, 0) to (0, 1), not its
  // full circle.
  const Case cases[] = {
      {whole, OdGePoint3d(-1, -1, 0), OdGePoint3d(1, 1, 2)},
      {quarter, OdGePoint3d(0, 0, -1), OdGePoint3d(1, 1, 0)},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.entity->isA()->name().toUtf8());
    OdGeExtents3d ext;
    ASSERT_EQ(c.entity->getGeomExtents(ext), eOk);
    EXPECT_TRUE(ext.minPoint().isEqualTo(c.min));
    EXPECT_TRUE(ext.maxPoint().isEqualTo(c.max));
  }
}

TEST(DbSimpleCurves, NearestAndPerpendicularSnaps)
{
  const OdDbEntityPtr segment = line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbEntityPtr rightRay = ray(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis);
  const OdDbEntityPtr unit = circle(OdGePoint3d(0, 0, 0), 1);
  OdDbArcPtr quarter = OdDbArc::createObject();
  quarter->setRadius(1);
  quarter->setStartAngle(0);
  quarter->setEndAngle(OdaPI2);
  const double h = std::sqrt(0.5);
  struct Case
  {
    const char* name;
    const OdDbEntity* entity;
    OdDb::OsnapMode mode;
    OdGePoint3d from;
    OdGePoint3d expected;
  };
  // A near snap stays on the curve, but a line's or ray's perpendicular foot may land on its
  // extension: from (-5, 3) the ray answers (0, 0) for near and (-5, 0) for the foot. The arc
  // point nearest (1, 1) lies at 45 degrees, hence h for both coordinates. From (0, 3) the circle
  // has a second foot at (0, -1), but only the nearer one is expected.
  const Case cases[] = {
      {"line near", segment, OdDb::kOsModeNear, OdGePoint3d(3, 2, 0), OdGePoint3d(3, 0, 0)},
      {"line foot beyond its end", segment, OdDb::kOsModePerp, OdGePoint3d(15, 4, 0), OdGePoint3d(15, 0, 0)},
      {"ray near stops at its base", rightRay, OdDb::kOsModeNear, OdGePoint3d(-5, 3, 0), OdGePoint3d(0, 0, 0)},
      {"ray foot behind its base", rightRay, OdDb::kOsModePerp, OdGePoint3d(-5, 3, 0), OdGePoint3d(-5, 0, 0)},
      {"circle near", unit, OdDb::kOsModeNear, OdGePoint3d(2, 0, 0), OdGePoint3d(1, 0, 0)},
      {"circle foot", unit, OdDb::kOsModePerp, OdGePoint3d(0, 3, 0), OdGePoint3d(0, 1, 0)},
      {"arc near", quarter, OdDb::kOsModeNear, OdGePoint3d(1, 1, 0), OdGePoint3d(h, h, 0)},
      {"arc foot", quarter, OdDb::kOsModePerp, OdGePoint3d(0, 3, 0), OdGePoint3d(0, 1, 0)},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Near reads the pick point and perpendicular the last point, so the input goes to a different
    // argument by mode and the other one stays at the origin.
    const bool near = c.mode == OdDb::kOsModeNear;
    OdGePoint3dArray points;
    ASSERT_EQ(c.entity->getOsnapPoints(c.mode, 0, near ? c.from : OdGePoint3d(), near ? OdGePoint3d() : c.from,
                                       OdGeMatrix3d::kIdentity, points),
              eOk);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(points[0].isEqualTo(c.expected));
  }
}

// Callers compare by number: an infinite curve's open end answers 4, "not applicable".
TEST(DbSimpleCurves, TheOpenEndsOfInfiniteCurvesAreNotApplicable)
{
  // A ray has a start and lacks only its end, while a construction line lacks both.
  OdDbRayPtr r = ray(OdGePoint3d(1, 2, 0), OdGeVector3d::kXAxis);
  OdDbXlinePtr x = OdDbXline::createObject();
  x->setBasePoint(OdGePoint3d(1, 2, 0));
  x->setUnitDir(OdGeVector3d::kYAxis);
  double t = 0;
  EXPECT_EQ(r->getStartParam(t), eOk);
  EXPECT_EQ(r->getEndParam(t), 4);
  EXPECT_EQ(x->getStartParam(t), 4);
  EXPECT_EQ(x->getEndParam(t), 4);
  OdGePoint3d p;
  EXPECT_EQ(r->getStartPoint(p), eOk);
  EXPECT_EQ(p, OdGePoint3d(1, 2, 0));
  EXPECT_EQ(r->getEndPoint(p), 4);
}
