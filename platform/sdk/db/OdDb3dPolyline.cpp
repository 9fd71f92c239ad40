/*
 * Implements a 3D polyline as a curve of straight segments over a list of vertex entities. Queries
 * take a fresh point list from curvePoints, count segments with numSegments and, where a parameter
 * comes in, turn it into a segment and fraction with locate. Edits read the vertices into plain
 * Vert records, change them and put them back with writeVerts. A spline-fit polyline stores its
 * frame and its fitted points in the same list, told apart by vertex type, so a change to the
 * frame or to closure has to be followed by splineFit.
 */
#include "OdDb3dPolyline.h"
#include "OdDbSplitRanges.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbDatabase.h"
#include "OdDbEntityPieces.h"
#include "OdDbFiler.h"
#include "OdDbFrameSpline.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbValueChecks.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGiWorldDraw.h"

#include <algorithm>
#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDb3dPolyline, OdDbCurve, L"POLYLINE", L"");

namespace
{
// In parameter units, where 1 is a whole segment whatever its length; kPointTol below is a
// distance in space.
const double kParamTol = 1e-9;
const double kPointTol = 1e-8;

// The normal of the plane through the points; false when they leave every plane or lie on
// one line.
bool planeNormal(const OdGePoint3dArray& pts, OdGeVector3d& normal)
{
  OdGeVector3d n;
  // Sums the cross products of a fan of triangles from the first point, which also suits concave
  // outlines. The unit square in XY gives (0,0,1) twice, so n is (0,0,2) before normalizing; the
  // opposite point order flips the sign. With fewer than three points the loop adds nothing and
  // the length test returns false.
  for (size_t i = 1; i + 1 < pts.size(); ++i)
    n += (pts[i] - pts[0]).crossProduct(pts[i + 1] - pts[0]);
  if (n.length() < 1e-12)
    return false;
  n.normalize();
  // The allowed distance from the plane grows with the distance from the first point: 1e-9 up to
  // one unit away, 1e-6 at 1000 units.
  for (const OdGePoint3d& p : pts)
    if (std::fabs((p - pts[0]).dotProduct(n)) > 1e-9 * std::max(1.0, p.distanceTo(pts[0])))
      return false;
  normal = n;
  return true;
}
} // namespace

OdDb3dPolyline::Poly3dType OdDb3dPolyline::polyType() const
{
  assertReadEnabled();
  return m_type;
}

OdResult OdDb3dPolyline::setPolyType(Poly3dType type)
{
  // Both branches rebuild the vertex list, so asking for the current spline type again still
  // refits the curve.
  if (type == k3dSimplePoly)
    return straighten();
  return splineFit(type, splineSegs());
}

bool OdDb3dPolyline::isClosed() const
{
  assertReadEnabled();
  return m_closed;
}

void OdDb3dPolyline::setClosed(bool closed)
{
  assertWriteEnabled();
  if (closed == m_closed)
    return;
  // Must be set before the refit, because splineFit passes m_closed on to the spline evaluation.
  m_closed = closed;
  if (m_type != k3dSimplePoly)
    splineFit(m_type, splineSegs());
}

OdDbObjectId OdDb3dPolyline::appendVertex(OdDb3dPolylineVertex* vertex) { return insertVertexAt(numVerts(), vertex); }

OdDbObjectId OdDb3dPolyline::insertVertexAfter(const OdDb3dPolylineVertex* after, OdDb3dPolylineVertex* vertex)
{
  assertWriteEnabled();
  if (!vertex)
    throw OdError(eInvalidInput);
  return m_vertices.insertAfter(this, after, vertex);
}

OdDbObjectId OdDb3dPolyline::insertVertexAt(unsigned index, OdDb3dPolylineVertex* vertex)
{
  assertWriteEnabled();
  if (!vertex)
    throw OdError(eInvalidInput);
  return m_vertices.insert(this, index, vertex);
}

