/*
 * Joins open polylines end to end, with one engine template that runs on a policy class for 2D or
 * for 3D polylines. Collect gathers the usable ids and notes how many segments each has, Extend
 * and Add append list entries to one another until a sweep joins nothing, and Report closes rings
 * and prints what was gained. Collect has to come first, since Report measures growth against its
 * counts. Polylines are kept by id between steps, and the one that grows is released before each
 * append, which works by id.
 */
#include "VyCommandPEdit.h"

#include "CVyDatabase.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "geometry/VyCurvesHelper.h"
#include "geometry/VyIntersect.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
typedef CVyCommandPEdit PEdit;

CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandPEdit", text));
}

// A binary search, so the converted list must be sorted by polylineId in ascending order;
// otherwise entries would be missed.
bool isConverted(const PEdit::ConvertedObjects& converted, OdDbObjectId id)
{
  const auto it = std::lower_bound(converted.begin(), converted.end(), id,
                                   [](const PEdit::ConvertedObject& r, OdDbObjectId key) { return r.polylineId < key; });
  return it != converted.end() && !(id < it->polylineId);
}

// The vertices stay open in the given mode as long as the vector holds them. Report therefore
// clears it before it opens one for writing.
template <class Vertex, class Poly>
std::vector<OdSmartPtr<Vertex>> verticesOf(const Poly* polyline, OdDb::OpenMode mode = OdDb::kForRead)
{
  std::vector<OdSmartPtr<Vertex>> vertices;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
    if (OdSmartPtr<Vertex> v = Vertex::cast(it->entity(mode).get()))
      vertices.push_back(v);
  return vertices;
}

// What the 2D and the 3D engine do differently.
struct Flat
{
  typedef OdDb2dPolyline Poly;
  typedef OdDb2dVertex Vertex;
  // A null result makes Collect leave the id out.
  static OdSmartPtr<Poly> candidate(OdDbObjectId id) { return PEdit::ConvertTo2D(id); }
  // Same plane: a candidate seen from the other side is turned round; the elevations must
  // agree within the point tolerance, since rounding leaves them apart by a hair.
  static bool samePlane(const Poly* a, const OdSmartPtr<Poly>& b)
  {
    // An opposite normal is turned before the elevations are compared, because elevation is
    // measured along the normal: 5 under a downward normal is the same plane as -5 under an upward
    // one.
    if (!b->normal().isCodirectionalTo(a->normal(), OdGeContext::gTol))
    {
      if (!b->normal().isParallelTo(a->normal(), OdGeContext::gTol))
        return false;
      PEdit::ReverseNormal(b);
    }
    return std::fabs(a->elevation() - b->elevation()) <= OdGeContext::gTol.equalPoint();
  }
  static bool meet(const Poly* a, const Poly* b, const OdGeTol& tol, OdGePoint3dArray& points)
  {
    return VyIntersect::intersectPolylinePolyline(a, b, VyIntersect::kExtendBoth, VyIntersect::kExtendBoth, points,
                                                  tol);
  }
  // The callers let go of a before this call, and Pair has already dropped b. The joint cases are
  // those that Direct and Crossing return.
  static void append(OdSmartPtr<CVyDatabase> db, OdDbObjectId a, OdDbObjectId b, OdGePoint3d& p, int jointCase,
                     bool snap, const PEdit::ConvertedObjects& converted)
  {
    OdGeVector3d normal;
    PEdit::appendToPolyline(db, a, b, p, jointCase, normal, snap, converted, OdGeContext::gTol);
  }
  static OdGePoint3d at(const Poly* polyline, const Vertex* v) { return polyline->vertexPosition(*v); }
};

// 3D vertices hold their own positions and need no common plane, so the plane test accepts each
// pair and a vertex is read without asking its polyline.
struct Spatial
{
  typedef OdDb3dPolyline Poly;
  typedef OdDb3dPolylineVertex Vertex;
  static OdSmartPtr<Poly> candidate(OdDbObjectId id) { return PEdit::ConvertTo3D(id); }
  static bool samePlane(const Poly*, const OdSmartPtr<Poly>&) { return true; }
  static bool meet(const Poly* a, const Poly* b, const OdGeTol& tol, OdGePoint3dArray& points)
  {
    return VyIntersect::intersectPolylinePolyline(a, b, VyIntersect::kExtendBoth, VyIntersect::kExtendBoth, points,
                                                  tol);
  }
  static void append(OdSmartPtr<CVyDatabase> db, OdDbObjectId a, OdDbObjectId b, OdGePoint3d& p, int jointCase,
                     bool snap, const PEdit::ConvertedObjects& converted)
  {
    OdGeVector3d normal;
    PEdit::appendTo3DPolyline(db, a, b, p, jointCase, normal, snap, converted, OdGeContext::gTol);
  }
  static OdGePoint3d at(const Poly*, const Vertex* v) { return v->position(); }
};

