/*
 * Builds small polygon and polyface meshes and checks what is derived from them: faces, edges,
 * smoothing, extents, intersections, hidden edges and the way through a DXF file. The helpers grid
 * and pyramid make shapes simple enough to count by hand, and the expected numbers follow from
 * them. A polygon mesh gets its topology from two sizes and the order of its vertices, while a
 * polyface mesh needs face records that name its vertices by number. The last test puts both into
 * a database; the others work on free objects.
 */
#include "EntityTestSupport.h"
#include "OdDbBlockTable.h"
#include "OdDbFace.h"
#include "OdDbFaceRecord.h"
#include "OdDbLine.h"
#include "OdDbPolyFaceMesh.h"
#include "OdDbPolyFaceMeshVertex.h"
#include "OdDbPolygonMesh.h"
#include "OdDbPolygonMeshVertex.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGiRecordingDraw.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace EntityTest;

namespace
{
// An M by N grid on z = x * y / 10, N running fastest.
OdDbPolygonMeshPtr grid(int m, int n)
{
  OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::createObject();
  // The sizes are set apart from the vertices and must multiply to their number, here m * n. A
  // mesh where they disagree cannot be exploded, as the wrongCount case below shows.
  mesh->setMSize(OdInt16(m));
  mesh->setNSize(OdInt16(n));
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j)
    {
      OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::createObject();
      v->setPosition(OdGePoint3d(i, j, i * j / 10.0));
      mesh->appendVertex(v);
    }
  return mesh;
}

// A base of 2 by 2 at z = 0 with its apex at (1, 1, 2). The four base corners are vertices 1 to 4
// and the apex is vertex 5.
OdDbPolyFaceMeshPtr pyramid()
{
  OdDbPolyFaceMeshPtr pf = OdDbPolyFaceMesh::createObject();
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 2, 0), OdGePoint3d(0, 2, 0),
                               OdGePoint3d(1, 1, 2)})
  {
    OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
    v->setPosition(p);
    pf->appendVertex(v);
  }
  // Vertex numbers start at 1, which leaves 0 free to mark an unused fourth corner: the base is a
  // quadrilateral, the four sides are triangles.
  const OdInt16 faces[][4] = {{1, 2, 3, 4}, {1, 2, 5, 0}, {2, 3, 5, 0}, {3, 4, 5, 0}, {4, 1, 5, 0}};
  for (const auto& f : faces)
  {
    OdDbFaceRecordPtr r = OdDbFaceRecord::createObject();
    for (int c = 0; c < 4; ++c)
      r->setVertexAt(c, f[c]);
    pf->appendFaceRecord(r);
  }
  return pf;
}
} // namespace

