/*
 * Smooths, edits, draws and files a grid of M by N vertices, kept row by row with N running
 * fastest. The owned vertex list is the store: readVerts copies it into points with types, and
 * writeVerts puts a changed copy back. In a mesh smoothed by surfaceFit the control vertices come
 * first and the fit vertices after them, in a grid sized by the two densities. drawnGrid chooses
 * which grid counts, and edges, extents, explode and end snaps go through it. Moving single
 * control points or changing the closing calls for a new surfaceFit.
 */
#include "OdDbPolygonMesh.h"
#include "OdDbDatabase.h"
#include "OdDbEntityPieces.h"
#include "OdDbFace.h"
#include "OdDbFiler.h"
#include "OdDbFrameSpline.h"
#include "OdDbPolygonMeshVertex.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGiWorldDraw.h"

#include <algorithm>
#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDbPolygonMesh, OdDbEntity, L"POLYLINE", L"");

OdDbPolygonMesh::PolyMeshType OdDbPolygonMesh::polyMeshType() const
{
  assertReadEnabled();
  return m_type;
}

OdResult OdDbPolygonMesh::setPolyMeshType(PolyMeshType type)
{
  if (type == kSimpleMesh)
    return straighten();
  // This uses the mesh's own densities, not the drawing's settings that surfaceFit() without
  // arguments reads.
  return surfaceFit(type, mSurfaceDensity(), nSurfaceDensity());
}

OdInt16 OdDbPolygonMesh::mSize() const
{
  assertReadEnabled();
  return m_m;
}

