// Counts a file gives (rows and columns of an array of inserts) are checked before they size
// anything: an array of a billion cells is read, measured and drawn without holding its cells.
#include "DxfTestText.h"
#include "OdDbBlockTable.h"
#include "OdDbMInsertBlock.h"
#include "OdGeExtents3d.h"
#include "OdGiRecordingDraw.h"

#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

using namespace DxfTestText;

namespace
{
// A block of one line from (0,0) to (1,0), shown in an array of `rows` by `columns` cells
// 10 apart.
std::string arrayDrawing(const std::string& rows, const std::string& columns)
{
  // Each line holds a group code and its value. Group 70 carries the columns and 71 the rows, the
  // reverse of the parameter order. The counts are text, so a test can put in numbers no array
  // could hold. The plain LINE after the INSERT shows whether reading goes on past a refused
  // array.
  const std::string compact = "0 SECTION\n2 HEADER\n9 $ACADVER\n1 AC1009\n0 ENDSEC\n"
                              "0 SECTION\n2 BLOCKS\n0 BLOCK\n8 0\n2 Cell\n70 0\n10 0.0\n20 0.0\n30 0.0\n3 Cell\n"
                              "0 LINE\n8 0\n10 0.0\n20 0.0\n30 0.0\n11 1.0\n21 0.0\n31 0.0\n0 ENDBLK\n8 0\n0 ENDSEC\n"
                              "0 SECTION\n2 ENTITIES\n0 INSERT\n8 0\n2 Cell\n10 0.0\n20 0.0\n30 0.0\n"
                              "70 " + columns + "\n71 " + rows + "\n44 10.0\n45 10.0\n0 LINE\n8 0\n"
                              "10 0.0\n20 0.0\n30 0.0\n11 1.0\n21 1.0\n31 0.0\n0 ENDSEC\n0 EOF\n";
  return dxfText(compact.c_str());
}

// Entities of other classes are passed over because the cast gives null for them. With no array in
// model space the result is a null pointer, which the test of impossible counts relies on.
OdDbMInsertBlockPtr theArray(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    if (OdDbMInsertBlockPtr a = OdDbMInsertBlock::cast(it->entity().get()))
      return a;
  return OdDbMInsertBlockPtr();
}
} // namespace

TEST(DxfCounts, ABillionCellArrayIsMeasuredFromItsCornersAndDrawnWithinBounds)
{
  QTemporaryDir dir;
  OdDbDatabasePtr db = readDrawing(dir.filePath("big.dxf"), arrayDrawing("30000", "30000"));
  OdDbMInsertBlockPtr array = theArray(db);
  ASSERT_TRUE(array);
  EXPECT_EQ(array->rows(), 30000);
  EXPECT_EQ(array->columns(), 30000);

  OdGeExtents3d ext;
  ASSERT_EQ(array->getGeomExtents(ext), eOk);
  EXPECT_TRUE(ext.minPoint().isEqualTo(OdGePoint3d(0, 0, 0)));
  // The last column starts at 29999 x 10 = 299990 and its line is 1 long, giving 299991. The line
  // has no height, so the last row ends at 299990.
  EXPECT_TRUE(ext.maxPoint().isEqualTo(OdGePoint3d(299991, 299990, 0)));

  OdRxObjectPtrArray parts;
  // An array this large must be refused as a whole, with no cells left in the output.
  EXPECT_NE(array->explode(parts), eOk);
  EXPECT_TRUE(parts.empty());

  OdGiRecordingDraw draw;
  draw.drawDrawable(array.get());
  EXPECT_GT(draw.primitives().size(), 0u);
  // One primitive above the limit is allowed for.
  EXPECT_LE(draw.primitives().size(), OdGiRecordingDraw::kMaxPrimitivesPerDrawable + 1);
}

TEST(DxfCounts, AnArrayTurnedAndSmallIsMeasuredAsItsCells)
{
  QTemporaryDir dir;
  OdDbDatabasePtr db = readDrawing(dir.filePath("small.dxf"), arrayDrawing("2", "3"));
  OdDbMInsertBlockPtr array = theArray(db);
  ASSERT_TRUE(array);
  array->upgradeOpen();
  // Unturned, 2 rows by 3 columns reach 21 along x and 10 along y. A quarter turn swaps these, so
  // extents that ignored the rotation would not match the cells.
  array->setRotation(M_PI / 2);
  // Every cell's line, exploded, against the corners' extents.
  OdRxObjectPtrArray parts;
  ASSERT_EQ(array->explode(parts), eOk);
  // 2 rows x 3 columns of a block with one line make 6 parts.
  ASSERT_EQ(parts.size(), 6u);
  OdGeExtents3d cells;
  for (const OdRxObjectPtr& p : parts)
  {
    OdGeExtents3d one;
    ASSERT_EQ(OdDbEntityPtr(p)->getGeomExtents(one), eOk);
    cells.addExt(one);
  }
  OdGeExtents3d ext;
  ASSERT_EQ(array->getGeomExtents(ext), eOk);
  EXPECT_TRUE(ext.minPoint().isEqualTo(cells.minPoint()));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(cells.maxPoint()));
}

TEST(DxfCounts, CountsThatCannotBeRightLeaveTheArrayOutWithTheReason)
{
  // Rows come first, then columns. Each pair has one valid count and one outside 1 to 32767: zero,
  // negative, one too many, far too many.
  const std::pair<const char*, const char*> counts[] = {{"0", "5"}, {"5", "-2"}, {"32768", "1"}, {"1", "100000"}};
  for (const auto& c : counts)
  {
    SCOPED_TRACE(std::string(c.first) + " x " + c.second);
    QTemporaryDir dir;
    OdDbDatabasePtr db = readDrawing(dir.filePath("bad.dxf"), arrayDrawing(c.first, c.second));
    EXPECT_FALSE(theArray(db));
    // Must hold before the first warning is indexed below.
    ASSERT_EQ(db->readWarnings().size(), 1u);
    EXPECT_EQ(db->readWarnings()[0].className, OdString(L"INSERT"));
    EXPECT_EQ(db->readWarnings()[0].reason, OdString(L"an array of references needs 1 to 32767 rows and columns"));
    // The rest of the drawing is read.
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    // The one entity left is the LINE that follows the INSERT.
    EXPECT_EQ(ms->entityIds().size(), 1u);
  }
}
