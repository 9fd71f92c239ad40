// The drawing bitmap device: what drawables draw, fitted into the picture.
#include "CVyDrawingBitmapDevice.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbLine.h"
#include "OdDbOtherTables.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class Segment : public OdGiDrawable
{
public:
  Segment(OdGePoint3d a, OdGePoint3d b) : m_points{a, b} {}
  bool subWorldDraw(OdGiWorldDraw* draw) const override
  {
    draw->geometry().polyline(2, m_points);
    return true;
  }

private:
  OdGePoint3d m_points[2];
};

int countNot(const QImage& image, QRgb background)
{
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background)
        ++n;
  return n;
}

bool rowHasInk(const QImage& image, int y, QRgb background)
{
  for (int x = 0; x < image.width(); ++x)
    if (image.pixel(x, y) != background)
      return true;
  return false;
}
}  // namespace

TEST(CVyDrawingBitmapDevice, FitsTheDrawingIntoThePicture)
{
  // A horizontal segment far from the origin ends up across the middle row of the picture.
  Segment segment(OdGePoint3d(1000, 500, 0), OdGePoint3d(1100, 500, 0));
  CVyDrawingBitmapDevice device;
  QImage image;
  ASSERT_TRUE(device.RenderDrawables({&segment}, 80, 40, image));
  ASSERT_EQ(QSize(80, 40), image.size());
  const QRgb white = QColor(Qt::white).rgb();
  EXPECT_GT(countNot(image, white), 60);
  EXPECT_TRUE(rowHasInk(image, 19, white) || rowHasInk(image, 20, white));
  EXPECT_FALSE(rowHasInk(image, 2, white));
  EXPECT_FALSE(rowHasInk(image, 37, white));
}

TEST(CVyDrawingBitmapDevice, EmptyDrawingGivesTheBackgroundAndNoSizeNoPicture)
{
  CVyDrawingBitmapDevice device;
  device.SetBackgroundColor(QColor(Qt::black));
  QImage image;
  ASSERT_TRUE(device.RenderDrawables({}, 10, 10, image));
  EXPECT_EQ(0, countNot(image, QColor(Qt::black).rgb()));
  EXPECT_FALSE(device.RenderDrawables({}, 0, 10, image));

  OdDbDatabasePtr db = new OdDbDatabase();
  ASSERT_TRUE(device.Render(db.get(), 16, 8, image));
  EXPECT_EQ(0, countNot(image, QColor(Qt::black).rgb()));
  EXPECT_FALSE(device.Render(nullptr, 16, 8, image));
}

namespace
{
// Columns and rows of the picture that hold anything but the background.
struct Ink
{
  int left = -1, right = -1, top = -1, bottom = -1;
};

Ink inkOf(const QImage& image, QRgb background)
{
  Ink ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background)
      {
        ink.left = ink.left < 0 ? x : std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = ink.top < 0 ? y : ink.top;
        ink.bottom = y;
      }
  return ink;
}

struct ViewDrawing
{
  OdDbDatabasePtr db = new OdDbDatabase();
  void line(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(a);
    l->setEndPoint(b);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    space->appendOdDbEntity(l);
  }
  // Centre and height of the active view, as wide as high.
  void zoom(const OdGePoint2d& centre, double height)
  {
    OdDbViewportTablePtr table = db->getViewportTableId().safeOpenObject();
    OdDbViewportTableRecordPtr view = table->getAt(L"*Active").safeOpenObject(OdDb::kForWrite);
    view->setCenterPoint(centre);
    view->setHeight(height);
    view->setDouble(41, 1.0);
  }
};
} // namespace

TEST(CVyDrawingBitmapDevice, TheViewShowsItsOwnWindowOrTheExtentsFillingThePicture)
{
  ViewDrawing d;
  d.line({9, 5, 0}, {11, 5, 0});       // across the middle of a window 10 by 10 about (10, 5)
  d.line({100, 100, 0}, {110, 100, 0}); // far outside it
  d.zoom({10, 5}, 10.0);
  CVyDrawingBitmapDevice device;
  const QRgb white = QColor(Qt::white).rgb();
  QImage image;

  ASSERT_TRUE(device.RenderView(d.db.get(), 100, 100, image, false));
  Ink ink = inkOf(image, white);
  EXPECT_NEAR(40, ink.left, 1) << "the short line alone, a fifth of the width";
  EXPECT_NEAR(60, ink.right, 1);
  EXPECT_NEAR(50, ink.top, 1);
  EXPECT_NEAR(50, ink.bottom, 1);
  // A view twice as wide as high shows its whole width in a square picture.
  OdDbViewportTableRecordPtr(OdDbViewportTablePtr(d.db->getViewportTableId().safeOpenObject())
                               ->getAt(L"*Active")
                               .safeOpenObject(OdDb::kForWrite))
    ->setDouble(41, 2.0);
  ASSERT_TRUE(device.RenderView(d.db.get(), 100, 100, image, false));
  ink = inkOf(image, white);
  EXPECT_NEAR(45, ink.left, 1);
  EXPECT_NEAR(55, ink.right, 1);

  // A view of no size shows the extents rather than a point blown up.
  d.zoom({10, 5}, 0.0);
  ASSERT_TRUE(device.RenderView(d.db.get(), 100, 100, image, false));
  EXPECT_LE(inkOf(image, white).top, 5);
  d.zoom({10, 5}, 10.0);

  // A picture of the extents reaches the far line.
  ASSERT_TRUE(device.RenderView(d.db.get(), 100, 100, image, true));
  EXPECT_LE(inkOf(image, white).top, 5);

  // A flat sample fills the width of a wide picture but for a margin of 1 percent each side.
  ViewDrawing sample;
  sample.line({-3, 0.5, 0}, {3, 0.5, 0});
  ASSERT_TRUE(device.RenderView(sample.db.get(), 200, 50, image, true));
  ink = inkOf(image, white);
  EXPECT_GE(ink.left, 1);
  EXPECT_LE(ink.left, 3);
  EXPECT_GE(ink.right, 196);
  EXPECT_LE(ink.right, 198);
}
