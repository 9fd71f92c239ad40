/*
 * Checks that the spatial index of a drawing answers box queries correctly while the drawing
 * changes and when it holds many entities. One test edits, erases, undoes and redoes a line under
 * a live index; the other compares random queries with a plain scan.
 */
#include "CVyEntityIndex.h"
#include "VyTestShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{
// Puts ids into one order, so that results are compared by content and not by the order in which
// the index finds them.
std::vector<OdDbObjectId> sorted(std::vector<OdDbObjectId> ids)
{
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<OdDbObjectId> inBox(const CVyEntityIndex& index, double x0, double y0, double x1, double y1)
{
  std::vector<OdDbObjectId> ids;
  index.query(OdGeExtents2d(OdGePoint2d(x0, y0), OdGePoint2d(x1, y1)), ids);
  return sorted(ids);
}
} // namespace

TEST(CVyEntityIndex, FollowsTheDrawingThroughAppendChangeEraseAndUndo)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  const OdDbObjectId before = vyAddLine(db.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  CVyEntityIndex index(db.get());
  EXPECT_EQ(index.size(), 1u);

  // The append, the move and the erasing below all fall into this one record, so a single undo
  // takes them back together.
  db->startUndoRecord();
  const OdDbObjectId line = vyAddLine(db.get(), OdGePoint3d(10, 10, 0), OdGePoint3d(11, 11, 0));
  EXPECT_EQ(inBox(index, 9, 9, 12, 12), std::vector<OdDbObjectId>{line});

  {
    VyTestShapePtr shape = VyTestShape::cast(line.openObject(OdDb::kForWrite).get());
    shape->setPoints({OdGePoint3d(20, 20, 0), OdGePoint3d(21, 21, 0)});
  }
  EXPECT_TRUE(inBox(index, 9, 9, 12, 12).empty());
  EXPECT_EQ(inBox(index, 19, 19, 22, 22), std::vector<OdDbObjectId>{line});

  line.openObject(OdDb::kForWrite)->erase(true);
  EXPECT_TRUE(inBox(index, 19, 19, 22, 22).empty());
  // An erased object opens only when the second argument asks for it.
  line.openObject(OdDb::kForWrite, true)->erase(false);
  EXPECT_EQ(inBox(index, 19, 19, 22, 22), std::vector<OdDbObjectId>{line});

  // Undo takes the appended line away again, redo brings it back.
  db->undo();
  EXPECT_TRUE(inBox(index, -100, -100, 100, 100) == std::vector<OdDbObjectId>{before});
  db->redo();
  // Redo restores the moved position, not the one at which the line was appended.
  EXPECT_EQ(inBox(index, 19, 19, 22, 22), std::vector<OdDbObjectId>{line});
}

TEST(CVyEntityIndex, FindsWhatAScanOfEveryEntityFinds)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  // The fixed seed repeats the same drawing and queries in each run, so a failure can be
  // reproduced.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> pos(0.0, 100.0), len(-3.0, 3.0);
  struct Entry
  {
    OdDbObjectId id;
    double x0, y0, x1, y1;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < 2000; ++i)
  {
    const OdGePoint3d a(pos(random), pos(random), 0);
    const OdGePoint3d b = a + OdGeVector3d(len(random), len(random), 0);
    entries.push_back({vyAddLine(db.get(), a, b), std::min(a.x, b.x), std::min(a.y, b.y),
                       std::max(a.x, b.x), std::max(a.y, b.y)});
  }
  CVyEntityIndex index(db.get());
  for (int q = 0; q < 50; ++q)
  {
    const double x = pos(random), y = pos(random), w = 5 * std::abs(len(random));
    std::vector<OdDbObjectId> expected;
    // Boxes that merely touch count as a hit, so the index must include its edges as well.
    for (const Entry& e : entries)
      if (e.x0 <= x + w && e.x1 >= x && e.y0 <= y + w && e.y1 >= y)
        expected.push_back(e.id);
    EXPECT_EQ(inBox(index, x, y, x + w, y + w), sorted(expected));
  }
  // A reversed box finds nothing rather than everything.
  EXPECT_TRUE(inBox(index, 50, 50, 10, 10).empty());
}