void OdDbPolygonMesh::setMSize(OdInt16 size)
{
  if (size < 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  // Just the number changes, no vertex is added or removed. Until the frame holds M times N
  // vertices again, surfaceFit refuses it and drawnGrid cannot use it.
  m_m = size;
}

OdInt16 OdDbPolygonMesh::nSize() const
{
  assertReadEnabled();
  return m_n;
}

void OdDbPolygonMesh::setNSize(OdInt16 size)
{
  if (size < 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_n = size;
}

bool OdDbPolygonMesh::isMClosed() const
{
  assertReadEnabled();
  return m_mClosed;
}

bool OdDbPolygonMesh::isNClosed() const
{
  assertReadEnabled();
  return m_nClosed;
}

void OdDbPolygonMesh::makeMClosed()
{
  assertWriteEnabled();
  m_mClosed = true;
  // The fit vertices were computed for the old closing, so they are worked out again from the
  // control vertices. A Bezier fit ignores closing and keeps its shape.
  if (m_type != kSimpleMesh)
    surfaceFit(m_type, m_mDensity, m_nDensity);
}

void OdDbPolygonMesh::makeMOpen()
{
  assertWriteEnabled();
  m_mClosed = false;
  if (m_type != kSimpleMesh)
    surfaceFit(m_type, m_mDensity, m_nDensity);
}

void OdDbPolygonMesh::makeNClosed()
{
  assertWriteEnabled();
  m_nClosed = true;
  if (m_type != kSimpleMesh)
    surfaceFit(m_type, m_mDensity, m_nDensity);
}

void OdDbPolygonMesh::makeNOpen()
{
  assertWriteEnabled();
  m_nClosed = false;
  if (m_type != kSimpleMesh)
    surfaceFit(m_type, m_mDensity, m_nDensity);
}

OdInt16 OdDbPolygonMesh::mSurfaceDensity() const
{
  assertReadEnabled();
  return m_mDensity;
}

void OdDbPolygonMesh::setMSurfaceDensity(OdInt16 d)
{
  // The limits match those in surfaceFit, which would refuse a density outside them.
  if (d < 2 || d > 200)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_mDensity = d;
}

OdInt16 OdDbPolygonMesh::nSurfaceDensity() const
{
  assertReadEnabled();
  return m_nDensity;
}

void OdDbPolygonMesh::setNSurfaceDensity(OdInt16 d)
{
  if (d < 2 || d > 200)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_nDensity = d;
}

OdDbObjectId OdDbPolygonMesh::appendVertex(OdDbPolygonMeshVertex* vertex)
{
  assertWriteEnabled();
  if (!vertex)
    throw OdError(eInvalidInput);
  return m_vertices.append(this, vertex);
}

OdDbObjectIteratorPtr OdDbPolygonMesh::vertexIterator() const
{
  assertReadEnabled();
  return m_vertices.iterator();
}

std::vector<OdDbPolygonMesh::Vert> OdDbPolygonMesh::readVerts() const
{
  assertReadEnabled();
  std::vector<Vert> out;
  for (const OdDbEntityPtr& e : m_vertices.open())
    if (const OdDbPolygonMeshVertex* v = dynamic_cast<const OdDbPolygonMeshVertex*>(e.get()))
      out.push_back({v->position(), int(v->vertexType())});
  return out;
}

void OdDbPolygonMesh::writeVerts(const std::vector<Vert>& verts)
{
  assertWriteEnabled();
  // Vertex i is filled from verts[i], so the order of the array becomes the order of the list,
  // which the row slicing in drawnGrid and surfaceFit relies on.
  m_vertices.rewrite<OdDbPolygonMeshVertex>(this, verts.size(), [&](OdDbPolygonMeshVertex* v, size_t i) {
    v->setPosition(verts[i].point);
    v->setVertexType(OdDbPolygonMeshVertex::Vertex3dType(verts[i].type));
  });
}

OdGePoint3dArray OdDbPolygonMesh::framePoints() const
{
  OdGePoint3dArray pts;
  // Simple and control vertices both count as the frame, so this serves a plain mesh and a
  // smoothed one alike.
  for (const Vert& v : readVerts())
    if (v.type != OdDbPolygonMeshVertex::k3dFitVertex)
      pts.push_back(v.point);
  return pts;
}

OdResult OdDbPolygonMesh::surfaceFit()
{
  // Outside a drawing there are no variables to ask, so the fit is cubic with the mesh's own
  // densities.
  PolyMeshType type = kCubicSurfaceMesh;
  OdInt16 mD = m_mDensity, nD = m_nDensity;
  if (OdDbDatabase* db = database())
  {
    const int t = db->getSysVarInt(L"SURFTYPE");
    // 5 gives the quadratic surface and 8 the Bezier one; other values fall back to cubic. The
    // densities are not checked here, since the other overload refuses values outside 2 to 200.
    type = t == 5 ? kQuadSurfaceMesh : t == 8 ? kBezierSurfaceMesh : kCubicSurfaceMesh;
    mD = OdInt16(db->getSysVarInt(L"SURFU"));
    nD = OdInt16(db->getSysVarInt(L"SURFV"));
  }
  return surfaceFit(type, mD, nD);
}

OdResult OdDbPolygonMesh::surfaceFit(PolyMeshType type, OdInt16 mD, OdInt16 nD)
{
  if (type != kQuadSurfaceMesh && type != kCubicSurfaceMesh && type != kBezierSurfaceMesh)
    return eInvalidInput;
  if (mD < 2 || nD < 2 || mD > 200 || nD > 200)
    return eInvalidInput;
  assertWriteEnabled();
  const OdGePoint3dArray frame = framePoints();
  // The frame must fill the grid, with at least two points each way and three in one of them. A 2
  // by 3 grid passes and a 2 by 2 grid is refused, before anything has changed.
  if (m_m < 2 || m_n < 2 || frame.size() != size_t(m_m) * size_t(m_n) || (m_m < 3 && m_n < 3))
    return eDegenerateGeometry;
  // A spline through count control points can have a degree of at most count - 1. A cubic fit over
  // three points thus drops to degree 2, and over two points to a straight line; Bezier takes the
  // highest degree possible.
  auto degree = [&](int count) {
    const int d = type == kQuadSurfaceMesh ? 2 : type == kCubicSurfaceMesh ? 3 : count - 1;
    return std::max(1, std::min(d, count - 1));
  };
  const bool bezier = type == kBezierSurfaceMesh;
  const bool mClosed = m_mClosed && !bezier, nClosed = m_nClosed && !bezier;
  // Rows along N first, then the columns of their samples along M: the tensor product.
  std::vector<OdGePoint3dArray> rows;
  for (int i = 0; i < m_m; ++i)
  {
    // Row i covers the points from i * N up to (i + 1) * N: with N at 4, row 2 holds points 8 to
    // 11.
    const OdGePoint3dArray row(frame.begin() + i * m_n, frame.begin() + (i + 1) * m_n);
    rows.push_back(odDbFrameSplinePoints(row, degree(m_n), nClosed, 0, nD));
  }
  std::vector<Vert> out;
  // The control points go in ahead of the samples, so a later fit or straighten can start again
  // from the same frame.
  for (const OdGePoint3d& p : frame)
    out.push_back({p, OdDbPolygonMeshVertex::k3dControlVertex});
  std::vector<OdGePoint3dArray> cols;
  // Column k gathers sample k of each fitted row, and fitting along it gives mD points of the
  // surface.
  for (int k = 0; k < nD; ++k)
  {
    OdGePoint3dArray col;
    for (const OdGePoint3dArray& r : rows)
      col.push_back(r[size_t(k)]);
    cols.push_back(odDbFrameSplinePoints(col, degree(m_m), mClosed, 0, mD));
  }
  // cols is indexed by N first, so the loops swap the order to let N run fastest in the list. A 4
  // by 4 frame with densities of 6 gives 16 control and 36 fit vertices.
  for (int a = 0; a < mD; ++a)
    for (int k = 0; k < nD; ++k)
      out.push_back({cols[size_t(k)][size_t(a)], OdDbPolygonMeshVertex::k3dFitVertex});
  writeVerts(out);
  // drawnGrid compares the number of fit vertices with these densities, so they change together
  // with the list.
  m_type = type;
  m_mDensity = mD;
  m_nDensity = nD;
  return eOk;
}

OdResult OdDbPolygonMesh::straighten()
{
  assertWriteEnabled();
  std::vector<Vert> frame;
  // framePoints leaves out the fit vertices, so writing this shorter list back removes them.
  for (const OdGePoint3d& p : framePoints())
    frame.push_back({p, OdDbPolygonMeshVertex::k3dSimpleVertex});
  writeVerts(frame);
  m_type = kSimpleMesh;
  return eOk;
}

bool OdDbPolygonMesh::drawnGrid(std::vector<OdGePoint3dArray>& rows) const
{
  rows.clear();
  const std::vector<Vert> all = readVerts();
  OdGePoint3dArray fit, frame;
  for (const Vert& v : all)
    (v.type == OdDbPolygonMeshVertex::k3dFitVertex ? fit : frame).push_back(v.point);
  int m = m_m, n = m_n;
  const OdGePoint3dArray* pts = &frame;
  // Fit vertices that do not match the densities cannot be cut into rows; the control frame is
  // then tried instead.
  if (m_type != kSimpleMesh && fit.size() == size_t(m_mDensity) * size_t(m_nDensity))
  {
    m = m_mDensity;
    n = m_nDensity;
    pts = &fit;
  }
  if (m < 1 || n < 1 || pts->size() != size_t(m) * size_t(n))
    return false;
  for (int i = 0; i < m; ++i)
    rows.emplace_back(pts->begin() + i * n, pts->begin() + (i + 1) * n);
  return true;
}

void OdDbPolygonMesh::edges(std::vector<std::pair<OdGePoint3d, OdGePoint3d>>& out) const
{
  std::vector<OdGePoint3dArray> g;
  if (!drawnGrid(g))
    return;
  const size_t m = g.size(), n = g[0].size();
  // A Bezier surface is never closed; the other grids close with an edge back to the start.
  const bool mClosed = m_mClosed && m_type != kBezierSurfaceMesh, nClosed = m_nClosed && m_type != kBezierSurfaceMesh;
  for (size_t i = 0; i < m; ++i)
    for (size_t j = 0; j < n; ++j)
    {
      // Closing needs more than two points, since with two the closing edge would repeat the first
      // one backwards. An open 3 by 3 grid gives 12 edges, and closing it in N adds 3.
      if (j + 1 < n || (nClosed && n > 2))
        out.push_back({g[i][j], g[i][(j + 1) % n]});
      if (i + 1 < m || (mClosed && m > 2))
        out.push_back({g[i][j], g[(i + 1) % m][j]});
    }
}

OdResult OdDbPolygonMesh::subTransformBy(const OdGeMatrix3d& x)
{
  std::vector<Vert> v = readVerts();
  // Control and fit vertices move together, so the surface needs no new fit.
  for (Vert& p : v)
    p.point.transformBy(x);
  writeVerts(v);
  return eOk;
}

OdResult OdDbPolygonMesh::subGetGeomExtents(OdGeExtents3d& ext) const
{
  std::vector<OdGePoint3dArray> g;
  if (!drawnGrid(g))
    return eInvalidExtents;
  ext = OdGeExtents3d();
  for (const OdGePoint3dArray& r : g)
    ext.addPoints(r);
  return eOk;
}

OdResult OdDbPolygonMesh::subExplode(OdRxObjectPtrArray& entitySet) const
{
  std::vector<OdGePoint3dArray> g;
  if (!drawnGrid(g) || g.size() < 2 || g[0].size() < 2)
    return eDegenerateGeometry;
  const size_t m = g.size(), n = g[0].size();
  const bool bezier = m_type == kBezierSurfaceMesh;
  // An open direction has one cell fewer than points, a closed one as many. A 4 by 4 grid gives 9
  // faces when open and 12 when closed in M.
  const size_t cm = m_mClosed && !bezier && m > 2 ? m : m - 1, cn = m_nClosed && !bezier && n > 2 ? n : n - 1;
  for (size_t i = 0; i < cm; ++i)
    for (size_t j = 0; j < cn; ++j)
    {
      OdDbFacePtr f = OdDbFace::createObject();
      f->setPropertiesFrom(this);
      f->setVertexAt(0, g[i][j]);
      f->setVertexAt(1, g[i][(j + 1) % n]);
      f->setVertexAt(2, g[(i + 1) % m][(j + 1) % n]);
      f->setVertexAt(3, g[(i + 1) % m][j]);
      entitySet.push_back(OdRxObjectPtr(f.get()));
    }
  return eOk;
}

OdResult OdDbPolygonMesh::subGetGripPoints(OdGePoint3dArray& points) const
{
  const OdGePoint3dArray f = framePoints();
  points.insert(points.end(), f.begin(), f.end());
  return eOk;
}

OdResult OdDbPolygonMesh::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  std::vector<Vert> v = readVerts();
  // Grips count frame vertices alone, so this maps a grip index to its place in the full list.
  std::vector<size_t> frame;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].type != OdDbPolygonMeshVertex::k3dFitVertex)
      frame.push_back(i);
  for (int i : indices)
    if (i >= 0 && size_t(i) < frame.size())
      v[frame[size_t(i)]].point += offset;
  // The moved points must be in the list before surfaceFit runs, since it reads the frame from
  // there.
  writeVerts(v);
  return m_type == kSimpleMesh ? eOk : surfaceFit(m_type, m_mDensity, m_nDensity);
}