OdResult OdDb3dPolyline::removeVertex(const OdDb3dPolylineVertex* vertex)
{
  assertWriteEnabled();
  // A vertex outside any database has no owner to compare and passes this test, which is why
  // remove gets the pointer as well as the id.
  if (!vertex || (vertex->database() && vertex->ownerId() != objectId()))
    return eInvalidInput;
  m_vertices.remove(vertex->objectId(), const_cast<OdDb3dPolylineVertex*>(vertex));
  return eOk;
}

OdDbObjectIteratorPtr OdDb3dPolyline::vertexIterator() const
{
  assertReadEnabled();
  return m_vertices.iterator();
}

unsigned OdDb3dPolyline::numVerts() const
{
  assertReadEnabled();
  return unsigned(m_vertices.open().size());
}

// Takes a snapshot of positions and types. Changes to it reach the vertex entities only through
// writeVerts.
std::vector<OdDb3dPolyline::Vert> OdDb3dPolyline::readVerts() const
{
  assertReadEnabled();
  std::vector<Vert> out;
  for (const OdDbEntityPtr& e : m_vertices.open())
    if (const OdDb3dPolylineVertex* v = dynamic_cast<const OdDb3dPolylineVertex*>(e.get()))
      out.push_back({v->position(), int(v->vertexType())});
  return out;
}

// Replaces the whole list: vertex i takes its point and type from verts[i]. A caller drops a
// vertex by leaving it out of the array, as straighten does with fit vertices. m_type is not
// touched, so callers that change the kind of curve set it themselves.
void OdDb3dPolyline::writeVerts(const std::vector<Vert>& verts)
{
  assertWriteEnabled();
  m_vertices.rewrite<OdDb3dPolylineVertex>(this, verts.size(), [&](OdDb3dPolylineVertex* v, size_t i) {
    v->setPosition(verts[i].point);
    v->setVertexType(OdDb3dPolylineVertex::Vertex3dType(verts[i].type));
  });
}

void OdDb3dPolyline::setPoints(const OdGePoint3dArray& pts)
{
  // All points are checked before the first vertex is written.
  for (const OdGePoint3d& p : pts)
    odDbCheckFinite(p);
  std::vector<Vert> v;
  for (const OdGePoint3d& p : pts)
    v.push_back({p, OdDb3dPolylineVertex::k3dSimpleVertex});
  writeVerts(v);
  // Needed for clones of a spline-fit polyline, whose copied type would no longer match the simple
  // vertices just written.
  m_type = k3dSimplePoly;
}

int OdDb3dPolyline::splineSegs() const
{
  int segs = 8;
  // The sign of SPLINESEGS is dropped and the result kept within 1 to 32767, so -8 gives 8 and 0
  // gives 1. Without a database 8 is used.
  if (OdDbDatabase* db = database())
    segs = std::abs(db->getSysVarInt(L"SPLINESEGS"));
  return std::max(1, std::min(segs, 32767));
}

// Keeps a quadratic fit quadratic; a simple or cubic polyline becomes cubic.
OdResult OdDb3dPolyline::splineFit() { return splineFit(m_type == k3dQuadSplinePoly ? k3dQuadSplinePoly : k3dCubicSplinePoly, splineSegs()); }

OdResult OdDb3dPolyline::splineFit(Poly3dType splineType, int segs)
{
  if (splineType == k3dSimplePoly || segs < 1)
    return eInvalidInput;
  assertWriteEnabled();
  OdGePoint3dArray frame;
  // Earlier fit vertices are skipped, so a refit starts from the frame and not from its own
  // output. Simple and control vertices both count as frame.
  for (const Vert& v : readVerts())
    if (v.type != OdDb3dPolylineVertex::k3dFitVertex)
      frame.push_back(v.point);
  if (frame.size() < 3)
    return eDegenerateGeometry;
  // The degree cannot exceed the number of frame points less one: a cubic fit over three points is
  // evaluated with degree 2, though m_type still records cubic.
  const int d = std::min(splineType == k3dQuadSplinePoly ? 2 : 3, int(frame.size()) - 1);
  // Frame vertices go first and the fitted points after them. Grip indices count only the frame,
  // and curvePoints picks by type, so neither depends on how many points were fitted.
  std::vector<Vert> out;
  for (const OdGePoint3d& p : frame)
    out.push_back({p, OdDb3dPolylineVertex::k3dControlVertex});
  for (const OdGePoint3d& p : odDbFrameSplinePoints(frame, d, m_closed, segs))
    out.push_back({p, OdDb3dPolylineVertex::k3dFitVertex});
  writeVerts(out);
  m_type = splineType;
  return eOk;
}

