// The element break model: chunks read from and written to the element parameters.
#include "VyMlineExt.h"
#include "VyMlineFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace VyMlineFixture;

namespace
{
typedef std::vector<double> Values;
typedef std::vector<std::pair<double, double>> Ranges;

OdGeIntervalArray chunks(const Ranges& ranges)
{
  OdGeIntervalArray out;
  for (const auto& r : ranges)
    out.emplace_back(r.first, r.second, 1e-12);
  return out;
}

Ranges read(const CVyMlineExt& ext, int vertex, int element)
{
  OdGeIntervalArray found;
  ext.GetChunks(vertex, element, found);
  Ranges out;
  for (const OdGeInterval& c : found)
    out.emplace_back(c.isBoundedBelow() ? c.lowerBound() : -1e300, c.isBoundedAbove() ? c.upperBound() : 1e300);
  return out;
}

struct Line
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId style = makeStyle(db.get(), L"ONE", {0.0});
  // Four vertices 10 apart along X: segment 1 is a middle segment of length 10.
  OdDbMlinePtr m = addMline(db.get(), style, line(4));
  CVyMlineExt ext{m};
};
} // namespace

TEST(VyMlineBreakModelTest, ParametersReadAsChunksOfAMiddleSegment)
{
  const struct
  {
    const char* name;
    Values stored;
    Ranges expected;
  } cases[] = {
    {"unbroken", {0, 0}, {{0, 10}}},
    {"two pieces", {0, 2, 4, 7}, {{2, 4}, {7, 10}}},
    {"not drawn", {0}, {}},
    {"beyond a shorter segment", {0, 12, 15}, {}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Line l;
    setParams(l.m, 1, 0, c.stored);
    EXPECT_EQ(c.expected, read(l.ext, 1, 0));
  }
}

TEST(VyMlineBreakModelTest, ChunksAreWrittenCutAndWelded)
{
  const struct
  {
    const char* name;
    Values before;
    char edit; // s set, c cut, w weld, p clear parameters
    Ranges given;
    Values after;
  } cases[] = {
    {"write unbroken", {0, 0}, 's', {{0, 10}}, {0}},
    {"write two pieces", {0, 0}, 's', {{2, 4}, {7, 10}}, {2, 4, 7}},
    {"write outside the segment", {0, 0}, 's', {{11, 12}}, {}},
    {"write a piece too short", {0, 0}, 's', {{3, 3 + 1e-11}}, {}},
    {"cut a gap", {0, 0}, 'c', {{3, 5}}, {0, 3, 5}},
    {"cut everything", {0, 0}, 'c', {{0, 10}}, {}},
    {"weld across a gap", {0, 0, 3, 5}, 'w', {{2, 6}}, {0}},
    {"weld between pieces", {0, 0, 1, 6, 7, 8, 9}, 'w', {{4, 5}}, {0, 1, 4, 5, 6, 7, 8, 9}},
    {"clear nothing", {0, 2, 4, 7}, 'p', {{8, 9}}, {2, 4, 7}},
    {"clear everything", {0, 2, 4, 7}, 'p', {{0, 10}}, {0}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Line l;
    setParams(l.m, 1, 0, c.before);
    const OdGeInterval given = chunks(c.given).front();
    switch (c.edit)
    {
    case 's': l.ext.SetChunks(1, 0, chunks(c.given)); break;
    case 'c': l.ext.CutElement(1, 0, given); break;
    case 'w': l.ext.WeldElement(1, 0, given); break;
    default: l.ext.ClearParams(1, 0, given); break;
    }
    EXPECT_EQ(c.after, breaks(l.m, 1, 0));
  }
}

TEST(VyMlineBreakModelTest, TheEndsOfAnOpenMultiline)
{
  Line l;
  // Before the first vertex.
  setParams(l.m, 0, 0, {0, -2});
  EXPECT_EQ(Ranges({{-2, 10}}), read(l.ext, 0, 0));
  // Beyond the last vertex: (m, 0) stops there, (m, 0, 3) runs on for 3.
  EXPECT_TRUE(read(l.ext, 3, 0).empty());
  setParams(l.m, 3, 0, {0, 0, 3});
  EXPECT_EQ(Ranges({{0, 3}}), read(l.ext, 3, 0));
  setParams(l.m, 1, 0, {0, 2, 4, 7});
  l.ext.Simplify();
  EXPECT_EQ(Values({-2}), breaks(l.m, 0, 0));
  EXPECT_EQ(Values({0}), breaks(l.m, 1, 0));
  EXPECT_EQ(Values({0, 3}), breaks(l.m, 3, 0));

  // Cutting away the end of the last segment: the last vertex says the element stops short,
  // and a weld there says again that it reaches the vertex.
  Line e;
  e.ext.CutElement(2, 0, OdGeInterval(6.0, 10.0, 1e-12));
  EXPECT_EQ(Values({0, 6}), breaks(e.m, 2, 0));
  EXPECT_EQ(Values(), breaks(e.m, 3, 0));
  e.ext.WeldElement(2, 0, OdGeInterval(6.0, 10.0, 1e-12));
  EXPECT_EQ(Values({0}), breaks(e.m, 2, 0));
  EXPECT_EQ(Values({0}), breaks(e.m, 3, 0));
  // Clearing the break values at the cut end does the same.
  e.ext.CutElement(2, 0, OdGeInterval(6.0, 10.0, 1e-12));
  e.ext.ClearParams(2, 0, OdGeInterval(5.0, 10.0, 1e-12));
  EXPECT_EQ(Values({0}), breaks(e.m, 2, 0));
  EXPECT_EQ(Values({0}), breaks(e.m, 3, 0)) << "the last vertex follows a clear";
  // Indices out of range change nothing.
  e.ext.ClearParams(7, 0, OdGeInterval(0.0, 10.0, 1e-12));
  e.ext.ClearParams(1, 5, OdGeInterval(0.0, 10.0, 1e-12));
  e.ext.SetChunks(-1, 0, {});
  EXPECT_EQ(Values({0}), breaks(e.m, 1, 0));
}

TEST(VyMlineBreakModelTest, GeometryQueriesAndText)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  const OdDbObjectId pair = makeStyle(db.get(), L"PAIR", {0.5, 0.0, 0.0, -0.5});
  OdDbMlinePtr open = addMline(db.get(), pair, line(3));
  OdDbMlinePtr closed = addMline(db.get(), pair, square(), true);
  CVyMlineExt a(open), b(closed);
  EXPECT_EQ(4, a.GetElementCount());
  EXPECT_EQ(-1, a.GetNextVert(2));
  EXPECT_EQ(0, b.GetNextVert(3));
  EXPECT_EQ(-1, b.GetNextVert(4));
  std::vector<int> same;
  a.GetDuplicateElements(0, same);
  EXPECT_EQ(std::vector<int>({0}), same);
  a.GetDuplicateElements(2, same);
  EXPECT_EQ(std::vector<int>({1, 2}), same);
  const CVyPointOnMline end = b.GetEndPoint(0);
  EXPECT_EQ(3, end.m_seg);
  EXPECT_TRUE(end.m_point.isEqualTo(b.GetElementStart(0, 0)));
  EXPECT_EQ(0, a.GetMiterDist(5, 0));
  EXPECT_EQ(0, a.GetMiterDist(0, -2));

  // The debug text of an unbroken element with miter distance 0.5 on a segment of length 10.
  EXPECT_TRUE(a.Print().contains("vertex: 1, element: 0\n0.5, 0.0, \n[0.0 .. 10.0]\n")) << qPrintable(a.Print());
  EXPECT_EQ("(-inf .. 10.0]", CVyMlineExt::GetIntervalText(a.GetElementBounds(0, 0)));
  EXPECT_EQ("[0.0 .. inf)", CVyMlineExt::GetIntervalText(a.GetElementBounds(2, 0)));
}

TEST(VyMlineBreakModelTest, CoincidentVerticesGiveNoNaN)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbMlinePtr m = addMline(db.get(), db->getCMLSTYLE(), {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)});
  CVyMlineExt ext(m);
  for (int v = 0; v < 3; ++v)
    for (int e = 0; e < 2; ++e)
    {
      const OdGePoint3d s = ext.GetElementStart(v, e);
      EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y)) << v << " " << e;
    }
  ext.CutElement(1, 0, OdGeInterval(2.0, 4.0, 1e-12));
  EXPECT_EQ(Values({0, 2, 4}), breaks(m, 1, 0));
}

