/*
 * Runs OFFSET with a distance of 2 on one curve of each tested kind and checks the single copy it
 * leaves. A table row supplies the curve, the pick, the side, a point the copy must pass through
 * and its expected class. The loop gives each row a fresh session, adds the curve, runs the
 * command and then looks at the entities other than the source.
 */
#include "VyOffsetTestUtils.h"

#include <gtest/gtest.h>

using namespace VyOffsetTest;

namespace
{
struct CurveCase
{
  const char* name;
  // The returned pointer carries one reference that the caller must release.
  std::function<OdDbEntity*()> make;
  const char* pick;  // a point on the curve
  const char* side;  // a point on the side of the copy
  OdGePoint3d onCopy; // a point the copy passes through
  const char* copyClass;
};

OdDbEntity* line()
{
  OdSmartPtr<OdDbLine> l = OdDbLine::createObject();
  l->setStartPoint({0, 0, 0});
  l->setEndPoint({10, 0, 0});
  // Without this reference the object would be deleted with the smart pointer on return.
  l->addRef();
  return l.get();
}
} // namespace

TEST(VyCommandOffsetTest, EachCurveKindIsCopiedByTheDistanceToThePickedSide)
{
  // The side point gives only the direction: 5,7 still puts the line's copy at Y 2, and a point
  // inside the arc of radius 10 gives radius 8.
  const CurveCase cases[] = {
    {"line", line, "5,0", "5,7", {5, 2, 0}, "OdDbLine"},
    {"arc", [] {
       OdSmartPtr<OdDbArc> a = OdDbArc::createObject();
       a->setRadius(10);
       a->setStartAngle(0);
       a->setEndAngle(M_PI);
       a->addRef();
       return static_cast<OdDbEntity*>(a.get());
     }, "0,10", "0,3", {0, 8, 0}, "OdDbArc"},
    {"circle", [] {
       OdSmartPtr<OdDbCircle> c = OdDbCircle::createObject();
       c->setRadius(10);
       c->addRef();
       return static_cast<OdDbEntity*>(c.get());
     }, "10,0", "20,0", {12, 0, 0}, "OdDbCircle"},
    {"ellipse", [] {
       OdSmartPtr<OdDbEllipse> e = OdDbEllipse::createObject();
       e->set({0, 0, 0}, {0, 0, 1}, {10, 0, 0}, 0.5);
       e->addRef();
       return static_cast<OdDbEntity*>(e.get());
     }, "10,0", "20,0", {12, 0, 0}, "OdDbSpline"},
    {"spline", [] {
       OdSmartPtr<OdDbSpline> s = OdDbSpline::createObject();
       OdGePoint3dArray fit{{0, 0, 0}, {5, 3, 0}, {10, 0, 0}};
       s->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d());
       s->addRef();
       return static_cast<OdDbEntity*>(s.get());
     }, "5,3", "5,10", {5, 5, 0}, "OdDbSpline"},
    {"polyline", [] {
       OdSmartPtr<OdDbPolyline> p = polyline({{0, 0}, {10, 0}, {10, 10}});
       p->addRef();
       return static_cast<OdDbEntity*>(p.get());
     }, "5,0", "5,-3", {5, -2, 0}, "OdDbPolyline"},
  };
  for (const CurveCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    OffsetSession s;
    OdDbEntity* made = c.make();
    const OdDbObjectId source = s.add(made);
    made->release();
    const QString transcript = s.Run({"OFFSET", "2", c.pick, c.side, ""});
    const auto copies = s.others(source);
    ASSERT_EQ(1u, copies.size()) << qPrintable(transcript);
    EXPECT_EQ(QString(c.copyClass), copies[0]->isA()->name().toQString());
    // The offset of an ellipse or a spline is in general only approximated by a spline, hence the
    // wide tolerance.
    EXPECT_NEAR(0.0, distanceFrom(copies[0].get(), c.onCopy), 1e-3) << qPrintable(transcript);
    EXPECT_EQ(2.0, s.document()->GetDatabase()->getOFFSETDIST());
  }
}
