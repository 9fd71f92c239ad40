#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "OdDbOtherTables.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

TEST(CVyDatabase, TheActiveSpaceFollowsTileMode)
{
  CVyDatabasePtr db(new CVyDatabase());
  EXPECT_TRUE(db->IsModelLayoutActive());
  EXPECT_EQ(db->GetActiveBlockId(), db->getModelSpaceId());
  db->setTILEMODE(false);
  EXPECT_FALSE(db->IsModelLayoutActive());
  EXPECT_EQ(db->GetActiveBlockId(), db->getPaperSpaceId());
}

TEST(CVyDatabase, TheActiveViewportIsTheActiveTileUnlessAViewportIsGiven)
{
  CVyDatabasePtr db(new CVyDatabase());
  const OdDbObjectId active = db->GetActiveViewportId();
  ASSERT_FALSE(active.isNull());
  OdDbObjectPtr vp = active.openObject();
  EXPECT_TRUE(vp->isKindOf(OdDbViewportTableRecord::desc()));
  EXPECT_EQ(db->GetActiveViewportId(active), active);
  // A hint that is not a viewport does not count.
  EXPECT_EQ(db->GetActiveViewportId(db->getLayerZeroId()), active);
}

TEST(CVyDatabase, TheWorkingPlaneIsTheActiveViewportsCoordinateSystem)
{
  CVyDatabasePtr db(new CVyDatabase());
  OdGePoint3d origin;
  OdGeVector3d x, y;
  db->GetUcs(origin, x, y);
  EXPECT_TRUE(origin.isEqualTo(OdGePoint3d::kOrigin));
  EXPECT_TRUE(x.isEqualTo(OdGeVector3d::kXAxis));
  EXPECT_TRUE(db->GetUcsNormal().isEqualTo(OdGeVector3d::kZAxis));

  // A plane standing upright, facing -Y, moved to (5,0,2).
  db->SetUcs(OdGePoint3d(5, 0, 2), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 0, 3));
  db->GetUcs(origin, x, y);
  EXPECT_TRUE(origin.isEqualTo(OdGePoint3d(5, 0, 2)));
  EXPECT_TRUE(x.isEqualTo(OdGeVector3d::kXAxis));
  EXPECT_TRUE(y.isEqualTo(OdGeVector3d::kZAxis));
  EXPECT_TRUE(db->GetUcsNormal().isEqualTo(OdGeVector3d(0, -1, 0)));

  const OdGePoint3d inPlane(1, 2, 0);
  const OdGePoint3d world = db->GetUcsToWorld() * inPlane;
  EXPECT_TRUE(world.isEqualTo(OdGePoint3d(6, 0, 4)));
  EXPECT_TRUE((db->GetWorldToUcs() * world).isEqualTo(inPlane));
  EXPECT_TRUE(db->getUCSORG().isEqualTo(OdGePoint3d(5, 0, 2)));

  // Axes that are not perpendicular are refused and nothing changes.
  EXPECT_THROW(db->SetUcs(OdGePoint3d::kOrigin, OdGeVector3d(1, 0, 0), OdGeVector3d(1, 1, 0)), OdError);
  EXPECT_THROW(db->SetUcs(OdGePoint3d::kOrigin, OdGeVector3d(0, 0, 0), OdGeVector3d(0, 1, 0)), OdError);
  db->GetUcs(origin, x, y);
  EXPECT_TRUE(origin.isEqualTo(OdGePoint3d(5, 0, 2)));
}

TEST(CVyDatabase, TheWorkingPlaneIsUndoneWithTheCommandThatSetIt)
{
  CVyDatabasePtr db(new CVyDatabase());
  db->startUndoRecord();
  db->SetUcs(OdGePoint3d(1, 1, 1), OdGeVector3d::kYAxis, OdGeVector3d(-1, 0, 0));
  db->undo();
  OdGePoint3d origin;
  OdGeVector3d x, y;
  db->GetUcs(origin, x, y);
  EXPECT_TRUE(origin.isEqualTo(OdGePoint3d::kOrigin));
  EXPECT_TRUE(x.isEqualTo(OdGeVector3d::kXAxis));
}

TEST(CVyDatabase, LoadFileRefusesWhatItCannotReadWithAMessage)
{
  QTemporaryDir dir;
  struct Case
  {
    QString path;
    QString mentions;
  };
  QFile junk(dir.filePath("junk.dxf"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("this is not a drawing\n");
  junk.close();
  const Case cases[] = {
    {dir.filePath("missing.dxf"), "missing.dxf"},
    {dir.path(), dir.path()},
    {dir.filePath("junk.dxf"), ""},
  };
  for (const Case& c : cases)
  {
    CVyString error;
    EXPECT_TRUE(CVyDatabase::LoadFile(CVyString(c.path), nullptr, CVyString(), &error).isNull());
    EXPECT_FALSE(error.isEmpty()) << c.path.toStdString();
    EXPECT_TRUE(error.toQString().contains(c.mentions)) << error.toUtf8();
  }
}

TEST(CVyDocument, CommandsAppendToTheActiveSpaceOfTheirDocument)
{
  CVyDocument document{CVyString()};
  CVyCommandContext context(nullptr, &document);
  EXPECT_EQ(GetActiveVyDatabase(&context), document.GetDatabase());
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(&context);
  ASSERT_FALSE(space.isNull());
  EXPECT_EQ(space->objectId(), document.GetDatabase()->getModelSpaceId());

  CVyCommandContext none(nullptr, nullptr);
  EXPECT_TRUE(GetActiveBlockTableRecord(&none).isNull());
  EXPECT_EQ(GetActiveVyDatabase(&none), nullptr);
}
