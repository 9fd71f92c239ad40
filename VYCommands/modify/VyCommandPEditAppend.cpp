/*
 * Joins one polyline to the end of another and holds the geometry helpers a join needs.
 * GetMergeIntAndResultPoint finds which ends meet, and its joint case and point are what the two
 * append functions expect. Both run the same template, with Flat or Spatial supplying what 2D and
 * 3D polylines do differently. The template reduces the four joint cases to two by reversing a
 * copy of the source, erases the source and clones the copy's vertices into the target.
 */
#include "VyCommandPEdit.h"

#include "CVyDatabase.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "geometry/VyCurvesHelper.h"

#include <algorithm>

namespace
{
// Marks the records of the converted polylines that take part in a join.
void markJoined(const CVyCommandPEdit::ConvertedObjects& converted, OdDbObjectId id)
{
  // The halving relies on converted being sorted by polylineId. It stops at the first id not below
  // the key, so equality is tested next: among 10, 20 and 30, key 20 marks 20, while key 25 stops
  // at 30 and marks nothing. The flag is mutable, so a const list can be marked.
  const auto it = std::lower_bound(
      converted.begin(), converted.end(), id,
      [](const CVyCommandPEdit::ConvertedObject& record, OdDbObjectId key) { return record.polylineId < key; });
  if (it != converted.end() && !(id < it->polylineId))
    it->joined = true;
}

template <class Vertex>
std::vector<OdSmartPtr<Vertex>> verticesOf(const OdDbCurve* polyline, OdDbObjectIteratorPtr it,
                                           OdDb::OpenMode mode)
{
  (void)polyline;
  // Collecting the vertices first lets append add to a polyline without disturbing a running
  // iterator.
  std::vector<OdSmartPtr<Vertex>> vertices;
  for (; !it->done(); it->step())
    if (OdSmartPtr<Vertex> v = Vertex::cast(it->entity(mode).get()))
      vertices.push_back(v);
  return vertices;
}

// What differs between 2D and 3D polylines in an append.
struct Flat
{
  typedef OdDb2dPolyline Poly;
  typedef OdDb2dVertex Vertex;
  static void moveTo(Poly* polyline, Vertex* vertex, const OdGePoint3d& point)
  {
    // Vertices are stored in plane coordinates with the height kept in the polyline's elevation,
    // so z is dropped: with normal (0, 0, 1) the point (3, 4, 7) is stored as (3, 4, 0).
    OdGePoint3d p = point;
    p.transformBy(OdGeMatrix3d::worldToPlane(polyline->normal()));
    p.z = 0.0;
    const OdGePoint3d now = vertex->position();
    if (!OdGePoint3d(now.x, now.y, 0.0).isEqualTo(p))
      vertex->setPosition(p);
  }
  static OdGePoint3d at(const Poly* polyline, const Vertex* vertex) { return polyline->vertexPosition(*vertex); }
  // The segment that leaves the target's last vertex becomes the source's first one; where
  // the ends stay apart the bridge between them is straight, so the gap closes as a line.
  static void carry(Vertex* target, const Vertex* source, bool bridge)
  {
    // Widths and bulge belong to the segment leaving a vertex. A source vertex with widths 1 to 3
    // and bulge 0.5 passes these on unchanged, but a bridge gets widths 1 to 1 and bulge 0.
    target->setStartWidth(source->startWidth());
    target->setEndWidth(bridge ? source->startWidth() : source->endWidth());
    target->setBulge(bridge ? 0.0 : source->bulge());
  }
  static void insertFront(Poly* polyline, Vertex* vertex) { polyline->insertVertexAt(0, vertex); }
};

struct Spatial
{
  typedef OdDb3dPolyline Poly;
  typedef OdDb3dPolylineVertex Vertex;
  static void moveTo(Poly*, Vertex* vertex, const OdGePoint3d& point)
  {
    if (!vertex->position().isEqualTo(point))
      vertex->setPosition(point);
  }
  static OdGePoint3d at(const Poly*, const Vertex* vertex) { return vertex->position(); }
  // Segments of a 3D polyline have neither width nor bulge, so nothing is carried over.
  static void carry(Vertex*, const Vertex*, bool) {}
  static void insertFront(Poly* polyline, Vertex* vertex) { polyline->insertVertexAt(0, vertex); }
};

// Brings the start (or end) of the polyline to the point: by extending it, else by moving its
// end vertex.
template <class T>
void bringEnd(typename T::Poly* polyline, bool start, const OdGePoint3d& point)
{
  if (polyline->extend(start, point) == eOk)
    return;
  auto vertices = verticesOf<typename T::Vertex>(polyline, polyline->vertexIterator(), OdDb::kForWrite);
  if (!vertices.empty())
    T::moveTo(polyline, (start ? vertices.front() : vertices.back()).get(), point);
}

template <class T>
void append(OdDbObjectId targetId, OdDbObjectId sourceId, const OdGePoint3d& joinPoint, int mode, bool snap,
            const CVyCommandPEdit::ConvertedObjects& converted)
{
  typedef typename T::Poly Poly;
  typedef typename T::Vertex Vertex;
  // Joined to itself, the polyline would be erased as its own source.
  if (targetId == sourceId)
    return;
  markJoined(converted, targetId);
  markJoined(converted, sourceId);
  OdSmartPtr<Poly> source = Poly::cast(sourceId.openObject(OdDb::kForWrite).get());
  OdSmartPtr<Poly> target = Poly::cast(targetId.openObject(OdDb::kForWrite).get());
  if (!source || !target)
    return;
  // Start-start and end-end joints need the source turned round. Reverse works on a clone, so in
  // each case the source is untouched and copy is a separate object.
  OdSmartPtr<Poly> copy = (mode == 0 || mode == 3) ? CVyCommandPEdit::Reverse(source)
                                                   : OdSmartPtr<Poly>(Poly::cast(source->clone().get()));
  // After the reversal case 0 is target start to copy end (1), and case 3 is target end to copy
  // start (2). Below this point mode 1 puts vertices in front and mode 2 appends them.
  if (mode == 0)
    mode = 1;
  else if (mode == 3)
    mode = 2;
  source->erase(true);
  source.release();

  OdGePoint3d ts, te, cs, ce;
  target->getStartPoint(ts);
  target->getEndPoint(te);
  copy->getStartPoint(cs);
  copy->getEndPoint(ce);
  const bool onTarget = joinPoint.isEqualTo(ts) || joinPoint.isEqualTo(te);
  const bool onCopy = joinPoint.isEqualTo(cs) || joinPoint.isEqualTo(ce);
  if (snap && (!onTarget || !onCopy))
  {
    // In mode 2 the copy's start meets the target's end, in mode 1 the copy's end meets the
    // target's start; the flags choose these ends.
    bringEnd<T>(copy.get(), mode == 2, joinPoint);
    bringEnd<T>(target.get(), mode == 1, joinPoint);
  }

  auto targetVertices = verticesOf<Vertex>(target.get(), target->vertexIterator(), OdDb::kForWrite);
  auto copyVertices = verticesOf<Vertex>(copy.get(), copy->vertexIterator(), OdDb::kForRead);
  if (targetVertices.empty() || copyVertices.empty())
    return;
  Vertex* tv = (mode == 1 ? targetVertices.front() : targetVertices.back()).get();
  const Vertex* cv = (mode == 1 ? copyVertices.back() : copyVertices.front()).get();
  // Where the ends coincide, or were snapped together, one of the two meeting vertices is left out
  // to avoid a zero-length segment.
  const bool drop = snap || T::at(copy.get(), cv).isEqualTo(T::at(target.get(), tv));
  if (mode == 2)
    T::carry(tv, cv, !drop);
  const size_t n = copyVertices.size();
  // In mode 1 the copy is walked backwards because each vertex goes to the front. Target A B with
  // copy C D E, E on A: D gives D A B, then C gives C D A B. In mode 2, with C on B, D and E
  // follow to give A B D E.
  for (size_t k = drop ? 1 : 0; k < n; ++k)
  {
    const Vertex* v = (mode == 2 ? copyVertices[k] : copyVertices[n - 1 - k]).get();
    // The vertex belongs to the copy, so the target gets a clone of its own.
    OdSmartPtr<Vertex> added = Vertex::cast(v->clone().get());
    if (mode == 2)
      target->appendVertex(added.get());
    else
      T::insertFront(target.get(), added.get());
  }
}
} // namespace

