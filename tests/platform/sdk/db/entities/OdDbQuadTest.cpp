/*
 * Checks the four-cornered entities: outline, snaps, intersections, and corners and flags after a
 * trip through the file fields. Solid and trace share a base class and take their corners as two
 * rows, so their outline visits 0, 1, 3, 2, while the face takes its corners in ring order. One
 * template builds them without reordering, so each test must supply the order its class expects.
 */
#include "EntityTestSupport.h"
#include "OdDbFace.h"
#include "OdDbLine.h"
#include "OdDbSolid.h"
#include "OdDbTrace.h"
#include "OdGeExtents3d.h"
#include "OdGePlane.h"
#include "OdGeMatrix3d.h"
#include "OdGiRecordingDraw.h"

#include <gtest/gtest.h>

using namespace EntityTest;

namespace
{
template <class T>
OdSmartPtr<T> quad(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, const OdGePoint3d& d)
{
  OdSmartPtr<T> q = T::createObject();
  q->setPointAt(0, a);
  q->setPointAt(1, b);
  q->setPointAt(2, c);
  q->setPointAt(3, d);
  return q;
}
} // namespace

TEST(DbQuads, SolidAndTraceOutlineIsTheBowtieOrder)
{
  // Corners 0 1 3 2 go round: a unit square given as its two rows.
  for (OdDbPlanarQuad* q : {static_cast<OdDbPlanarQuad*>(quad<OdDbSolid>(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0),
                                                                        OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0)).detach()),
                            static_cast<OdDbPlanarQuad*>(quad<OdDbTrace>(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0),
                                                                        OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0)).detach())})
  {
    // Ownership was given up with detach to fit both classes into one list. The holder takes over
    // that reference without adding one, so the object is released at the end of each turn.
    OdDbEntityPtr holder(q, kOdRxObjAttach);
    SCOPED_TRACE(q->isA()->dxfName().toUtf8());
    OdGiRecordingDraw rec;
    q->worldDraw(&rec);
    ASSERT_EQ(rec.primitives().size(), 1u);
    const auto& pts = rec.primitives()[0].points;
    ASSERT_EQ(pts.size(), 4u);
    // The third outline point is corner 3, not corner 2 at (0, 1); in stored order the outline
    // would cross itself.
    EXPECT_TRUE(pts[2].isEqualTo(OdGePoint3d(1, 1, 0)));
    OdGePoint3dArray snaps;
    q->getOsnapPoints(OdDb::kOsModeMid, 0, OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d::kIdentity, snaps);
    EXPECT_EQ(snaps.size(), 4u);
    // A line through it meets two sides.
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(-1, 0.5, 0));
    line->setEndPoint(OdGePoint3d(2, 0.5, 0));
    OdGePoint3dArray hits;
    ASSERT_EQ(line->intersectWith(q, OdDb::kOnBothOperands, hits), eOk);
    EXPECT_EQ(hits.size(), 2u);
    OdRxObjectPtrArray parts;
    EXPECT_EQ(q->explode(parts), eNotApplicable);
  }
}

TEST(DbQuads, FileFieldsInPlaneCoordinates)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  // Upside down: the file holds the corners in the plane of the normal.
  OdDbSolidPtr s = quad<OdDbSolid>(OdGePoint3d(0, 0, 5), OdGePoint3d(2, 0, 5), OdGePoint3d(0, 3, 5), OdGePoint3d(0, 3, 5));
  s->setNormal(OdGeVector3d(0, 0, -1));
  s->setThickness(1.5);
  OdResult r;
  OdDbSolidPtr back = fileRoundTrip(s.get(), db.get(), &r);
  ASSERT_EQ(r, eOk);
  for (int i = 0; i < 4; ++i)
  {
    OdGePoint3d a, b;
    s->getPointAt(i, a);
    // Both sides are read as world points, so they must agree although the file holds plane
    // coordinates. Corners 2 and 3 coincide, which makes this solid a triangle.
    back->getPointAt(i, b);
    EXPECT_TRUE(a.isEqualTo(b, OdGeTol(1e-12))) << i;
  }
  EXPECT_EQ(back->thickness(), 1.5);
  EXPECT_TRUE(back->normal().isEqualTo(OdGeVector3d(0, 0, -1)));
  // A mirror keeps the corners where they map to.
  ASSERT_EQ(s->transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(), OdGeVector3d::kXAxis))), eOk);
  OdGePoint3d p;
  // Only x changes sign, so corner 1 goes from (2, 0, 5) to (-2, 0, 5) under the same index.
  s->getPointAt(1, p);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(-2, 0, 5)));
  EXPECT_THROW(s->getPointAt(4, p), OdError);

  // The third corner is lifted to z = 1, so no single plane holds the four.
  OdDbFacePtr f = quad<OdDbFace>(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(0, 1, 0));
  f->makeEdgeInvisibleAt(2);
  OdDbFacePtr fb = fileRoundTrip(f.get(), db.get(), &r);
  ASSERT_EQ(r, eOk);
  EXPECT_FALSE(fb->isEdgeVisibleAt(2));
  EXPECT_TRUE(fb->isEdgeVisibleAt(1));
  EXPECT_FALSE(fb->isPlanar());
  OdGiRecordingDraw rec;
  fb->worldDraw(&rec);
  EXPECT_EQ(rec.primitives().size(), 3u); // the hidden edge is not drawn
  OdGeExtents3d ext;
  fb->getGeomExtents(ext);
  EXPECT_TRUE(ext.maxPoint().isEqualTo(OdGePoint3d(1, 1, 1)));
}