// Grids: cells and edges by the sizes and closures, smoothing and its undoing.
TEST(DbPolygonMesh, GridEdgesAndFaces)
{
  struct Case
  {
    bool mClosed, nClosed;
    // Open, there are 3 * 3 edges along N and 4 * 2 along M, 17 in all. Closing M adds 4 edges and
    // 3 faces, closing N adds 3 edges and 2 faces, and with both closed it is 24 edges and 12
    // faces.
    size_t faces, edges;
  };
  // 3 x 4 vertices: 2 x 3 cells open, closing M adds a row of cells, closing N a column.
  const Case cases[] = {{false, false, 6, 17}, {true, false, 9, 21}, {false, true, 8, 20}, {true, true, 12, 24}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.faces);
    OdDbPolygonMeshPtr mesh = grid(3, 4);
    if (c.mClosed)
      mesh->makeMClosed();
    if (c.nClosed)
      mesh->makeNClosed();
    OdRxObjectPtrArray faces;
    ASSERT_EQ(mesh->explode(faces), eOk);
    EXPECT_EQ(faces.size(), c.faces);
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> edges;
    mesh->edges(edges);
    EXPECT_EQ(edges.size(), c.edges);
  }
  OdDbPolygonMeshPtr mesh = grid(4, 4);
  // Asks for a surface of 8 by 10 points. These 80 are added as fit vertices, while the 16
  // original ones stay as control vertices, so the iterator yields both kinds.
  ASSERT_EQ(mesh->surfaceFit(OdDbPolygonMesh::kCubicSurfaceMesh, 8, 10), eOk);
  int control = 0, fit = 0;
  for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step())
    (OdDbPolygonMeshVertexPtr(it->entity())->vertexType() == OdDbPolygonMeshVertex::k3dFitVertex ? fit : control)++;
  EXPECT_EQ(control, 16);
  EXPECT_EQ(fit, 80);
  std::vector<OdGePoint3dArray> rows;
  ASSERT_TRUE(mesh->drawnGrid(rows));
  ASSERT_EQ(rows.size(), 8u);
  // A clamped surface keeps the frame's corners; the smooth one lies inside the frame.
  EXPECT_TRUE(rows[0][0].isEqualTo(OdGePoint3d(0, 0, 0)));
  // The last drawn point is the frame vertex with i = 3 and j = 3, whose height is 3 * 3 / 10 =
  // 0.9.
  EXPECT_TRUE(rows[7][9].isEqualTo(OdGePoint3d(3, 3, 0.9)));
  OdGePoint3dArray grips;
  // Grips belong to the 16 control vertices, not to the 80 generated ones.
  mesh->getGripPoints(grips);
  EXPECT_EQ(grips.size(), 16u);
  // Drops the generated surface, so the drawn grid is the frame of four rows again.
  ASSERT_EQ(mesh->straighten(), eOk);
  ASSERT_TRUE(mesh->drawnGrid(rows));
  EXPECT_EQ(rows.size(), 4u);
  // Smoothing a grid without enough vertices is refused.
  OdDbPolygonMeshPtr bad = grid(2, 2);
  EXPECT_EQ(bad->surfaceFit(OdDbPolygonMesh::kCubicSurfaceMesh, 6, 6), eDegenerateGeometry);
  // Nine vertices, but sizes that now call for 3 * 4 = 12.
  OdDbPolygonMeshPtr wrongCount = grid(3, 3);
  wrongCount->setNSize(4);
  OdRxObjectPtrArray none;
  EXPECT_EQ(wrongCount->explode(none), eDegenerateGeometry);
  OdGeExtents3d ext;
  EXPECT_NE(wrongCount->getGeomExtents(ext), eOk);
}

TEST(DbPolygonMesh, TransformIntersectAndFile)
{
  OdDbPolygonMeshPtr mesh = grid(3, 3);
  ASSERT_EQ(mesh->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5))), eOk);
  OdGeExtents3d ext;
  mesh->getGeomExtents(ext);
  // The heights were x * y / 10, from 0 to 2 * 2 / 10 = 0.4, and the move lifts them by 5.
  EXPECT_NEAR(ext.minPoint().z, 5, 1e-12);
  EXPECT_NEAR(ext.maxPoint().z, 5.4, 1e-12);
  OdDbLinePtr l = OdDbLine::createObject();
  // At x = 0.5 the mesh is at 5.05 for y = 1 and at 5.1 for y = 2, so the line passes below it
  // there.
  l->setStartPoint(OdGePoint3d(0.5, -1, 5));
  l->setEndPoint(OdGePoint3d(0.5, 3, 5));
  OdGePoint3dArray hits;
  mesh->intersectWith(l.get(), OdDb::kOnBothOperands, hits);
  ASSERT_EQ(hits.size(), 1u); // only the row at x = 0..1, y = 0 lies at z = 5
  EXPECT_TRUE(hits[0].isEqualTo(OdGePoint3d(0.5, 0, 5)));
}

