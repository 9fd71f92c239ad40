/*
 * Keeps a planar polyline whose vertices are separate entities in m_vertices, while the plane,
 * elevation, default widths and type live on the polyline itself. Vertex edits mostly run as read,
 * change, write: readVerts copies the entities into plain Vert values, a method alters them, and
 * writeVerts stores the list back. Curve and spline fitting store generated vertices beside the
 * drawn ones, so a new fit first filters those out and works from the remaining frame. Queries
 * such as length, area, extents and snaps go to a temporary OdDbPolyline that curveAsPolyline
 * builds from the visible curve. The fits read m_closed and writeVerts reads m_elevation, so those
 * members must be set before the call.
 */
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbDatabase.h"
#include "OdDbEntityPieces.h"
#include "OdDbFiler.h"
#include "OdDbFrameSpline.h"
#include "OdDbPolyline.h"
#include "OdDbValueChecks.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGiWorldDraw.h"

#include <algorithm>
#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDb2dPolyline, OdDbCurve, L"POLYLINE", L"");

// A detached copy of one vertex entity; changing it has no effect on the drawing until writeVerts
// stores it. The defaults describe a plain vertex with a straight, zero-width segment and no
// tangent of its own.
struct OdDb2dPolyline::Vert
{
  // In the polyline's plane coordinates; the height is m_elevation and is not repeated here.
  OdGePoint2d point;
  // The bulge and both widths belong to the segment that leaves this vertex. The bulge is the
  // tangent of a quarter of the arc's angle, positive when counter-clockwise: 1 is a half circle,
  // about 0.414 a quarter circle. The tangent is an angle in radians from the plane's x axis.
  double bulge = 0, startWidth = 0, endWidth = 0, tangent = 0;
  bool tangentUsed = false;
  OdDb2dVertex::Vertex2dType type = OdDb2dVertex::k2dVertex;
  OdInt32 id = 0;
};

namespace
{
const double kPi = 3.14159265358979323846;

// Positive when b lies counter-clockwise of a, which gives curveFit the sign of its bulges.
double cross(const OdGeVector2d& a, const OdGeVector2d& b) { return a.x * b.y - a.y * b.x; }

// True for vertices a fit produced, which the next fit may throw away. Spline control vertices
// count as not generated, because they are the drawn frame in its spline-fit form.
bool generated(OdDb2dVertex::Vertex2dType t)
{
  return t == OdDb2dVertex::k2dCurveFitVertex || t == OdDb2dVertex::k2dSplineFitVertex;
}

} // namespace

OdDb2dPolyline::Poly2dType OdDb2dPolyline::polyType() const
{
  assertReadEnabled();
  return m_type;
}

// The type is not stored here: each fit sets m_type itself once it has succeeded, so a refused fit
// leaves the old type in place. A value outside the enumeration ends in eInvalidInput.
OdResult OdDb2dPolyline::setPolyType(Poly2dType type)
{
  switch (type)
  {
  case k2dSimplePoly: return straighten();
  case k2dFitCurvePoly: return curveFit();
  case k2dQuadSplinePoly:
  case k2dCubicSplinePoly: return splineFit(type, splineSegs());
  }
  return eInvalidInput;
}

bool OdDb2dPolyline::isClosed() const
{
  assertReadEnabled();
  return m_closed;
}

void OdDb2dPolyline::setClosed(bool closed)
{
  assertWriteEnabled();
  // An unchanged flag returns early, which spares a fitted polyline a needless rebuild of its
  // vertices.
  if (closed == m_closed)
    return;
  // Set before the refit, because curveFit and splineFit read m_closed to decide whether there is
  // a span across the seam.
  m_closed = closed;
  // A fitted curve follows its frame round the seam, or stops at its ends.
  if (m_type == k2dFitCurvePoly)
    curveFit();
  else if (m_type != k2dSimplePoly)
    splineFit(m_type, splineSegs());
}

bool OdDb2dPolyline::isLinetypeGenerationOn() const
{
  assertReadEnabled();
  return m_plinegen;
}

void OdDb2dPolyline::setLinetypeGenerationOn()
{
  assertWriteEnabled();
  m_plinegen = true;
}

void OdDb2dPolyline::setLinetypeGenerationOff()
{
  assertWriteEnabled();
  m_plinegen = false;
}

OdGeVector3d OdDb2dPolyline::normal() const
{
  assertReadEnabled();
  return m_normal;
}