// Undoes splineFit: fitted points go and frame vertices become simple ones at the same positions.
OdResult OdDb3dPolyline::straighten()
{
  assertWriteEnabled();
  std::vector<Vert> frame;
  for (const Vert& v : readVerts())
    if (v.type != OdDb3dPolylineVertex::k3dFitVertex)
      frame.push_back({v.point, OdDb3dPolylineVertex::k3dSimpleVertex});
  writeVerts(frame);
  m_type = k3dSimplePoly;
  return eOk;
}

// The basis of the geometric queries. Each call reads the vertex entities again, so callers keep
// the result in a local instead of calling it per point.
OdGePoint3dArray OdDb3dPolyline::curvePoints() const
{
  const std::vector<Vert> all = readVerts();
  const bool spline = m_type != k3dSimplePoly;
  OdGePoint3dArray pts;
  // A spline-fit curve runs through its fit vertices alone; a simple one through everything but
  // control vertices.
  for (const Vert& v : all)
    if (spline ? v.type == OdDb3dPolylineVertex::k3dFitVertex : v.type != OdDb3dPolylineVertex::k3dControlVertex)
      pts.push_back(v.point);
  // A spline type with no fit vertices falls back to all its vertices, so the curve is not empty
  // while it has any.
  if (spline && pts.empty())
    for (const Vert& v : all)
      pts.push_back(v.point);
  return pts;
}

// Four points make three segments when open and four when closed, the last one running back to the
// first point. Fewer than two points make none, closed or not.
unsigned OdDb3dPolyline::numSegments(size_t n) const { return n < 2 ? 0 : unsigned(m_closed ? n : n - 1); }

double OdDb3dPolyline::length() const
{
  const OdGePoint3dArray pts = curvePoints();
  double len = 0;
  // The remainder takes the closing segment from the last point back to index 0; open curves never
  // reach it.
  for (unsigned i = 0, n = numSegments(pts.size()); i < n; ++i)
    len += pts[i].distanceTo(pts[(i + 1) % pts.size()]);
  return len;
}

// Splits t into a segment index and a fraction within it. Returns false, leaving seg and frac
// unset, when there are no segments or t lies outside 0 to n by more than the tolerance.
bool OdDb3dPolyline::locate(const OdGePoint3dArray& pts, double t, unsigned& seg, double& frac) const
{
  const unsigned n = numSegments(pts.size());
  if (n == 0 || t < -kParamTol || t > n + kParamTol)
    return false;
  t = std::min(double(n), std::max(0.0, t));
  // Capping at n - 1 gives the end of the curve to the last segment: with n = 3, t = 3 becomes
  // segment 2 with fraction 1, not a segment 3 that does not exist.
  seg = std::min(n - 1, unsigned(std::floor(t)));
  frac = t - seg;
  return true;
}

OdResult OdDb3dPolyline::getStartParam(double& t) const
{
  if (curvePoints().empty())
    return eDegenerateGeometry;
  t = 0;
  return eOk;
}

OdResult OdDb3dPolyline::getEndParam(double& t) const
{
  const OdGePoint3dArray pts = curvePoints();
  if (pts.empty())
    return eDegenerateGeometry;
  t = numSegments(pts.size());
  return eOk;
}

OdResult OdDb3dPolyline::getStartPoint(OdGePoint3d& p) const
{
  const OdGePoint3dArray pts = curvePoints();
  if (pts.empty())
    return eDegenerateGeometry;
  p = pts.front();
  return eOk;
}

