// Distances along a multiline element, and cuts and welds between two points.
#include "VyMlineCalc.h"
#include "VyMlineEdit.h"
#include "VyMlineExt.h"
#include "VyMlineFixture.h"

#include <gtest/gtest.h>
#include <limits>

using namespace VyMlineFixture;

namespace
{
typedef std::vector<double> Values;

CVyPointOnMline at(const OdDbMlinePtr& m, int seg, int elem, const OdGePoint3d& p)
{
  return CVyPointOnMline{m, seg, elem, 0, p};
}

// The point at the distance along the element in the segment.
CVyPointOnMline along(const OdDbMlinePtr& m, int seg, int elem, double distance)
{
  const OdGeLineSeg3d line = CVyMlineExt(m).GetElementSeg(seg, elem);
  const OdGeVector3d dir = m->axisAt(seg);
  return at(m, seg, elem, line.startPoint() + dir * distance);
}

struct Drawing
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId one = makeStyle(db.get(), L"ONE", {0.0});
  OdDbObjectId pair = makeStyle(db.get(), L"PAIR", {1.0, 0.0, 0.0, -1.0});
};
} // namespace

TEST(VyMlineCutWeldTest, DistancesAlongTheElement)
{
  Drawing d;
  OdDbMlinePtr open = addMline(d.db.get(), d.one, line(5));
  // Same segment: the straight distance, whatever the elements.
  EXPECT_DOUBLE_EQ(3.0, VyMlineCalc::CalcDistAlongMline(along(open, 1, 0, 2), at(open, 1, -2, OdGePoint3d(15, 0, 0))));
  // Segments 1 and 3: 8 to the end of segment 1, 10 of segment 2, 4 into segment 3.
  EXPECT_DOUBLE_EQ(22.0, VyMlineCalc::CalcDistAlongMline(along(open, 3, 0, 4), along(open, 1, 0, 2)));
  double distance = 0;
  EXPECT_TRUE(VyMlineCalc::CalcMinDistAlongMline(along(open, 3, 0, 4), along(open, 1, 0, 2), &distance));
  EXPECT_DOUBLE_EQ(22.0, distance);

  // A closed square of side 10 on its zero line.
  OdDbMlinePtr closed = addMline(d.db.get(), d.one, square(), true);
  EXPECT_TRUE(VyMlineCalc::CalcMinDistAlongMline(along(closed, 0, 0, 5), along(closed, 1, 0, 5), &distance));
  EXPECT_DOUBLE_EQ(10.0, distance);
  EXPECT_DOUBLE_EQ(30.0, VyMlineCalc::CalcBackwardDistAlongMline(along(closed, 0, 0, 5), along(closed, 1, 0, 5)));
  EXPECT_FALSE(VyMlineCalc::CalcMinDistAlongMline(along(closed, 0, 0, 5), along(closed, 2, 0, 5), &distance))
    << "on a tie the backward way is reported";
  EXPECT_DOUBLE_EQ(20.0, distance);

  EXPECT_EQ(std::numeric_limits<double>::max(),
            VyMlineCalc::GetMinDistance(along(open, 0, 0, 1), {along(open, 2, -2, 1)}));
  EXPECT_DOUBLE_EQ(4.0, VyMlineCalc::GetMinDistance(along(open, 0, 0, 1), {along(open, 2, 0, 1), along(open, 0, 0, 5)}));

  const CVyPointOnMline onAxis = VyMlineCalc::CalculateCutPointAtElement(at(open, 2, 0, OdGePoint3d(23, 4, 0)), -2);
  EXPECT_TRUE(onAxis.m_point.isEqualTo(OdGePoint3d(23, 0, 0)));
  EXPECT_EQ(-2, onAxis.m_elem);
  EXPECT_EQ(2, onAxis.m_seg);
  // Beyond the last vertex the point goes onto the ray there.
  const CVyPointOnMline beyond = VyMlineCalc::CalculateCutPointAtElement(at(open, 4, -2, OdGePoint3d(47, 0, 0)), 0);
  EXPECT_TRUE(beyond.m_point.isEqualTo(OdGePoint3d(47, 0, 0)));

  OdDbMlinePtr four = addMline(d.db.get(), d.pair, line(3));
  int first, last, step;
  VyMlineCalc::GetIterateParams(at(four, 0, 0, OdGePoint3d()), first, last, step);
  EXPECT_EQ(std::vector<int>({0, 3, 1}), std::vector<int>({first, last, step}));
  VyMlineCalc::GetIterateParams(at(four, 0, 2, OdGePoint3d()), first, last, step);
  EXPECT_EQ(std::vector<int>({2, 0, -1}), std::vector<int>({first, last, step}));
}

