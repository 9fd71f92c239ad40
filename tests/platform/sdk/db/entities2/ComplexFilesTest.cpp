/*
 * Sends complex entities through DXF files and checks what comes back. The first test fills one
 * model space, writes it to a temporary file, reads that into a second database and compares first
 * the counts by kind, then the geometry of single entities. The other two read existing drawings
 * and skip when these are not found. Counts from outside the library come from referenceCounts; an
 * empty map from it means there is nothing to compare with, so that comparison is left out or the
 * test skipped.
 */
#include "EntityTestSupport.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbBlockTable.h"
#include "OdDbShape.h"
#include "OdDbSpline.h"
#include "OdDbWipeout.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace EntityTest;

namespace
{
// Walks the iterator from where it stands to its end, so it must be a fresh one and is used up
// afterwards. Whatever the iterator yields is counted, for a splined polyline both the frame and
// the generated vertices.
int countVertices(OdDbObjectIteratorPtr it)
{
  int n = 0;
  for (; !it->done(); it->step())
    ++n;
  return n;
}
} // namespace

// A drawing with every complex kind is written, passes the independent reader and reads back
// with its vertices, types and curves.
TEST(DbComplexFiles, WrittenDrawingReadsBack)
{
  // The directory is deleted together with this object, so it must stay in scope until the file
  // has been read back.
  QTemporaryDir dir;
  const std::string path = dir.filePath("complex.dxf").toStdString();
  OdDbDatabasePtr db = new OdDbDatabase();
  double len2d = 0, lenSpline = 0;
  {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
    p->setDatabaseDefaults(db.get());
    for (const OdGePoint3d& q : {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 6, 0), OdGePoint3d(8, 0, 0), OdGePoint3d(12, 6, 0)})
    {
      OdDb2dVertexPtr v = OdDb2dVertex::createObject();
      v->setPosition(q);
      p->appendVertex(v);
    }
    ms->appendOdDbEntity(p);
    p->splineFit(OdDb2dPolyline::k2dQuadSplinePoly, 5);
    // Taken after the fit, so this is the length of the smoothed curve, not of its frame.
    len2d = curveLength(p.get());
    OdDb3dPolylinePtr p3 = OdDb3dPolyline::createObject();
    for (const OdGePoint3d& q : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3), OdGePoint3d(4, 0, 1)})
    {
      OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
      v->setPosition(q);
      p3->appendVertex(v);
    }
    p3->setClosed(true);
    ms->appendOdDbEntity(p3);
    OdDbSplinePtr sp = OdDbSpline::createObject();
    sp->setFitData({{0, 0, 0}, {2, 3, 0}, {5, 1, 0}, {8, 4, 0}}, 3, 0.0, OdGeVector3d(0, 1, 0), OdGeVector3d());
    ms->appendOdDbEntity(sp);
    lenSpline = curveLength(sp.get());
    // A closed one and a rational control one, as other readers must take them too.
    OdDbSplinePtr ring = OdDbSpline::createObject();
    // The last fit point repeats the first, which makes the spline closed; the repeated point
    // still counts, hence the five expected below.
    ring->setFitData({{10, 0, 0}, {14, 0, 0}, {14, 3, 0}, {10, 3, 0}, {10, 0, 0}}, 3, 0.0, OdGeVector3d(), OdGeVector3d());
    ms->appendOdDbEntity(ring);
    OdDbSplinePtr rational = OdDbSpline::createObject();
    // Degree 2 with three control points needs 3 + 2 + 1 = 6 knots. The middle weight of 0.5
    // differs from its neighbours, so losing the weights in the file would show.
    rational->setNurbsData(2, true, false, false, {{0, 10, 0}, {2, 12, 0}, {4, 10, 0}}, OdGeDoubleArray{0, 0, 0, 1, 1, 1},
                           OdGeDoubleArray{1, 0.5, 1});
    ms->appendOdDbEntity(rational);
    OdDbWipeoutPtr w = OdDbWipeout::createObject();
    // A triangle given as four points, the first repeated at the end; four are expected back.
    w->setBoundary({{20, 0, 0}, {24, 0, 0}, {22, 3, 0}, {20, 0, 0}});
    ms->appendOdDbEntity(w);
    OdDbShapePtr shape = OdDbShape::createObject();
    shape->setName(L"BOX");
    shape->setPosition(OdGePoint3d(30, 0, 0));
    ms->appendOdDbEntity(shape);
  }
  db->writeFile(OdString::fromUtf8(path.c_str()));
  const std::map<std::string, int> expected = referenceCounts(path);
  if (!expected.empty())
  {
    EXPECT_EQ(expected, modelCounts(db.get()));
  }
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(OdString::fromUtf8(path.c_str()));
  // This comparison needs no outside reader, so it runs even where the one above is left out.
  EXPECT_EQ(modelCounts(back.get()), modelCounts(db.get()));
  OdDbBlockTableRecordPtr ms = back->getModelSpaceId().safeOpenObject();
  int seen = 0;
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr e = it->entity();
    // A cast to the wrong class gives null, so each entity falls through to the branch of its own
    // kind. The shape matches none of them and is checked by the counts alone.
    if (OdDb2dPolylinePtr p = OdDb2dPolyline::cast(e.get()))
    {
      EXPECT_EQ(p->polyType(), OdDb2dPolyline::k2dQuadSplinePoly);
      // The four frame vertices stay. A quadratic spline over four control points has two spans,
      // so five segments in each plus the end point give 11 generated vertices, 15 in all.
      EXPECT_EQ(countVertices(p->vertexIterator()), 4 + 2 * 5 + 1);
      EXPECT_NEAR(curveLength(p.get()), len2d, 1e-9);
      ++seen;
    }
    else if (OdDb3dPolylinePtr p3 = OdDb3dPolyline::cast(e.get()))
    {
      EXPECT_TRUE(p3->isClosed());
      EXPECT_EQ(countVertices(p3->vertexIterator()), 3);
      ++seen;
    }
    else if (OdDbSplinePtr sp = OdDbSpline::cast(e.get()))
    {
      // The closed and the rational spline are told apart by their properties and do not raise the
      // counter; the plain fit spline does.
      if (sp->isClosed())
        EXPECT_EQ(sp->numFitPoints(), 5);
      else if (sp->isRational())
        EXPECT_DOUBLE_EQ(sp->weightAt(1), 0.5);
      else
      {
        EXPECT_EQ(sp->type(), OdDbSpline::kFitPoints);
        EXPECT_NEAR(curveLength(sp.get()), lenSpline, 1e-9);
        ++seen;
      }
    }
    else if (OdDbWipeoutPtr w = OdDbWipeout::cast(e.get()))
    {
      OdGePoint3dArray pts;
      w->getVertices(pts);
      EXPECT_EQ(pts.size(), 4u);
      ++seen;
    }
  }
  // The 2D polyline, the 3D polyline, the fit spline and the wipeout, once each. Without this an
  // entity that was lost would simply skip its checks.
  EXPECT_EQ(seen, 4);
}