OdResult OdDb3dPolyline::getEndPoint(OdGePoint3d& p) const
{
  const OdGePoint3dArray pts = curvePoints();
  if (pts.empty())
    return eDegenerateGeometry;
  // A closed curve ends where it starts, not at its last stored vertex.
  p = m_closed ? pts.front() : pts.back();
  return eOk;
}

OdResult OdDb3dPolyline::getPointAtParam(double t, OdGePoint3d& p) const
{
  const OdGePoint3dArray pts = curvePoints();
  unsigned i;
  double f;
  // A single point has no segments, so locate would refuse it; parameter 0 is still valid there.
  if (pts.size() == 1 && std::fabs(t) <= kParamTol)
  {
    p = pts.front();
    return eOk;
  }
  if (!locate(pts, t, i, f))
    return pts.empty() ? eDegenerateGeometry : eInvalidInput;
  const OdGePoint3d& a = pts[i];
  const OdGePoint3d& b = pts[(i + 1) % pts.size()];
  p = a + (b - a) * f;
  return eOk;
}

OdResult OdDb3dPolyline::getParamAtPoint(const OdGePoint3d& p, double& t) const
{
  const OdGePoint3dArray pts = curvePoints();
  if (pts.empty())
    return eDegenerateGeometry;
  for (unsigned i = 0, n = numSegments(pts.size()); i < n; ++i)
  {
    const OdGePoint3d& a = pts[i];
    const OdGeVector3d d = pts[(i + 1) % pts.size()] - a;
    const double len2 = d.dotProduct(d);
    // Projects p onto the segment and clamps to its ends. A zero-length segment uses its start
    // point instead of dividing by zero.
    const double f = len2 > 0 ? std::min(1.0, std::max(0.0, (p - a).dotProduct(d) / len2)) : 0.0;
    if ((a + d * f).distanceTo(p) <= kPointTol)
    {
      // The first segment within tolerance wins, so where the curve crosses itself the lowest
      // parameter is returned, and the start of a closed curve gives 0 rather than n.
      t = i + f;
      return eOk;
    }
  }
  if (pts.size() == 1 && pts[0].distanceTo(p) <= kPointTol)
  {
    t = 0;
    return eOk;
  }
  return eInvalidInput;
}

OdResult OdDb3dPolyline::getDistAtParam(double t, double& d) const
{
  const OdGePoint3dArray pts = curvePoints();
  unsigned seg;
  double f;
  // Three outcomes when locate fails: no points is degenerate, a lone point at parameter 0 is
  // distance 0, and the rest is invalid input.
  if (!locate(pts, t, seg, f))
    return pts.empty() ? eDegenerateGeometry : pts.size() == 1 && std::fabs(t) < kParamTol ? (d = 0, eOk) : eInvalidInput;
  d = 0;
  // No wrap is needed here since i + 1 is at most seg; only the partial segment can be the closing
  // one. For t = 2.25 the sum is segments 0 and 1 plus a quarter of segment 2.
  for (unsigned i = 0; i < seg; ++i)
    d += pts[i].distanceTo(pts[i + 1]);
  d += pts[seg].distanceTo(pts[(seg + 1) % pts.size()]) * f;
  return eOk;
}

OdResult OdDb3dPolyline::getParamAtDist(double d, double& t) const
{
  const OdGePoint3dArray pts = curvePoints();
  const unsigned n = numSegments(pts.size());
  if (pts.empty())
    return eDegenerateGeometry;
  if (d < -kPointTol || d > length() + kPointTol)
    return eInvalidInput;
  double walked = 0;
  for (unsigned i = 0; i < n; ++i)
  {
    const double len = pts[i].distanceTo(pts[(i + 1) % pts.size()]);
    // With segments 3 and 4 long, d = 5 passes the first (walked = 3) and gives 1 + (5 - 3) / 4 =
    // 1.5. The last segment accepts whatever is left, so rounding in the sum or a d slightly over
    // the length still finds a place.
    if (d <= walked + len || i + 1 == n)
    {
      t = i + (len > 0 ? std::min(1.0, std::max(0.0, (d - walked) / len)) : 0.0);
      return eOk;
    }
    walked += len;
  }
  // Reached only by a curve of one point, where the range check has left d near zero.
  t = 0;
  return eOk;
}

