// Points located on multilines, and the element collector beneath them.
#include "VyMLineElementCollector.h"
#include "VyMlineEdit.h"
#include "VyMlineExt.h"
#include "VyMlineFixture.h"
#include "VyMlineVect.h"

#include "OdDbLine.h"

#include <gtest/gtest.h>

using namespace VyMlineFixture;
typedef CVyMLineElementCollector::ElementInfo Piece;

namespace
{
struct Drawing
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId standard = db->getCMLSTYLE();
  OdDbObjectId four = makeStyle(db.get(), L"FOUR", {1.5, 0.5, -0.5, -1.5});
  OdDbObjectId twins = makeStyle(db.get(), L"TWINS", {0.5, 0.5, -0.5});
};

std::vector<std::pair<int, int>> keys(const CVyMLineElementCollector& c)
{
  std::vector<std::pair<int, int>> out;
  for (const auto& entry : c.GetElements())
    out.push_back(entry.first);
  return out;
}
} // namespace

TEST(VyMlinePointsTest, PointsAreLocatedOnElements)
{
  Drawing d;
  OdDbMlinePtr m = addMline(d.db.get(), d.standard, line(4));
  CVyPointOnMline found;
  // The element start at vertex 1, where segments 0 and 1 meet, is reported in segment 0.
  ASSERT_TRUE(VyMlineVect::FindPointOnMLine(m, OdGePoint3d(10, 0.5, 0), found));
  EXPECT_EQ(0, found.m_seg);
  EXPECT_EQ(0, found.m_elem);
  ASSERT_TRUE(VyMlineVect::FindPointOnMLine(m, OdGePoint3d(25, -0.5, 0), found));
  EXPECT_EQ(2, found.m_seg);
  EXPECT_EQ(1, found.m_elem);
  EXPECT_TRUE(found.m_point.isEqualTo(OdGePoint3d(25, -0.5, 0)));

  // Far from every element: false, and the record stays as it was.
  CVyPointOnMline untouched;
  untouched.m_seg = 7;
  EXPECT_FALSE(VyMlineVect::FindPointOnMLine(m, OdGePoint3d(25, 0.2, 0), untouched));
  EXPECT_EQ(7, untouched.m_seg);
  EXPECT_FALSE(untouched.m_mline);

  // A part that was cut away is found where the element would run.
  CVyMlineExt(m).CutElement(1, 0, OdGeInterval(2.0, 8.0, 1e-12));
  ASSERT_TRUE(VyMlineVect::FindPointOnMLine(m, OdGePoint3d(15, 0.5, 0), found));
  EXPECT_EQ(1, found.m_seg);

  // Two elements at one offset: the lower index.
  OdDbMlinePtr t = addMline(d.db.get(), d.twins, line(2));
  ASSERT_TRUE(VyMlineVect::FindPointOnMLine(t, OdGePoint3d(4, 0.5, 0), found));
  EXPECT_EQ(0, found.m_elem);
}

TEST(VyMlinePointsTest, DistancesOrderAndClosestVertices)
{
  Drawing d;
  OdDbMlinePtr m = addMline(d.db.get(), d.standard, line(4));
  const OdGePoint3d start = CVyMlineExt(m).GetElementStart(1, 0);
  EXPECT_DOUBLE_EQ(0.0, (CVyPointOnMline{m, 1, 0, 0, start}.GetDistToElemStart()));
  EXPECT_DOUBLE_EQ(-3.0, (CVyPointOnMline{m, 1, 0, 0, start - OdGeVector3d(3, 0, 0)}.GetDistToElemStart()));
  EXPECT_DOUBLE_EQ(4.0, (CVyPointOnMline{m, 1, 0, 0, start + OdGeVector3d(4, 0, 0)}.GetDistToElemStart()));
  EXPECT_TRUE((CVyPointOnMline{m, 2, 0, 0, OdGePoint3d(25, 0.5, 0)} < CVyPointOnMline{m, 3, 0, 0, OdGePoint3d(30, 0.5, 0)}));
  EXPECT_FALSE((CVyPointOnMline{m, 3, 0, 0, OdGePoint3d(30, 0.5, 0)} < CVyPointOnMline{m, 2, 0, 0, OdGePoint3d(25, 0.5, 0)}));

  EXPECT_EQ(1, (CVyPointOnMline{m, 0, 0, 0, OdGePoint3d(7, 0, 0)}.GetClosestVertex()));
  EXPECT_EQ(0, (CVyPointOnMline{m, 0, 0, 0, OdGePoint3d(5, 0, 0)}.GetClosestVertex())) << "a tie goes to the start";
  EXPECT_EQ(3, (CVyPointOnMline{m, 3, 0, 0, OdGePoint3d(34, 0, 0)}.GetClosestVertex()));
  OdDbMlinePtr ring = addMline(d.db.get(), d.standard, square(), true);
  EXPECT_EQ(0, (CVyPointOnMline{ring, 3, 0, 0, OdGePoint3d(0, 2, 0)}.GetClosestVertex()));

  CVyPointOnMline a{m, 0, 0, 0, OdGePoint3d(1, 0, 0)}, b{m, 1, 1, 0, OdGePoint3d(2, 0, 0)};
  EXPECT_TRUE(CVyMLineIntersectionPoint(a, b).GetPoint().isEqualTo(OdGePoint3d(1, 0, 0)));
}