TEST(VyMlineCutWeldTest, CutsBetweenTwoPoints)
{
  Drawing d;
  // From distance 2 in segment 1 to distance 3 in segment 3, in either order.
  for (bool reversed : {false, true})
  {
    SCOPED_TRACE(reversed ? "reversed" : "in order");
    OdDbMlinePtr m = addMline(d.db.get(), d.one, line(5));
    CVyPointOnMline a = along(m, 1, 0, 2), b = along(m, 3, 0, 3);
    VyMlineEdit::CutMLine(reversed ? b : a, reversed ? a : b, false, false);
    EXPECT_EQ(Values({0, 2}), breaks(m, 1, 0));
    EXPECT_EQ(Values(), breaks(m, 2, 0));
    EXPECT_EQ(Values({3}), breaks(m, 3, 0));
    EXPECT_EQ(Values({0}), breaks(m, 0, 0));
  }
  // Two points of one segment in reverse order cut the same interval, also the backward way.
  OdDbMlinePtr m = addMline(d.db.get(), d.one, line(3));
  VyMlineEdit::CutMLine(along(m, 0, 0, 7), along(m, 0, 0, 3), false, false);
  EXPECT_EQ(Values({0, 3, 7}), breaks(m, 0, 0));
  OdDbMlinePtr back = addMline(d.db.get(), d.one, square(), true);
  VyMlineEdit::CutMLineBackwards(along(back, 1, 0, 7), along(back, 1, 0, 3), false, false);
  EXPECT_EQ(Values({3, 7}), breaks(back, 1, 0));
  EXPECT_EQ(Values(), breaks(back, 0, 0));
  EXPECT_EQ(Values(), breaks(back, 2, 0));

  // Backward on a closed square between segments 1 and 3: from the start to the first point and
  // from the second point to the end of the closing segment.
  OdDbMlinePtr ring = addMline(d.db.get(), d.one, square(), true);
  VyMlineEdit::CutMLineInDirection(along(ring, 3, 0, 6), along(ring, 1, 0, 4), false, false, false);
  EXPECT_EQ(Values(), breaks(ring, 0, 0));
  EXPECT_EQ(Values({4}), breaks(ring, 1, 0));
  EXPECT_EQ(Values({0}), breaks(ring, 2, 0));
  EXPECT_EQ(Values({0, 6}), breaks(ring, 3, 0));

  // At one offset: alone, or with its twin.
  OdDbMlinePtr four = addMline(d.db.get(), d.pair, line(3));
  VyMlineEdit::CutMLine(along(four, 0, 0, 2), along(four, 0, 0, 4), false, true);
  EXPECT_EQ(Values({0, 2, 4}), breaks(four, 0, 0));
  EXPECT_EQ(Values({0}), breaks(four, 0, 1));
  VyMlineEdit::CutMLine(along(four, 1, 1, 2), along(four, 1, 1, 4), false, true);
  EXPECT_EQ(Values({0, 2, 4}), breaks(four, 1, 1));
  EXPECT_EQ(Values({0, 2, 4}), breaks(four, 1, 2));
  EXPECT_EQ(Values({0}), breaks(four, 1, 3));
}

TEST(VyMlineCutWeldTest, WeldsBetweenTwoPoints)
{
  Drawing d;
  OdDbMlinePtr m = addMline(d.db.get(), d.one, line(4));
  setParams(m, 1, 0, {0, 0, 3, 5});
  VyMlineEdit::WeldMLineElement(along(m, 1, 0, 2), along(m, 1, 0, 6));
  EXPECT_EQ(Values({0}), breaks(m, 1, 0));

  // An interval that holds only one end of a gap: the piece beyond the gap stays.
  OdDbMlinePtr wide = addMline(d.db.get(), d.one, line(4, 20));
  setParams(wide, 1, 0, {0, 0, 5, 10});
  VyMlineEdit::WeldMLineElement(along(wide, 1, 0, 7), along(wide, 1, 0, 12));
  EXPECT_EQ(Values({0, 5, 7}), breaks(wide, 1, 0));

  // Across segments, and back to unbroken after a cut.
  OdDbMlinePtr cut = addMline(d.db.get(), d.one, line(5));
  VyMlineEdit::CutMLine(along(cut, 1, 0, 2), along(cut, 3, 0, 3), false, false);
  VyMlineEdit::WeldMLineElement(along(cut, 3, 0, 3), along(cut, 1, 0, 2));
  for (int v = 0; v < 4; ++v)
    EXPECT_EQ(Values({0}), breaks(cut, v, 0)) << v;
  // Welding at the cut end of the last segment reaches the last vertex again.
  VyMlineEdit::CutMLine(along(cut, 3, 0, 4), along(cut, 3, 0, 10), false, false);
  EXPECT_EQ(Values(), breaks(cut, 4, 0));
  VyMlineEdit::WeldMLineElement(along(cut, 3, 0, 4), along(cut, 3, 0, 10));
  EXPECT_EQ(Values({0}), breaks(cut, 3, 0));
  EXPECT_EQ(Values({0}), breaks(cut, 4, 0));
}
