// The draw order table of a block: moving entities, keeping it through a file and undo.
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbLine.h"
#include "OdDbSortentsTable.h"
#include "VyOutsideReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Every test starts from a new drawing whose model space holds four lines, with `ids` in the order
// they were added. The tests change the order through moveAbove(), read it back through order(),
// and write each expected order as indexes into `ids`.
class SortentsTable : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db = new OdDbDatabase();
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (int i = 0; i < 4; ++i)
    {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setEndPoint(OdGePoint3d(i + 1, 0, 0));
      ids.push_back(ms->appendOdDbEntity(line));
    }
  }

  // Read only, so that looking changes nothing (a redo stays possible).
  static std::vector<OdDbObjectId> order(OdDbDatabase* d)
  {
    OdDbBlockTableRecordPtr ms = d->getModelSpaceId().safeOpenObject();
    // A block may have no extension dictionary yet, so this opens without insisting: a null result
    // passes through the cast and ends in the plain entity order below.
    OdDbDictionaryPtr dict = OdDbDictionary::cast(ms->extensionDictionary().openObject().get());
    OdDbSortentsTablePtr table =
        dict ? OdDbSortentsTable::cast(dict->getAt(L"ACAD_SORTENTS", OdDb::kForRead).get()) : OdDbSortentsTablePtr();
    return table ? table->getFullDrawOrder() : ms->entityIds();
  }

  void moveAbove(std::vector<OdDbObjectId> moved, OdDbObjectId target, OdResult expected = eOk)
  {
    // The block is open for write because the table is made on the first move. Both pointers close
    // on return, before order() opens the block again.
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(ms->getSortentsTable(true)->moveAbove(moved, target), expected);
  }

  std::vector<OdDbObjectId> ids;
  OdDbDatabasePtr db;
};
} // namespace

TEST_F(SortentsTable, MoveAbovePutsTheEntitiesRightAboveTheTargetInTheirOrder)
{
  EXPECT_EQ(order(db), ids) << "without a table, entities are drawn in the order added";
  // From 0,1,2,3 the moved pair lands above 0 as 1,3: they keep their draw order, not the order of
  // the list passed in.
  moveAbove({ids[3], ids[1]}, ids[0]);
  EXPECT_EQ(order(db), (std::vector<OdDbObjectId>{ids[0], ids[1], ids[3], ids[2]}));
  moveAbove({ids[0]}, ids[2]);
  EXPECT_EQ(order(db), (std::vector<OdDbObjectId>{ids[1], ids[3], ids[2], ids[0]}));
  // A moved entity as its own target, or an entity of no block, changes nothing.
  moveAbove({ids[1]}, ids[1], eInvalidInput);
  moveAbove({OdDbObjectId()}, ids[1], eInvalidInput);
  EXPECT_EQ(order(db), (std::vector<OdDbObjectId>{ids[1], ids[3], ids[2], ids[0]}));
}

TEST_F(SortentsTable, LivesInTheBlockExtensionDictionaryAndComesBackOnce)
{
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  EXPECT_TRUE(ms->getSortentsTable(false).isNull());
  // Asked to create, the block makes the table once; the second call must return the same object.
  OdDbObjectId first = ms->getSortentsTable(true)->objectId();
  EXPECT_EQ(ms->getSortentsTable(true)->objectId(), first);
  OdDbDictionaryPtr dict = ms->extensionDictionary().safeOpenObject();
  EXPECT_EQ(dict->getAt(L"ACAD_SORTENTS"), first);
}

TEST_F(SortentsTable, UndoGivesTheOrderBeforeTheMove)
{
  moveAbove({ids[2]}, ids[0]);
  // Here the order is 0,2,1,3. This move comes before the record is started, so the undo below
  // must stop at it.
  const std::vector<OdDbObjectId> before = order(db);
  db->startUndoRecord();
  moveAbove({ids[0]}, ids[3]);
  EXPECT_EQ(order(db), (std::vector<OdDbObjectId>{ids[2], ids[1], ids[3], ids[0]}));
  db->undo();
  EXPECT_EQ(order(db), before);
  db->redo();
  EXPECT_EQ(order(db), (std::vector<OdDbObjectId>{ids[2], ids[1], ids[3], ids[0]}));
}

TEST_F(SortentsTable, AFileKeepsTheOrderAndTheOutsideReaderTakesIt)
{
  moveAbove({ids[3]}, ids[0]);
  moveAbove({ids[0]}, ids[2]);
  std::vector<OdDbHandle> handles;
  // Object ids belong to one database, so the two drawings are compared by handle. The moves give
  // 0,3,1,2 and then 3,1,2,0, which differs from the order added, so a lost table would show.
  for (OdDbObjectId id : order(db))
    handles.push_back(id.getHandle());
  QTemporaryDir dir;
  const QString path = dir.filePath("order.dxf");
  db->writeFile(OdString(path));
  EXPECT_EQ(VyOutsideReaderVerdict(path).toStdString(), "");

  OdDbDatabasePtr again = new OdDbDatabase();
  again->readFile(OdString(path));
  {
    OdDbBlockTableRecordPtr ms = again->getModelSpaceId().safeOpenObject();
    OdDbDictionaryPtr dict = ms->extensionDictionary().safeOpenObject();
    // Without this check a table of another class would make order() fall back to the entity
    // order, and the failure would not tell why.
    EXPECT_TRUE(OdDbSortentsTable::cast(dict->getAt(L"ACAD_SORTENTS", OdDb::kForRead).get()))
        << "read back as the table itself, not as an object of unknown kind";
  }
  std::vector<OdDbHandle> read;
  for (OdDbObjectId id : order(again))
    read.push_back(id.getHandle());
  EXPECT_EQ(read, handles);
}
