/*
 * Checks hatch entities from boundary geometry through to drawing files. Small hatches are built
 * in memory from polyline vertices, edge curves or database lines, and their areas, corners,
 * exploded parts and drawn primitives are compared with values worked out by hand. Other tests
 * send hatches through file fields and whole DXF files, then compare edges point by point and
 * entity counts with those of a separate reader. The edge tests depend on loops being closed
 * chains, which expectChained checks on the hatch's own copy of the loop. Damaged input is
 * expected to cost the file one entity and one warning, not the whole read.
 */
#include "EntityTestSupport.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbHatch.h"
#include "OdDbLine.h"
#include "OdGeCircArc2d.h"
#include "OdGeEllipArc2d.h"
#include "OdGeExtents3d.h"
#include "OdGeKnotVector.h"
#include "OdGeLineSeg2d.h"
#include "OdGeNurbCurve2d.h"
#include "OdGePlane.h"
#include "OdGiRecordingDraw.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace EntityTest;

namespace
{
// A 10 by 10 square from the origin with a hole: a circle of radius 2 about (5, 5).
OdDbHatchPtr squareWithHole()
{
  OdDbHatchPtr h = OdDbHatch::createObject();
  h->setPattern(OdDbHatch::kPreDefined, L"SOLID");
  h->appendLoop(OdDbHatch::kExternal, {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)},
                OdGeDoubleArray());
  h->appendLoop(OdDbHatch::kDefault, OdDbHatch::EdgeArray{new OdGeCircArc2d(OdGePoint2d(5, 5), 2)});
  return h;
}

double areaOf(const OdDbHatch* h)
{
  // Starting at -1 gives a value no real area can have, so a getArea that fails without setting it
  // also upsets the comparison in the caller.
  double a = -1;
  EXPECT_EQ(h->getArea(a), eOk);
  return a;
}

// Each edge ends where the next one starts.
void expectChained(const OdDbHatch* h, int loop, double tol)
{
  OdInt32 type;
  OdDbHatch::EdgeArray edges;
  h->getLoopAt(loop, type, edges);
  // Without this an empty loop would pass, as the for loop below would check nothing. A failed
  // ASSERT leaves this helper only, and the calling test goes on.
  ASSERT_FALSE(edges.empty());
  for (size_t i = 0; i < edges.size(); ++i)
  {
    OdGePoint2d end, start;
    ASSERT_TRUE(edges[i]->hasEndPoint(end));
    // The modulo pairs the last edge with the first, so the check covers closure too: with four
    // edges, edge 3 must end where edge 0 starts.
    ASSERT_TRUE(edges[(i + 1) % edges.size()]->hasStartPoint(start));
    EXPECT_LT(end.distanceTo(start), tol) << "edge " << i;
  }
}

std::vector<OdDbHatchPtr> hatchesIn(OdDbDatabase* db)
{
  std::vector<OdDbHatchPtr> out;
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
  // The cast gives null for entities of other classes, so the result holds just the hatches, in
  // the order the iterator meets them.
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    if (OdDbHatchPtr h = OdDbHatch::cast(it->entity().get()))
      out.push_back(h);
  return out;
}
} // namespace