TEST(VyMlineBreakModelTest, TheEntityKeepsAndDrawsItsPieces)
{
  Line l;
  setParams(l.m, 1, 0, {0, 2, 4, 7});
  // Moving a vertex keeps the break values; the miter distance follows the new corner.
  l.m->moveVertexAt(2, OdGePoint3d(20, 5, 0));
  EXPECT_EQ(Values({2, 4, 7}), breaks(l.m, 1, 0));
  l.m->moveVertexAt(2, OdGePoint3d(20, 0, 0));
  OdMLSegmentArray wrong(3);
  EXPECT_THROW(l.m->setParametersAt(1, wrong), OdError);
  // Segment 0 whole, 2 to 4 of segment 1, then 7 onwards through the end: three pieces.
  OdRxObjectPtrArray lines;
  l.m->explode(lines);
  EXPECT_EQ(4u, lines.size());
  // The closest point of a drawn piece: a pick in the gap goes to the nearer end of it.
  EXPECT_TRUE(l.m->getClosestPointTo(OdGePoint3d(15, 1, 0), OdGeVector3d::kZAxis, false, true)
                .isEqualTo(OdGePoint3d(14, 0, 0)));
  EXPECT_TRUE(l.m->getClosestPointTo(OdGePoint3d(25, 3, 5), OdGeVector3d::kZAxis, false, true)
                .isEqualTo(OdGePoint3d(25, 0, 0)));
}
