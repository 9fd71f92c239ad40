// What follows copies: groups take them in, picture notes get images of their own.
#include "CVyDimAssocUpdater.h"
#include "CVyGroupsUpdater.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbGroup.h"
#include "OdDbLine.h"
#include "OdDbRasterImage.h"
#include "OdResBuf.h"
#include "VyPictureNote.h"

#include <gtest/gtest.h>

namespace
{
// Sets the defaults and appends to model space. The caller's smart pointer still holds the entity
// afterwards, so it has to let go before other code opens the entity by id.
OdDbObjectId addToSpace(OdDbDatabase* db, OdDbEntity* entity)
{
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  entity->setDatabaseDefaults(db);
  return space->appendOdDbEntity(entity);
}

OdDbObjectId addLine(OdDbDatabase* db)
{
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setEndPoint({1, 0, 0});
  return addToSpace(db, line.get());
}

// Groups A and B hold the source and C stays empty, so the copy must turn up in the first two
// alone. The loner is never passed to the updater and must stay outside all three.
TEST(CopyUpdaters, CopiesJoinEveryGroupOfTheirSourceOnce)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  const OdDbObjectId source = addLine(db.get()), copy = addLine(db.get()), loner = addLine(db.get());
  OdDbDictionaryPtr groups = db->getGroupDictionaryId(true).safeOpenObject(OdDb::kForWrite);
  std::vector<OdDbObjectId> groupIds;
  for (const wchar_t* name : {L"A", L"B", L"C"})
  {
    OdSmartPtr<OdDbGroup> group = OdDbGroup::createObject();
    // The group enters the dictionary before anything is appended, so it already has an id in the
    // database when it takes the source.
    groupIds.push_back(groups->setAt(name, group.get()));
    if (name[0] != L'C')
      group->append(source);
  }
  // Closes the dictionary, which was open for write, before the updater has to reach the groups.
  groups = nullptr;
  CVyGroupsUpdater updater;
  updater.Add(source, copy);
  // The same pair a second time: A and B must still end with 2 entities, source and copy, not 3.
  updater.Add(source, copy);
  updater.Update();
  for (int i = 0; i < 3; ++i)
  {
    OdSmartPtr<OdDbGroup> group = OdDbGroup::cast(groupIds[i].openObject().get());
    EXPECT_EQ(i < 2, group->has(copy));
    EXPECT_EQ(i < 2 ? 2 : 0, group->numEntities());
    EXPECT_FALSE(group->has(loner));
  }
  // Neither line has a dimension, so the update has nothing to alter, and the pair stays listed
  // after it.
  CVyDimAssocUpdater dimensions;
  dimensions.addCopy(source, copy);
  dimensions.updateDimAssocs();
  EXPECT_EQ(1u, dimensions.Pairs().size());
}

TEST(CopyUpdaters, PictureNoteCopyGetsATransformedImageOfItsOwn)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdSmartPtr<OdDbRasterImage> image = OdDbRasterImage::createObject();
  image->setOrientation({2, 0, 0}, {1, 0, 0}, {0, 1, 0});
  const OdDbObjectId imageId = addToSpace(db.get(), image.get());
  // Releases the image so that the update can open it through its id.
  image = nullptr;
  const OdDbObjectId noteId = addLine(db.get());
  // Extended data is accepted only under a registered application name, so this precedes setXData.
  db->registerApp(VyPictureNote::kApplication);
  OdResBufPtr note = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString(VyPictureNote::kApplication));
  for (int i = 0; i < 3; ++i)
    note->insert(OdResBuf::newRb(OdResBuf::kDxfXdInteger16, OdInt32(i)));
  OdResBufPtr handle = OdResBuf::newRb(OdResBuf::kDxfXdHandle);
  handle->setHandle(imageId.getHandle());
  note->insert(handle.get());
  // The line stands for a fresh copy: its note still carries the handle of the source's image, and
  // the update must replace that with a new one.
  OdDbEntityPtr copy = OdDbEntity::cast(noteId.openObject(OdDb::kForWrite).get());
  copy->setXData(note.get());
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  updateXdataForPnote(copy.get(), db.get(), OdGePlane(), space.get(), OdGeMatrix3d::translation({0, 5, 0}));
  const OdDbObjectId moved = VyPictureNote::AttachedImage(copy.get(), db.get());
  ASSERT_FALSE(moved.isNull());
  EXPECT_NE(imageId, moved);
  OdGePoint3d origin;
  OdGeVector3d u, v;
  OdDbRasterImage::cast(moved.openObject().get())->getOrientation(origin, u, v);
  // The source origin (2,0,0) moved by (0,5,0) gives (2,5,0), while the source image itself must
  // keep (2,0,0).
  EXPECT_TRUE(origin.isEqualTo({2, 5, 0}));
  OdDbRasterImage::cast(imageId.openObject().get())->getOrientation(origin, u, v);
  EXPECT_TRUE(origin.isEqualTo({2, 0, 0}));
  // Without a note nothing happens.
  OdDbEntityPtr plain = OdDbEntity::cast(addLine(db.get()).openObject(OdDb::kForWrite).get());
  updateXdataForPnote(plain.get(), db.get(), OdGePlane(), space.get(), OdGeMatrix3d());
  EXPECT_TRUE(VyPictureNote::AttachedImage(plain.get(), db.get()).isNull());
}
} // namespace
