/*
 * Feeds cursor positions to the arc trackers of the polyline input and reads back the segment each
 * one previews. A tracker gets the polyline by id, so the polyline must be in model space first;
 * setValue then builds the preview, a polyline of its own with the last vertex and the computed
 * end. The first test compares end, bulge and start width for six ways of defining an arc. The
 * second covers cursors that allow no arc, where the preview stays as it was.
 */
#include "CVyDocument.h"
#include "CVyElasticPlineAngleCenterTracker.h"
#include "CVyElasticPlineAngleRadiusTracker.h"
#include "CVyElasticPlineAngleTracker.h"
#include "CVyElasticPlineArcRadiusTracker.h"
#include "CVyElasticPlineArcTracker.h"
#include "CVyElasticPlineEndAngleTracker.h"
#include "OdDbBlockTable.h"
#include "OdDbPolyline.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
// Each arc preview of the polyline input, from the last vertex (the origin) to where the
// cursor puts the end, with the bulge the segment would get.
TEST(CVyElasticPlineArcTrackers, EachPreviewIsTheSegmentItsInputAppends)
{
  VyTestSession session;
  CVyDocument* document = session.Document();
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
  polyline->setDatabaseDefaults(document->GetDatabase());
  // The only vertex, and so the last one, from which the preview starts and takes its widths of
  // 0.5.
  polyline->addVertexAt(0, OdGePoint2d(0, 0), 0.0, 0.5, 0.5);
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = space->appendOdDbEntity(polyline.get());
  const OdGePoint3d o = OdGePoint3d::kOrigin;
  // A bulge is the tangent of a quarter of the arc's angle: tan(90°/4) is about 0.414, and a half
  // circle gives tan(45°) = 1.
  const double quarter = std::tan(M_PI / 8);
  const double r = 1.0;

  struct Case
  {
    const char* name;
    // Creates the tracker only when its case runs, so each case starts with a fresh preview.
    std::function<std::unique_ptr<CVyElasticPlineSegmentTracker>()> make;
    OdGePoint3d cursor;
    OdGePoint3d end;
    double bulge;
  };
  // The end equals the cursor where the cursor is the end point, and is computed otherwise. About
  // the centre (1,0), the start (0,0) turned 90 degrees counterclockwise lands on (1,-1). A half
  // circle of radius 1 has a chord of 2, so a cursor at (0,5) gives only the direction and the end
  // is (0,2). With radius 1 and the end at (1,1), the chord of √2 spans 90 degrees.
  const Case cases[] = {
      {"tangent arc", [&] { return std::make_unique<CVyElasticPlineArcTracker>(nullptr, document, id, OdGeVector3d::kXAxis, o); },
       {0, 2, 0}, {0, 2, 0}, 1.0},
      {"total angle", [&] { return std::make_unique<CVyElasticPlineAngleTracker>(nullptr, document, id, M_PI / 2); },
       {3, 7, 0}, {3, 7, 0}, quarter},
      {"angle about the cursor", [&] { return std::make_unique<CVyElasticPlineAngleCenterTracker>(nullptr, document, id, M_PI / 2, o); },
       {1, 0, 0}, {1, -1, 0}, quarter},
      {"angle and radius along the cursor", [&] { return std::make_unique<CVyElasticPlineAngleRadiusTracker>(nullptr, document, id, M_PI, o, 1.0); },
       {0, 5, 0}, {0, 2, 0}, 1.0},
      {"radius", [&] { return std::make_unique<CVyElasticPlineArcRadiusTracker>(nullptr, document, id, r, o); },
       {1, 1, 0}, {1, 1, 0}, quarter},
      {"about a centre towards the cursor", [&] { return std::make_unique<CVyElasticPlineEndAngleTracker>(nullptr, document, id, o, OdGePoint3d(1, 0, 0)); },
       {1, -5, 0}, {1, -1, 0}, quarter},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CVyElasticPlineSegmentTracker> tracker = c.make();
    tracker->setValue(c.cursor);
    const OdDbPolyline* preview = tracker->Preview();
    // Stops here if no segment was built, as both vertices are read below.
    ASSERT_EQ(2u, preview->numVerts());
    OdGePoint3d start, end;
    preview->getPointAt(0, start);
    preview->getPointAt(1, end);
    EXPECT_TRUE(start.isEqualTo(o));
    EXPECT_TRUE(end.isEqualTo(c.end, OdGeTol(1e-9))) << end.x << ", " << end.y;
    EXPECT_NEAR(c.bulge, preview->getBulgeAt(0), 1e-9);
    double s = 0.0, e = 0.0;
    preview->getWidthsAt(0, s, e);
    EXPECT_EQ(0.5, s) << "the widths of the last vertex";
  }
}

TEST(CVyElasticPlineArcTrackers, ACursorThatGivesNoArcLeavesThePreview)
{
  VyTestSession session;
  CVyDocument* document = session.Document();
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(0, 0));
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = space->appendOdDbEntity(polyline.get());
  CVyElasticPlineArcTracker tracker(nullptr, document, id, OdGeVector3d::kXAxis, OdGePoint3d::kOrigin);
  tracker.setValue({0, 2, 0});
  // No arc leaving along +X can end straight behind its start, so the end of the previous cursor,
  // (0,2), has to remain.
  tracker.setValue({-3, 0, 0}); // straight behind
  OdGePoint3d end;
  tracker.Preview()->getPointAt(1, end);
  EXPECT_TRUE(end.isEqualTo({0, 2, 0}));
  double radius = 1.0;
  CVyElasticPlineArcRadiusTracker byRadius(nullptr, document, id, radius, OdGePoint3d::kOrigin);
  // The chord of 3 exceeds the diameter of 2. No valid cursor came before, so the preview is still
  // empty.
  byRadius.setValue({0, 3, 0});
  EXPECT_EQ(0u, byRadius.Preview()->numVerts()) << "farther than the diameter";
  // Changing the caller's variable is enough: the diameter is now 4 and the same cursor gives an
  // arc. The variable must therefore outlive the tracker.
  radius = 2.0;
  byRadius.setValue({0, 3, 0});
  EXPECT_EQ(2u, byRadius.Preview()->numVerts()) << "the radius is read as it is now";
}
} // namespace
