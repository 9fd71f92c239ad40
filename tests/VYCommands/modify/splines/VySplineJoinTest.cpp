/*
 * Runs EDITSPLINE with its J option on a cubic control-point spline and checks which curves it
 * absorbs and where the ends of the result lie. In the table test each case builds one curve,
 * picks it, then compares the message, the erased state and the end points. The second test picks
 * the source itself, then takes a join back with U inside the command and with U after it.
 */
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbArc.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "VySplineEditTestUtils.h"

#include <functional>

namespace
{
// The line belongs to no drawing yet; it has to go through append() before a pick can find it.
OdDbLinePtr line(const OdGePoint3d& a, const OdGePoint3d& b)
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(a);
  l->setEndPoint(b);
  return l;
}
} // namespace

// The square cubic runs from 0,0 to 0,10. Each case joins one curve, picked at `pick`.
TEST_F(SplineEditTest, JoinAddsATouchingCurveToTheEnd)
{
  struct Case
  {
    const char* name;
    std::function<OdDbEntityPtr()> make;
    const char* pick;
    bool joins;
    OdGePoint3d start, end;
  } cases[] = {
    {"a line at the end", [] { return OdDbEntityPtr(line({0, 10, 0}, {-10, 10, 0})); }, "-5,10", true,
     {0, 0, 0}, {-10, 10, 0}},
    {"a line at the start, both reversed", [] { return OdDbEntityPtr(line({-10, 0, 0}, {0, 0, 0})); }, "-5,0", true,
     {0, 10, 0}, {-10, 0, 0}},
    {"an arc at the end",
     [] {
       OdDbArcPtr a = OdDbArc::createObject();
       a->setCenter({0, 15, 0});
       a->setRadius(5);
       // From -90 to 90 degrees about 0,15 the arc starts at 0,10, the spline's end, passes the
       // pick at 5,15 and ends at 0,20.
       a->setStartAngle(-1.5707963267948966);
       a->setEndAngle(1.5707963267948966);
       return OdDbEntityPtr(a);
     },
     "5,15", true, {0, 0, 0}, {0, 20, 0}},
    {"a polyline with an arc segment",
     [] {
       OdDbPolylinePtr p = OdDbPolyline::createObject();
       // Bulge 1.0 is a half circle, so the chain goes from 0,10 round to -10,10 and then straight
       // to -10,20.
       p->addVertexAt(0, {0, 10}, 1.0);
       p->addVertexAt(1, {-10, 10});
       p->addVertexAt(2, {-10, 20});
       return OdDbEntityPtr(p);
     },
     "-10,15", true, {0, 0, 0}, {-10, 20, 0}},
    {"a curve that does not touch", [] { return OdDbEntityPtr(line({-5, 5, 0}, {-10, 5, 0})); }, "-8,5", false,
     {0, 0, 0}, {0, 10, 0}},
    {"a 2D polyline",
     [] {
       // This one does touch the spline's end at 0,10, so the refusal comes from its kind and not
       // from a gap.
       OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
       for (const OdGePoint3d& q : {OdGePoint3d(0, 10, 0), OdGePoint3d(-10, 10, 0)})
       {
         OdDb2dVertexPtr v = OdDb2dVertex::createObject();
         v->setPosition(q);
         p->appendVertex(v);
       }
       return OdDbEntityPtr(p);
     },
     "-5,10", false, {0, 0, 0}, {0, 10, 0}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    fresh();
    const OdDbObjectId id = addControlSpline(kSquare);
    const OdDbEntityPtr other = c.make();
    append(other.get());
    run({"EDITSPLINE", "0,0", "J", c.pick, "X"});
    EXPECT_EQ(1, countMessage(c.joins ? "1 entity joined to source" : "0 entity joined to source"))
      << qPrintable(transcript());
    EXPECT_EQ(c.joins, other->isErased());
    OdDbSplinePtr spline = open(id);
    OdGePoint3d start, end;
    spline->getStartPoint(start);
    spline->getEndPoint(end);
    EXPECT_TRUE(start.isEqualTo(c.start)) << start.x << "," << start.y;
    EXPECT_TRUE(end.isEqualTo(c.end)) << end.x << "," << end.y;
    // Joining must not change the kind of the source: still cubic, still defined by control
    // points.
    EXPECT_EQ(3, spline->degree());
    EXPECT_EQ(OdDbSpline::kControlPoints, spline->type());
    if (!c.joins)
      EXPECT_TRUE(samePoints(kSquare, controlPoints(spline.get())));
  }
}

TEST_F(SplineEditTest, JoinOfTheSourceItselfChangesNothingAndUndoTakesAJoinBackInOneStep)
{
  const OdDbObjectId id = addControlSpline(kSquare);
  // 0,10 is the end of the spline itself, so J picks the source.
  run({"EDITSPLINE", "0,0", "J", "0,10", "U", "X"});
  EXPECT_EQ(1, countMessage("0 entity joined to source")) << qPrintable(transcript());
  EXPECT_EQ(1, countMessage("Command has been completely undone."));
  const OdDbLinePtr joined = line({0, 10, 0}, {-10, 10, 0});
  append(joined.get());
  run({"EDITSPLINE", "0,0", "J", "-5,10", "U", "X"});
  EXPECT_EQ(1, countMessage("Command has been completely undone."));
  EXPECT_FALSE(joined->isErased());
  EXPECT_TRUE(samePoints(kSquare, controlPoints(open(id).get())));
  // After the command, U takes the whole command back.
  run({"EDITSPLINE", "0,0", "J", "-5,10", "X"});
  // No U was given inside the command this time, so the join stands until the separate U below.
  EXPECT_TRUE(joined->isErased());
  run({"U"});
  EXPECT_FALSE(joined->isErased());
  EXPECT_TRUE(samePoints(kSquare, controlPoints(open(id).get())));
}