template <class T>
class JoinEngine
{
  typedef typename T::Poly Poly;
  typedef typename T::Vertex Vertex;

public:
  // The converted list is held by reference and must outlive the engine.
  JoinEngine(OdSmartPtr<CVyDatabase> db, bool multiple, double gap, const PEdit::ConvertedObjects& converted)
    : m_db(db), m_multiple(multiple), m_gap(gap), m_converted(converted)
  {
  }

  // The open polylines of the ids, each once; false when there is none.
  bool Collect(const OdDbObjectIdArray& ids)
  {
    for (OdDbObjectId id : ids)
    {
      OdSmartPtr<Poly> polyline = T::candidate(id);
      // A closed polyline has no free end to join at. The search keeps a repeated id from being
      // counted twice.
      if (!polyline || polyline->isClosed() || std::find(m_list.begin(), m_list.end(), id) != m_list.end())
        continue;
      m_list.push_back(id);
      // An open polyline of 4 vertices has 3 segments. Joins do not update this number, because
      // Report needs the starting value.
      m_segments[id] = int(verticesOf<Vertex>(polyline.get()).size()) - 1;
    }
    return !m_list.empty();
  }

  // The first sweep is strict, so ends that already meet are joined before looser matches. With a
  // gap, later sweeps use the gap as tolerance, and an idle first sweep must not end the loop or
  // the gap would not be tried. Without a gap the first idle sweep ends it.
  void Extend()
  {
    OdGeTol tol(1e-8, 1e-8);
    for (bool first = true;; first = false)
    {
      const bool joined = ExtendSweep(tol);
      if (m_gap > 0.0)
      {
        tol = OdGeTol(m_gap, m_gap);
        if (!first && !joined)
          break;
      }
      else if (!joined)
        break;
    }
  }

  // Joins ends by their distance alone, with no prolonging. A join gives the polyline a new end
  // that may reach a further one, so at least two passes run and they stop after one that joins
  // nothing.
  void Add()
  {
    // Without a gap the general point tolerance is used, so ends that rounding has set apart still
    // meet.
    const double t = m_gap > 0.0 ? m_gap : OdGeContext::gTol.equalPoint();
    size_t n = m_multiple ? m_list.size() : 1;
    for (int pass = 0;; ++pass)
    {
      bool joined = false;
      for (size_t i = 0; i < n && i < m_list.size(); ++i)
      {
        OdSmartPtr<Poly> a = Poly::cast(m_list[i].openObject(OdDb::kForWrite).get());
        if (!a)
          continue;
        for (size_t j = 0; j < m_list.size(); ++j)
        {
          Ends ends;
          if (!Pair(a, m_list[j], ends))
            continue;
          OdGePoint3d p;
          const int jointCase = Direct(ends, t, p);
          if (jointCase < 0)
            continue;
          const OdDbObjectId other = m_list[j];
          a.release();
          T::append(m_db, m_list[i], other, p, jointCase, false, m_converted);
          joined = true;
          // Without a gap the joined id leaves the list at once. Otherwise it stays, and Pair
          // passes over it if it no longer opens.
          if (m_gap == 0.0)
          {
            m_list.erase(m_list.begin() + long(j));
            n = m_list.size();
          }
          break;
        }
      }
      if (pass >= 1 && !joined)
        break;
    }
  }