OdResult OdDb3dPolyline::getFirstDeriv(double t, OdGeVector3d& v) const
{
  const OdGePoint3dArray pts = curvePoints();
  unsigned i;
  double f;
  if (!locate(pts, t, i, f))
    return pts.size() < 2 ? eDegenerateGeometry : eInvalidInput;
  // The parameter advances by 1 per segment, so the derivative is the full segment vector, not a
  // unit one. At an inner vertex it belongs to the segment that starts there.
  v = pts[(i + 1) % pts.size()] - pts[i];
  return eOk;
}

OdResult OdDb3dPolyline::getSecondDeriv(double t, OdGeVector3d& v) const
{
  OdGeVector3d d;
  // Called for its range check only; the second derivative of straight segments is zero.
  const OdResult r = getFirstDeriv(t, d);
  v = OdGeVector3d();
  return r;
}

OdResult OdDb3dPolyline::getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool extend) const
{
  const OdGePoint3dArray pts = curvePoints();
  if (pts.empty())
    return eDegenerateGeometry;
  const unsigned n = numSegments(pts.size());
  // Starting from the first point also answers for a curve without segments.
  closest = pts.front();
  for (unsigned i = 0; i < n; ++i)
  {
    const OdGePoint3d& a = pts[i];
    const OdGeVector3d d = pts[(i + 1) % pts.size()] - a;
    const double len2 = d.dotProduct(d);
    double f = len2 > 0 ? (given - a).dotProduct(d) / len2 : 0.0;
    const bool open = !m_closed;
    // When extending an open curve, the first segment runs on backwards and the last one forwards
    // without a practical limit; a lone segment does both. Inner segments and closed curves stay
    // within 0 to 1.
    const double lo = extend && open && i == 0 ? -1e300 : 0.0, hi = extend && open && i + 1 == n ? 1e300 : 1.0;
    f = std::min(hi, std::max(lo, f));
    const OdGePoint3d q = a + d * f;
    if (q.distanceTo(given) < closest.distanceTo(given))
      closest = q;
  }
  return eOk;
}

OdResult OdDb3dPolyline::getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const
{
  const OdGePoint3dArray pts = curvePoints();
  const unsigned n = numSegments(pts.size());
  if (n == 0)
    return eDegenerateGeometry;
  std::vector<std::pair<double, double>> ranges;
  if (const OdResult r = odDbSplitRanges(params, n, m_closed, ranges))
    return r;
  auto pointAt = [&](double t) {
    OdGePoint3d p;
    getPointAtParam(t, p);
    return p;
  };
  // The points of the curve from t0 to t1 (t1 beyond n runs over the seam).
  auto piece = [&](double t0, double t1) {
    OdGePoint3dArray out{pointAt(std::fmod(t0, n))};
    // Adds the vertices strictly between the ends; the tolerance keeps a t1 that falls on a vertex
    // from adding it twice. On a closed curve with n = 4, the range 3.5 to 4.5 gives the point at
    // 3.5, then pts[4 % 4] = pts[0], then the point at 0.5.
    for (double k = std::floor(t0) + 1; k < t1 - kParamTol; k += 1)
      out.push_back(pts[size_t(k) % pts.size()]);
    out.push_back(pointAt(t1 > n ? t1 - n : t1));
    // Cloning carries over the other data of this polyline. Each piece is made open and simple,
    // even when cut from a closed or spline-fit curve.
    OdDb3dPolylinePtr p = OdDb3dPolylinePtr(clone());
    p->m_closed = false;
    p->setPoints(out);
    curves.push_back(OdRxObjectPtr(p.get()));
  };
  for (const auto& range : ranges)
    piece(range.first, range.second);
  return eOk;
}