// Drawings of other programs: the kinds this library reads come back in the counts the
// independent reader gives (the sample holds a polyface mesh and a 3D polyline).
TEST(DbComplexFiles, TestDataCounts)
{
  const char* kinds[] = {"SPLINE", "POLYLINE", "WIPEOUT", "SHAPE"};
  for (const char* file : {"sample_AC1027_ascii.dxf", "wipeout_random.dxf", "3dface.dxf", "hatches_1.dxf"})
  {
    SCOPED_TRACE(file);
    const std::string path = testDataPath(file);
    // A skip leaves the whole test, so the first missing drawing also ends the check of those
    // after it in the list.
    if (path.empty())
      GTEST_SKIP() << "the shared test drawings are not here";
    // Not const, because operator[] below adds a zero for a kind that the drawing lacks, and two
    // absent kinds then compare as equal.
    std::map<std::string, int> expected = referenceCounts(path);
    if (expected.empty())
      GTEST_SKIP() << "check-dxf could not run";
    OdDbDatabasePtr db = new OdDbDatabase();
    ASSERT_NO_THROW(db->readFile(OdString::fromUtf8(path.c_str())));
    std::map<std::string, int> counts = modelCounts(db.get());
    for (const char* kind : kinds)
      EXPECT_EQ(counts[kind], expected[kind]) << kind;
  }
}

// An old-style file whose vertices carry neither subclass markers nor flags: they take the
// kind of the polyline they follow.
TEST(DbComplexFiles, VerticesWithoutMarkersFollowTheirPolyline)
{
  const std::string path = testDataPath("cc_dxflib.dxf");
  if (path.empty())
    GTEST_SKIP() << "the shared test drawings are not here";
  OdDbDatabasePtr db = new OdDbDatabase();
  ASSERT_NO_THROW(db->readFile(OdString::fromUtf8(path.c_str())));
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
  int found = 0;
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    if (OdDb3dPolylinePtr p = OdDb3dPolyline::cast(it->entity().get()))
    {
      ++found;
      // The closing vertex is stored as a vertex of its own, so it is part of the five.
      EXPECT_EQ(countVertices(p->vertexIterator()), 5);
      OdGePoint3d s, e;
      p->getStartPoint(s);
      p->getEndPoint(e);
      EXPECT_TRUE(s.isEqualTo(e)); // its last vertex repeats the first
      EXPECT_GT(p->length(), 3.0);
    }
  // Guards the loop above: with no 3D polyline found, none of its checks would have run.
  EXPECT_EQ(found, 1);
}