OdResult OdDbPolygonMesh::subGetStretchPoints(OdGePoint3dArray& points) const { return subGetGripPoints(points); }

OdResult OdDbPolygonMesh::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  return subMoveGripPointsAt(indices, offset);
}

OdResult OdDbPolygonMesh::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                            const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
  std::vector<OdGePoint3dArray> g;
  if (mode == OdDb::kOsModeEnd && drawnGrid(g))
    for (const OdGePoint3dArray& r : g)
      points.insert(points.end(), r.begin(), r.end());
  if (mode == OdDb::kOsModeMid)
  {
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> e;
    edges(e);
    for (const auto& s : e)
      points.push_back(s.first + (s.second - s.first) * 0.5);
  }
  return eOk;
}

OdResult OdDbPolygonMesh::subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                                           OdGsMarker, OdGsMarker) const
{
  return odDbIntersectByPieces(this, other, type, points);
}

bool OdDbPolygonMesh::subWorldDraw(OdGiWorldDraw* wd) const
{
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> e;
  edges(e);
  for (const auto& s : e)
  {
    const OdGePoint3d pts[2] = {s.first, s.second};
    wd->geometry().polyline(2, pts);
  }
  return true;
}

void OdDbPolygonMesh::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbEntity::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbPolygonMesh");
  if (f->filerType() == OdDbDxfFiler::kFileFiler)
    f->wrInt16(66, 1);
  f->wrPoint3d(10, OdGePoint3d());
  // Bit 1 closes M, bit 32 closes N and bit 4 marks a smoothed mesh: one that is smoothed and
  // closed in M writes 16 + 1 + 4 = 21.
  f->wrInt16(70, OdInt16(16 | (m_mClosed ? 1 : 0) | (m_nClosed ? 32 : 0) | (m_type != kSimpleMesh ? 4 : 0)));
  f->wrInt16(71, m_m);
  f->wrInt16(72, m_n);
  f->wrInt16(73, m_mDensity);
  f->wrInt16(74, m_nDensity);
  f->wrInt16(75, OdInt16(m_type));
  m_vertices.dxfOut(f);
}