OdResult OdDb3dPolyline::extend(double t)
{
  double end;
  if (getEndParam(end) != eOk)
    return eDegenerateGeometry;
  if (m_closed || polyType() != k3dSimplePoly)
    return eNotApplicable;
  // Only a parameter beyond one of the ends extends the curve; this never shortens it.
  if (t >= 0 && t <= end)
    return eInvalidInput;
  const OdGePoint3dArray pts = curvePoints();
  if (pts.size() < 2)
    return eDegenerateGeometry;
  // Along the end segment, by the parameter's share of its length.
  const bool start = t < 0;
  const OdGePoint3d& a = start ? pts[0] : pts[pts.size() - 2];
  const OdGePoint3d& b = start ? pts[1] : pts.back();
  // With end = 3, t = 3.5 puts the end half a last-segment length further on; t = -0.5 does the
  // same before the start with the first segment.
  return extend(start, start ? a + (a - b) * -t : b + (b - a) * (t - end));
}

OdResult OdDb3dPolyline::extend(bool extendStart, const OdGePoint3d& toPoint)
{
  if (curvePoints().empty())
    return eDegenerateGeometry;
  if (m_closed || polyType() != k3dSimplePoly)
    return eNotApplicable;
  assertWriteEnabled();
  // The end vertex itself is moved to toPoint and none is added, so a point off the line of the
  // end segment changes that segment's direction.
  OdGePoint3dArray pts = curvePoints();
  (extendStart ? pts.front() : pts.back()) = toPoint;
  setPoints(pts);
  return eOk;
}

OdResult OdDb3dPolyline::reverseCurve()
{
  assertWriteEnabled();
  std::vector<Vert> v = readVerts();
  if (v.empty())
    return eDegenerateGeometry;
  if (m_type != k3dSimplePoly)
  {
    // Only the frame is reversed; splineFit then makes new fit vertices in the new direction.
    std::vector<Vert> frame;
    for (const Vert& x : v)
      if (x.type != OdDb3dPolylineVertex::k3dFitVertex)
        frame.push_back(x);
    std::reverse(frame.begin(), frame.end());
    writeVerts(frame);
    return splineFit(m_type, splineSegs());
  }
  std::reverse(v.begin(), v.end());
  // Reversing A B C D gives D C B A; the rotation brings A back to the front, giving A D C B.
  if (m_closed)
    std::rotate(v.begin(), v.end() - 1, v.end()); // the same start vertex
  writeVerts(v);
  return eOk;
}

// Lets a temporary planar polyline in the plane of the points do the offsetting, then turns each
// result back into a clone of this polyline with the new points.
OdResult OdDb3dPolyline::getOffsetCurves(double distance, OdRxObjectPtrArray& curves) const
{
  const OdGePoint3dArray pts = curvePoints();
  OdGeVector3d n;
  if (pts.size() < 2)
    return eDegenerateGeometry;
  if (!planeNormal(pts, n))
    return eNonPlanarEntity;
  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  pl->setNormal(n);
  // The height of the plane along its own normal, taken from the first point; planeNormal has
  // already established that the others share it.
  pl->setElevation((OdGeMatrix3d::worldToPlane(n) * pts[0]).z);
  for (const OdGePoint3d& p : pts)
    pl->addVertexAt(pl->numVerts(), pl->toPlane(p));
  pl->setClosed(m_closed);
  OdRxObjectPtrArray off;
  const OdResult r = pl->getOffsetCurves(distance, off);
  if (r != eOk)
    return r;
  for (const OdRxObjectPtr& o : off)
  {
    OdDbPolylinePtr q = OdDbPolylinePtr(o);
    OdGePoint3dArray out;
    for (unsigned i = 0; i < q->numVerts(); ++i)
    {
      OdGePoint3d p;
      q->getPointAt(i, p);
      out.push_back(p);
    }
    OdDb3dPolylinePtr p3 = OdDb3dPolylinePtr(clone());
    p3->setPoints(out);
    curves.push_back(OdRxObjectPtr(p3.get()));
  }
  return eOk;
}