// The vertices keep their plane coordinates, so a new normal swings the whole polyline to another
// plane in world space.
void OdDb2dPolyline::setNormal(const OdGeVector3d& n)
{
  odDbCheckFinite(n);
  if (n.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  // Stored at unit length; the zero vector has been turned away above because it has no direction
  // to normalize.
  m_normal = n.normal();
}

double OdDb2dPolyline::elevation() const
{
  assertReadEnabled();
  return m_elevation;
}

// The member is what places the curve in space; the same height is copied into the z of the vertex
// entities so the two agree.
void OdDb2dPolyline::setElevation(double e)
{
  odDbCheckFinite(e);
  assertWriteEnabled();
  m_elevation = e;
  for (const OdDbEntityPtr& v : m_vertices.open(OdDb::kForWrite))
  {
    OdDb2dVertex* vx = static_cast<OdDb2dVertex*>(v.get());
    OdGePoint3d p = vx->position();
    p.z = e;
    vx->setPosition(p);
  }
}

double OdDb2dPolyline::thickness() const
{
  assertReadEnabled();
  return m_thickness;
}

void OdDb2dPolyline::setThickness(double t)
{
  odDbCheckFinite(t);
  assertWriteEnabled();
  m_thickness = t;
}

double OdDb2dPolyline::defaultStartWidth() const
{
  assertReadEnabled();
  return m_startWidth;
}

// Leaves the existing vertices as they are. The defaults serve as the widths of the vertices
// splineFit generates and as the answer of constantWidth when there are no vertices.
void OdDb2dPolyline::setDefaultStartWidth(double w)
{
  odDbCheckFinite(w);
  if (!(w >= 0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_startWidth = w;
}

double OdDb2dPolyline::defaultEndWidth() const
{
  assertReadEnabled();
  return m_endWidth;
}

void OdDb2dPolyline::setDefaultEndWidth(double w)
{
  odDbCheckFinite(w);
  if (!(w >= 0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_endWidth = w;
}

// Compares exactly, without a tolerance, against the first vertex's start width. Vertices of
// widths 2/2 and 2/3 give eNotApplicable, and `width` then still holds 2, so it means something
// only with eOk.
OdResult OdDb2dPolyline::constantWidth(double& width) const
{
  const std::vector<Vert> v = readVerts();
  width = v.empty() ? m_startWidth : v.front().startWidth;
  for (const Vert& x : v)
    if (x.startWidth != width || x.endWidth != width)
      return eNotApplicable;
  return eOk;
}

void OdDb2dPolyline::setConstantWidth(double width)
{
  odDbCheckFinite(width);
  if (!(width >= 0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  // The defaults change along with the vertices, so that a later spline fit generates its vertices
  // at the same width.
  m_startWidth = m_endWidth = width;
  std::vector<Vert> v = readVerts();
  for (Vert& x : v)
    x.startWidth = x.endWidth = width;
  writeVerts(v);
}

OdDbObjectId OdDb2dPolyline::appendVertex(OdDb2dVertex* vertex)
{
  return insertVertexAt(numVerts(), vertex);
}

// A null `vertex` raises an error, whereas removeVertex answers a null with a result code.
// Inserting does not rerun a fit, so a fitted polyline keeps its present generated vertices until
// it is fitted again.
OdDbObjectId OdDb2dPolyline::insertVertexAfter(const OdDb2dVertex* after, OdDb2dVertex* vertex)
{
  assertWriteEnabled();
  if (!vertex)
    throw OdError(eInvalidInput);
  return m_vertices.insertAfter(this, after, vertex);
}

OdDbObjectId OdDb2dPolyline::insertVertexAt(unsigned index, OdDb2dVertex* vertex)
{
  assertWriteEnabled();
  if (!vertex)
    throw OdError(eInvalidInput);
  return m_vertices.insert(this, index, vertex);
}

// A vertex that is in a database must name this polyline as its owner. One without a database
// passes this test and is handed on by pointer as well as by id.
OdResult OdDb2dPolyline::removeVertex(const OdDb2dVertex* vertex)
{
  assertWriteEnabled();
  if (!vertex || (vertex->database() && vertex->ownerId() != objectId()))
    return eInvalidInput;
  m_vertices.remove(vertex->objectId(), const_cast<OdDb2dVertex*>(vertex));
  return eOk;
}

OdDbObjectIteratorPtr OdDb2dPolyline::vertexIterator() const
{
  assertReadEnabled();
  return m_vertices.iterator();
}

// Counts the stored vertices, generated and control ones included, so a fitted polyline reports
// more than were drawn. An open curve fit of 3 drawn vertices holds 5 when both spans get a middle
// vertex.
unsigned OdDb2dPolyline::numVerts() const
{
  assertReadEnabled();
  return unsigned(m_vertices.open().size());
}

// Takes x and y from the vertex but the height from m_elevation; the vertex's own z is ignored.
OdGePoint3d OdDb2dPolyline::vertexPosition(const OdDb2dVertex& vertex) const
{
  const OdGePoint3d p = vertex.position();
  return OdGeMatrix3d::planeToWorld(m_normal) * OdGePoint3d(p.x, p.y, m_elevation);
}

// Returns copies in stored order, with generated and control vertices among them; callers that
// want the frame filter with generated().
std::vector<OdDb2dPolyline::Vert> OdDb2dPolyline::readVerts() const
{
  assertReadEnabled();
  std::vector<Vert> out;
  for (const OdDbEntityPtr& e : m_vertices.open())
  {
    const OdDb2dVertex* v = dynamic_cast<const OdDb2dVertex*>(e.get());
    if (!v)
      continue;
    Vert x;
    const OdGePoint3d p = v->position();
    x.point = OdGePoint2d(p.x, p.y);
    x.bulge = v->bulge();
    x.startWidth = v->startWidth();
    x.endWidth = v->endWidth();
    x.tangent = v->tangent();
    x.tangentUsed = v->isTangentUsed();
    x.type = v->vertexType();
    x.id = v->vertexIdentifier();
    out.push_back(x);
  }
  return out;
}

// Makes the stored list match `verts` in number and order. Each vertex gets m_elevation as its z,
// so a caller that moves the plane must set that member first.
void OdDb2dPolyline::writeVerts(const std::vector<Vert>& verts)
{
  assertWriteEnabled();
  m_vertices.rewrite<OdDb2dVertex>(this, verts.size(), [&](OdDb2dVertex* v, size_t i) {
    const Vert& x = verts[i];
    v->setPosition(OdGePoint3d(x.point.x, x.point.y, m_elevation));
    v->setBulge(x.bulge);
    v->setStartWidth(x.startWidth);
    v->setEndWidth(x.endWidth);
    v->setVertexType(x.type);
    v->setTangent(x.tangent);
    // Follows setTangent so that the flag in `x` has the last word on whether the tangent counts.
    if (!x.tangentUsed)
      v->ignoreTangent();
    v->setVertexIdentifier(x.id);
  });
}

// Vertices are appended one for one, so vertex i of the result is verts[i]; subTransformBy depends
// on that to copy the results back.
OdDbPolylinePtr OdDb2dPolyline::polylineOf(const std::vector<Vert>& verts) const
{
  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  pl->setPropertiesFrom(this);
  pl->setNormal(m_normal);
  pl->setElevation(m_elevation);
  pl->setThickness(m_thickness);
  pl->setClosed(m_closed);
  pl->setPlinegen(m_plinegen);
  for (const Vert& v : verts)
    pl->addVertexAt(pl->numVerts(), v.point, v.bulge, v.startWidth, v.endWidth, v.id);
  return pl;
}

// Picks the vertices the visible curve runs through: the generated ones for a spline fit,
// everything but control vertices otherwise. Curve parameters count along this selection, so on a
// spline fit parameter 1 is the second generated point, not the second frame vertex.
OdDbPolylinePtr OdDb2dPolyline::curveAsPolyline() const
{
  std::vector<Vert> all = readVerts(), shown;
  const bool spline = m_type == k2dQuadSplinePoly || m_type == k2dCubicSplinePoly;
  for (const Vert& v : all)
    if (spline ? v.type == OdDb2dVertex::k2dSplineFitVertex : v.type != OdDb2dVertex::k2dSplineCtlVertex)
      shown.push_back(v);
  // A spline type whose generated points are absent falls back to its stored vertices, giving the
  // frame in place of an empty curve.
  if (spline && shown.empty())
    for (const Vert& v : all)
      shown.push_back(v);
  // The spline is shown as short chords, so a bulge left on a vertex must not bend them.
  if (spline)
    for (Vert& v : shown)
      v.bulge = 0;
  return polylineOf(shown);
}

// Vertex tangents are not carried over, and the result is a simple polyline whatever the type was
// before. The elevation is taken first because writeVerts puts it into the vertices.
void OdDb2dPolyline::setFromPolyline(const OdDbPolyline* pl)
{
  assertWriteEnabled();
  m_normal = pl->normal();
  m_elevation = pl->elevation();
  m_thickness = pl->thickness();
  m_closed = pl->isClosed();
  m_plinegen = pl->hasPlinegen();
  m_type = k2dSimplePoly;
  double w = 0;
  // With varying widths the old defaults stay; the real widths still arrive vertex by vertex
  // below.
  if (pl->getConstantWidth(w) == eOk)
    m_startWidth = m_endWidth = w;
  std::vector<Vert> verts;
  for (unsigned i = 0; i < pl->numVerts(); ++i)
  {
    Vert v;
    pl->getPointAt(i, v.point);
    v.bulge = pl->getBulgeAt(i);
    pl->getWidthsAt(i, v.startWidth, v.endWidth);
    v.id = pl->getVertexIdentifierAt(i);
    verts.push_back(v);
  }
  writeVerts(verts);
}

// Points per span for a spline fit, 8 without a database. The sign of the setting is dropped and
// the result held to 1..32767: -8 gives 8, and 0 gives 1.
int OdDb2dPolyline::splineSegs() const
{
  int segs = 8;
  if (OdDbDatabase* db = database())
    segs = std::abs(db->getSysVarInt(L"SPLINESEGS"));
  return std::max(1, std::min(segs, 32767));
}

// Replaces each span by two arcs that meet smoothly at a new middle vertex and touch the tangents
// at both ends. Earlier generated vertices and old bulges are discarded, so repeated fits do not
// pile up. With fewer than two frame vertices it returns before anything has changed.
OdResult OdDb2dPolyline::curveFit()
{
  assertWriteEnabled();
  std::vector<Vert> frame;
  for (const Vert& v : readVerts())
    if (!generated(v.type))
      frame.push_back(v);
  const size_t n = frame.size();
  if (n < 2)
    return eDegenerateGeometry;
  // The tangent at each frame vertex: its own when set, else the mean of the two chords; an
  // open end takes the chord's mirror of its neighbour's, which makes the end span one arc.
  std::vector<OdGeVector2d> tan(n);
  // Unit direction from vertex a to vertex b. The indices wrap, so i + 1 works at the seam of a
  // closed polyline; coincident vertices give the zero vector, as there is nothing to normalize.
  auto chord = [&](size_t a, size_t b) {
    const OdGeVector2d c = frame[b % n].point - frame[a % n].point;
    return c.isZeroLength() ? c : c.normal();
  };
  for (size_t i = 0; i < n; ++i)
  {
    const bool end = !m_closed && (i == 0 || i + 1 == n);
    if (!end)
    {
      OdGeVector2d t = chord((i + n - 1) % n, i) + chord(i, i + 1);
      // The two chords cancel where the path doubles back on itself, as in a closed polyline of
      // two vertices; the outgoing chord then stands in for the mean.
      tan[i] = t.isZeroLength() ? chord(i, i + 1) : t.normal();
    }
  }
  if (!m_closed)
  {
    // Reflects t across the unit chord c: c = (1, 0) and t = (0.6, 0.8) give (0.6, -0.8).
    auto mirror = [](const OdGeVector2d& c, const OdGeVector2d& t) { return c * (2 * c.dotProduct(t)) - t; };
    // Needs the inner tangents from the loop above. Two vertices have no inner one to mirror, so
    // both ends take the chord and the span stays straight.
    tan[0] = n == 2 ? chord(0, 1) : mirror(chord(0, 1), tan[1]);
    tan[n - 1] = n == 2 ? chord(0, 1) : mirror(chord(n - 2, n - 1), tan[n - 2]);
  }
  // Comes last so that a tangent set on the vertex overrides the computed one, at the ends too.
  for (size_t i = 0; i < n; ++i)
    if (frame[i].tangentUsed)
      tan[i] = OdGeVector2d(std::cos(frame[i].tangent), std::sin(frame[i].tangent));
  std::vector<Vert> out;
  const size_t segs = m_closed ? n : n - 1;
  for (size_t i = 0; i < n; ++i)
  {
    Vert a = frame[i];
    a.type = OdDb2dVertex::k2dVertex;
    a.bulge = 0;
    // Records the computed direction but leaves the used flag off, so the next fit derives it
    // afresh from the vertices as they are then.
    if (!a.tangentUsed)
      a.tangent = std::atan2(tan[i].y, tan[i].x);
    // The last vertex of an open polyline starts no span, so it is stored without a bulge.
    if (i >= segs)
    {
      out.push_back(a);
      break;
    }
    const OdGePoint2d p0 = frame[i].point, p1 = frame[(i + 1) % n].point;
    const OdGeVector2d t0 = tan[i], t1 = tan[(i + 1) % n], v = p1 - p0;
    // The biarc of equal tangent lengths d from both ends.
    const double denom = 2 * (1 - t0.dotProduct(t1)), vt = v.dotProduct(t0 + t1), vv = v.dotProduct(v);
    // The positive root of denom/2·d² + vt·d = vv/2, which says that the tangent legs of length d
    // from both ends leave a gap of 2d. For p0 = (0, 0), p1 = (2, 0), t0 = (0, 1), t1 = (0, -1):
    // denom = 4, vt = 0, vv = 4, so d = 1.
    double d;
    // Equal tangents remove the square term and leave a linear equation. If that has no solution
    // either, -1 sends the span to the straight case below.
    if (std::fabs(denom) < 1e-12)
      d = std::fabs(vt) > 1e-12 ? vv / (2 * vt) : -1;
    else
      d = (-vt + std::sqrt(vt * vt + denom * vv)) / denom;
    // Coincident vertices or no usable d: the span stays a straight segment with no middle vertex.
    if (!(d > 0) || !std::isfinite(d) || vv == 0)
    {
      out.push_back(a);
      continue;
    }
    // The joint of the two arcs, halfway between the tips of the tangent legs. In the example
    // above it is (1, 1), the top of a half circle.
    const OdGePoint2d m((p0.x + p1.x + d * (t0.x - t1.x)) / 2, (p0.y + p1.y + d * (t0.y - t1.y)) / 2);
    const OdGeVector2d c1 = m - p0, c2 = p1 - m;
    // The angle between an arc's tangent and its chord is half the arc's angle, so halving it
    // again gives the quarter a bulge is made from. In the example the angle is -45 degrees and
    // the bulge about -0.414, a clockwise quarter circle.
    a.bulge = std::tan(std::atan2(cross(t0, c1), t0.dotProduct(c1)) / 2);
    out.push_back(a);
    Vert mid = a;
    mid.point = m;
    mid.type = OdDb2dVertex::k2dCurveFitVertex;
    mid.tangentUsed = false;
    // The first arc's end direction is its start direction mirrored in the chord: with the chord
    // at 45 degrees and t0 at 90, it is 0.
    mid.tangent = std::atan2(c1.y, c1.x) * 2 - std::atan2(t0.y, t0.x);
    mid.bulge = std::tan(std::atan2(cross(c2, t1), c2.dotProduct(t1)) / 2);
    mid.startWidth = (a.startWidth + a.endWidth) / 2;
    mid.endWidth = a.endWidth;
    out.push_back(mid);
  }
  writeVerts(out);
  // Set once the vertices are stored; the early return above leaves both list and type untouched.
  m_type = k2dFitCurvePoly;
  return eOk;
}

// Keeps a quadratic spline quadratic; any other type becomes cubic.
OdResult OdDb2dPolyline::splineFit() { return splineFit(m_type == k2dQuadSplinePoly ? k2dQuadSplinePoly : k2dCubicSplinePoly, splineSegs()); }

// Stores the frame first, as control vertices, and the points of the spline after it. Arguments
// are checked before write access is asserted, and a frame of fewer than three vertices is refused
// with nothing changed.
OdResult OdDb2dPolyline::splineFit(Poly2dType splineType, int segs)
{
  if (splineType != k2dQuadSplinePoly && splineType != k2dCubicSplinePoly)
    return eInvalidInput;
  if (segs < 1)
    return eInvalidInput;
  assertWriteEnabled();
  std::vector<Vert> frame;
  for (const Vert& v : readVerts())
    if (!generated(v.type))
      frame.push_back(v);
  const int n = int(frame.size());
  if (n < 3)
    return eDegenerateGeometry;
  // A spline's degree must be below its number of control points, so a cubic on three vertices is
  // computed with degree 2. The type is still recorded as cubic.
  const int d = std::min(splineType == k2dQuadSplinePoly ? 2 : 3, n - 1);
  std::vector<OdGePoint2d> q;
  for (const Vert& v : frame)
    q.push_back(v.point);
  std::vector<Vert> out;
  for (Vert v : frame)
  {
    // Keeps the drawn vertices for later refits, grips and straightening while curveAsPolyline
    // leaves them out of the curve.
    v.type = OdDb2dVertex::k2dSplineCtlVertex;
    v.bulge = 0;
    out.push_back(v);
  }
  for (const OdGePoint2d& p : odDbFrameSplinePoints(q, d, m_closed, segs))
  {
    Vert v;
    v.point = p;
    v.type = OdDb2dVertex::k2dSplineFitVertex;
    // Generated points take the polyline's default widths, not those of the frame vertices near
    // them.
    v.startWidth = m_startWidth;
    v.endWidth = m_endWidth;
    out.push_back(v);
  }
  writeVerts(out);
  m_type = splineType;
  return eOk;
}

// Drops the generated vertices and turns control vertices back into ordinary ones, keeping
// positions, widths and identifiers. Bulges end at zero for a simple polyline too, so arcs drawn
// by hand also become straight.
OdResult OdDb2dPolyline::straighten()
{
  assertWriteEnabled();
  std::vector<Vert> frame;
  for (Vert v : readVerts())
    if (!generated(v.type))
    {
      v.type = OdDb2dVertex::k2dVertex;
      if (m_type != k2dSimplePoly)
        v.bulge = 0;
      v.tangentUsed = false;
      frame.push_back(v);
    }
  if (m_type == k2dSimplePoly)
    for (Vert& v : frame)
      v.bulge = 0;
  writeVerts(frame);
  m_type = k2dSimplePoly;
  return eOk;
}

// The curve interface works on the curve as a lightweight polyline.

OdResult OdDb2dPolyline::getStartParam(double& t) const { return curveAsPolyline()->getStartParam(t); }
// Like its neighbours, builds a new polyline from the stored vertices on each call; code that asks
// for many values does better to hold one curveAsPolyline result.
OdResult OdDb2dPolyline::getEndParam(double& t) const { return curveAsPolyline()->getEndParam(t); }
OdResult OdDb2dPolyline::getStartPoint(OdGePoint3d& p) const { return curveAsPolyline()->getStartPoint(p); }
OdResult OdDb2dPolyline::getEndPoint(OdGePoint3d& p) const { return curveAsPolyline()->getEndPoint(p); }
OdResult OdDb2dPolyline::getPointAtParam(double t, OdGePoint3d& p) const
{
  return curveAsPolyline()->getPointAtParam(t, p);
}
OdResult OdDb2dPolyline::getParamAtPoint(const OdGePoint3d& p, double& t) const
{
  return curveAsPolyline()->getParamAtPoint(p, t);
}
OdResult OdDb2dPolyline::getDistAtParam(double t, double& d) const { return curveAsPolyline()->getDistAtParam(t, d); }
OdResult OdDb2dPolyline::getParamAtDist(double d, double& t) const { return curveAsPolyline()->getParamAtDist(d, t); }
OdResult OdDb2dPolyline::getFirstDeriv(double t, OdGeVector3d& v) const
{
  return curveAsPolyline()->getFirstDeriv(t, v);
}
OdResult OdDb2dPolyline::getSecondDeriv(double t, OdGeVector3d& v) const
{
  return curveAsPolyline()->getSecondDeriv(t, v);
}
OdResult OdDb2dPolyline::getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool extend) const
{
  return curveAsPolyline()->getClosestPointTo(given, closest, extend);
}
OdResult OdDb2dPolyline::getArea(double& area) const { return curveAsPolyline()->getArea(area); }

// The pieces come from the visible curve, so splitting a fitted polyline yields simple ones whose
// ordinary vertices include the generated points. They are gathered locally first, so `curves` is
// untouched when the split fails.
OdResult OdDb2dPolyline::getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const
{
  OdRxObjectPtrArray pieces;
  const OdResult r = curveAsPolyline()->getSplitCurves(params, pieces);
  if (r != eOk)
    return r;
  for (const OdRxObjectPtr& o : pieces)
  {
    OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
    p->setPropertiesFrom(this);
    p->setFromPolyline(OdDbPolylinePtr(o));
    curves.push_back(OdRxObjectPtr(p.get()));
  }
  return eOk;
}

OdResult OdDb2dPolyline::extend(double t)
{
  // Fitted polylines are refused because setFromPolyline would turn them into simple ones and lose
  // the frame.
  if (polyType() != k2dSimplePoly)
    return eNotApplicable;
  OdDbPolylinePtr pl = curveAsPolyline();
  const OdResult r = pl->extend(t);
  if (r == eOk)
    setFromPolyline(pl);
  return r;
}

OdResult OdDb2dPolyline::extend(bool extendStart, const OdGePoint3d& toPoint)
{
  if (polyType() != k2dSimplePoly)
    return eNotApplicable;
  OdDbPolylinePtr pl = curveAsPolyline();
  const OdResult r = pl->extend(extendStart, toPoint);
  if (r == eOk)
    setFromPolyline(pl);
  return r;
}

// A spline fit is rebuilt from its reversed frame; other types are reversed in place, so a curve
// fit keeps its middle vertices and needs no new fit.
OdResult OdDb2dPolyline::reverseCurve()
{
  assertWriteEnabled();
  std::vector<Vert> v = readVerts();
  if (v.empty())
    return eDegenerateGeometry;
  const bool spline = m_type == k2dQuadSplinePoly || m_type == k2dCubicSplinePoly;
  if (spline)
  {
    std::vector<Vert> frame;
    for (const Vert& x : v)
      if (!generated(x.type))
        frame.push_back(x);
    std::reverse(frame.begin(), frame.end());
    // Stored before the refit because splineFit reads its frame from the vertices, not from this
    // list.
    writeVerts(frame);
    return splineFit(m_type, splineSegs());
  }
  const size_t n = v.size();
  std::vector<Vert> out(n);
  for (size_t k = 0; k < n; ++k)
  {
    // A closed polyline keeps its first vertex first: for n = 4 the order is 0, 3, 2, 1. An open
    // one starts from its old end: 3, 2, 1, 0.
    const size_t from = m_closed ? (n - k) % n : n - 1 - k;
    out[k] = v[from];
    // Travel now runs the other way, so each tangent turns by half a circle.
    out[k].tangent += kPi;
    // The segment that now starts here is the old one that ended here.
    const bool hasSeg = m_closed || k + 1 < n;
    // For n = 4 this gives 3, 2, 1, 0 when closed and 2, 1, 0 when open. The last vertex of an
    // open polyline starts no segment; its index wraps round, and hasSeg keeps it from being used.
    const size_t seg = m_closed ? (n - k - 1) % n : n - 2 - k;
    // Seen from the other end an arc bends the opposite way, and its two widths change places.
    out[k].bulge = hasSeg ? -v[seg].bulge : 0;
    out[k].startWidth = hasSeg ? v[seg].endWidth : 0;
    out[k].endWidth = hasSeg ? v[seg].startWidth : 0;
  }
  writeVerts(out);
  return eOk;
}

// Works as getSplitCurves does: simple polylines made from the visible curve, added to `curves`
// after the offset has succeeded.
OdResult OdDb2dPolyline::getOffsetCurves(double distance, OdRxObjectPtrArray& curves) const
{
  OdRxObjectPtrArray pieces;
  const OdResult r = curveAsPolyline()->getOffsetCurves(distance, pieces);
  if (r != eOk)
    return r;
  for (const OdRxObjectPtr& o : pieces)
  {
    OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
    p->setPropertiesFrom(this);
    p->setFromPolyline(OdDbPolylinePtr(o));
    curves.push_back(OdRxObjectPtr(p.get()));
  }
  return eOk;
}

// Transforms the complete vertex list, frame and generated points together, so a fitted polyline
// needs no refit. If the lightweight polyline refuses the matrix, nothing here has changed yet.
OdResult OdDb2dPolyline::subTransformBy(const OdGeMatrix3d& x)
{
  std::vector<Vert> v = readVerts();
  OdDbPolylinePtr pl = polylineOf(v);
  const OdGeVector3d oldNormal = m_normal;
  const OdResult r = pl->transformBy(x);
  if (r != eOk)
    return r;
  const OdGeMatrix3d toWorldOld = OdGeMatrix3d::planeToWorld(oldNormal);
  const OdGeMatrix3d toPlaneNew = OdGeMatrix3d::worldToPlane(pl->normal());
  for (unsigned i = 0; i < v.size(); ++i)
  {
    pl->getPointAt(i, v[i].point);
    v[i].bulge = pl->getBulgeAt(i);
    pl->getWidthsAt(i, v[i].startWidth, v[i].endWidth);
    // Tangents are angles within the plane, so each goes out to world space through the old plane,
    // is transformed, and is measured again in the new plane.
    OdGeVector3d dir = toWorldOld * OdGeVector3d(std::cos(v[i].tangent), std::sin(v[i].tangent), 0);
    dir = toPlaneNew * (x * dir);
    v[i].tangent = std::atan2(dir.y, dir.x);
  }
  // The default widths are multiplied by one factor, which exists only for a uniform scale; under
  // other matrices they stay as they are.
  const double scale = x.isUniScaledOrtho() ? x.scale() : 1.0;
  m_normal = pl->normal();
  // Must precede writeVerts, which gives this height to the vertices.
  m_elevation = pl->elevation();
  m_thickness = pl->thickness();
  m_startWidth *= scale;
  m_endWidth *= scale;
  writeVerts(v);
  return eOk;
}

OdResult OdDb2dPolyline::subGetGeomExtents(OdGeExtents3d& ext) const
{
  return curveAsPolyline()->getGeomExtents(ext);
}

OdResult OdDb2dPolyline::subExplode(OdRxObjectPtrArray& entitySet) const
{
  return curveAsPolyline()->explode(entitySet);
}

OdResult OdDb2dPolyline::subGetGripPoints(OdGePoint3dArray& points) const
{
  // The drawn (frame) vertices.
  for (const Vert& v : readVerts())
    if (!generated(v.type))
      points.push_back(OdGeMatrix3d::planeToWorld(m_normal) * OdGePoint3d(v.point.x, v.point.y, m_elevation));
  return eOk;
}

// Indices count the frame vertices in the order subGetGripPoints lists them, so both must filter
// alike. With stored vertices drawn, generated, drawn, generated, drawn, grip 1 is stored vertex
// 2. Indices out of range are skipped, and one given twice moves its vertex twice.
OdResult OdDb2dPolyline::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  const OdGeVector3d local = OdGeMatrix3d::worldToPlane(m_normal) * offset;
  std::vector<Vert> v = readVerts();
  std::vector<size_t> frame;
  for (size_t i = 0; i < v.size(); ++i)
    if (!generated(v[i].type))
      frame.push_back(i);
  // The part of the offset along the normal is dropped, so a grip cannot lift a vertex out of the
  // plane.
  for (int i : indices)
    if (i >= 0 && size_t(i) < frame.size())
      v[frame[size_t(i)]].point += OdGeVector2d(local.x, local.y);
  // The refit below reads the stored vertices, so the moved frame has to be written first.
  writeVerts(v);
  // A fitted curve follows its frame.
  if (m_type == k2dFitCurvePoly)
    return curveFit();
  if (m_type != k2dSimplePoly)
    return splineFit(m_type, splineSegs());
  return eOk;
}

OdResult OdDb2dPolyline::subGetStretchPoints(OdGePoint3dArray& points) const { return subGetGripPoints(points); }

OdResult OdDb2dPolyline::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  return subMoveGripPointsAt(indices, offset);
}

OdResult OdDb2dPolyline::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pick,
                                           const OdGePoint3d& last, const OdGeMatrix3d& worldToEye,
                                           OdGePoint3dArray& points) const
{
  return curveAsPolyline()->getOsnapPoints(mode, marker, pick, last, worldToEye, points);
}

OdResult OdDb2dPolyline::subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                                          OdGsMarker, OdGsMarker) const
{
  return odDbIntersectByPieces(this, other, type, points);
}

OdResult OdDb2dPolyline::subGetPlane(OdGePlane& plane, bool& planar) const
{
  planar = true;
  // The origin is the point at m_elevation along the normal from the world origin, so the plane is
  // known even without vertices.
  plane = OdGePlane(OdGeMatrix3d::planeToWorld(m_normal) * OdGePoint3d(0, 0, m_elevation), m_normal);
  return eOk;
}

bool OdDb2dPolyline::subWorldDraw(OdGiWorldDraw* wd) const
{
  curveAsPolyline()->subWorldDraw(wd);
  // With SPLFRAME on, a spline-fit polyline shows its frame too.
  OdDbDatabase* db = database();
  if ((m_type == k2dQuadSplinePoly || m_type == k2dCubicSplinePoly) && db && db->getSysVarInt(L"SPLFRAME") != 0)
  {
    OdGePoint3dArray frame;
    for (const Vert& v : readVerts())
      if (v.type == OdDb2dVertex::k2dSplineCtlVertex)
        frame.push_back(OdGeMatrix3d::planeToWorld(m_normal) * OdGePoint3d(v.point.x, v.point.y, m_elevation));
    // Closes the frame by repeating its first point; with two points that would just retrace the
    // same line.
    if (m_closed && frame.size() > 2)
      frame.push_back(frame.front());
    if (frame.size() > 1)
      wd->geometry().polyline(int(frame.size()), frame.data(), &m_normal);
  }
  return true;
}

// A file gets the optional thickness and default widths only when they are not zero, which
// dxfInFields matches by starting from zero; other filers get them regardless. The vertices follow
// the polyline's own fields.
void OdDb2dPolyline::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbCurve::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDb2dPolyline");
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  if (file)
    f->wrInt16(66, 1);
  // Carries the elevation in z; x and y are placeholders, and the reader takes z alone.
  f->wrPoint3d(10, OdGePoint3d(0, 0, m_elevation));
  if (!file || m_thickness != 0)
    f->wrDouble(39, m_thickness);
  // Bits: 1 closed, 2 curve fit, 4 spline fit, 128 linetype generation. A closed spline with
  // linetype generation on gives 1 + 4 + 128 = 133.
  int flags = m_closed ? 1 : 0;
  if (m_type == k2dFitCurvePoly)
    flags |= 2;
  if (m_type == k2dQuadSplinePoly || m_type == k2dCubicSplinePoly)
    flags |= 4;
  if (m_plinegen)
    flags |= 128;
  f->wrInt16(70, OdInt16(flags));
  if (!file || m_startWidth != 0)
    f->wrDouble(40, m_startWidth);
  if (!file || m_endWidth != 0)
    f->wrDouble(41, m_endWidth);
  // The flag bit 4 does not tell the two splines apart; this code does, 5 for quadratic and 6 for
  // cubic.
  if (m_type == k2dQuadSplinePoly || m_type == k2dCubicSplinePoly)
    f->wrInt16(75, m_type == k2dQuadSplinePoly ? 5 : 6);
  f->wrNormal(210, m_normal);
  m_vertices.dxfOut(f);
}

OdResult OdDb2dPolyline::dxfInFields(OdDbDxfFiler* f)
{
  OdDbCurve::dxfInFields(f);
  // An entity of a file that gave none of its own fields is left out, not made up.
  if (!f->atClassFields(L"AcDb2dPolyline"))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  m_vertices.beginDxfIn(f);
  int flags = 0, curve = 0;
  // Reset to defaults first, since a field left out of the input means its default and not the
  // value held before.
  m_normal = OdGeVector3d::kZAxis;
  m_elevation = m_thickness = m_startWidth = m_endWidth = 0;
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    // m_vertices gets the first look at each code; one it takes is not read as a field of the
    // polyline.
    if (m_vertices.dxfIn(f, code))
      continue;
    switch (code)
    {
    case 10: m_elevation = f->rdPoint3d().z; break;
    case 39: m_thickness = f->rdDouble(); break;
    case 70: flags = f->rdInt16(); break;
    case 40: m_startWidth = f->rdDouble(); break;
    case 41: m_endWidth = f->rdDouble(); break;
    case 75: curve = f->rdInt16(); break;
    case 210: m_normal = f->rdVector3d(); break;
    default: break;
    }
  }
  // Tested before normalizing, since a zero normal has no direction and would leave the polyline
  // without a plane.
  if (m_normal.isZeroLength() || !std::isfinite(m_elevation))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  m_normal.normalize();
  m_closed = (flags & 1) != 0;
  m_plinegen = (flags & 128) != 0;
  // Decided after the loop because it needs codes 70 and 75 together, whichever came first. Flags
  // 133 with curve 5 give a quadratic spline; a spline bit with any other curve value is read as
  // cubic, and it outranks the curve-fit bit.
  m_type = (flags & 4) ? (curve == 5 ? k2dQuadSplinePoly : k2dCubicSplinePoly)
           : (flags & 2) ? k2dFitCurvePoly
                         : k2dSimplePoly;
  return eOk;
}