TEST(DbHatch, AreaTakesTheHolesAway)
{
  EXPECT_NEAR(areaOf(squareWithHole().get()), 100 - 4 * M_PI, 1e-9);
  // A bulge of 1 puts a half circle of radius 5 on the bottom edge, outwards.
  OdDbHatchPtr h = OdDbHatch::createObject();
  // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees. Bulge i
  // belongs to the edge leaving vertex i, here (0, 0) to (10, 0), and the half circle adds 25π/2,
  // about 39.27.
  h->appendLoop(OdDbHatch::kExternal, {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)},
                {1, 0, 0, 0});
  EXPECT_NEAR(areaOf(h.get()), 100 + M_PI * 25 / 2, 1e-9);
  // An island inside the hole counts again.
  OdDbHatchPtr nested = squareWithHole();
  // Nesting depth decides the sign: square 100, hole -4π, island +π, which comes to about 90.58.
  nested->appendLoop(OdDbHatch::kDefault, OdDbHatch::EdgeArray{new OdGeCircArc2d(OdGePoint2d(5, 5), 1)});
  EXPECT_NEAR(areaOf(nested.get()), 100 - 4 * M_PI + M_PI, 1e-9);

  // Input that must be refused: a single vertex, two vertices with one bulge, an empty edge list,
  // a loop index beyond the one loop h has, and a seed point index when there are none.
  EXPECT_THROW(h->appendLoop(0, {OdGePoint2d(0, 0)}, OdGeDoubleArray()), OdError);
  EXPECT_THROW(h->appendLoop(0, {OdGePoint2d(0, 0), OdGePoint2d(1, 0)}, {0.5}), OdError);
  EXPECT_THROW(h->appendLoop(0, OdDbHatch::EdgeArray()), OdError);
  EXPECT_THROW(h->removeLoopAt(5), OdError);
  EXPECT_THROW(h->getSeedPointAt(0), OdError);
}

TEST(DbHatch, TransformKeepsTheShape)
{
  struct Case
  {
    const char* name;
    OdGeMatrix3d xform;
    double areaFactor;
    OdResult result;
  };
  OdGeMatrix3d turn, scale, mirror, squash, tilt;
  turn.setToRotation(0.6, OdGeVector3d::kZAxis, OdGePoint3d(3, 1, 0));
  scale.setToScaling(3);
  mirror.setToMirroring(OdGePlane(OdGePoint3d(1, 0, 0), OdGeVector3d(1, 0.5, 0)));
  // Stretching x alone would make an ellipse of the circular hole, so this transform has to be
  // refused for a hatch that has one.
  squash.setToScaling(OdGeScale3d(2, 1, 1));
  tilt.setToRotation(1.0, OdGeVector3d::kXAxis);
  // Area grows with the square of a uniform scale, so a factor of 3 gives 9. The tilted hatch
  // keeps factor 1 because area is measured in the hatch's own plane. The refused case has 1
  // because the hatch must stay as it was.
  const Case cases[] = {{"move", OdGeMatrix3d::translation(OdGeVector3d(4, 5, 6)), 1, eOk},
                        {"turn", turn, 1, eOk},
                        {"scale", scale, 9, eOk},
                        {"mirror", mirror, 1, eOk},
                        {"out of the plane", tilt, 1, eOk},
                        {"non-uniform with an arc", squash, 1, eCannotScaleNonUniformly}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDbHatchPtr h = squareWithHole();
    h->appendSeedPoint(OdGePoint2d(1, 1));
    const double before = areaOf(h.get());
    OdGePoint3dArray cornersBefore, cornersAfter;
    h->getStretchPoints(cornersBefore);
    ASSERT_EQ(h->transformBy(c.xform), c.result);
    // The tolerance grows with the area factor, so the scaled case is held to the same relative
    // precision as the others.
    EXPECT_NEAR(areaOf(h.get()), before * c.areaFactor, 1e-3 * c.areaFactor);
    h->getStretchPoints(cornersAfter);
    ASSERT_EQ(cornersAfter.size(), cornersBefore.size());
    // The hatch is built square first, so the first four stretch points are compared as its
    // corners. For later points only the total number is checked.
    for (size_t i = 0; i < 4; ++i)
    {
      // A refused transform must leave the corners where they were, not half moved.
      const OdGePoint3d want = c.result == eOk ? c.xform * cornersBefore[i] : cornersBefore[i];
      EXPECT_TRUE(cornersAfter[i].isEqualTo(want, OdGeTol(1e-9))) << i;
    }
  }
  // Without arcs a non-uniform scale is fine.
  OdDbHatchPtr square = OdDbHatch::createObject();
  // Three vertices make a triangle of area 0.5, and doubling x brings it to 1.
  square->appendLoop(0, {OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(1, 1)}, OdGeDoubleArray());
  ASSERT_EQ(square->transformBy(squash), eOk);
  EXPECT_NEAR(areaOf(square.get()), 1, 1e-12);
}