OdResult OdDb3dPolyline::subTransformBy(const OdGeMatrix3d& x)
{
  std::vector<Vert> v = readVerts();
  // Frame and fit vertices are transformed alike and stay in step, so no refit follows.
  for (Vert& p : v)
    p.point.transformBy(x);
  writeVerts(v);
  return eOk;
}

OdResult OdDb3dPolyline::subGetGeomExtents(OdGeExtents3d& ext) const
{
  ext = OdGeExtents3d();
  const OdGePoint3dArray pts = curvePoints();
  if (pts.empty())
    return eInvalidExtents;
  ext.addPoints(pts);
  return eOk;
}

OdResult OdDb3dPolyline::subExplode(OdRxObjectPtrArray& entitySet) const
{
  const OdGePoint3dArray pts = curvePoints();
  const unsigned n = numSegments(pts.size());
  if (n == 0)
    return eDegenerateGeometry;
  for (unsigned i = 0; i < n; ++i)
  {
    const OdGePoint3d& a = pts[i];
    const OdGePoint3d& b = pts[(i + 1) % pts.size()];
    // Coincident neighbours would make a line of no length, so there can be fewer lines than
    // segments.
    if (a.isEqualTo(b))
      continue;
    OdDbLinePtr line = OdDbLine::createObject();
    line->setPropertiesFrom(this);
    line->setStartPoint(a);
    line->setEndPoint(b);
    entitySet.push_back(OdRxObjectPtr(line.get()));
  }
  return eOk;
}

OdResult OdDb3dPolyline::subGetGripPoints(OdGePoint3dArray& points) const
{
  // The order here defines the grip indices that subMoveGripPointsAt receives. Fit vertices get no
  // grips because they are derived from the frame.
  for (const Vert& v : readVerts())
    if (v.type != OdDb3dPolylineVertex::k3dFitVertex)
      points.push_back(v.point);
  return eOk;
}

OdResult OdDb3dPolyline::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  std::vector<Vert> v = readVerts();
  // Maps a grip index to its place in the full vertex list. Indices out of range are ignored.
  std::vector<size_t> frame;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].type != OdDb3dPolylineVertex::k3dFitVertex)
      frame.push_back(i);
  for (int i : indices)
    if (i >= 0 && size_t(i) < frame.size())
      v[frame[size_t(i)]].point += offset;
  writeVerts(v);
  // The fit vertices still follow the old frame at this point and must be computed again.
  return m_type == k3dSimplePoly ? eOk : splineFit(m_type, splineSegs());
}

OdResult OdDb3dPolyline::subGetStretchPoints(OdGePoint3dArray& points) const { return subGetGripPoints(points); }

OdResult OdDb3dPolyline::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  return subMoveGripPointsAt(indices, offset);
}

OdResult OdDb3dPolyline::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pick,
                                           const OdGePoint3d& last, const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
  const OdGePoint3dArray pts = curvePoints();
  const unsigned n = numSegments(pts.size());
  switch (mode)
  {
  // Every point of the curve counts as an end, including the fitted points of a spline.
  case OdDb::kOsModeEnd: points.insert(points.end(), pts.begin(), pts.end()); break;
  case OdDb::kOsModeMid:
    for (unsigned i = 0; i < n; ++i)
      points.push_back(pts[i] + (pts[(i + 1) % pts.size()] - pts[i]) * 0.5);
    break;
  case OdDb::kOsModeNear:
  {
    OdGePoint3d p;
    if (getClosestPointTo(pick, p) == eOk)
      points.push_back(p);
    break;
  }
  case OdDb::kOsModePerp:
    for (unsigned i = 0; i < n; ++i)
    {
      const OdGeVector3d d = pts[(i + 1) % pts.size()] - pts[i];
      const double len2 = d.dotProduct(d);
      if (len2 == 0)
        continue;
      // The foot of the perpendicular from the last point, not from the pick. It counts only where
      // it falls on the segment itself.
      const double f = (last - pts[i]).dotProduct(d) / len2;
      if (f >= -kParamTol && f <= 1 + kParamTol)
        points.push_back(pts[i] + d * f);
    }
    break;
  default: break;
  }
  return eOk;
}

