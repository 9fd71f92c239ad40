#include "OdGiDrawable.h"
#include "OdGiRecordingDraw.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

// A square in colour 1 on its own layer, then a nested drawable drawn moved by (10, 0, 0).
class Square : public OdGiDrawable
{
public:
  const OdGiDrawable* nested = nullptr;
  std::uint32_t subSetAttributes(OdGiDrawableTraits* traits) const override
  {
    auto* t = static_cast<OdGiSubEntityTraits*>(traits);
    t->setColor(1);
    t->setLineWeight(50);
    return kDrawableNone;
  }
  bool subWorldDraw(OdGiWorldDraw* wd) const override
  {
    const OdGePoint3d pts[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    wd->geometry().polygon(4, pts);
    if (nested)
    {
      OdGeMatrix3d move;
      move.setToTranslation(OdGeVector3d(10, 0, 0));
      wd->geometry().pushModelTransform(move);
      wd->geometry().draw(nested);
      wd->geometry().popModelTransform();
    }
    wd->geometry().circle(OdGePoint3d(0, 0, 0), 2.0, OdGeVector3d::kZAxis);
    return true;
  }
};

class Dot : public OdGiDrawable
{
public:
  std::uint32_t subSetAttributes(OdGiDrawableTraits* traits) const override
  {
    static_cast<OdGiSubEntityTraits*>(traits)->setTrueColor(OdGiColor::fromRGB(1, 2, 3));
    return kDrawableNone;
  }
  bool subWorldDraw(OdGiWorldDraw* wd) const override
  {
    wd->geometry().circle(OdGePoint3d(1, 0, 0), 0.5, OdGeVector3d::kZAxis);
    return false; // asks for the per-view pass as well
  }
  void subViewportDraw(OdGiViewportDraw* vd) const override
  {
    const OdGePoint3d p(0, 0, 0);
    vd->geometry().text(p, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2.5, 1, 0, OdString(L"vp"));
  }
};

// Draws itself: the recorder must stop.
class Loop : public OdGiDrawable
{
public:
  bool subWorldDraw(OdGiWorldDraw* wd) const override
  {
    wd->geometry().draw(this);
    return true;
  }
};
} // namespace

TEST(GiRecordingDraw, KeepsPrimitivesWithTraitsAndNestedTransforms)
{
  Dot dot;
  Square square;
  square.nested = &dot;
  OdGiRecordingDraw rec;
  rec.drawDrawable(&square);

  const auto& prims = rec.primitives();
  ASSERT_EQ(prims.size(), 4u);
  EXPECT_EQ(prims[0].kind, OdGiRecordedPrimitive::kPolygon);
  EXPECT_EQ(prims[0].traits.color, OdGiColor::fromIndex(1));
  EXPECT_EQ(prims[0].traits.lineWeight, 50);
  EXPECT_EQ(prims[0].drawable, &square);

  // The nested dot is moved, has its own colour and its per-view text.
  EXPECT_EQ(prims[1].kind, OdGiRecordedPrimitive::kCircle);
  EXPECT_TRUE(prims[1].center.isEqualTo(OdGePoint3d(11, 0, 0)));
  EXPECT_EQ(prims[1].traits.color, OdGiColor::fromRGB(1, 2, 3));
  EXPECT_EQ(prims[2].kind, OdGiRecordedPrimitive::kText);
  EXPECT_TRUE(prims[2].points.at(0).isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_EQ(prims[2].text, OdString(L"vp"));

  // After the nested drawable the outer traits and transform are back.
  EXPECT_TRUE(prims[3].center.isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_EQ(prims[3].traits.color, OdGiColor::fromIndex(1));
}

TEST(GiRecordingDraw, ArcThroughThreePointsAndSampling)
{
  OdGiRecordingDraw rec;
  // Counter-clockwise from (1,0) through (0,1) to (-1,0): a half circle.
  rec.geometry().circularArc(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(-1, 0, 0));
  // Clockwise order gives the other orientation, still a half circle.
  rec.geometry().circularArc(OdGePoint3d(1, 0, 0), OdGePoint3d(0, -1, 0), OdGePoint3d(-1, 0, 0));
  // Collinear points fall back to a segment.
  rec.geometry().circularArc(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0));
  const auto& prims = rec.primitives();
  ASSERT_EQ(prims.size(), 3u);
  for (int i = 0; i < 2; ++i)
  {
    EXPECT_EQ(prims[i].kind, OdGiRecordedPrimitive::kArc);
    EXPECT_TRUE(prims[i].center.isEqualTo(OdGePoint3d::kOrigin));
    EXPECT_NEAR(prims[i].radius, 1.0, 1e-12);
    EXPECT_NEAR(prims[i].sweepAngle, kPi, 1e-12);
    const auto pts = prims[i].samplePoints(0.001);
    EXPECT_TRUE(pts.front().isEqualTo(OdGePoint3d(1, 0, 0)));
    EXPECT_TRUE(pts.back().isEqualTo(OdGePoint3d(-1, 0, 0), OdGeTol(1e-9)));
    EXPECT_NEAR(pts[pts.size() / 2].y, i == 0 ? 1.0 : -1.0, 0.01);
  }
  EXPECT_EQ(prims[2].kind, OdGiRecordedPrimitive::kPolyline);
}

TEST(GiRecordingDraw, RefusesBadInputWithoutCrashing)
{
  OdGiRecordingDraw rec;
  const OdGePoint3d pts[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  rec.geometry().polyline(0, pts);
  rec.geometry().polyline(5, nullptr);
  rec.geometry().circle(OdGePoint3d::kOrigin, -1.0, OdGeVector3d::kZAxis);
  rec.geometry().circle(OdGePoint3d::kOrigin, std::nan(""), OdGeVector3d::kZAxis);
  rec.geometry().popModelTransform(); // nothing pushed
  EXPECT_TRUE(rec.isEmpty());

  // Faces naming a missing vertex are dropped; a count running past the list ends it.
  const int faces[] = {3, 0, 1, 2, 3, 0, 1, 7, 4, 0, 1};
  rec.geometry().shell(3, pts, int(sizeof(faces) / sizeof(faces[0])), faces);
  ASSERT_EQ(rec.primitives().size(), 1u);
  EXPECT_EQ(rec.primitives()[0].faces, (std::vector<int>{3, 0, 1, 2}));

  Loop loop;
  rec.clear();
  rec.drawDrawable(&loop);
  EXPECT_TRUE(rec.isEmpty());
}