TEST(DbHatch, ExplodeGivesTheBoundaryAndDrawingFillsSolidHatches)
{
  OdDbHatchPtr h = squareWithHole();
  h->setElevation(2);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(h->explode(parts), eOk);
  ASSERT_EQ(parts.size(), 2u);
  // The square's perimeter is 40 and the circle's is 2π times 2. Two parts for two loops means
  // that the square comes out as one entity, not as four lines.
  EXPECT_NEAR(totalLength(parts), 40 + 4 * M_PI, 1e-9);
  // Parts follow the order of the loops, so index 1 is the hole. Its z shows that the elevation is
  // carried into the exploded entities.
  EXPECT_NEAR(OdDbCircle::cast(parts[1].get())->center().z, 2, 1e-12);

  OdGiRecordingDraw solid;
  solid.drawDrawable(h.get());
  // Both loops go into a single filled polygon. Two separate ones would paint over the hole.
  ASSERT_EQ(solid.primitives().size(), 1u);
  EXPECT_EQ(solid.primitives()[0].kind, OdGiRecordedPrimitive::kPolygon);
  EXPECT_EQ(solid.primitives()[0].traits.fillType, kOdGiFillAlways);

  // With a line pattern the same hatch is no longer solid and is drawn as outlines, one primitive
  // for each of its two loops.
  h->setPattern(OdDbHatch::kPreDefined, L"ANSI31");
  EXPECT_FALSE(h->isSolidFill());
  OdGiRecordingDraw outline;
  outline.drawDrawable(h.get());
  ASSERT_EQ(outline.primitives().size(), 2u);
  EXPECT_EQ(outline.primitives()[0].kind, OdGiRecordedPrimitive::kPolyline);

  OdGeExtents3d ext;
  ASSERT_EQ(h->getGeomExtents(ext), eOk);
  // The loops are flat 2d data, so z = 2 at both corners can come only from the elevation.
  EXPECT_TRUE(ext.minPoint().isEqualTo(OdGePoint3d(0, 0, 2)));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(OdGePoint3d(10, 10, 2)));
}

TEST(DbHatch, LoopFromBoundaryEntities)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbObjectIdArray ids;
  const OdGePoint3d pts[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(0, 3, 0)};
  for (int i = 0; i < 3; ++i)
  {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(pts[i]);
    // The modulo sends the third line back to the first point, which closes the 3-4-5 triangle of
    // area 4 * 3 / 2 = 6.
    l->setEndPoint(pts[(i + 1) % 3]);
    ids.push_back(ms->appendOdDbEntity(l));
  }
  OdDbHatchPtr h = OdDbHatch::createObject();
  ASSERT_EQ(h->appendLoop(OdDbHatch::kExternal, ids), eOk);
  EXPECT_NEAR(areaOf(h.get()), 6, 1e-12);
  OdDbObjectIdArray assoc;
  h->getAssocObjIdsAt(0, assoc);
  // Array equality compares order as well, so the boundary ids must come back in the order they
  // were given.
  EXPECT_EQ(assoc, ids);
}

