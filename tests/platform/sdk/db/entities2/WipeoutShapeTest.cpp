#include "EntityTestSupport.h"
#include "OdDbLine.h"
#include "OdDbShape.h"
#include "OdDbWipeout.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGiRecordingDraw.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EntityTest;

// The boundary is kept in the plane of its points and comes back as given, through transforms
// and file fields.
TEST(DbWipeout, BoundaryRoundTrips)
{
  const OdGePoint3dArray tri = {{0, 0, 1}, {4, 0, 1}, {1, 3, 1}, {0, 0, 1}};
  OdDbWipeoutPtr w = OdDbWipeout::createObject();
  ASSERT_EQ(w->setBoundary(tri), eOk);
  OdGePoint3dArray back;
  w->getVertices(back);
  ASSERT_EQ(back.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_TRUE(back[i].isEqualTo(tri[i], OdGeTol(1e-9))) << i;
  OdGeExtents3d ext;
  w->getGeomExtents(ext);
  EXPECT_TRUE(ext.maxPoint().isEqualTo(OdGePoint3d(4, 3, 1), OdGeTol(1e-9)));
  ASSERT_EQ(w->transformBy(OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d::kZAxis)), eOk);
  w->getVertices(back);
  EXPECT_TRUE(back[1].isEqualTo(OdGePoint3d(0, 4, 1), OdGeTol(1e-9)));
  OdDbDatabasePtr db = new OdDbDatabase();
  OdResult r;
  OdDbWipeoutPtr copy = OdDbWipeoutPtr(fileRoundTrip(w.get(), db.get(), &r));
  ASSERT_EQ(r, eOk);
  OdGePoint3dArray again;
  copy->getVertices(again);
  ASSERT_EQ(again.size(), back.size());
  for (size_t i = 0; i < again.size(); ++i)
    EXPECT_TRUE(again[i].isEqualTo(back[i], OdGeTol(1e-9)));
  // Degenerate boundaries change nothing.
  EXPECT_EQ(w->setBoundary({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}), eInvalidInput);
  EXPECT_EQ(w->setBoundary({{0, 0, 0}, {1, 0, 0}}), eInvalidInput);
  EXPECT_EQ(w->setBoundary({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 5}}), eInvalidInput);
  w->getVertices(again);
  EXPECT_EQ(again.size(), 4u);
  OdDbWipeoutPtr empty = OdDbWipeout::createObject();
  fileRoundTrip(empty.get(), db.get(), &r);
  EXPECT_EQ(r, eBadDxfFile);
}

// Drawn filled with its frame unless the drawing hides frames; explode and intersections
// through its edges.
TEST(DbWipeout, FrameDrawExplodeAndIntersect)
{
  OdDbWipeoutPtr w = OdDbWipeout::createObject();
  ASSERT_EQ(w->setBoundary({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}), eOk);
  OdGiRecordingDraw rec;
  w->worldDraw(&rec);
  EXPECT_EQ(rec.primitives().size(), 2u);
  w->setDisplayOpt(OdDbWipeout::kShow, false);
  EXPECT_FALSE(w->isDisplayOpt(OdDbWipeout::kShow));
  OdRxObjectPtrArray edges;
  ASSERT_EQ(w->explode(edges), eOk);
  EXPECT_EQ(edges.size(), 4u);
  EXPECT_NEAR(totalLength(edges), 16.0, 1e-9);
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(OdGePoint3d(-1, 2, 0));
  l->setEndPoint(OdGePoint3d(5, 2, 0));
  OdGePoint3dArray hits;
  ASSERT_EQ(w->intersectWith(l.get(), OdDb::kOnBothOperands, hits), eOk);
  EXPECT_EQ(hits.size(), 2u);
  OdDbWipeoutVariablesPtr vars = OdDbWipeoutVariables::createObject();
  EXPECT_TRUE(vars->showFrame());
  vars->setShowFrame(false);
  EXPECT_FALSE(vars->showFrame());
}

TEST(DbShape, PropertiesTransformAndFields)
{
  OdDbShapePtr s = OdDbShape::createObject();
  s->setName(L"BOX");
  s->setPosition(OdGePoint3d(1, 2, 0));
  s->setSize(2.0);
  s->setRotation(0.5);
  EXPECT_THROW(s->setSize(0.0), OdError);
  ASSERT_EQ(s->transformBy(OdGeMatrix3d::scaling(3.0)), eOk);
  EXPECT_NEAR(s->size(), 6.0, 1e-12);
  EXPECT_NEAR(s->rotation(), 0.5, 1e-12);
  EXPECT_TRUE(s->position().isEqualTo(OdGePoint3d(3, 6, 0)));
  ASSERT_EQ(s->transformBy(OdGeMatrix3d::rotation(0.25, OdGeVector3d::kZAxis)), eOk);
  EXPECT_NEAR(s->rotation(), 0.75, 1e-12);
  OdDbDatabasePtr db = new OdDbDatabase();
  OdResult r;
  OdDbShapePtr copy = OdDbShapePtr(fileRoundTrip(s.get(), db.get(), &r));
  ASSERT_EQ(r, eOk);
  EXPECT_EQ(copy->name(), OdString(L"BOX"));
  EXPECT_NEAR(copy->size(), 6.0, 1e-12);
  EXPECT_NEAR(copy->rotation(), 0.75, 1e-12);
  OdGePoint3dArray snaps;
  copy->getOsnapPoints(OdDb::kOsModeIns, 0, OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d(), snaps);
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_TRUE(snaps[0].isEqualTo(s->position()));
  // Without a readable shape file the shape is its insertion point.
  OdGiRecordingDraw rec;
  copy->worldDraw(&rec);
  EXPECT_EQ(rec.primitives().size(), 1u);
}