TEST(VyMlinePointsTest, TheCollectorGivesThePiecesOfEveryElement)
{
  Drawing d;
  OdDbMlinePtr m = addMline(d.db.get(), d.four, line(7));
  CVyMLineElementCollector all, outer;
  EXPECT_TRUE(all.Collect(m, true));
  EXPECT_EQ(24u, all.GetElements().size());
  EXPECT_TRUE(outer.Collect(m, false));
  std::vector<std::pair<int, int>> expected;
  for (int s = 0; s < 6; ++s)
  {
    expected.emplace_back(s, 0);
    expected.emplace_back(s, 3);
  }
  EXPECT_EQ(expected, keys(outer));
  const Piece* piece = all.GetElementAt(2, 1);
  ASSERT_TRUE(piece);
  EXPECT_TRUE(piece->m_line.startPoint().isEqualTo(OdGePoint3d(20, 0.5, 0)));
  EXPECT_EQ(m.get(), piece->m_mline.get()) << "pieces name the collected multiline, not its copy";
  EXPECT_FALSE(all.GetElementAt(6, 0));
  std::vector<int> segs;
  for (const Piece& p : CVyMLineElementCollector::GetElementList(all.GetElements(), 1, 5, 2))
    segs.push_back(p.m_seg);
  EXPECT_EQ(std::vector<int>({2, 3, 4, 5}), segs);
  EXPECT_EQ(6u, all.GetMainElementList().size());

  // A two-element style keeps both; nothing is written to the drawing.
  OdDbMlinePtr two = addMline(d.db.get(), d.standard, line(2));
  CVyMLineElementCollector pair;
  pair.Collect(two, false);
  const std::vector<std::pair<int, int>> both{{0, 0}, {0, 1}};
  EXPECT_EQ(both, keys(pair));
  OdDbDictionaryPtr styles = d.db->getMLStyleDictionaryId().safeOpenObject();
  EXPECT_FALSE(styles->has(L"Standard_SIMP"));

  // A multiline in no drawing is collected from a copy of itself.
  OdDbMlinePtr loose = OdDbMline::createObject();
  loose->setStyle(d.standard);
  loose->appendSeg(OdGePoint3d(0, 0, 0));
  loose->appendSeg(OdGePoint3d(5, 0, 0));
  CVyMLineElementCollector free;
  EXPECT_TRUE(free.Collect(loose, true));
  EXPECT_EQ(2u, free.GetElements().size());

  // One that cannot be copied gives nothing and says so.
  OdDbMlinePtr gone = addMline(d.db.get(), d.standard, line(3));
  gone->erase();
  CVyMLineElementCollector none;
  EXPECT_FALSE(none.Collect(gone, true));
  EXPECT_TRUE(none.GetElements().empty());
}

TEST(VyMlinePointsTest, PiecesIntersect)
{
  Drawing d;
  // A two-vertex multiline: each piece has a backward and a forward ray.
  OdDbMlinePtr m = addMline(d.db.get(), d.standard, line(2));
  CVyMLineElementCollector c;
  c.Collect(m, true);
  const Piece& top = *c.GetElementAt(0, 0);
  ASSERT_EQ(2u, top.m_extensionRays.size());
  EXPECT_EQ(-1, top.GetExtensionDir(top.m_extensionRays[0]));
  EXPECT_EQ(1, top.GetExtensionDir(top.m_extensionRays[1]));

  // A crossing line beyond the end: found on the forward ray only when A may extend.
  OdDbMlinePtr cross = addMline(d.db.get(), d.standard, {OdGePoint3d(15, -5, 0), OdGePoint3d(15, 5, 0)});
  CVyMLineElementCollector other;
  other.Collect(cross, true);
  const Piece& across = *other.GetElementAt(0, 0);
  CVyMLineIntersectionPoint hit;
  EXPECT_FALSE(Piece::Intersect(top, across, false, false, hit));
  ASSERT_TRUE(Piece::Intersect(top, across, true, false, hit));
  EXPECT_EQ(1, hit.GetOnFirstMLine().m_extensionDir);
  EXPECT_EQ(0, hit.GetOnSecondMLine().m_extensionDir);
  EXPECT_TRUE(hit.GetPoint().isEqualTo(OdGePoint3d(14.5, 0.5, 0)));
  EXPECT_EQ(4u, VyMlineVect::IntersectElements(CVyMLineElementCollector::GetElementList(c.GetElements()),
                                               CVyMLineElementCollector::GetElementList(other.GetElements()), true,
                                               false)
                  .size());

  // Parallel rays never meet, even when both may extend.
  OdDbMlinePtr after = addMline(d.db.get(), d.standard, {OdGePoint3d(20, 1.0, 0), OdGePoint3d(30, 1.0, 0)});
  CVyMLineElementCollector third;
  third.Collect(after, true);
  EXPECT_FALSE(Piece::Intersect(top, *third.GetElementAt(0, 1), true, true, hit));

  // Segments of one multiline that meet at a vertex, and the closing and first segments of a
  // closed one, never intersect.
  OdDbMlinePtr ring = addMline(d.db.get(), d.standard, square(), true);
  CVyMLineElementCollector r;
  r.Collect(ring, true);
  EXPECT_FALSE(Piece::Intersect(*r.GetElementAt(0, 0), *r.GetElementAt(1, 1), true, true, hit));
  EXPECT_FALSE(Piece::Intersect(*r.GetElementAt(3, 0), *r.GetElementAt(0, 1), true, true, hit));
  EXPECT_TRUE(r.GetElementAt(0, 0)->m_extensionRays.empty());
  EXPECT_TRUE(Piece::Intersect(*r.GetElementAt(0, 0), *r.GetElementAt(2, 0), false, false, hit) == false);
}
