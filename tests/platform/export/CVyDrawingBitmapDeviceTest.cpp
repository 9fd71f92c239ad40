// The drawing bitmap device: what drawables draw, fitted into the picture.
#include "CVyDrawingBitmapDevice.h"
#include "OdDbDatabase.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

#include <QImage>

#include <gtest/gtest.h>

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
