// The insertion helpers of the paste commands: temporary names, block names, placing a
// block's entities, and the tracker that drags an entity.
#include "CVyDatabase.h"
#include "CVyEntityTracker.h"
#include "CVyInsertCommands.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "OdDbProxyEntity.h"
#include "OdGiRecordingDraw.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// The tests call the insertion helpers directly on in-memory databases, without running a command.
// The helper here gives a caller a block definition with a chosen name and base point but fixed
// contents, one line from (10,10,0) to (12,10,0), and the expected coordinates further down are
// worked out from that line. BlockTransform yields the matrix and ExplodeInto applies it while
// placing entities in model space, so the placement tests feed one into the other or pass a matrix
// of their own. File names and the tracker are tested without a database.
OdDbObjectId addBlock(OdDbDatabase* db, const OdString& name, const OdGePoint3d& origin)
{
  OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  block->setOrigin(origin);
  const OdDbObjectId id = table->add(block.get());
  OdDbLinePtr line = OdDbLine::createObject();
  // The line's coordinates do not depend on the origin argument: with an origin of (10,10,0) it
  // starts on the base point, with kOrigin it starts 10 units away on both axes.
  line->setStartPoint({10, 10, 0});
  line->setEndPoint({12, 10, 0});
  block->appendOdDbEntity(line.get());
  return id;
}

TEST(VyInsertCommandsTest, TempFileNamesAreNewAndInTheFolder)
{
  QTemporaryDir dir;
  const CVyString folder(dir.path() + QStringLiteral("/"));
  QSet<QString> names;
  for (int i = 0; i < 20; ++i)
  {
    const QString name = CVyInsertCommands::GetTempFileName(folder, L"dwg").ToQString();
    EXPECT_TRUE(name.startsWith(folder.ToQString()));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".dwg")));
    EXPECT_FALSE(QFile::exists(name));
    names.insert(name);
    // Creating the file takes the name, so the next call has to find another one even if the
    // helper looks only at what exists on disk.
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // The set drops duplicates, so a count of 20 means that no name came twice.
  EXPECT_EQ(20, names.size());
}

TEST(VyInsertCommandsTest, UniqueBlockNameAvoidsTakenNames)
{
  CVyDatabasePtr db(new CVyDatabase());
  EXPECT_EQ(CVyString(L"door"), CVyInsertCommands::UniqueBlockName(db.get(), L"door"));
  addBlock(db.get(), L"door", OdGePoint3d::kOrigin);
  // With the first suffixed name taken as well, the search has to go on past _1 to reach door_2.
  addBlock(db.get(), L"door_1", OdGePoint3d::kOrigin);
  EXPECT_EQ(CVyString(L"door_2"), CVyInsertCommands::UniqueBlockName(db.get(), L"door"));
}

TEST(VyInsertCommandsTest, ExplodedBlockLandsRelativeToItsBasePoint)
{
  CVyDatabasePtr db(new CVyDatabase());
  const OdDbObjectId block = addBlock(db.get(), L"B", {10, 10, 0});
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  // Moving the base point (10,10,0) to (100,0,0) is a shift of (90,-10,0), so the line's end
  // (12,10,0) lands on (102,0,0).
  const OdGeMatrix3d xform =
    CVyInsertCommands::BlockTransform(db.get(), block, {100, 0, 0}, OdGeScale3d(1.0), 0.0);
  const auto made = CVyInsertCommands::ExplodeInto(block, xform, space.get());
  ASSERT_EQ(1u, made.size());
  OdDbLinePtr line = made[0].safeOpenObject();
  EXPECT_TRUE(line->startPoint().isEqualTo({100, 0, 0}));
  EXPECT_TRUE(line->endPoint().isEqualTo({102, 0, 0}));
  OdDbBlockTableRecordPtr definition = block.safeOpenObject();
  EXPECT_EQ(1u, definition->entityIds().size()) << "the definition keeps its own entity";
}

TEST(VyInsertCommandsTest, EntitiesOfUnknownClassesAreCopiedOnlyWhereTheyStood)
{
  CVyDatabasePtr db(new CVyDatabase());
  const OdDbObjectId block = addBlock(db.get(), L"B", OdGePoint3d::kOrigin);
  {
    // The inner scope releases the definition, opened for writing, before ExplodeInto has to read
    // it.
    OdDbBlockTableRecordPtr definition = block.safeOpenObject(OdDb::kForWrite);
    definition->appendOdDbEntity(OdDbProxyEntity::createObject());
  }
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const auto moved = CVyInsertCommands::ExplodeInto(block, OdGeMatrix3d::translation({5, 0, 0}), space.get());
  ASSERT_EQ(1u, moved.size()) << "the line moves, the entity that cannot stays out";
  EXPECT_TRUE(OdDbLine::cast(moved[0].openObject().get()));
  // Model space already holds the line from the first call, but the result lists just what this
  // call made: two entities in the definition's order, the line and then the proxy.
  const auto inPlace = CVyInsertCommands::ExplodeInto(block, OdGeMatrix3d::kIdentity, space.get());
  ASSERT_EQ(2u, inPlace.size());
  EXPECT_TRUE(OdDbProxyEntity::cast(inPlace[1].openObject().get()));
}

TEST(VyInsertCommandsTest, BlockFollowsTheWorkingPlane)
{
  CVyDatabasePtr db(new CVyDatabase());
  db->SetUcs({5, 5, 0}, {0, 1, 0}, {-1, 0, 0});
  const OdDbObjectId block = addBlock(db.get(), L"B", {10, 10, 0});
  const OdGeMatrix3d xform =
    CVyInsertCommands::BlockTransform(db.get(), block, {1, 1, 0}, OdGeScale3d(2.0), 0.0);
  // From the base point, (12,10,0) is (2,0,0); scaled by 2 it is (4,0,0), turned onto the plane's
  // x axis (0,4,0), and the insertion point (1,1,0) brings it to (1,5,0). Adding the plane's
  // origin would give (6,10,0).
  EXPECT_TRUE((xform * OdGePoint3d(12, 10, 0)).isEqualTo({1, 5, 0}))
    << "the block's x axis runs along the plane's, the plane's origin is not added";
}

TEST(VyInsertCommandsTest, EntityTrackerKeepsTheEntityAtTheLatestPoint)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d::kOrigin);
  line->setEndPoint({1, 0, 0});
  CVyEntityTracker tracker(line);
  tracker.setValue({5, 5, 0});
  // Values are positions, not steps to add up: after (5,5,0) the line must start at (2,3,0), not
  // at (7,8,0). The test reads this from its own pointer, because the tracker moves the very
  // entity it was given.
  tracker.setValue({2, 3, 0});
  EXPECT_TRUE(line->startPoint().isEqualTo({2, 3, 0}));
  EXPECT_TRUE(line->endPoint().isEqualTo({3, 3, 0}));
  OdGiRecordingDraw draw;
  draw.drawDrawable(&tracker);
  EXPECT_FALSE(draw.isEmpty()) << "the tracker draws its entity";
}
}  // namespace
