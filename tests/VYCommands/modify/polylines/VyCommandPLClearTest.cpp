/*
 * Builds lightweight polylines straight in a session's document, runs CLEARLWPOLYLINE on them and
 * checks the report text together with the vertices that remain. Input, expected result and
 * read-back share one small vertex struct, so a table row shows before and after in the same form.
 * Each row has its own session and ends with an undo that must restore the vertex count.
 */
#include "../VyModifyTestUtils.h"
#include "OdDbPolyline.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

using namespace VyModifyTest;

// CLEARLWPOLYLINE typed at the prompt.
namespace
{
struct V
{
  double x, y, bulge, width;
};

OdDbObjectId addPolyline(CVyDocument* document, const std::vector<V>& vertices, bool closed)
{
  OdSmartPtr<OdDbPolyline> p = OdDbPolyline::createObject();
  for (const V& v : vertices)
    p->addVertexAt(p->numVerts(), OdGePoint2d(v.x, v.y), v.bulge, v.width, v.width);
  p->setClosed(closed);
  return addEntity(document, p.get());
}

// Reads back only the start width, which is enough because addPolyline gives both ends of a
// segment the same one.
std::vector<V> verticesOf(OdDbObjectId id)
{
  std::vector<V> out;
  OdSmartPtr<OdDbPolyline> p = OdDbPolyline::cast(id.openObject().get());
  for (unsigned i = 0; i < p->numVerts(); ++i)
  {
    OdGePoint2d q;
    p->getPointAt(i, q);
    double s, e;
    p->getWidthsAt(i, s, e);
    out.push_back({q.x, q.y, p->getBulgeAt(i), s});
  }
  return out;
}
} // namespace

TEST(VyCommandPLClearTest, CoincidentVerticesGoAndTheLastOfARunKeepsItsSegment)
{
  // In a run the last vertex survives with its own bulge and width: A A A B leaves 0.3 and 3 on A.
  // Across the closing joint it is the last vertex that goes, so (5,5) keeps its 0.4. Without the
  // closed flag the same points stay as they are. A distance of 1e-12 still counts as coincident.
  const struct
  {
    const char* name;
    std::vector<V> vertices;
    bool closed;
    std::vector<V> left;
    const char* message;
  } cases[] = {
    {"A A A B",
     {{0, 0, 0.1, 1}, {0, 0, 0.2, 2}, {0, 0, 0.3, 3}, {5, 0, 0, 0}},
     false,
     {{0, 0, 0.3, 3}, {5, 0, 0, 0}},
     "Removed 2 vertices in 1 Polylines from 1 selected."},
    {"closed, last on first",
     {{0, 0, 0, 0}, {5, 0, 0, 0}, {5, 5, 0.4, 1}, {0, 0, 0, 0}},
     true,
     {{0, 0, 0, 0}, {5, 0, 0, 0}, {5, 5, 0.4, 1}},
     "Removed 1 vertices in 1 Polylines from 1 selected."},
    {"open, last on first",
     {{0, 0, 0, 0}, {5, 0, 0, 0}, {5, 5, 0.4, 1}, {0, 0, 0, 0}},
     false,
     {{0, 0, 0, 0}, {5, 0, 0, 0}, {5, 5, 0.4, 1}, {0, 0, 0, 0}},
     "Removed 0 vertices in 0 Polylines from 1 selected."},
    {"all on one point",
     {{2, 2, 0, 0}, {2, 2, 0, 0}, {2, 2 + 1e-12, 0, 0}},
     true,
     {{2, 2 + 1e-12, 0, 0}},
     "Removed 2 vertices in 1 Polylines from 1 selected."},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    const OdDbObjectId id = addPolyline(session.Document(), c.vertices, c.closed);
    const QString out = session.Run({"CLEARLWPOLYLINE", "ALL", ""});
    EXPECT_TRUE(out.contains(c.message)) << out.toStdString();
    const std::vector<V> left = verticesOf(id);
    ASSERT_EQ(left.size(), c.left.size());
    for (size_t i = 0; i < left.size(); ++i)
    {
      EXPECT_NEAR(left[i].x, c.left[i].x, 1e-9) << i;
      EXPECT_NEAR(left[i].y, c.left[i].y, 1e-9) << i;
      EXPECT_EQ(left[i].bulge, c.left[i].bulge) << i;
      EXPECT_EQ(left[i].width, c.left[i].width) << i;
    }
    session.Run({"U"});
    EXPECT_EQ(verticesOf(id).size(), c.vertices.size());
  }
}

TEST(VyCommandPLClearTest, OtherEntitiesAreNotCountedAndACancelTellsNothing)
{
  VyTestSession session;
  // The line's ends coincide as well, yet it must not enter the count: the report says 1 selected,
  // not 2.
  addLine(session.Document(), {0, 0, 0}, {0, 0, 0});
  addPolyline(session.Document(), {{0, 0, 0, 0}, {1, 0, 0, 0}}, false);
  QString out = session.Run({"CLEARLWPOLYLINE", "ALL", ""});
  EXPECT_TRUE(out.contains("Removed 0 vertices in 0 Polylines from 1 selected.")) << out.toStdString();
  out = session.Run({"CLEARLWPOLYLINE", "*Cancel*"});
  EXPECT_FALSE(out.contains("Removed")) << out.toStdString();
}
