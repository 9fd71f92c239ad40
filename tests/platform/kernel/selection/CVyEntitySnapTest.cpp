/*
 * Builds a small drawing of a line, a circle and an arc, and runs point and selection requests on
 * it with queued picks and typed replies. The snap test sets the drawing's snap mode, picks near a
 * feature and expects the exact point; the selection test gathers entities by box, with and
 * without a class filter.
 */
#include "CVyEntityIndex.h"
#include "CVyInputPointManager.h"
#include "CVyQueuedCommandLine.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
const double kPi = 3.14159265358979323846;

// The drawing's own entities give their snap points and intersections: a line (0,0)-(10,0),
// a circle at (5,3) of radius 5 that crosses it at (1,0) and (9,0),
// and an arc at (30,0) of radius 4 from 0 to 180 degrees.
class EntitySnaps : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db = new OdDbDatabase();
    OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(OdGePoint3d(0, 0, 0));
    l->setEndPoint(OdGePoint3d(10, 0, 0));
    line = space->appendOdDbEntity(l.get());
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setCenter(OdGePoint3d(5, 3, 0));
    c->setRadius(5);
    circle = space->appendOdDbEntity(c.get());
    OdDbArcPtr a = OdDbArc::createObject();
    a->setCenter(OdGePoint3d(30, 0, 0));
    a->setRadius(4);
    a->setStartAngle(0);
    a->setEndAngle(kPi);
    arc = space->appendOdDbEntity(a.get());
    // Lets go of the block opened for writing before the index reads the drawing.
    space = nullptr;
    index = std::make_unique<CVyEntityIndex>(db.get());
    io.SetDatabase(db.get());
    io.SetEntityIndex(index.get());
    io.GetInputPointManager()->SetUnitsPerPixel(0.1);
  }

  // Members are destroyed in reverse order, so the input object goes before the index it points
  // to, and the index before its database.
  OdDbDatabasePtr db;
  OdDbObjectId line, circle, arc;
  std::unique_ptr<CVyEntityIndex> index;
  CVyQueuedCommandLine commandLine;
  CVyUserIO io{&commandLine};
};
} // namespace

TEST_F(EntitySnaps, SnapPointsComeFromTheEntities)
{
  struct Case
  {
    int osmode;
    OdGePoint3d cursor;
    OdGePoint3d expected;
    int mode;
  };
  // The reported mode is the position of the snap bit counted from one: 0x10 is the fifth bit and
  // gives 5. Mode 0 means that nothing was snapped and the cursor point is returned unchanged.
  const Case cases[] = {
    {0x1, {9.7, 0.3, 0}, {10, 0, 0}, 1},
    {0x2, {5.3, -0.4, 0}, {5, 0, 0}, 2},
    {0x4, {5.2, 7.8, 0}, {5, 3, 0}, 3},
    {0x10, {0.3, 3.2, 0}, {0, 3, 0}, 5},
    {0x20, {8.8, 0.3, 0}, {9, 0, 0}, 6}, // exact: the line crosses the circle at x = 5 + 4
    {0x200, {3, 0.5, 0}, {3, 0, 0}, 10},
    {0x1, {26.3, 0.2, 0}, {26, 0, 0}, 1},
    {0x10, {29.8, 3.7, 0}, {30, 4, 0}, 5},
    {0x10, {29.8, -3.7, 0}, {29.8, -3.7, 0}, 0}, // the arc has no lower quadrant
  };
  for (const Case& k : cases)
  {
    db->setOSMODE(OdInt16(k.osmode));
    commandLine.Pick(k.cursor);
    OdGePoint3d p;
    ASSERT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyNormal);
    EXPECT_TRUE(p.isEqualTo(k.expected, OdGeTol(1e-9))) << "osmode " << k.osmode << " gave " << p.x << "," << p.y;
    const CVySnapInfo* info = io.GetInputPointManager()->GetSnapInfo();
    EXPECT_EQ(info ? info->mode : 0, k.mode) << "osmode " << k.osmode;
  }
  // Perpendicular and tangent from the base point of the request.
  db->setOSMODE(0x80);
  const OdGePoint3d above(4, 20, 0);
  commandLine.Pick(OdGePoint3d(4.2, 0.3, 0));
  OdGePoint3d p;
  ASSERT_EQ(io.GetPoint(L"p: ", nullptr, &above, p), kVyNormal);
  // The foot of the perpendicular from (4,20) to the line on the x axis is (4,0), not the point
  // nearest to the cursor, which would be (4.2,0).
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(4, 0, 0), OdGeTol(1e-9)));
}

TEST_F(EntitySnaps, SelectionWithAClassFilter)
{
  CVySelectionSet set;
  set.AddClassFilter(OdDbLine::desc());
  // The box from (-20,-20) to (40,20) reaches all three entities, so the filter alone keeps out
  // the circle and the arc.
  commandLine.Type({"C", "-20,-20", "40,20", ""});
  EXPECT_EQ(io.GetSelection(CVyString(), &set), kVyNormal);
  EXPECT_EQ(set.Ids(), std::vector<OdDbObjectId>{line});
  set.ClearClassFilters();
  set.Clear();
  // The circle spans (0,-2) to (10,8) and fits inside this window together with the line; the arc
  // begins at x = 26 and stays outside.
  commandLine.Type({"W", "-1,-3", "11,8.5", ""});
  EXPECT_EQ(io.GetSelection(CVyString(), &set), kVyNormal);
  EXPECT_EQ(set.Ids(), (std::vector<OdDbObjectId>{line, circle}));
}