void CVyCommandPEdit::appendToPolyline(OdSmartPtr<CVyDatabase>, OdDbObjectId target, OdDbObjectId source,
                                       OdGePoint3d& joinPoint, int jointCase, OdGeVector3d&, bool snap,
                                       const ConvertedObjects& converted, const OdGeTol&)
{
  append<Flat>(target, source, joinPoint, jointCase, snap, converted);
}

void CVyCommandPEdit::appendTo3DPolyline(OdSmartPtr<CVyDatabase>, OdDbObjectId target, OdDbObjectId source,
                                         OdGePoint3d& joinPoint, int jointCase, OdGeVector3d&, bool snap,
                                         const ConvertedObjects& converted, const OdGeTol&)
{
  append<Spatial>(target, source, joinPoint, jointCase, snap, converted);
}

void CVyCommandPEdit::GetMergeIntAndResultPoint(OdGePoint3d& targetEnd, OdGePoint3d sourceStart,
                                                OdGePoint3d sourceEnd, OdGePoint3d& targetStart, OdGeTol& tol,
                                                int& jointCase, OdGePoint3d& mergePoint)
{
  // The first pair within tolerance wins, and the target's end is tried before its start. Target
  // (0, 0) to (10, 0) and source (20, 0) to (10.0005, 0) with tolerance 0.001 give case 3 at (10,
  // 0). With no match jointCase and mergePoint keep the caller's values, so set them beforehand.
  const double t = tol.equalPoint();
  if (targetEnd.distanceTo(sourceStart) <= t)
  {
    jointCase = 2;
    mergePoint = targetEnd;
  }
  else if (targetEnd.distanceTo(sourceEnd) <= t)
  {
    jointCase = 3;
    mergePoint = targetEnd;
  }
  else if (targetStart.distanceTo(sourceStart) <= t)
  {
    jointCase = 0;
    mergePoint = targetStart;
  }
  else if (targetStart.distanceTo(sourceEnd) <= t)
  {
    jointCase = 1;
    mergePoint = targetStart;
  }
}