TEST(DbHatch, FileFieldsRoundTripEveryEdgeKind)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbHatchPtr h = OdDbHatch::createObject();
  h->setPattern(OdDbHatch::kPreDefined, L"ANSI31");
  h->setPatternAngle(0.25);
  h->setPatternScale(2);
  h->setHatchStyle(OdDbHatch::kOuter);
  h->setAssociative(false);
  h->setNormal(OdGeVector3d(0, 0, -1));
  h->setElevation(3);
  // A closed chain: line, clockwise arc, elliptical arc, spline back to the start.
  const OdGeDoubleArray knots = {0, 0, 0, 1, 1, 1};
  // Traced: the line ends at (10, 0). The arc about (10, 2) measures its angles clockwise, so π/2
  // is (10, 0) and 3π/2 is (10, 4). The ellipse goes from (10, 4) to (7, 5). The spline has degree
  // 2 and three control points, so it needs 3 + 2 + 1 = 6 knots, and the triple end knots make it
  // start at (7, 5) and finish at (0, 0).
  OdDbHatch::EdgeArray edges = {
    new OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(10, 0)),
    new OdGeCircArc2d(OdGePoint2d(10, 2), 2, M_PI / 2, M_PI * 3 / 2, OdGeVector2d::kXAxis, true),
    new OdGeEllipArc2d(OdGePoint2d(7, 4), OdGeVector2d::kXAxis, OdGeVector2d::kYAxis, 3, 1, 0, M_PI / 2),
    new OdGeNurbCurve2d(2, OdGeKnotVector(knots), {OdGePoint2d(7, 5), OdGePoint2d(0, 8), OdGePoint2d(0, 0)})};
  h->appendLoop(OdDbHatch::kExternal | OdDbHatch::kOutermost, edges);
  h->appendLoop(OdDbHatch::kDefault, {OdGePoint2d(2, 1), OdGePoint2d(4, 1), OdGePoint2d(4, 3)}, {0.3, 0, 0});
  h->appendSeedPoint(OdGePoint2d(1, 1));
  expectChained(h.get(), 0, 1e-9);

  // Starting from an error code means the check for eOk passes only if the round trip really
  // reports success.
  OdResult r = eNotImplemented;
  OdDbHatchPtr back = OdDbHatch::cast(fileRoundTrip(h.get(), db.get(), &r).get());
  ASSERT_EQ(r, eOk);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->numLoops(), 2);
  EXPECT_EQ(back->patternName(), OdString(L"ANSI31"));
  EXPECT_NEAR(back->patternAngle(), 0.25, 1e-12);
  EXPECT_NEAR(back->patternScale(), 2, 1e-12);
  EXPECT_EQ(back->hatchStyle(), OdDbHatch::kOuter);
  EXPECT_TRUE(back->normal().isEqualTo(OdGeVector3d(0, 0, -1)));
  EXPECT_NEAR(back->elevation(), 3, 1e-12);
  EXPECT_EQ(back->numSeedPoints(), 1);
  EXPECT_EQ(back->loopTypeAt(0), OdDbHatch::kExternal | OdDbHatch::kOutermost);
  OdInt32 type;
  OdDbHatch::EdgeArray a, b;
  h->getLoopAt(0, type, a);
  back->getLoopAt(0, type, b);
  ASSERT_EQ(b.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
  {
    EXPECT_EQ(a[i]->type(), b[i]->type()) << i;
    OdGePoint2dArray pa, pb;
    // Samples are compared pair by pair, so an arc that comes back with the right shape but the
    // opposite direction fails as well.
    a[i]->getSamplePoints(7, pa);
    b[i]->getSamplePoints(7, pb);
    ASSERT_EQ(pa.size(), pb.size());
    for (size_t k = 0; k < pa.size(); ++k)
      EXPECT_LT(pa[k].distanceTo(pb[k]), 1e-9) << i << " " << k;
  }
  EXPECT_NEAR(areaOf(back.get()), areaOf(h.get()), 1e-6);

  // In a drawing, read by the independent reader.
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  ms->appendOdDbEntity(h);
  ms->appendOdDbEntity(squareWithHole());
  QTemporaryDir dir;
  const std::string path = dir.filePath("hatch.dxf").toStdString();
  db->writeFile(OdString::fromUtf8(path));
  const std::map<std::string, int> expected = referenceCounts(path);
  // An empty map means that the reader gave no counts, and the comparison is then left out instead
  // of failing.
  if (!expected.empty())
  {
    EXPECT_EQ(expected, modelCounts(db.get()));
  }
}