  // Closes what came round to its start and counts what was added.
  void Report(bool addPolylineCount, const PEdit::Print& print)
  {
    const int s0 = m_list.empty() ? 0 : m_segments[m_list.front()];
    int added = 0, polylines = 0;
    for (OdDbObjectId id : m_list)
    {
      OdSmartPtr<Poly> polyline = Poly::cast(id.openObject(OdDb::kForWrite).get());
      if (!polyline)
        continue;
      const int orig = m_segments[id];
      auto vertices = verticesOf<Vertex>(polyline.get());
      const int nv = int(vertices.size());
      int seg = nv - 1;
      // Taken from the vertex count before a ring loses its doubled vertex. A polyline of a single
      // segment does not count in the message.
      const bool counts = nv - 1 > 1;
      // Only a polyline whose segment count has changed is closed; one whose ends met from the
      // start stays open. The doubled end vertex goes, since closing supplies the segment back to
      // the start.
      if (seg != orig && !polyline->isClosed() && nv >= 2 && vertices.front() != vertices.back() &&
          T::at(polyline.get(), vertices.front().get()).isEqualTo(T::at(polyline.get(), vertices.back().get())))
      {
        OdDbObjectId last = vertices.back()->objectId();
        // The vertices are open for reading, which would bar opening the last one for writing, so
        // its id is kept and all are let go.
        vertices.clear();
        if (OdDbObjectPtr v = last.openObject(OdDb::kForWrite))
          v->erase(true);
        polyline->makeClosed();
        seg = nv - 2;
      }
      // The closing segment has no end vertex of its own and is added here. One line that took in
      // three others to make a square has 5 vertices, then 4, so seg is 3 and orig is 1: 3 - 1 + 1
      // gives 3 segments added.
      const int bonus = polyline->isClosed() && seg >= orig ? 1 : 0;
      // In multiple mode an entry that ended with fewer segments must not lower the total of the
      // others.
      if (m_multiple)
        added += std::max(seg - orig, 0) + bonus;
      else
        added += seg - s0 + bonus;
      if (counts)
        ++polylines;
      if (!m_multiple)
        break;
    }
    if (addPolylineCount)
      added += polylines;
    // Rings are closed above even when no message is wanted.
    if (!print)
      return;
    const CVyString unit = added > 1 ? tr("segments") : tr("segment");
    const CVyString phrase =
        polylines >= 2 ? CVyString(tr("%1 PolyLines").toQString().arg(polylines)) : tr("PolyLine");
    print(CVyString(tr("%1 %2 added to %3").toQString().arg(added).arg(unit.toQString(), phrase.toQString())));
  }

private:
  struct Ends
  {
    OdGePoint3d as, ae, bs, be;
  };

  // Opens b for writing because samePlane may turn its normal. The end points are filled in only
  // on true; after false the caller must not use them.
  bool Pair(const OdSmartPtr<Poly>& a, OdDbObjectId bId, Ends& ends)
  {
    if (bId == a->objectId())
      return false;
    OdSmartPtr<Poly> b = Poly::cast(bId.openObject(OdDb::kForWrite).get());
    if (!b || b.get() == a.get() || !T::samePlane(a.get(), b))
      return false;
    // A polyline made from a line or an arc takes only such polylines.
    if (m_multiple && isConverted(m_converted, a->objectId()) && !isConverted(m_converted, bId))
      return false;
    a->getStartPoint(ends.as);
    a->getEndPoint(ends.ae);
    b->getStartPoint(ends.bs);
    b->getEndPoint(ends.be);
    return true;
  }

  // Returns which ends meet, or -1: 0 is start to start, 1 is start of a to end of b, 2 is end of
  // a to start of b, 3 is end to end. The first match wins, so end to start is preferred, where
  // neither direction has to change. The point is the end of a, not the middle of the gap.
  static int Direct(const Ends& e, double t, OdGePoint3d& p)
  {
    if (e.ae.distanceTo(e.bs) <= t)
      return p = e.ae, 2;
    if (e.ae.distanceTo(e.be) <= t)
      return p = e.ae, 3;
    if (e.as.distanceTo(e.bs) <= t)
      return p = e.as, 0;
    if (e.as.distanceTo(e.be) <= t)
      return p = e.as, 1;
    return -1;
  }

  // Finds where the two polylines, prolonged if need be, meet close to an end of each, and returns
  // the same cases as Direct. A crossing away from the ends is refused.
  int Crossing(const OdSmartPtr<Poly>& a, OdDbObjectId bId, const Ends& e, const OdGeTol& tol, OdGePoint3d& p)
  {
    OdSmartPtr<Poly> b = Poly::cast(bId.openObject().get());
    OdGePoint3dArray points;
    if (!b || !T::meet(a.get(), b.get(), tol, points) || points.empty())
      return -1;
    const double t = tol.equalPoint();
    // Each point is compared with the last one kept, not with its neighbour: at a tolerance of
    // 0.5, points at 0, 0.3 and 0.6 along a line leave 0 and 0.6.
    OdGePoint3dArray kept{points.front()};
    for (size_t k = 1; k < points.size(); ++k)
      if (points[k].distanceTo(kept.back()) > t)
        kept.push_back(points[k]);
    for (const OdGePoint3d& q : kept)
    {
      const bool nearAs = q.distanceTo(e.as) <= t, nearAe = q.distanceTo(e.ae) <= t;
      const bool nearBs = q.distanceTo(e.bs) <= t, nearBe = q.distanceTo(e.be) <= t;
      // If several cases fit one point, the lowest number wins, so starts go first here, unlike in
      // Direct.
      const int jointCase = nearAs && nearBs ? 0 : nearAs && nearBe ? 1 : nearAe && nearBs ? 2 : nearAe && nearBe ? 3 : -1;
      if (jointCase >= 0)
      {
        p = q;
        return jointCase;
      }
    }
    return -1;
  }