OdResult OdDb3dPolyline::subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                                          OdGsMarker, OdGsMarker) const
{
  return odDbIntersectByPieces(this, other, type, points);
}

bool OdDb3dPolyline::subIsPlanar() const
{
  OdGeVector3d n;
  const OdGePoint3dArray pts = curvePoints();
  // One or two points always fit in some plane, yet they fix no normal, so subGetPlane still
  // reports no plane for them.
  return pts.size() < 3 || planeNormal(pts, n);
}

OdResult OdDb3dPolyline::subGetPlane(OdGePlane& plane, bool& planar) const
{
  const OdGePoint3dArray pts = curvePoints();
  OdGeVector3d n;
  planar = !pts.empty() && planeNormal(pts, n);
  if (!planar)
    return pts.empty() ? eDegenerateGeometry : eNonPlanarEntity;
  plane = OdGePlane(pts[0], n);
  return eOk;
}

bool OdDb3dPolyline::subWorldDraw(OdGiWorldDraw* wd) const
{
  OdGePoint3dArray pts = curvePoints();
  if (pts.empty())
    return true;
  // The drawn polyline is closed by repeating its first point. Two points need no repeat, as the
  // way back covers the same line.
  if (m_closed && pts.size() > 2)
    pts.push_back(pts.front());
  wd->geometry().polyline(int(pts.size()), pts.data());
  // With SPLFRAME on, a spline-fit polyline shows its frame too.
  OdDbDatabase* db = database();
  if (m_type != k3dSimplePoly && db && db->getSysVarInt(L"SPLFRAME") != 0)
  {
    OdGePoint3dArray frame;
    for (const Vert& v : readVerts())
      if (v.type == OdDb3dPolylineVertex::k3dControlVertex)
        frame.push_back(v.point);
    if (m_closed && frame.size() > 2)
      frame.push_back(frame.front());
    if (frame.size() > 1)
      wd->geometry().polyline(int(frame.size()), frame.data());
  }
  return true;
}

void OdDb3dPolyline::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbCurve::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDb3dPolyline");
  if (f->filerType() == OdDbDxfFiler::kFileFiler)
    f->wrInt16(66, 1);
  f->wrPoint3d(10, OdGePoint3d());
  // A closed cubic fit writes 8 | 1 | 4 = 13, followed by 6 in group 75; an open simple polyline
  // writes 8 and no group 75.
  f->wrInt16(70, OdInt16(8 | (m_closed ? 1 : 0) | (m_type != k3dSimplePoly ? 4 : 0)));
  if (m_type != k3dSimplePoly)
    f->wrInt16(75, m_type == k3dQuadSplinePoly ? 5 : 6);
  m_vertices.dxfOut(f);
}

OdResult OdDb3dPolyline::dxfInFields(OdDbDxfFiler* f)
{
  OdDbCurve::dxfInFields(f);
  // An entity of a file that gave none of its own fields is left out, not made up.
  if (!f->atClassFields(L"AcDb3dPolyline"))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  m_vertices.beginDxfIn(f);
  int flags = 8, curve = 0;
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    // The vertex list sees each group first, and only those it does not take are read as fields of
    // the polyline.
    if (m_vertices.dxfIn(f, code))
      continue;
    if (code == 70)
      flags = f->rdInt16();
    else if (code == 75)
      curve = f->rdInt16();
  }
  m_closed = (flags & 1) != 0;
  // Set after the loop because the type needs both groups. With bit 4 on, any curve value other
  // than 5, or none at all, reads as cubic.
  m_type = (flags & 4) ? (curve == 5 ? k3dQuadSplinePoly : k3dCubicSplinePoly) : k3dSimplePoly;
  return eOk;
}
