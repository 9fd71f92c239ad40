// Break data kept across added and removed vertices.
#include "VyMlineExt.h"
#include "VyMlineFixture.h"

#include <gtest/gtest.h>

using namespace VyMlineFixture;

namespace
{
typedef std::vector<double> Values;

struct Drawing
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId one = makeStyle(db.get(), L"ONE", {0.0});
};

void expectUnbroken(const OdDbMlinePtr& m)
{
  for (int v = 0; v < m->numVertices(); ++v)
    EXPECT_EQ(Values({0}), breaks(m, v, 0)) << "vertex " << v;
}
} // namespace

TEST(VyMlineVerticesTest, AddingAVertex)
{
  Drawing d;
  OdDbMlinePtr plain = addMline(d.db.get(), d.one, line(4));
  CVyMlineExt(plain).AddVertex(CVyPointOnMline{plain, 1, -2, 0, OdGePoint3d(15, 0, 0)});
  ASSERT_EQ(5, plain->numVertices());
  EXPECT_TRUE(plain->vertexAt(2).isEqualTo(OdGePoint3d(15, 0, 0)));
  EXPECT_TRUE(plain->vertexAt(3).isEqualTo(OdGePoint3d(20, 0, 0)));
  EXPECT_TRUE(plain->vertexAt(4).isEqualTo(OdGePoint3d(30, 0, 0)));
  expectUnbroken(plain);

  // A gap before the new vertex stays where it was; one beyond it goes; later segments keep
  // their own gaps.
  OdDbMlinePtr gaps = addMline(d.db.get(), d.one, line(4));
  setParams(gaps, 1, 0, {0, 0, 2, 3, 7, 8});
  setParams(gaps, 2, 0, {0, 0, 4, 6});
  CVyMlineExt(gaps).AddVertex(CVyPointOnMline{gaps, 1, -2, 0, OdGePoint3d(15, 0, 0)});
  EXPECT_EQ(Values({0, 2, 3}), breaks(gaps, 1, 0));
  EXPECT_EQ(Values({0}), breaks(gaps, 2, 0));
  EXPECT_EQ(Values({0, 4, 6}), breaks(gaps, 3, 0));

  // On the closing segment of a closed multiline the vertex comes last.
  OdDbMlinePtr ring = addMline(d.db.get(), d.one, square(), true);
  CVyMlineExt(ring).AddVertex(CVyPointOnMline{ring, 3, -2, 0, OdGePoint3d(0, 5, 0)});
  ASSERT_EQ(5, ring->numVertices());
  EXPECT_TRUE(ring->vertexAt(4).isEqualTo(OdGePoint3d(0, 5, 0)));
  expectUnbroken(ring);
}

TEST(VyMlineVerticesTest, RemovingAVertex)
{
  Drawing d;
  // The first vertex of an open multiline: the former segment 1 becomes segment 0 with its gap.
  OdDbMlinePtr first = addMline(d.db.get(), d.one, line(4));
  setParams(first, 0, 0, {0, 0, 1, 2});
  setParams(first, 1, 0, {0, 0, 4, 6});
  CVyMlineExt(first).RemoveVertex(0);
  ASSERT_EQ(3, first->numVertices());
  EXPECT_TRUE(first->vertexAt(0).isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_EQ(Values({0, 4, 6}), breaks(first, 0, 0));
  EXPECT_EQ(Values({0}), breaks(first, 1, 0));

  // A middle vertex of a bent multiline: the merged segment keeps what its vertex has, the one
  // after it gets its gap back although its start moved.
  OdDbMlinePtr bent = addMline(d.db.get(), d.one, {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0),
                                                   OdGePoint3d(10, 20, 0)});
  setParams(bent, 2, 0, {0, 0, 3, 5});
  CVyMlineExt(bent).RemoveVertex(1);
  ASSERT_EQ(3, bent->numVertices());
  EXPECT_EQ(Values({0}), breaks(bent, 0, 0));
  EXPECT_EQ(Values({0, 3, 5}), breaks(bent, 1, 0));

  // The last vertex: nothing to restore.
  OdDbMlinePtr last = addMline(d.db.get(), d.one, line(4));
  setParams(last, 1, 0, {0, 0, 4, 6});
  CVyMlineExt(last).RemoveVertex(3);
  ASSERT_EQ(3, last->numVertices());
  EXPECT_EQ(Values({0, 4, 6}), breaks(last, 1, 0));

  // Out of range: nothing happens.
  CVyMlineExt(last).RemoveVertex(3);
  CVyMlineExt(last).RemoveVertex(-1);
  EXPECT_EQ(3, last->numVertices());
}

TEST(VyMlineVerticesTest, CuttingBySavedChunks)
{
  Drawing d;
  OdDbMlinePtr m = addMline(d.db.get(), d.one, line(4));
  CVyMlineExt ext(m);
  CVyMlineExt::SegmentChunks unbroken;
  ext.GetSegmentChunks(1, unbroken);
  ASSERT_EQ(1u, unbroken.size());
  ASSERT_EQ(1u, unbroken[0].size());
  EXPECT_TRUE(unbroken[0][0].isUnBounded()) << "an unbroken segment in open form";
  ext.CutElementByChunks(1, 0, unbroken[0], 0.0);
  EXPECT_EQ(Values({0}), breaks(m, 1, 0));
  ext.CutElementByChunks(1, 0, {}, 0.0);
  EXPECT_EQ(Values(), breaks(m, 1, 0));
}