OdResult OdDbPolygonMesh::dxfInFields(OdDbDxfFiler* f)
{
  OdDbEntity::dxfInFields(f);
  if (!f->atSubclassData(L"AcDbPolygonMesh"))
    return eOk;
  m_vertices.beginDxfIn(f);
  int flags = 16, type = 0;
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    // The list gets the first look at each item; what it takes must not be read again as a mesh
    // field.
    if (m_vertices.dxfIn(f, code))
      continue;
    switch (code)
    {
    case 70: flags = f->rdInt16(); break;
    case 71: m_m = f->rdInt16(); break;
    case 72: m_n = f->rdInt16(); break;
    case 73: m_mDensity = f->rdInt16(); break;
    case 74: m_nDensity = f->rdInt16(); break;
    case 75: type = f->rdInt16(); break;
    default: break;
    }
  }
  m_mClosed = (flags & 1) != 0;
  m_nClosed = (flags & 32) != 0;
  // Groups 70 and 75 are joined after the loop, so their order does not matter. Group 75 counts
  // just when bit 4 is set, and a type other than 5 or 8 then reads as cubic.
  m_type = !(flags & 4) ? kSimpleMesh : type == 5 ? kQuadSurfaceMesh : type == 8 ? kBezierSurfaceMesh : kCubicSurfaceMesh;
  if (m_m < 0 || m_n < 0)
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  return eOk;
}
