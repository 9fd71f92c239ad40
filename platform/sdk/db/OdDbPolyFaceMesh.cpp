/*
 * Holds a mesh as one owned list, vertices ahead of face records, and derives its geometry from
 * that list on demand. points() and faces() open the list and pick out entries by their dynamic
 * type; visibleEdges joins the two for drawing and midpoint snaps, and subExplode reads both
 * directly. Corner numbers in a face record count the vertices from 1 in list order, and a
 * negative number hides the edge starting at that corner. A vertex that faces name must therefore
 * keep its place in the list.
 */
#include "OdDbPolyFaceMesh.h"
#include "OdDbEntityPieces.h"
#include "OdDbFace.h"
#include "OdDbFaceRecord.h"
#include "OdDbFiler.h"
#include "OdDbPolyFaceMeshVertex.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGiWorldDraw.h"

#include <algorithm>
#include <cstdlib>
#include <set>

VYRX_DEFINE_MEMBERS2(OdDbPolyFaceMesh, OdDbEntity, L"POLYLINE", L"");

OdInt16 OdDbPolyFaceMesh::numVertices() const { return OdInt16(points().size()); }

OdInt16 OdDbPolyFaceMesh::numFaces() const { return OdInt16(faces().size()); }

OdDbObjectId OdDbPolyFaceMesh::appendVertex(OdDbPolyFaceMeshVertex* vertex)
{
  assertWriteEnabled();
  if (!vertex)
    throw OdError(eInvalidInput);
  // Vertices stay ahead of the faces.
  size_t at = 0;
  // The first face record marks the insertion point. With four vertices and two faces the new
  // vertex goes in at 4, becomes corner number 5, and leaves the existing numbers as they were.
  for (const OdDbEntityPtr& e : m_vertices.open())
  {
    if (dynamic_cast<const OdDbFaceRecord*>(e.get()))
      break;
    ++at;
  }
  return m_vertices.insert(this, at, vertex);
}

OdDbObjectId OdDbPolyFaceMesh::appendFaceRecord(OdDbFaceRecord* face)
{
  assertWriteEnabled();
  if (!face)
    throw OdError(eInvalidInput);
  return m_vertices.append(this, face);
}

OdDbObjectIteratorPtr OdDbPolyFaceMesh::vertexIterator() const
{
  assertReadEnabled();
  return m_vertices.iterator();
}

OdGePoint3dArray OdDbPolyFaceMesh::points() const
{
  assertReadEnabled();
  OdGePoint3dArray pts;
  // List order decides the result: the vertex at index k here is the one that faces call k + 1.
  for (const OdDbEntityPtr& e : m_vertices.open())
    if (const OdDbPolyFaceMeshVertex* v = dynamic_cast<const OdDbPolyFaceMeshVertex*>(e.get()))
      pts.push_back(v->position());
  return pts;
}

std::vector<std::vector<int>> OdDbPolyFaceMesh::faces() const
{
  assertReadEnabled();
  std::vector<std::vector<int>> out;
  for (const OdDbEntityPtr& e : m_vertices.open())
    if (const OdDbFaceRecord* f = dynamic_cast<const OdDbFaceRecord*>(e.get()))
    {
      std::vector<int> idx;
      for (int i = 0; i < f->numCorners(); ++i)
        idx.push_back(f->getVertexAt(i));
      out.push_back(idx);
    }
  return out;
}

void OdDbPolyFaceMesh::visibleEdges(std::vector<std::pair<OdGePoint3d, OdGePoint3d>>& edges) const
{
  const OdGePoint3dArray pts = points();
  std::set<std::pair<int, int>> seen;
  for (const std::vector<int>& f : faces())
  {
    const size_t c = f.size();
    if (c < 2)
      continue;
    for (size_t i = 0; i < c; ++i)
    {
      // A negative corner starts a hidden edge and 0 names no vertex, so neither gives an edge.
      if (f[i] <= 0)
        continue;
      // The sign of the end corner belongs to the next edge, so just its size counts here. The
      // modulo closes the face: corners 1, 2, -3, 4 give the edges 1-2, 2-3 and 4-1, while 3-4
      // stays hidden.
      const int a = f[i], b = std::abs(f[(i + 1) % c]);
      if (a > int(pts.size()) || b < 1 || b > int(pts.size()) || a == b)
        continue;
      // The smaller number goes first in the key, so 2-5 in one face and 5-2 in its neighbour
      // count as one edge. Hidden edges are not recorded, so an edge hidden in one face still
      // appears if the other shows it.
      if (!seen.insert({std::min(a, b), std::max(a, b)}).second)
        continue;
      edges.push_back({pts[size_t(a - 1)], pts[size_t(b - 1)]});
    }
  }
}

OdResult OdDbPolyFaceMesh::subTransformBy(const OdGeMatrix3d& x)
{
  // Face records name vertices by number, so they follow without being changed.
  for (const OdDbEntityPtr& e : m_vertices.open(OdDb::kForWrite))
    if (OdDbPolyFaceMeshVertex* v = dynamic_cast<OdDbPolyFaceMeshVertex*>(e.get()))
      v->setPosition(x * v->position());
  return eOk;
}