  // Each target takes in at most one piece per sweep, since it is released for the append. The
  // result tells Extend whether another sweep is worthwhile.
  bool ExtendSweep(const OdGeTol& tol)
  {
    bool joined = false;
    size_t n = m_multiple ? m_list.size() : 1;
    // Ends that meet within the tolerance in single mode and with no gap; the crossing of
    // their prolongations otherwise.
    const bool direct = m_gap == 0.0 || !m_multiple;
    for (size_t i = 0; i < n && i < m_list.size(); ++i)
    {
      OdSmartPtr<Poly> a = Poly::cast(m_list[i].openObject(OdDb::kForWrite).get());
      if (!a)
        continue;
      const size_t m = m_list.size();
      for (size_t j = 0; j < m; ++j)
      {
        size_t piece = j;
        Ends ends;
        if (!Pair(a, m_list[j], ends))
          continue;
        OdGePoint3d p;
        int jointCase = -1;
        if (direct)
        {
          jointCase = Direct(ends, tol.equalPoint(), p);
          if (jointCase < 0)
          {
            // If entry j does not touch, the entry as far from the other end of the list is tried
            // next: for 5 entries and j = 1, entry 3. This decides which of several fitting pieces
            // is taken first. Pair runs again because the end points belong to the new piece.
            piece = m - 1 - j;
            if (!Pair(a, m_list[piece], ends))
              continue;
            jointCase = Direct(ends, tol.equalPoint(), p);
          }
        }
        else
          jointCase = Crossing(a, m_list[j], ends, tol, p);
        if (jointCase < 0)
          continue;
        const OdDbObjectId other = m_list[piece];
        a.release();
        T::append(m_db, m_list[i], other, p, jointCase, true, m_converted);
        joined = true;
        if (m_multiple && direct)
        {
          m_list.erase(m_list.begin() + long(piece));
          n = m_list.size();
        }
        break;
      }
    }
    return joined;
  }

  OdSmartPtr<CVyDatabase> m_db;
  bool m_multiple;
  double m_gap;
  const PEdit::ConvertedObjects& m_converted;
  OdDbObjectIdArray m_list;
  // Segment counts as Collect found them, kept also for ids that have left the list.
  std::map<OdDbObjectId, int> m_segments;
};

template <class T>
int runJoin(OdSmartPtr<CVyDatabase> db, const OdDbObjectIdArray& ids, bool multiple, bool extend, bool add,
            double gap, bool addPolylineCount, const PEdit::ConvertedObjects& converted, const PEdit::Print& print)
{
  JoinEngine<T> engine(db, multiple, gap, converted);
  // With no usable polyline the caller gets kVyNone and nothing is printed.
  if (!engine.Collect(ids))
    return kVyNone;
  if (extend)
    engine.Extend();
  if (add)
    engine.Add();
  engine.Report(addPolylineCount, print);
  return kVyNormal;
}
} // namespace

int CVyCommandPEdit::joinPolylines(OdSmartPtr<CVyDatabase> database, const OdDbObjectIdArray& ids, OdGeVector3d,
                                   bool multiple, bool extend, bool add, double gapTolerance, bool addPolylineCount,
                                   const ConvertedObjects& converted, const Print& print)
{
  // The engine's result is dropped, so a set without a usable polyline still gives kVyNormal here,
  // while join3DPolylines passes kVyNone on.
  runJoin<Flat>(database, ids, multiple, extend, add, gapTolerance, addPolylineCount, converted, print);
  return kVyNormal;
}

int CVyCommandPEdit::join3DPolylines(OdSmartPtr<CVyDatabase> database, const OdDbObjectIdArray& ids, OdGeVector3d,
                                     bool multiple, bool extend, bool add, double gapTolerance,
                                     bool addPolylineCount, const ConvertedObjects& converted, const Print& print)
{
  if (ids.empty())
    return kVyNormal;
  return runJoin<Spatial>(database, ids, multiple, extend, add, gapTolerance, addPolylineCount, converted, print);
}
