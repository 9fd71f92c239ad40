/*
 * Checks the width and length previews of the polyline input against a stored polyline whose
 * plane, elevation and widths differ from the defaults. The trackers start from its last vertex
 * and show one segment of two vertices, rebuilt when setValue passes a cursor position. For the
 * width preview the cursor's distance becomes the width; for the length preview it becomes the
 * length along a fixed direction.
 */
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyElasticPlineLengthTracker.h"
#include "CVyElasticPlinePreviewTracker.h"
#include "OdDbBlockTable.h"
#include "OdDbPolyline.h"
#include "OdGeMatrix3d.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

namespace
{
// A polyline (0,0) - (10,0) in the plane of the normal, its last vertex with widths 0.5 and 1.
OdDbObjectId addPolyline(CVyDocument* document, const OdGeVector3d& normal)
{
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
  polyline->setDatabaseDefaults(document->GetDatabase());
  polyline->setNormal(normal);
  // Lifts the polyline off the origin plane, so a preview that lost the elevation would miss the
  // expected points.
  polyline->setElevation(2.0);
  polyline->setPlinegen(true);
  polyline->addVertexAt(0, OdGePoint2d(0, 0));
  // Only the last vertex has widths, so reading them from the first would give zeros.
  polyline->addVertexAt(1, OdGePoint2d(10, 0), 0.0, 0.5, 1.0);
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return space->appendOdDbEntity(polyline.get());
}

OdGePoint3d vertex(const OdDbPolyline* polyline, unsigned i)
{
  OdGePoint3d p;
  polyline->getPointAt(i, p);
  return p;
}

std::pair<double, double> widths(const OdDbPolyline* polyline)
{
  double s = 0.0, e = 0.0;
  polyline->getWidthsAt(0, s, e);
  return {s, e};
}

TEST(CVyElasticPlineTrackers, WidthPreviewFollowsTheCursorDistance)
{
  VyTestSession session;
  const OdDbObjectId id = addPolyline(session.Document(), OdGeVector3d::kZAxis);
  CVyElasticPlinePreviewTracker tracker(nullptr, session.Document(), id);
  EXPECT_EQ(0u, tracker.Preview()->numVerts()) << "nothing before the first cursor position";
  // The cursor is (3,4) away from the last vertex, a distance of 5, which serves as both widths
  // while no start width is set.
  tracker.setValue({13, 4, 2});
  const OdDbPolyline* preview = tracker.Preview();
  ASSERT_EQ(2u, preview->numVerts());
  EXPECT_TRUE(vertex(preview, 0).isEqualTo({10, 0, 2}));
  EXPECT_TRUE(vertex(preview, 1).isEqualTo({13, 4, 2}));
  EXPECT_EQ(std::make_pair(5.0, 5.0), widths(preview));
  EXPECT_TRUE(preview->hasPlinegen());

  // With the start width fixed at 1, the distance of 3 sets the end width alone.
  tracker.SetStartWidth(1.0);
  tracker.setValue({10, 3, 2});
  EXPECT_EQ(std::make_pair(1.0, 3.0), widths(tracker.Preview()));
  // Now both values count as halves, the start width given earlier included: 1 and 3 become 2 and
  // 6.
  tracker.SetHalfWidths(true);
  tracker.setValue({10, 3, 2});
  EXPECT_EQ(std::make_pair(2.0, 6.0), widths(tracker.Preview()));
}

TEST(CVyElasticPlineTrackers, LengthPreviewRunsAlongTheEndDirectionInThePlane)
{
  // The second normal tilts the plane by 45 degrees, to show that the direction is taken in the
  // polyline's own plane.
  const OdGeVector3d normals[] = {OdGeVector3d::kZAxis, OdGeVector3d(0, -1, 1).normal()};
  for (const OdGeVector3d& normal : normals)
  {
    VyTestSession session;
    const OdDbObjectId id = addPolyline(session.Document(), normal);
    OdGePoint3d last;
    OdDbPolyline::cast(id.openObject().get())->getPointAt(1, last);
    CVyElasticPlineLengthTracker tracker(nullptr, session.Document(), id, OdGeVector3d::kXAxis);
    // Only the length of this offset, 5, matters; its direction is dropped in favour of the end
    // direction.
    tracker.setValue(last + OdGeVector3d(3, 4, 0));
    const OdDbPolyline* preview = tracker.Preview();
    ASSERT_EQ(2u, preview->numVerts());
    const OdGePoint3d end = vertex(preview, 1);
    EXPECT_NEAR(5.0, end.distanceTo(last), 1e-9);
    const OdGeVector3d along = (end - last).normal();
    OdGeVector3d x = OdGeVector3d::kXAxis;
    // The tracker's direction is in plane coordinates, so it is turned into world coordinates for
    // comparison. For both normals it comes out as world X, so the end lies at last + (5,0,0).
    x.transformBy(OdGeMatrix3d::planeToWorld(normal));
    EXPECT_TRUE(along.isEqualTo(x, OdGeTol(1e-9)));
    EXPECT_TRUE(preview->normal().isEqualTo(normal));
    EXPECT_EQ(std::make_pair(0.5, 1.0), widths(preview)) << "the widths the next segment takes";
  }
}
} // namespace