TEST(DbPolyFaceMesh, FacesEdgesAndExplode)
{
  OdDbPolyFaceMeshPtr pf = pyramid();
  EXPECT_EQ(pf->numVertices(), 5);
  EXPECT_EQ(pf->numFaces(), 5);
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> edges;
  pf->visibleEdges(edges);
  // The faces have 4 + 4 * 3 = 16 sides, and two faces meet at each edge, which leaves 8.
  EXPECT_EQ(edges.size(), 8u); // shared edges once
  // A vertex appended later still goes before the faces.
  OdDbPolyFaceMeshVertexPtr extra = OdDbPolyFaceMeshVertex::createObject();
  extra->setPosition(OdGePoint3d(9, 9, 9));
  pf->appendVertex(extra);
  OdDbObjectIteratorPtr it = pf->vertexIterator();
  // The iterator yields vertices and face records in one sequence: six vertices with the late one,
  // then the first face.
  for (int i = 0; i < 6; ++i, it->step())
    EXPECT_TRUE(OdDbPolyFaceMeshVertex::cast(it->entity().get()).get()) << i;
  EXPECT_TRUE(OdDbFaceRecord::cast(it->entity().get()).get());
  // Hidden edges stay hidden in the faces of the explosion.
  OdDbPolyFaceMeshPtr hidden = pyramid();
  {
    OdDbObjectIteratorPtr f = hidden->vertexIterator();
    // Steps over the five vertices to the first face record, which is the base.
    for (int i = 0; i < 5; ++i)
      f->step();
    OdDbFaceRecordPtr base = OdDbFaceRecordPtr(f->entity(OdDb::kForWrite));
    base->makeEdgeInvisibleAt(0);
    EXPECT_FALSE(base->isEdgeVisibleAt(0));
    // A hidden edge is kept as the sign of the corner it starts from, so vertex 1 reads as -1.
    // Code that needs the vertex must take the absolute value.
    EXPECT_EQ(base->getVertexAt(0), -1);
  }
  OdRxObjectPtrArray faces;
  ASSERT_EQ(hidden->explode(faces), eOk);
  ASSERT_EQ(faces.size(), 5u);
  EXPECT_FALSE(OdDbFacePtr(faces[0])->isEdgeVisibleAt(0));
  edges.clear();
  hidden->visibleEdges(edges);
  EXPECT_EQ(edges.size(), 8u); // the base's first edge is still seen from its side face
  OdDbFaceRecordPtr r = OdDbFaceRecord::createObject();
  // Corners run from 0 to 3, and an index past them throws instead of returning an error code.
  EXPECT_THROW(r->setVertexAt(4, 1), OdError);
  // A face naming a vertex that is not there is left out, not a crash.
  r->setVertexAt(0, 1);
  r->setVertexAt(1, 2);
  r->setVertexAt(2, 40);
  hidden->appendFaceRecord(r);
  faces.clear();
  ASSERT_EQ(hidden->explode(faces), eOk);
  // The mesh now has six face records, yet the explosion still succeeds and gives the five valid
  // faces.
  EXPECT_EQ(faces.size(), 5u);
}

// Both kinds through a drawing file, checked by the independent reader.
TEST(DbMeshFiles, WrittenDrawingReadsBack)
{
  QTemporaryDir dir;
  const std::string path = dir.filePath("meshes.dxf").toStdString();
  OdDbDatabasePtr db = new OdDbDatabase();
  {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbPolygonMeshPtr mesh = grid(3, 4);
    mesh->makeNClosed();
    ms->appendOdDbEntity(mesh);
    ms->appendOdDbEntity(pyramid());
  }
  db->writeFile(OdString::fromUtf8(path.c_str()));
  const std::map<std::string, int> expected = referenceCounts(path);
  if (!expected.empty())
  {
    EXPECT_EQ(expected, modelCounts(db.get()));
  }
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(OdString::fromUtf8(path.c_str()));
  OdDbBlockTableRecordPtr ms = back->getModelSpaceId().safeOpenObject();
  int seen = 0;
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr e = it->entity();
    // In DXF both kinds are POLYLINE entities told apart by their flags, so the casts check that
    // each came back as its own class.
    if (OdDbPolygonMeshPtr m = OdDbPolygonMesh::cast(e.get()))
    {
      EXPECT_EQ(m->mSize(), 3);
      EXPECT_EQ(m->nSize(), 4);
      EXPECT_TRUE(m->isNClosed());
      std::vector<std::pair<OdGePoint3d, OdGePoint3d>> edges;
      m->edges(edges);
      // Three closed rows of 4 edges and four columns of 2 make 12 + 8 = 20; an open N would give
      // 17.
      EXPECT_EQ(edges.size(), 20u);
      ++seen;
    }
    else if (OdDbPolyFaceMeshPtr pf = OdDbPolyFaceMesh::cast(e.get()))
    {
      EXPECT_EQ(pf->numVertices(), 5);
      EXPECT_EQ(pf->numFaces(), 5);
      ++seen;
    }
  }
  EXPECT_EQ(seen, 2);
}
