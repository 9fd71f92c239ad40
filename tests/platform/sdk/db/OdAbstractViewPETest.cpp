// The view of a model-space tile: its eye coordinates, the extents it shows and its zoom.
#include "OdAbstractViewPE.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbDatabase.h"
#include "OdDbLine.h"
#include "OdDbOtherTables.h"
#include "OdGeBoundBlock3d.h"
#include "OdGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A fresh drawing with its "*Active" viewport record held open for writing, so that tests can
// change the view directly. The view interface is obtained from the record, and the record is then
// passed back to it on each call.
struct Tile
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbViewportTableRecordPtr record;
  OdAbstractViewPEPtr view;

  Tile()
  {
    OdDbViewportTablePtr table = db->getViewportTableId().safeOpenObject();
    record = table->getAt(L"*Active").safeOpenObject(OdDb::kForWrite);
    view = record->x(OdAbstractViewPE::desc());
  }
  OdDbObjectId line(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(a);
    l->setEndPoint(b);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(l);
  }
};

void expectPoint(const OdGePoint3d& expected, const OdGePoint3d& actual)
{
  EXPECT_NEAR(expected.x, actual.x, 1e-9);
  EXPECT_NEAR(expected.y, actual.y, 1e-9);
  EXPECT_NEAR(expected.z, actual.z, 1e-9);
}
} // namespace

TEST(OdAbstractViewPE, EyeCoordinatesStartAtTheTargetWithZTowardsTheViewer)
{
  Tile t;
  // A plan view about the origin: eye and world coincide.
  expectPoint({3, 4, 5}, t.view->worldToEye(t.record) * OdGePoint3d(3, 4, 5));

  t.record->setTarget({10, 5, 0});
  // The direction has length sqrt(2) and need not be a unit vector. The point (11, 5, 1) checked
  // below is the target plus this direction, so it lands on the eye's z axis at sqrt(2).
  t.record->setViewDirection({1, 0, 1});
  const OdGeMatrix3d toEye = t.view->worldToEye(t.record);
  expectPoint({0, 0, 0}, toEye * OdGePoint3d(10, 5, 0));
  // A point nearer the viewer along the direction only gains eye z.
  expectPoint({0, 0, std::sqrt(2.0)}, toEye * OdGePoint3d(11, 5, 1));
  const OdGePoint3d back = t.view->eyeToWorld(t.record) * (toEye * OdGePoint3d(-2, 7, 3));
  expectPoint({-2, 7, 3}, back);
}

TEST(OdAbstractViewPE, ZoomCentresOnTheExtentsAtTheAspectRatioWithTheMargin)
{
  Tile t;
  OdGeBoundBlock3d extents;
  EXPECT_FALSE(t.view->viewExtents(t.record, extents)) << "an empty drawing has no extents";
  const OdGePoint2d before = t.record->centerPoint();
  const double height = t.record->height();
  t.view->zoomExtents(t.record, nullptr, 1.02);
  EXPECT_EQ(before, t.record->centerPoint()) << "without extents the view stays";
  EXPECT_EQ(height, t.record->height());

  // The sample of the rich line preview: a flat line 6 long.
  t.line({-3, 0.5, 0}, {3, 0.5, 0});
  ASSERT_TRUE(t.view->viewExtents(t.record, extents));
  expectPoint({-3, 0.5, 0}, extents.minPoint());
  expectPoint({3, 0.5, 0}, extents.maxPoint());
  struct Case
  {
    // The height is the larger of the box's height and its width divided by the aspect, times the
    // margin. The line is 6 wide and 0 high: 6 / 1 * 1.02 = 6.12, 6 / 2 = 3 and 6 / 0.5 = 12.
    double aspect, margin, height;
  } cases[] = {{1.0, 1.02, 6.12}, {2.0, 1.0, 3.0}, {0.5, 1.0, 12.0}};
  for (const Case& c : cases)
  {
    t.record->setDouble(41, c.aspect);
    t.view->zoomExtents(t.record, nullptr, c.margin);
    EXPECT_NEAR(0.0, t.record->centerPoint().x, 1e-12);
    EXPECT_NEAR(0.5, t.record->centerPoint().y, 1e-12);
    EXPECT_NEAR(c.height, t.record->height(), 1e-12) << "aspect " << c.aspect;
  }
  EXPECT_THROW(t.view->zoomExtents(t.record, nullptr, 0.0), OdError);
}

TEST(OdAbstractViewPE, AGivenWindowIsTakenInEyeCoordinatesAndHiddenEntitiesAreNotShown)
{
  Tile t;
  t.record->setTarget({10, 5, 0});
  // The rectangular preview's window: 10 by 10 about (10, 5), in eye coordinates.
  OdGeBoundBlock3d window(OdGePoint3d(5, 0, 0), OdGePoint3d(15, 10, 0));
  // zoomExtents takes the window as eye coordinates, so it must be moved there first. With the
  // target at (10, 5) the box becomes -5 to 5 both ways, centred on the origin, and the height is
  // 10 * 1.02 = 10.2.
  window.transformBy(t.view->worldToEye(t.record));
  t.view->zoomExtents(t.record, &window, 1.02);
  expectPoint({0, 0, 0}, OdGePoint3d(t.record->centerPoint().x, t.record->centerPoint().y, 0));
  EXPECT_NEAR(10.2, t.record->height(), 1e-12);

  const OdDbObjectId far = t.line({100, 100, 0}, {110, 100, 0});
  t.line({0, 0, 0}, {1, 0, 0});
  OdDbEntityPtr hidden = far.safeOpenObject(OdDb::kForWrite);
  hidden->setTempHiddenFlags(1, true);
  // Lets go of the entity opened for writing before the view reads the drawing.
  hidden = OdDbEntityPtr();
  OdGeBoundBlock3d extents;
  ASSERT_TRUE(t.view->viewExtents(t.record, extents));
  // Eye coordinates again: (0, 0, 0) less the target (10, 5, 0) gives (-10, -5, 0), and the other
  // end gives (-9, -5, 0). Had the hidden line counted, the maximum would lie near (100, 95).
  expectPoint({-10, -5, 0}, extents.minPoint());
  expectPoint({-9, -5, 0}, extents.maxPoint());
}

TEST(OdAbstractViewPE, TheTileZoomShowsTheModelAsItsViewSeesItOrTheSquareAboutTheOrigin)
{
  Tile t;
  t.record->setDouble(41, 1.0);
  t.record->zoomExtents();
  // The margin here is 1.05, giving 10 * 1.05 = 10.5; below, the line of length 4 gives 4 * 1.05 =
  // 4.2.
  EXPECT_NEAR(10.5, t.record->height(), 1e-12) << "an empty drawing shows 10 by 10 and the margin";

  // Seen from the side (looking along -y), a line standing up along z is tall, not a point.
  t.line({0, 0, 0}, {0, 0, 4});
  t.record->setViewDirection({0, -1, 0});
  t.record->zoomExtents();
  EXPECT_NEAR(4.2, t.record->height(), 1e-12);
  // The middle of the line is 2 from the origin along the eye's y axis. The absolute value leaves
  // open which way that axis points.
  EXPECT_NEAR(2.0, std::abs(t.record->centerPoint().y), 1e-12);
}
