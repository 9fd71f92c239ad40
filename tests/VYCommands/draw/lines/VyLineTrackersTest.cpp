#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "VyDrawTestUtils.h"
#include "VyElasticLengthTracker.h"
#include "VyTestSession.h"

#include <cmath>

namespace
{
OdSmartPtr<OdDbLine> makeLine(const OdGePoint3d& start, const OdGePoint3d& end)
{
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setStartPoint(start);
  line->setEndPoint(end);
  return line;
}

OdGePoint3d endOf(const OdDbCurve* curve)
{
  OdGePoint3d end;
  curve->getEndPoint(end);
  return end;
}

TEST(VyElasticLengthTrackerTest, LengthFollowsTheDistanceOfTheCursor)
{
  OdSmartPtr<OdDbLine> unit = makeLine({1, 1, 0}, {1, 2, 0});
  CVyElasticLengthTracker tracker(nullptr, nullptr, OdSmartPtr<OdDbCurve>(unit.get()));
  struct Case
  {
    OdGePoint3d cursor, end;
  };
  const Case cases[] = {{{6, 1, 0}, {1, 6, 0}},   // 5 away in any direction
                        {{1, -2, 0}, {1, 4, 0}},  // behind the start: still forward
                        {{1, 1, 0}, {1, 1, 0}}}; // on the start
  for (const Case& c : cases)
  {
    tracker.setValue(c.cursor);
    EXPECT_TRUE(samePoint(c.end, endOf(tracker.Curve())));
  }
  EXPECT_TRUE(samePoint({1, 2, 0}, unit->endPoint())) << "the caller's line is not changed";
}

TEST(VyElasticLengthTrackerTest, CurveOfNoLengthStaysAsItIs)
{
  OdSmartPtr<OdDbLine> point = makeLine({3, 3, 0}, {3, 3, 0});
  CVyElasticLengthTracker tracker(nullptr, nullptr, OdSmartPtr<OdDbCurve>(point.get()));
  tracker.setValue({10, 3, 0});
  const OdGePoint3d end = endOf(tracker.Curve());
  EXPECT_TRUE(std::isfinite(end.x) && std::isfinite(end.y));
  EXPECT_TRUE(samePoint({3, 3, 0}, end));
}

// A lightweight polyline: a half circle below (0,0)-(2,0), then a straight piece to (4,0).
void addPolyline(VyTestSession& session)
{
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(0, 0), 1.0);
  polyline->addVertexAt(1, OdGePoint2d(2, 0));
  polyline->addVertexAt(2, OdGePoint2d(4, 0));
  addEntity(session.Document(), polyline);
}

OdSmartPtr<OdDbLine> lastLine(VyTestSession& session)
{
  const auto lines = entitiesIn<OdDbLine>(session.Document());
  return lines.empty() ? OdSmartPtr<OdDbLine>() : lines.back();
}

TEST(VyCmdLineTrackerTest, TangentOnAPolylineIsTakenOnlyOnItsArcSegment)
{
  {
    VyTestSession session;
    addPolyline(session);
    session.CommandLine().Type({"LINE", "tan"});
    session.CommandLine().Pick({1, -1, 0});
    session.Run({"1,-5", ""});
    OdSmartPtr<OdDbLine> line = lastLine(session);
    ASSERT_TRUE(line);
    const OdGeVector3d radius = line->startPoint() - OdGePoint3d(1, 0, 0);
    EXPECT_NEAR(1.0, radius.length(), 1e-9);
    EXPECT_NEAR(0.0, radius.dotProduct(line->endPoint() - line->startPoint()), 1e-9);
  }
  {
    VyTestSession session;
    addPolyline(session);
    session.CommandLine().Type({"LINE", "tan"});
    session.CommandLine().Pick({3, 0, 0});
    session.Run({"3,4", ""});
    OdSmartPtr<OdDbLine> line = lastLine(session);
    ASSERT_TRUE(line) << "a straight segment takes no tangent: the pick is a plain point";
    EXPECT_TRUE(samePoint({3, 0, 0}, line->startPoint()));
  }
}

TEST(VyCmdLineTrackerTest, PerpendicularToAPolylineSegment)
{
  VyTestSession session;
  addPolyline(session);
  session.CommandLine().Type({"LINE", "per"});
  session.CommandLine().Pick({3.5, 0, 0});
  session.Run({"3,4", ""});
  OdSmartPtr<OdDbLine> line = lastLine(session);
  ASSERT_TRUE(line);
  EXPECT_TRUE(samePoint({3, 0, 0}, line->startPoint(), 1e-9));
}
} // namespace