OdResult OdDbPolyFaceMesh::subGetGeomExtents(OdGeExtents3d& ext) const
{
  const OdGePoint3dArray pts = points();
  if (pts.empty())
    return eInvalidExtents;
  ext = OdGeExtents3d();
  ext.addPoints(pts);
  return eOk;
}

OdResult OdDbPolyFaceMesh::subExplode(OdRxObjectPtrArray& entitySet) const
{
  const OdGePoint3dArray pts = points();
  const std::vector<std::vector<int>> fs = faces();
  if (fs.empty())
    return eDegenerateGeometry;
  for (const std::vector<int>& f : fs)
  {
    if (f.size() < 3)
      continue;
    bool ok = true;
    // The corner numbers index pts below, so one bad number rules out the whole face.
    for (int i : f)
      ok = ok && std::abs(i) >= 1 && std::abs(i) <= int(pts.size());
    if (!ok)
      continue; // a face naming a missing vertex is no face
    OdDbFacePtr face = OdDbFace::createObject();
    face->setPropertiesFrom(this);
    // A 3D face takes four corners, so a triangle repeats its last one: 1, 2, 3 becomes 1, 2, 3,
    // 3.
    for (int c = 0; c < 4; ++c)
      face->setVertexAt(c, pts[size_t(std::abs(f[std::min(size_t(c), f.size() - 1)]) - 1)]);
    for (size_t c = 0; c < f.size(); ++c)
      if (f[c] < 0)
        face->makeEdgeInvisibleAt(int(c));
    entitySet.push_back(OdRxObjectPtr(face.get()));
  }
  return eOk;
}

OdResult OdDbPolyFaceMesh::subGetGripPoints(OdGePoint3dArray& pts) const
{
  const OdGePoint3dArray p = points();
  pts.insert(pts.end(), p.begin(), p.end());
  return eOk;
}

OdResult OdDbPolyFaceMesh::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  std::vector<OdDbPolyFaceMeshVertex*> verts;
  // This array keeps the opened vertices held while the raw pointers in verts are in use.
  const std::vector<OdDbEntityPtr> all = m_vertices.open(OdDb::kForWrite);
  for (const OdDbEntityPtr& e : all)
    if (OdDbPolyFaceMeshVertex* v = dynamic_cast<OdDbPolyFaceMeshVertex*>(e.get()))
      verts.push_back(v);
  // An index counts vertices in the order subGetGripPoints lists them; one out of range is passed
  // over.
  for (int i : indices)
    if (i >= 0 && size_t(i) < verts.size())
      verts[size_t(i)]->setPosition(verts[size_t(i)]->position() + offset);
  return eOk;
}

OdResult OdDbPolyFaceMesh::subGetStretchPoints(OdGePoint3dArray& points) const { return subGetGripPoints(points); }

OdResult OdDbPolyFaceMesh::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  return subMoveGripPointsAt(indices, offset);
}

OdResult OdDbPolyFaceMesh::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                             const OdGeMatrix3d&, OdGePoint3dArray& out) const
{
  // End snaps offer all vertices, even those no face names, while midpoint snaps follow the
  // visible edges.
  if (mode == OdDb::kOsModeEnd)
  {
    const OdGePoint3dArray p = points();
    out.insert(out.end(), p.begin(), p.end());
  }
  if (mode == OdDb::kOsModeMid)
  {
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> e;
    visibleEdges(e);
    for (const auto& s : e)
      out.push_back(s.first + (s.second - s.first) * 0.5);
  }
  return eOk;
}

OdResult OdDbPolyFaceMesh::subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                                            OdGsMarker, OdGsMarker) const
{
  return odDbIntersectByPieces(this, other, type, points);
}

bool OdDbPolyFaceMesh::subWorldDraw(OdGiWorldDraw* wd) const
{
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> e;
  visibleEdges(e);
  for (const auto& s : e)
  {
    const OdGePoint3d pts[2] = {s.first, s.second};
    wd->geometry().polyline(2, pts);
  }
  return true;
}

void OdDbPolyFaceMesh::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbEntity::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbPolyFaceMesh");
  if (f->filerType() == OdDbDxfFiler::kFileFiler)
    f->wrInt16(66, 1);
  f->wrPoint3d(10, OdGePoint3d());
  f->wrInt16(70, 64);
  f->wrInt16(71, numVertices());
  f->wrInt16(72, numFaces());
  m_vertices.dxfOut(f);
}

OdResult OdDbPolyFaceMesh::dxfInFields(OdDbDxfFiler* f)
{
  OdDbEntity::dxfInFields(f);
  if (!f->atSubclassData(L"AcDbPolyFaceMesh"))
    return eOk;
  m_vertices.beginDxfIn(f);
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    // The mesh has no fields of its own to read, so each item goes to the vertex list.
    m_vertices.dxfIn(f, code);
  }
  return eOk;
}