OdGeTol CVyCommandPEdit::GetTolFromObjectExtent(OdDbObjectIdArray& polylines, OdGeTol fallback)
{
  OdGeExtents3d all;
  bool any = false;
  for (OdDbObjectId id : polylines)
  {
    OdSmartPtr<OdDb2dPolyline> polyline = OdDb2dPolyline::cast(id.isNull() ? nullptr : id.openObject().get());
    OdGeExtents3d extents;
    if (polyline && VyCurvesHelper::GetDbObjectExtents(polyline.get(), extents, false, true))
    {
      all.addExt(extents);
      any = true;
    }
  }
  // The tolerance comes from the common box of the 2D polylines; other objects are skipped, and
  // with no usable box the fallback is returned.
  return any && all.isValidExtents() ? VyCurvesHelper::NormalizeGeometricTolerance(OdGeContext::gTol, all) : fallback;
}

int CVyCommandPEdit::ReverseNormal(OdSmartPtr<OdDb2dPolyline> polyline)
{
  const OdGeVector3d n = polyline->normal();
  const double e = polyline->elevation();
  // Both matrices are built from the old normal before it is replaced. The curve stays in place in
  // the world: elevation 5 along (0, 0, 1) is the same height as -5 along (0, 0, -1).
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(n);
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(-n);
  polyline->setNormal(-n);
  polyline->setElevation(-e);
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
    if (OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::cast(it->entity(OdDb::kForWrite).get()))
    {
      OdGePoint3d p(vertex->position().x, vertex->position().y, e);
      p.transformBy(toWorld);
      p.transformBy(toPlane);
      vertex->setPosition(OdGePoint3d(p.x, p.y, 0.0));
      // An arc that runs counterclockwise about the old normal runs clockwise about the new one,
      // so the bulge changes sign.
      vertex->setBulge(-vertex->bulge());
    }
  return kVyNormal;
}

OdSmartPtr<OdDb2dPolyline> CVyCommandPEdit::Reverse(OdSmartPtr<OdDb2dPolyline> polyline)
{
  // The caller's polyline keeps its direction; the reversed clone is returned.
  OdSmartPtr<OdDb2dPolyline> copy = OdDb2dPolyline::cast(polyline->clone().get());
  copy->reverseCurve();
  return copy;
}

OdSmartPtr<OdDb3dPolyline> CVyCommandPEdit::Reverse(OdSmartPtr<OdDb3dPolyline> polyline)
{
  OdSmartPtr<OdDb3dPolyline> copy = OdDb3dPolyline::cast(polyline->clone().get());
  copy->reverseCurve();
  return copy;
}