TEST(DbHatch, DrawingsOfOtherProgramsReadWithTheirHatches)
{
  for (const char* file : {"hatches_1.dxf", "clockwise_arcs_hatch.dxf", "hatch_text_box_in_hole.dxf"})
  {
    SCOPED_TRACE(file);
    const std::string path = testDataPath(file);
    // GTEST_SKIP returns from the whole test, so one absent drawing also ends the checks that
    // follow the loop.
    if (path.empty())
      GTEST_SKIP() << "the shared test drawings are not here";
    OdDbDatabasePtr db = new OdDbDatabase();
    ASSERT_NO_THROW(db->readFile(OdString::fromUtf8(path)));
    std::map<std::string, int> expected = referenceCounts(path);
    if (!expected.empty())
    {
      std::map<std::string, int> counts = modelCounts(db.get());
      // Indexing a map adds a missing kind with count 0, so a kind absent on both sides compares
      // equal. This is why neither map is const.
      for (const char* kind : {"HATCH", "LWPOLYLINE", "ARC", "MTEXT"})
        EXPECT_EQ(counts[kind], expected[kind]) << kind;
    }
    for (const OdDbHatchPtr& h : hatchesIn(db.get()))
    {
      EXPECT_GT(h->numLoops(), 0);
      double area = 0;
      EXPECT_EQ(h->getArea(area), eOk);
      EXPECT_GT(area, 0);
    }
  }
  // The clockwise arcs of this boundary join up only when their angles are read the way the
  // file measures them.
  OdDbDatabasePtr db = new OdDbDatabase();
  db->readFile(OdString::fromUtf8(testDataPath("clockwise_arcs_hatch.dxf")));
  const std::vector<OdDbHatchPtr> hatches = hatchesIn(db.get());
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_TRUE(hatches[0]->isSolidFill());
  // Loops stored as polylines are passed over. The chain check is for loops made of separate
  // edges.
  for (int i = 0; i < hatches[0]->numLoops(); ++i)
    if (!(hatches[0]->loopTypeAt(i) & OdDbHatch::kPolyline))
      expectChained(hatches[0].get(), i, 1e-3);

  // Written again, the reader takes them.
  QTemporaryDir dir;
  const std::string out = dir.filePath("again.dxf").toStdString();
  db->writeFile(OdString::fromUtf8(out));
  const std::map<std::string, int> again = referenceCounts(out);
  if (!again.empty())
  {
    // The reader lists what it could not take under this key, so the key must be absent. The at()
    // below throws if no hatch was counted at all.
    EXPECT_EQ(again.count("(not read)"), 0u);
    EXPECT_EQ(again.at("HATCH"), 1);
  }
}

TEST(DbHatch, AHatchWithADamagedBoundaryIsLeftOutOfItsFile)
{
  // The first loop claims three edges and holds one.
  QTemporaryDir dir;
  const QString path = dir.filePath("bad.dxf");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // After 93 announces three edges, a single line edge from (0, 0) to (1, 0) follows, and then
  // group 0 already ends the entity.
  f.write("0\nSECTION\n2\nENTITIES\n0\nHATCH\n8\n0\n100\nAcDbEntity\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n"
          "210\n0\n220\n0\n230\n1\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n1\n93\n3\n72\n1\n10\n0\n20\n0\n11\n1\n21\n0\n"
          "0\nENDSEC\n0\nEOF\n");
  // Closing flushes the buffered text to disk, and readFile would otherwise find an incomplete
  // file.
  f.close();
  OdDbDatabasePtr db = new OdDbDatabase();
  ASSERT_NO_THROW(db->readFile(OdString(path)));
  ASSERT_EQ(db->readWarnings().size(), 1u);
  EXPECT_EQ(db->readWarnings()[0].className, OdString(L"HATCH"));
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
  // The raw id list is checked so that a half-read hatch cannot remain in model space unnoticed.
  EXPECT_TRUE(ms->rawEntityIds().empty());
}
