/*
 * Holds a hatch as boundary loops in its own plane, which a normal and an elevation place in the
 * world. Loops come in through the insert and append methods or from a filer, as polylines with
 * bulges or as edge curves. loopPoints() flattens them for the extents, the drawing and the
 * nesting test of the area, while subExplode() turns them into entities that snaps and
 * intersections work on. A transformation rewrites loops, seeds and pattern into the coordinates
 * of the new plane.
 */
#include "OdDbHatch.h"
#include "OdDbArc.h"
#include "OdDbBulgeSegment.h"
#include "OdDbCircle.h"
#include "OdDbCurveGeometry.h"
#include "OdDbDatabase.h"
#include "OdDbEllipse.h"
#include "OdDbFiler.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbSpline.h"
#include "OdDbValueChecks.h"
#include "OdGeCircArc2d.h"
#include "OdGeEllipArc2d.h"
#include "OdGeExtents3d.h"
#include "OdGeInterval.h"
#include "OdGeKnotVector.h"
#include "OdGeLineSeg2d.h"
#include "OdGeMatrix2d.h"
#include "OdGeMatrix3d.h"
#include "OdGeNurbCurve2d.h"
#include "OdGePlane.h"
#include "OdGiWorldDraw.h"

#include <algorithm>
#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDbHatch, OdDbEntity, L"HATCH", L"");

namespace
{
const double kPi = 3.14159265358979323846;
const double kDeviation = 1e-3; // chord height when loops are measured, relative to their size

double toDegrees(double r) { return r * 180 / kPi; }
double toRadians(double d) { return d * kPi / 180; }

// The code that copies, writes and explodes edges treats whatever is not a line, circular arc or
// elliptical arc as a NURBS curve. A type let in here without a case of its own there would be
// cast to the wrong class.
bool isSupportedEdge(const OdGeCurve2d* c)
{
  if (!c)
    return false;
  const OdGe::EntityId t = c->type();
  return t == OdGe::kLineSeg2d || t == OdGe::kCircArc2d || t == OdGe::kEllipArc2d || t == OdGe::kNurbCurve2d;
}
} // namespace

// One boundary. The kPolyline bit of type decides which half is in use: vertices, bulges and
// closed, or edges. The ids of the source objects go with either.
struct OdDbHatch::Loop
{
  OdInt32 type = 0;
  OdGePoint2dArray vertices;
  OdGeDoubleArray bulges;
  bool closed = true;
  std::vector<std::unique_ptr<OdGeCurve2d>> edges;
  OdDbObjectIdArray ids;

  bool isPolyline() const { return (type & kPolyline) != 0; }
  // Each edge is cloned, since unique pointers do not let two loops share one.
  std::unique_ptr<Loop> copy() const
  {
    auto l = std::make_unique<Loop>();
    l->type = type;
    l->vertices = vertices;
    l->bulges = bulges;
    l->closed = closed;
    l->ids = ids;
    for (const auto& e : edges)
      l->edges.emplace_back(static_cast<OdGeCurve2d*>(e->copy()));
    return l;
  }
  // A missing bulge counts as 0, a straight segment, so an empty array stands for a loop of
  // straight segments.
  double bulgeAt(size_t i) const { return i < bulges.size() ? bulges[i] : 0.0; }
  // Four vertices make four segments when closed and three when open. An open loop must have a
  // vertex, as the unsigned 0 - 1 would wrap; inserting and reading both insist on two.
  size_t segments() const { return closed ? vertices.size() : vertices.size() - 1; }
  OdDbBulgeSegment segment(size_t i) const
  {
    // The modulo leads the last segment back to the start: with four vertices, segment 3 runs from
    // vertex 3 to vertex 0. This works for an open loop too, which getArea() uses.
    return OdDbBulgeSegment(vertices[i], vertices[(i + 1) % vertices.size()], bulgeAt(i));
  }
};

OdDbHatch::OdDbHatch() = default;
OdDbHatch::~OdDbHatch() = default;

double OdDbHatch::elevation() const { assertReadEnabled(); return m_elevation; }
// The value is checked before assertWriteEnabled(), here and in the other setters that check, so a
// refused call stops before the object is touched.
void OdDbHatch::setElevation(double e) { odDbCheckFinite(e); assertWriteEnabled(); m_elevation = e; }
OdGeVector3d OdDbHatch::normal() const { assertReadEnabled(); return m_normal; }
// The normal is kept at unit length, and a zero vector is refused because it has no direction. The
// 2d coordinates stay as they are and are then read in the new plane, so the whole hatch swings
// with its normal.
void OdDbHatch::setNormal(const OdGeVector3d& n)
{
  odDbCheckFinite(n);
  if (n.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = n.normal();
}

int OdDbHatch::numLoops() const { assertReadEnabled(); return int(m_loops.size()); }

// The one range check for loop indices. removeLoopAt() and setAssocObjIdsAt() call it just for the
// exception.
const OdDbHatch::Loop& OdDbHatch::loopAt(int index) const
{
  assertReadEnabled();
  if (index < 0 || index >= int(m_loops.size()))
    throw OdError(eInvalidIndex);
  return *m_loops[size_t(index)];
}

OdInt32 OdDbHatch::loopTypeAt(int index) const { return loopAt(index).type; }

// Takes at least two vertices and either no bulges or one for each vertex. An index equal to the
// number of loops appends.
void OdDbHatch::insertLoopAt(int index, OdInt32 type, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges)
{
  if (vertices.size() < 2 || (!bulges.empty() && bulges.size() != vertices.size()))
    throw OdError(eInvalidInput);
  for (const OdGePoint2d& p : vertices)
    odDbCheckFinite(p);
  for (double b : bulges)
    odDbCheckFinite(b);
  if (index < 0 || index > int(m_loops.size()))
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  auto l = std::make_unique<Loop>();
  // Set whatever the caller passed, because isPolyline() goes by this bit alone.
  l->type = type | kPolyline;
  l->vertices = vertices;
  l->bulges = bulges;
  // A closing vertex repeated at the end is the loop's closure, not a segment of no length.
  if (l->vertices.size() > 2 && l->vertices.front().isEqualTo(l->vertices.back()))
  {
    // (0,0), (1,0), (1,1), (0,0) becomes a loop of three vertices, and the bulge of the dropped
    // vertex goes with it. The size test above keeps at least two vertices.
    l->vertices.pop_back();
    if (!l->bulges.empty())
      l->bulges.pop_back();
  }
  m_loops.insert(m_loops.begin() + index, std::move(l));
}

// Takes ownership of the curves, but only once the checks have passed: after eInvalidInput or
// eInvalidIndex they still belong to the caller.
void OdDbHatch::insertLoopAt(int index, OdInt32 type, const EdgeArray& edges)
{
  if (edges.empty() || !std::all_of(edges.begin(), edges.end(), isSupportedEdge))
    throw OdError(eInvalidInput);
  if (index < 0 || index > int(m_loops.size()))
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  auto l = std::make_unique<Loop>();
  // Cleared whatever the caller passed, so that the loop is read through its edges.
  l->type = type & ~kPolyline;
  for (OdGeCurve2d* c : edges)
    l->edges.emplace_back(c);
  m_loops.insert(m_loops.begin() + index, std::move(l));
}

void OdDbHatch::appendLoop(OdInt32 type, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges)
{
  insertLoopAt(int(m_loops.size()), type, vertices, bulges);
}

void OdDbHatch::appendLoop(OdInt32 type, const EdgeArray& edges) { insertLoopAt(int(m_loops.size()), type, edges); }

// Makes one loop from entities: either a single polyline, or lines, circles, arcs and ellipses in
// the order given. Nothing is reordered, and loopPoints() counts on each edge starting where the
// one before ended.
OdResult OdDbHatch::appendLoop(OdInt32 type, const OdDbObjectIdArray& ids)
{
  assertWriteEnabled();
  if (ids.empty())
    return eInvalidInput;
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  // Drops the height above the plane, so the hatch keeps its own elevation wherever the entities
  // lie.
  auto planar = [&](const OdGePoint3d& p) {
    const OdGePoint3d q = toPlane * p;
    return OdGePoint2d(q.x, q.y);
  };
  // In the plane, the world's directions and angles of a curve that shares the normal.
  const OdGeVector3d planeX = odDbOcsXAxis(m_normal);
  EdgeArray edges;
  // The curves are plain pointers until appendLoop() takes them over, so each early return has to
  // go through here to free those made so far.
  auto fail = [&](OdResult r) {
    for (OdGeCurve2d* c : edges)
      delete c;
    return r;
  };
  for (OdDbObjectId id : ids)
  {
    OdDbEntityPtr e = OdDbEntityPtr(id.openObject());
    if (!e)
      return fail(eNullObjectId);
    if (const OdDbPolyline* pl = OdDbPolyline::cast(e.get()).get())
    {
      // A polyline is a whole loop by itself, so it cannot be mixed with other entities.
      if (ids.size() != 1 || !pl->normal().isParallelTo(m_normal) || pl->numVerts() < 2)
        return fail(eNotApplicable);
      OdGePoint2dArray v;
      OdGeDoubleArray b;
      for (unsigned i = 0; i < pl->numVerts(); ++i)
      {
        OdGePoint3d p;
        pl->getPointAt(i, p);
        v.push_back(planar(p));
        // Seen from the other side a left turn is a right turn, so a polyline with the opposite
        // normal gets its bulges negated: 1 becomes -1.
        b.push_back(pl->getBulgeAt(i) * (pl->normal().dotProduct(m_normal) < 0 ? -1 : 1));
      }
      appendLoop(type, v, b);
      m_loops.back()->closed = true;
      // appendLoop() has just put the new loop last, so back() is that loop.
      m_loops.back()->ids = ids;
      return eOk;
    }
    if (const OdDbLine* ln = OdDbLine::cast(e.get()).get())
      edges.push_back(new OdGeLineSeg2d(planar(ln->startPoint()), planar(ln->endPoint())));
    else if (const OdDbCircle* ci = OdDbCircle::cast(e.get()).get())
    {
      if (!ci->normal().isParallelTo(m_normal))
        return fail(eNotApplicable);
      // With opposite normals the arc runs clockwise in the hatch's plane.
      const bool flipped = ci->normal().dotProduct(m_normal) < 0;
      const OdGeVector3d cx = odDbOcsXAxis(ci->normal());
      double start = 0, end = 2 * kPi;
      if (const OdDbArc* arc = OdDbArc::cast(e.get()).get())
      {
        start = arc->startAngle();
        end = arc->endAngle();
        // The end is kept above the start, so the sweep is their difference: 270 to 90 degrees
        // becomes 270 to 450, a sweep of 180.
        if (end < start)
          end += 2 * kPi;
      }
      const OdGeVector3d sv = OdGeVector3d(cx).rotateBy(start, ci->normal());
      // The angle of the start direction from the plane's x axis, in the hatch's plane. A
      // clockwise arc measures its angles clockwise, so a start at 30 degrees is then passed as
      // -30, and the sweep is added to that.
      const double a0 = std::atan2(sv.dotProduct(m_normal.crossProduct(planeX)), sv.dotProduct(planeX));
      edges.push_back(new OdGeCircArc2d(planar(ci->center()), ci->radius(), flipped ? -a0 : a0,
                                        (flipped ? -a0 : a0) + (end - start), OdGeVector2d::kXAxis, flipped));
    }
    else if (const OdDbEllipse* el = OdDbEllipse::cast(e.get()).get())
    {
      if (!el->normal().isParallelTo(m_normal))
        return fail(eNotApplicable);
      const OdGePoint2d c = planar(el->center());
      const OdGeVector2d major = planar(el->center() + el->majorAxis()) - c;
      // Both axes are projected from the world, so an ellipse with the opposite normal gets its
      // minor axis on the other side and its direction of travel comes out right without a flag.
      const OdGeVector2d minor = planar(el->center() + el->minorAxis()) - c;
      edges.push_back(new OdGeEllipArc2d(c, major.normal(), minor.normal(), el->majorRadius(), el->minorRadius(),
                                         el->startAngle(), el->endAngle() < el->startAngle() ? el->endAngle() + 2 * kPi
                                                                                               : el->endAngle()));
    }
    else
      return fail(eNotApplicable);
  }
  // Ownership of the curves passes to the new loop here, so fail() must not be used after this.
  appendLoop(type, edges);
  m_loops.back()->ids = ids;
  return eOk;
}

void OdDbHatch::removeLoopAt(int index)
{
  // Called for its index check, before the object is opened to change.
  loopAt(index);
  assertWriteEnabled();
  m_loops.erase(m_loops.begin() + index);
}

// A polyline loop comes back as stored. A loop of edges gives one vertex for each edge, its start,
// and a bulge for it; the type returned is still that of an edge loop.
void OdDbHatch::getLoopAt(int index, OdInt32& type, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const
{
  const Loop& l = loopAt(index);
  type = l.type;
  vertices = l.vertices;
  bulges = l.bulges;
  if (!l.isPolyline())
  {
    // Edges as a polyline: ends of lines and arcs, other curves as their end points.
    vertices.clear();
    bulges.clear();
    for (const auto& e : l.edges)
    {
      OdGePoint2d s, t;
      e->hasStartPoint(s);
      e->hasEndPoint(t);
      vertices.push_back(s);
      double b = 0;
      if (e->type() == OdGe::kCircArc2d)
      {
        const auto* a = static_cast<const OdGeCircArc2d*>(e.get());
        // A bulge is the tangent of a quarter of the sweep, negative when clockwise: a half circle
        // gives tan(45 degrees) = 1.
        b = std::tan((a->endAng() - a->startAng()) / 4) * (a->isClockWise() ? -1 : 1);
      }
      bulges.push_back(b);
    }
  }
}

// The curves still belong to the hatch: callers must not delete them, and a transformation
// replaces them. A polyline loop gives an empty array.
void OdDbHatch::getLoopAt(int index, OdInt32& type, EdgeArray& edges) const
{
  const Loop& l = loopAt(index);
  type = l.type;
  edges.clear();
  for (const auto& e : l.edges)
    edges.push_back(e.get());
}

void OdDbHatch::getAssocObjIdsAt(int index, OdDbObjectIdArray& ids) const { ids = loopAt(index).ids; }
void OdDbHatch::setAssocObjIdsAt(int index, const OdDbObjectIdArray& ids)
{
  loopAt(index);
  assertWriteEnabled();
  m_loops[size_t(index)]->ids = ids;
}
// Joins the lists loop by loop, so an id that serves two loops appears twice.
void OdDbHatch::getAssocObjIds(OdDbObjectIdArray& ids) const
{
  assertReadEnabled();
  ids.clear();
  for (const auto& l : m_loops)
    ids.insert(ids.end(), l->ids.begin(), l->ids.end());
}

OdDbHatch::HatchPatternType OdDbHatch::patternType() const { assertReadEnabled(); return HatchPatternType(m_patternType); }
OdString OdDbHatch::patternName() const { assertReadEnabled(); return m_patternName; }
// Passing no lines empties the pattern definition the hatch had.
void OdDbHatch::setPattern(HatchPatternType type, const OdString& name) { setPattern(type, name, {}); }
void OdDbHatch::setPattern(HatchPatternType type, const OdString& name, const std::vector<PatternLine>& lines)
{
  assertWriteEnabled();
  m_patternType = OdInt16(type);
  m_patternName = name;
  m_patternLines = lines;
  // The name alone decides whether the fill is solid, in upper or lower case. Choosing a pattern
  // also ends a gradient.
  m_solid = name.iCompare(L"SOLID") == 0;
  m_gradient = false;
}
int OdDbHatch::numPatternDefinitions() const { assertReadEnabled(); return int(m_patternLines.size()); }
OdDbHatch::PatternLine OdDbHatch::patternDefinitionAt(int index) const
{
  assertReadEnabled();
  if (index < 0 || index >= int(m_patternLines.size()))
    throw OdError(eInvalidIndex);
  return m_patternLines[size_t(index)];
}
double OdDbHatch::patternAngle() const { assertReadEnabled(); return m_patternAngle; }
void OdDbHatch::setPatternAngle(double a) { odDbCheckFinite(a); assertWriteEnabled(); m_patternAngle = a; }
double OdDbHatch::patternScale() const { assertReadEnabled(); return m_patternScale; }
void OdDbHatch::setPatternScale(double s)
{
  odDbCheckFinite(s);
  // Put as a negation so that NaN, for which s > 0 is false, is refused along with zero and
  // negative numbers.
  if (!(s > 0) || !std::isfinite(s))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_patternScale = s;
}
double OdDbHatch::patternSpace() const { assertReadEnabled(); return m_patternSpace; }
void OdDbHatch::setPatternSpace(double s)
{
  odDbCheckFinite(s);
  if (!(s > 0) || !std::isfinite(s))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_patternSpace = s;
}
bool OdDbHatch::patternDouble() const { assertReadEnabled(); return m_double; }
void OdDbHatch::setPatternDouble(bool on) { assertWriteEnabled(); m_double = on; }
OdDbHatch::HatchStyle OdDbHatch::hatchStyle() const { assertReadEnabled(); return HatchStyle(m_style); }
void OdDbHatch::setHatchStyle(HatchStyle s) { assertWriteEnabled(); m_style = OdInt16(s); }
// A gradient goes before the solid flag, which may still be set from an earlier pattern.
bool OdDbHatch::isSolidFill() const { assertReadEnabled(); return m_solid && !m_gradient; }
bool OdDbHatch::associative() const { assertReadEnabled(); return m_associative; }
void OdDbHatch::setAssociative(bool on) { assertWriteEnabled(); m_associative = on; }
OdGePoint2d OdDbHatch::originPoint() const { assertReadEnabled(); return m_origin; }
void OdDbHatch::setOriginPoint(const OdGePoint2d& p) { odDbCheckFinite(p); assertWriteEnabled(); m_origin = p; }
OdCmColor OdDbHatch::backgroundColor() const { assertReadEnabled(); return m_background; }
void OdDbHatch::setBackgroundColor(const OdCmColor& c) { assertWriteEnabled(); m_background = c; }

OdDbHatch::HatchObjectType OdDbHatch::hatchObjectType() const
{
  assertReadEnabled();
  return m_gradient ? kGradientObject : kHatchObject;
}
// Switches the flag only; the gradient's name, angle and colours stay for a later switch back.
void OdDbHatch::setHatchObjectType(HatchObjectType t) { assertWriteEnabled(); m_gradient = t == kGradientObject; }
bool OdDbHatch::isGradient() const { assertReadEnabled(); return m_gradient; }
OdDbHatch::GradientPatternType OdDbHatch::gradientType() const { assertReadEnabled(); return GradientPatternType(m_gradientType); }
OdString OdDbHatch::gradientName() const { assertReadEnabled(); return m_gradientName; }
void OdDbHatch::setGradient(GradientPatternType type, const OdString& name)
{
  assertWriteEnabled();
  m_gradientType = OdInt16(type);
  m_gradientName = name;
  m_gradient = true;
}
double OdDbHatch::gradientAngle() const { assertReadEnabled(); return m_gradientAngle; }
void OdDbHatch::setGradientAngle(double a) { odDbCheckFinite(a); assertWriteEnabled(); m_gradientAngle = a; }
double OdDbHatch::gradientShift() const { assertReadEnabled(); return m_gradientShift; }
void OdDbHatch::setGradientShift(double s) { odDbCheckFinite(s); assertWriteEnabled(); m_gradientShift = s; }
bool OdDbHatch::getGradientOneColorMode() const { assertReadEnabled(); return m_oneColor; }
void OdDbHatch::setGradientOneColorMode(bool on) { assertWriteEnabled(); m_oneColor = on; }
double OdDbHatch::getShadeTintValue() const { assertReadEnabled(); return m_tint; }
void OdDbHatch::setShadeTintValue(double v) { odDbCheckFinite(v); assertWriteEnabled(); m_tint = v; }
void OdDbHatch::getGradientColors(std::vector<OdCmColor>& colors, std::vector<double>& values) const
{
  assertReadEnabled();
  colors = m_gradientColors;
  values = m_gradientValues;
}
// Colours and values are pairs by index. dxfOutFields() reads the values with the index of the
// colours, so both arrays must have the same length.
void OdDbHatch::setGradientColors(const std::vector<OdCmColor>& colors, const std::vector<double>& values)
{
  if (colors.size() != values.size())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_gradientColors = colors;
  m_gradientValues = values;
}

int OdDbHatch::numSeedPoints() const { assertReadEnabled(); return int(m_seeds.size()); }
OdGePoint2d OdDbHatch::getSeedPointAt(int index) const
{
  assertReadEnabled();
  if (index < 0 || index >= int(m_seeds.size()))
    throw OdError(eInvalidIndex);
  return m_seeds[size_t(index)];
}
void OdDbHatch::setSeedPointAt(int index, const OdGePoint2d& p)
{
  odDbCheckFinite(p);
  // Called for its index check only.
  getSeedPointAt(index);
  assertWriteEnabled();
  m_seeds[size_t(index)] = p;
}
void OdDbHatch::appendSeedPoint(const OdGePoint2d& p) { odDbCheckFinite(p); assertWriteEnabled(); m_seeds.push_back(p); }
void OdDbHatch::removeSeedPointAt(int index)
{
  getSeedPointAt(index);
  assertWriteEnabled();
  m_seeds.erase(m_seeds.begin() + index);
}

// Geometry ----------------------------------------------------------------------------------

OdGePoint3d OdDbHatch::toWorld(const OdGePoint2d& p) const
{
  // The elevation is the third plane coordinate: with the z axis as normal and an elevation of 5,
  // (1,2) becomes (1,2,5).
  return OdGeMatrix3d::planeToWorld(m_normal) * OdGePoint3d(p.x, p.y, m_elevation);
}

// Gives one array for each loop, in the order of m_loops and even when it is empty, because
// getArea() and subWorldDraw() use one index for both. The first point of a closed loop is not
// repeated at its end.
std::vector<OdGePoint2dArray> OdDbHatch::loopPoints(double deviation) const
{
  std::vector<OdGePoint2dArray> out;
  for (const auto& l : m_loops)
  {
    OdGePoint2dArray pts;
    if (l->isPolyline())
    {
      for (size_t i = 0; i < l->segments(); ++i)
      {
        const OdDbBulgeSegment s = l->segment(i);
        pts.push_back(s.start);
        if (!s.isArc())
          continue;
        const double r = s.radius();
        // The widest angle whose chord stays within the deviation of the arc. Radius 1 and
        // deviation 0.001 give about 0.0894, so a half circle takes 36 pieces. A radius no larger
        // than the deviation gets a fixed step, since 1 - deviation / r could fall below -1, where
        // acos has no value.
        const double step = r > deviation ? 2 * std::acos(1 - deviation / r) : kPi / 4;
        // At least two pieces keep an arc from collapsing into its chord, and the upper bound
        // limits the points of a huge one.
        const int n = std::clamp(int(std::ceil(std::fabs(s.sweep()) / std::max(step, 1e-3))), 2, 512);
        // Starts at 1, as the start point is already in; the end point is the start of the next
        // segment.
        for (int k = 1; k < n; ++k)
          pts.push_back(s.pointAt(double(k) / n));
      }
      // The last vertex of an open loop starts no segment, so it has not been added yet.
      if (!l->closed)
        pts.push_back(l->vertices.back());
    }
    else
    {
      for (const auto& e : l->edges)
      {
        OdGeInterval iv;
        e->getInterval(iv);
        OdGePoint2dArray piece;
        // The sample at the upper bound is dropped for the last edge as well: in a closed loop the
        // first edge's start stands for it.
        e->appendSamplePoints(iv.lowerBound(), iv.upperBound(), deviation, piece);
        // The end of one edge is the start of the next.
        if (!piece.empty())
          piece.pop_back();
        pts.insert(pts.end(), piece.begin(), piece.end());
      }
    }
    out.push_back(pts);
  }
  return out;
}

namespace
{
// Twice the signed area a piece of a loop adds to the loop's (x dy - y dx along it).
double pieceArea2(const OdDbBulgeSegment& s)
{
  // The cross product is twice the triangle between the chord and the origin, and the second term
  // adds what lies between chord and arc. Round the unit square from the origin the four chords
  // give 0, 1, 1 and 0, twice an area of 1.
  return s.start.x * s.end.y - s.end.x * s.start.y + 2 * s.arcArea();
}

double edgeArea2(const OdGeCurve2d* e)
{
  if (e->type() == OdGe::kLineSeg2d)
  {
    const auto* l = static_cast<const OdGeLineSeg2d*>(e);
    return pieceArea2(OdDbBulgeSegment(l->startPoint(), l->endPoint(), 0));
  }
  if (e->type() == OdGe::kCircArc2d)
  {
    const auto* a = static_cast<const OdGeCircArc2d*>(e);
    const double sweep = (a->endAng() - a->startAng()) * (a->isClockWise() ? -1 : 1);
    const double r = a->radius();
    const OdGePoint2d p = a->startPoint(), q = a->endPoint();
    // The last term is twice the area between chord and arc, with the sign of the sweep. For a
    // full circle of radius 1 the ends meet, the chord part is 0 and 2 * pi remains, an area of
    // pi.
    return p.x * q.y - q.x * p.y + r * r * (sweep - std::sin(sweep));
  }
  OdGeInterval iv;
  e->getInterval(iv);
  OdGePoint2dArray pts;
  // Ellipses and splines are summed over chords. The tolerance grows with the distance of the far
  // corner from the origin and does not go below 1e-7.
  e->appendSamplePoints(iv.lowerBound(), iv.upperBound(), 1e-7 * std::max(1.0, e->getGeomExtents().maxPoint().asVector().length()), pts);
  double a = 0;
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    a += pts[i].x * pts[i + 1].y - pts[i + 1].x * pts[i].y;
  return a;
}
} // namespace

// Takes each loop's area without its sign, so the direction a loop was drawn in does not matter,
// and adds or subtracts it by nesting. A square of 100 with a hole of 4 gives 96, and an island in
// the hole is added again.
OdResult OdDbHatch::getArea(double& area) const
{
  assertReadEnabled();
  const std::vector<OdGePoint2dArray> outlines = loopPoints(kDeviation);
  // Counts the outline's crossings to the right of the point; an odd count means inside. The first
  // test passes only edges that span the height of q, so the division is never by zero. The
  // outline must not be empty.
  auto inside = [](const OdGePoint2d& q, const OdGePoint2dArray& p) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
      if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
        in = !in;
    return in;
  };
  area = 0;
  for (size_t i = 0; i < m_loops.size(); ++i)
  {
    const Loop& l = *m_loops[i];
    double a2 = 0;
    if (l.isPolyline())
    {
      for (size_t k = 0; k < l.vertices.size(); ++k)
        a2 += pieceArea2(l.segment(k)); // an open loop is closed by its last chord
    }
    else
      for (const auto& e : l.edges)
        a2 += edgeArea2(e.get());
    // Goes by the flattened outline, not the vertices: a circle made of two half-circle bulges has
    // two vertices but enough outline points to count.
    if (outlines[i].size() < 3)
      continue;
    // Loops inside an odd number of others are holes.
    int depth = 0;
    // The first point stands for the whole loop, which holds as long as loops do not cross each
    // other.
    for (size_t j = 0; j < outlines.size(); ++j)
      if (j != i && outlines[j].size() >= 3 && inside(outlines[i][0], outlines[j]))
        ++depth;
    area += (depth % 2 ? -1 : 1) * std::fabs(a2 / 2);
  }
  return eOk;
}

namespace
{
// An edge under a similarity of the plane (or any affine map for lines and splines).
OdGeCurve2d* transformedEdge(const OdGeCurve2d* e, const OdGeMatrix2d& m, bool mirrored)
{
  // Returns a new curve that the caller owns; the old one is left alone.
  switch (e->type())
  {
  case OdGe::kLineSeg2d:
  {
    const auto* l = static_cast<const OdGeLineSeg2d*>(e);
    OdGePoint2d a = l->startPoint(), b = l->endPoint();
    return new OdGeLineSeg2d(a.transformBy(m), b.transformBy(m));
  }
  case OdGe::kCircArc2d:
  {
    const auto* a = static_cast<const OdGeCircArc2d*>(e);
    OdGePoint2d c = a->center();
    // The angles are measured from the reference vector, so carrying that vector along leaves them
    // unchanged. The length of the transformed unit vector is the scale: under a scale of 2,
    // radius 3 becomes 6. A mirror reverses the direction of travel.
    OdGeVector2d ref = a->refVec(), unit(1, 0);
    ref.transformBy(m);
    unit.transformBy(m);
    return new OdGeCircArc2d(c.transformBy(m), a->radius() * unit.length(), a->startAng(), a->endAng(), ref.normal(),
                             a->isClockWise() != mirrored);
  }
  case OdGe::kEllipArc2d:
  {
    const auto* a = static_cast<const OdGeEllipArc2d*>(e);
    OdGePoint2d c = a->center();
    // A mirror moves the minor axis to the other side of the major one, which reverses the arc
    // without touching its angles.
    OdGeVector2d major = a->majorAxis() * a->majorRadius(), minor = a->minorAxis() * a->minorRadius();
    major.transformBy(m);
    minor.transformBy(m);
    return new OdGeEllipArc2d(c.transformBy(m), major.normal(), minor.normal(), major.length(), minor.length(),
                              a->startAng(), a->endAng());
  }
  default:
  {
    const auto* n = static_cast<const OdGeNurbCurve2d*>(e);
    int degree;
    bool rational, periodic;
    OdGeKnotVector knots;
    OdGePoint2dArray ctrl;
    OdGeDoubleArray weights;
    n->getDefinitionData(degree, rational, periodic, knots, ctrl, weights);
    // An affine map of the control points maps the whole curve, so knots and weights carry over
    // unchanged.
    for (OdGePoint2d& p : ctrl)
      p.transformBy(m);
    return new OdGeNurbCurve2d(degree, knots, ctrl, rational ? weights : OdGeDoubleArray(), periodic);
  }
  }
}
} // namespace

// Finds the new plane and a 2d matrix from the old plane coordinates to the new ones, then applies
// it to what is stored. Each refusal comes before the first change, so a failed call leaves the
// hatch as it was.
OdResult OdDbHatch::subTransformBy(const OdGeMatrix3d& x)
{
  // The plane's frame, transformed.
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
  const OdGePoint3d o = toWorld * OdGePoint3d(0, 0, m_elevation);
  const OdGePoint3d px = toWorld * OdGePoint3d(1, 0, m_elevation), py = toWorld * OdGePoint3d(0, 1, m_elevation);
  // The images of the plane's origin and of its two unit points show where the plane goes and how
  // it is stretched.
  const OdGePoint3d xo = x * o;
  const OdGeVector3d xu = x * px - xo, xv = x * py - xo;
  OdGeVector3d n = xu.crossProduct(xv);
  // The transformation flattens the plane to a line or a point, so no new normal exists.
  if (n.isZeroLength())
    return eDegenerateGeometry;
  n.normalize();
  // The old normal, transformed, chooses the side for the new one. Mirroring x with the z axis as
  // normal gives a cross product of (0,0,-1), which is turned back to (0,0,1).
  OdGeVector3d xn = m_normal;
  xn.transformBy(x);
  if (n.dotProduct(xn) < 0)
    n = -n; // a mirror in the plane keeps the normal and reverses the loops
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(n);
  // The same three points in the coordinates of the new plane. Their x and y make the 2d matrix,
  // and po.z is the new elevation.
  const OdGePoint3d po = toPlane * xo, pu = toPlane * (xo + xu), pv = toPlane * (xo + xv);
  OdGeMatrix2d m;
  m.setCoordSystem(OdGePoint2d(po.x, po.y), OdGeVector2d(pu.x - po.x, pu.y - po.y), OdGeVector2d(pv.x - po.x, pv.y - po.y));
  const OdGeVector2d mu(pu.x - po.x, pu.y - po.y), mv(pv.x - po.x, pv.y - po.y);
  // Negative when the loops are mirrored within the plane; its size is the factor by which areas
  // grow.
  const double det = mu.x * mv.y - mu.y * mv.x;
  // True when both axes keep equal lengths and a right angle, as under moves, turns, mirrors and
  // even scales. Scaling x alone by 2 gives lengths 2 and 1 and fails.
  const bool similar = std::fabs(mu.length() - mv.length()) < 1e-9 * std::max(1.0, mu.length()) &&
                       std::fabs(mu.dotProduct(mv)) < 1e-9 * std::max(1.0, mu.lengthSqrd());
  if (!similar)
  {
    // Arcs would turn into ellipses, which polyline loops cannot hold.
    for (const auto& l : m_loops)
    {
      if (l->isPolyline() && std::any_of(l->bulges.begin(), l->bulges.end(), [](double b) { return b != 0; }))
        return eCannotScaleNonUniformly;
      for (const auto& e : l->edges)
        if (e->type() == OdGe::kCircArc2d || e->type() == OdGe::kEllipArc2d)
          return eCannotScaleNonUniformly;
    }
  }
  for (auto& l : m_loops)
  {
    for (OdGePoint2d& p : l->vertices)
      p.transformBy(m);
    // A mirrored arc bends to the other side of its chord.
    if (det < 0)
      for (double& b : l->bulges)
        b = -b;
    // The new curve is built from the old one before reset() deletes it.
    for (auto& e : l->edges)
      e.reset(transformedEdge(e.get(), m, det < 0));
  }
  for (OdGePoint2d& p : m_seeds)
    p.transformBy(m);
  m_origin.transformBy(m);
  // A solid fill has no lines to turn or scale.
  if (!m_solid)
  {
    // The angle goes through a direction vector, so turns and mirrors both come out right: a
    // quarter turn takes angle 0 to pi / 2.
    OdGeVector2d dir(std::cos(m_patternAngle), std::sin(m_patternAngle));
    dir.transformBy(m);
    m_patternAngle = std::atan2(dir.y, dir.x);
    // The length scale from the area scale: doubling all lengths gives a determinant of 4 and a
    // factor of 2 for scale, spacing and dashes.
    const double s = std::sqrt(std::fabs(det));
    m_patternScale *= s;
    m_patternSpace *= s;
    for (PatternLine& pl : m_patternLines)
    {
      OdGeVector2d d(std::cos(pl.angle), std::sin(pl.angle));
      d.transformBy(m);
      pl.angle = std::atan2(d.y, d.x);
      pl.base.transformBy(m);
      pl.offset.transformBy(m);
      for (double& dash : pl.dashes)
        dash *= s;
    }
  }
  m_normal = n;
  m_elevation = po.z;
  return eOk;
}

// Measures the flattened loops, with arcs taken as chords. A hatch without points gives
// eInvalidExtents, on which the drawing and the grip method do nothing.
OdResult OdDbHatch::subGetGeomExtents(OdGeExtents3d& ext) const
{
  ext = OdGeExtents3d();
  bool any = false;
  for (const OdGePoint2dArray& loop : loopPoints(kDeviation))
    for (const OdGePoint2d& p : loop)
    {
      ext.addPoint(toWorld(p));
      any = true;
    }
  return any ? eOk : eInvalidExtents;
}

// Gives one polyline for a polyline loop and one entity for each edge of the others. The pieces
// are collected first and added after what entitySet already holds.
OdResult OdDbHatch::subExplode(OdRxObjectPtrArray& entitySet) const
{
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
  auto world = [&](const OdGePoint2d& p) { return toWorld * OdGePoint3d(p.x, p.y, m_elevation); };
  // A direction has no elevation, so its third coordinate is 0, unlike that of a point.
  auto inPlane = [&](const OdGeVector2d& v) { return toWorld * OdGeVector3d(v.x, v.y, 0); };
  OdRxObjectPtrArray out;
  for (const auto& l : m_loops)
  {
    if (l->isPolyline())
    {
      OdDbPolylinePtr pl = OdDbPolyline::createObject();
      pl->setPropertiesFrom(this, false);
      // The vertices stay in plane coordinates, because the polyline gets the same normal and
      // elevation.
      for (size_t i = 0; i < l->vertices.size(); ++i)
        pl->addVertexAt(unsigned(i), l->vertices[i], l->bulgeAt(i));
      pl->setClosed(l->closed);
      pl->setNormal(m_normal);
      pl->setElevation(m_elevation);
      out.push_back(pl);
      continue;
    }
    for (const auto& e : l->edges)
    {
      OdDbEntityPtr piece;
      switch (e->type())
      {
      case OdGe::kLineSeg2d:
      {
        const auto* s = static_cast<const OdGeLineSeg2d*>(e.get());
        OdDbLinePtr ln = OdDbLine::createObject();
        ln->setStartPoint(world(s->startPoint()));
        ln->setEndPoint(world(s->endPoint()));
        piece = ln;
        break;
      }
      case OdGe::kCircArc2d:
      {
        const auto* a = static_cast<const OdGeCircArc2d*>(e.get());
        // A full turn becomes a circle, since the start and end angles of an arc would come out
        // equal.
        if (std::fabs(a->endAng() - a->startAng()) >= 2 * kPi - 1e-12)
        {
          OdDbCirclePtr circle = OdDbCircle::createObject();
          circle->setNormal(m_normal);
          circle->setCenter(world(a->center()));
          circle->setRadius(a->radius());
          piece = circle;
          break;
        }
        OdGePoint2d s = a->startPoint(), t = a->endPoint();
        // Arc entities run counterclockwise about their normal, so a clockwise edge swaps its
        // ends: from 90 to 0 degrees becomes from 0 to 90.
        if (a->isClockWise())
          std::swap(s, t);
        const OdGePoint2d c = a->center();
        OdDbArcPtr arc = OdDbArc::createObject();
        arc->setNormal(m_normal);
        arc->setCenter(world(c));
        arc->setRadius(a->radius());
        arc->setStartAngle(std::atan2(s.y - c.y, s.x - c.x));
        arc->setEndAngle(std::atan2(t.y - c.y, t.x - c.x));
        piece = arc;
        break;
      }
      case OdGe::kEllipArc2d:
      {
        const auto* a = static_cast<const OdGeEllipArc2d*>(e.get());
        const OdGeVector3d major = inPlane(a->majorAxis() * a->majorRadius());
        OdDbEllipsePtr el = OdDbEllipse::createObject();
        // A clockwise arc runs the other way round an ellipse of the same axes.
        double s = a->startAng(), t = a->endAng();
        if (a->isClockWise())
        {
          // Both angles are negated and change places: 10 to 50 degrees becomes -50 to -10, which
          // still runs upward.
          const double s0 = s;
          s = -t;
          t = -s0;
        }
        el->set(world(a->center()), m_normal, major, a->minorRadius() / a->majorRadius(), s, t);
        piece = el;
        break;
      }
      default:
      {
        const auto* nc = static_cast<const OdGeNurbCurve2d*>(e.get());
        int degree;
        bool rational, periodic;
        OdGeKnotVector knots;
        OdGePoint2dArray ctrl;
        OdGeDoubleArray weights;
        nc->getDefinitionData(degree, rational, periodic, knots, ctrl, weights);
        OdGePoint3dArray pts;
        for (const OdGePoint2d& p : ctrl)
          pts.push_back(world(p));
        OdDbSplinePtr sp = OdDbSpline::createObject();
        sp->setNurbsData(degree, rational, false, periodic, pts, knots, weights);
        piece = sp;
        break;
      }
      }
      piece->setPropertiesFrom(this, false);
      out.push_back(piece);
    }
  }
  entitySet.insert(entitySet.end(), out.begin(), out.end());
  return eOk;
}

OdResult OdDbHatch::subGetGripPoints(OdGePoint3dArray& points) const
{
  // One grip in the middle of the hatch's extents.
  OdGeExtents3d ext;
  if (subGetGeomExtents(ext) == eOk)
    points.push_back(ext.minPoint() + (ext.maxPoint() - ext.minPoint()) / 2);
  return eOk;
}

OdResult OdDbHatch::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  // Index 0 is the hatch's single grip, so dragging it moves the whole hatch.
  if (std::find(indices.begin(), indices.end(), 0) != indices.end())
    return subTransformBy(OdGeMatrix3d::translation(offset));
  return eOk;
}

// The order matters: a loop's vertices, then the starts of its edges, then the next loop.
// subMoveStretchPointsAt() numbers the points by walking the loops in the same way.
OdResult OdDbHatch::subGetStretchPoints(OdGePoint3dArray& points) const
{
  for (const auto& l : m_loops)
  {
    for (const OdGePoint2d& p : l->vertices)
      points.push_back(toWorld(p));
    for (const auto& e : l->edges)
    {
      OdGePoint2d s;
      if (e->hasStartPoint(s))
        points.push_back(toWorld(s));
    }
  }
  return eOk;
}

OdResult OdDbHatch::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  // Vertices of polyline loops and the starts of line edges (with the end of the edge before)
  // move; a stretch that would bend an arc edge moves the whole edge.
  const OdGeVector3d d = OdGeMatrix3d::worldToPlane(m_normal) * offset;
  // The part of the offset along the normal is dropped, so stretching leaves the elevation alone.
  const OdGeVector2d move(d.x, d.y);
  int k = 0;
  for (auto& l : m_loops)
  {
    for (OdGePoint2d& p : l->vertices)
    {
      if (std::find(indices.begin(), indices.end(), k++) != indices.end())
        p += move;
    }
    const size_t n = l->edges.size();
    // The flags of the whole loop are collected before an edge is changed, because each edge also
    // needs the flag of the next one.
    std::vector<bool> moved(n, false);
    for (size_t i = 0; i < n; ++i)
      moved[i] = std::find(indices.begin(), indices.end(), k++) != indices.end();
    for (size_t i = 0; i < n; ++i)
    {
      OdGeCurve2d* e = l->edges[i].get();
      if (e->type() == OdGe::kLineSeg2d)
      {
        auto* s = static_cast<OdGeLineSeg2d*>(e);
        const OdGePoint2d a = s->startPoint() + (moved[i] ? move : OdGeVector2d());
        // The end of an edge is the start of the next. In a loop of four edges, moving point 0
        // moves the start of edge 0 and the end of edge 3, as (3 + 1) % 4 is 0.
        const OdGePoint2d b = s->endPoint() + (moved[(i + 1) % n] ? move : OdGeVector2d());
        s->set(a, b);
      }
      else if (moved[i] || moved[(i + 1) % n])
        e->transformBy(OdGeMatrix2d::translation(move));
    }
  }
  return eOk;
}

OdResult OdDbHatch::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pick,
                                      const OdGePoint3d& last, const OdGeMatrix3d& worldToEye,
                                      OdGePoint3dArray& points) const
{
  if (mode == OdDb::kOsModeIns)
    return eOk;
  // The snap points are those of temporary boundary curves, which are dropped afterwards.
  OdRxObjectPtrArray curves;
  subExplode(curves);
  for (const OdRxObjectPtr& c : curves)
    OdDbEntityPtr(c)->getOsnapPoints(mode, 0, pick, last, worldToEye, points);
  return eOk;
}

OdResult OdDbHatch::subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points, OdGsMarker,
                                     OdGsMarker) const
{
  // Intersections are found with the boundary curves, not with the area they enclose.
  OdRxObjectPtrArray curves;
  subExplode(curves);
  for (const OdRxObjectPtr& c : curves)
    OdDbEntityPtr(c)->intersectWith(other, type, points);
  return eOk;
}

OdResult OdDbHatch::subGetPlane(OdGePlane& plane, bool& planar) const
{
  planar = true;
  plane = OdGePlane(toWorld(OdGePoint2d()), m_normal);
  return eOk;
}

bool OdDbHatch::subWorldDraw(OdGiWorldDraw* wd) const
{
  OdGeExtents3d ext;
  if (subGetGeomExtents(ext) != eOk)
    return true;
  const double size = (ext.maxPoint() - ext.minPoint()).length();
  // The chord height is a thousandth of the diagonal of the extents, 0.1 for a diagonal of 100.
  // The lower bound keeps it above zero for a hatch of no size.
  const std::vector<OdGePoint2dArray> loops = loopPoints(std::max(size * kDeviation, 1e-9));
  if (m_solid || m_gradient)
  {
    // All loops in one shape, each joined to the first point of the first: filled even-odd,
    // the holes stay open.
    std::vector<OdGePoint3d> shape;
    for (const OdGePoint2dArray& loop : loops)
    {
      if (loop.size() < 3)
        continue;
      for (const OdGePoint2d& p : loop)
        shape.push_back(toWorld(p));
      shape.push_back(toWorld(loop.front()));
      // True from the second loop on. A first loop of 4 points leaves 5 in the shape, which is not
      // more than 4 + 1; a second loop of 3 brings it to 9, so the path returns to the very first
      // point.
      if (shape.size() > loop.size() + 1)
        shape.push_back(shape.front());
    }
    if (shape.size() >= 3)
    {
      // The fill is set just for this polygon and switched off again, so that what is drawn next
      // is not filled.
      wd->subEntityTraits().setFillType(kOdGiFillAlways);
      wd->geometry().polygon(int(shape.size()), shape.data());
      wd->subEntityTraits().setFillType(kOdGiFillNever);
    }
    return true;
  }
  for (size_t i = 0; i < loops.size(); ++i)
  {
    std::vector<OdGePoint3d> pts;
    for (const OdGePoint2d& p : loops[i])
      pts.push_back(toWorld(p));
    // loopPoints() does not repeat the first point, so a closed outline needs it added here.
    if (m_loops[i]->closed && !pts.empty())
      pts.push_back(pts.front());
    if (pts.size() >= 2)
      wd->geometry().polyline(int(pts.size()), pts.data(), &m_normal);
  }
  return true;
}

// Fields ------------------------------------------------------------------------------------

namespace
{
// Code 72 comes first and names the kind: 1 line, 2 circular arc, 3 elliptical arc, 4 spline.
// readEdge() takes the items in this order, so the two must change together.
void writeEdge(OdDbDxfFiler* f, const OdGeCurve2d* e)
{
  switch (e->type())
  {
  case OdGe::kLineSeg2d:
  {
    const auto* s = static_cast<const OdGeLineSeg2d*>(e);
    f->wrInt16(72, 1);
    f->wrPoint2d(10, s->startPoint());
    f->wrPoint2d(11, s->endPoint());
    break;
  }
  case OdGe::kCircArc2d:
  {
    // Files measure a clockwise arc's angles clockwise from the x axis.
    const auto* a = static_cast<const OdGeCircArc2d*>(e);
    // The curve measures its angles from its reference vector, the file from the x axis, so the
    // vector's angle is folded in. With a reference at 90 degrees, a start of 0 is written as 90,
    // or as -90 when clockwise.
    const double ref = std::atan2(a->refVec().y, a->refVec().x);
    const double shift = a->isClockWise() ? -ref : ref;
    f->wrInt16(72, 2);
    f->wrPoint2d(10, a->center());
    f->wrDouble(40, a->radius());
    f->wrDouble(50, toDegrees(a->startAng() + shift));
    f->wrDouble(51, toDegrees(a->endAng() + shift));
    f->wrInt16(73, a->isClockWise() ? 0 : 1);
    break;
  }
  case OdGe::kEllipArc2d:
  {
    const auto* a = static_cast<const OdGeEllipArc2d*>(e);
    f->wrInt16(72, 3);
    f->wrPoint2d(10, a->center());
    // The major axis is written as a vector with its length and the minor one as a ratio: radii 4
    // and 2 give 0.5.
    const OdGeVector2d major = a->majorAxis() * a->majorRadius();
    f->wrPoint2d(11, OdGePoint2d(major.x, major.y));
    f->wrDouble(40, a->minorRadius() / a->majorRadius());
    f->wrDouble(50, toDegrees(a->startAng()));
    f->wrDouble(51, toDegrees(a->endAng()));
    f->wrInt16(73, a->isClockWise() ? 0 : 1);
    break;
  }
  default:
  {
    const auto* n = static_cast<const OdGeNurbCurve2d*>(e);
    int degree;
    bool rational, periodic;
    OdGeKnotVector knots;
    OdGePoint2dArray ctrl;
    OdGeDoubleArray weights;
    n->getDefinitionData(degree, rational, periodic, knots, ctrl, weights);
    f->wrInt16(72, 4);
    f->wrInt32(94, degree);
    f->wrInt16(73, rational ? 1 : 0);
    f->wrInt16(74, periodic ? 1 : 0);
    f->wrInt32(95, knots.length());
    f->wrInt32(96, int(ctrl.size()));
    for (int i = 0; i < knots.length(); ++i)
      f->wrDouble(40, knots[i]);
    for (size_t i = 0; i < ctrl.size(); ++i)
    {
      f->wrPoint2d(10, ctrl[i]);
      if (rational)
        f->wrDouble(42, i < weights.size() ? weights[i] : 1.0);
    }
    // A count of no fit points. It cannot be left out: readEdge() would take the 97 that follows
    // the loop's edges, the number of source ids, for this count.
    f->wrInt32(97, 0);
    break;
  }
  }
}

// The items of the hatch's fields in order, read ahead of their meaning: group codes repeat
// with different meanings along the record.
class Items
{
public:
  // Loads the whole record at once and picks the value's type by the range of its code; what fits
  // no range is read as an integer. A code added to dxfOutFields() must fall into the range of the
  // type it is written with. Coordinates arrive one by one, 10 and then 20.
  explicit Items(OdDbDxfFiler* f)
  {
    while (!f->atEOF())
    {
      Item it;
      it.code = f->nextItem();
      const int c = it.code;
      if ((c >= 1 && c <= 9) || c == 470)
        it.s = f->rdString();
      else if ((c >= 330 && c <= 369))
        it.id = f->rdObjectId();
      else if ((c >= 10 && c <= 59) || (c >= 460 && c <= 469) || (c >= 210 && c <= 239) || (c >= 1010 && c <= 1059))
        it.d = f->rdDouble();
      else
        it.i = f->rdInt();
      m_items.push_back(it);
    }
  }
  bool done() const { return m_pos >= m_items.size(); }
  // -1 matches no code, so asking for an item past the end raises Bad and does not read beyond the
  // list.
  int peek() const { return done() ? -1 : m_items[m_pos].code; }
  // The next item when it has the code; otherwise a damaged record.
  double d(int code) { return take(code).d; }
  OdInt64 i(int code) { return take(code).i; }
  OdString s(int code) { return take(code).s; }
  OdDbObjectId id(int code) { return take(code).id; }
  OdGePoint2d p2(int code)
  {
    // Read in a statement of its own, because the order in which call arguments are evaluated is
    // not fixed and y could be taken first.
    const double x = d(code);
    return OdGePoint2d(x, d(code + 10));
  }
  // Only looks at the next code; the item stays until it is read or skipped.
  bool accept(int code) { return peek() == code; }
  void skip() { ++m_pos; }
  // Thrown on an unexpected item or a bad value, and turned into eBadDxfFile by dxfInFields().
  struct Bad
  {
  };

private:
  struct Item
  {
    int code = 0;
    double d = 0;
    OdInt64 i = 0;
    OdString s;
    OdDbObjectId id;
  };
  const Item& take(int code)
  {
    if (peek() != code)
      throw Bad();
    return m_items[m_pos++];
  }
  std::vector<Item> m_items;
  size_t m_pos = 0;
};

// Returns a new curve that the caller owns, or raises Items::Bad.
OdGeCurve2d* readEdge(Items& it)
{
  const OdInt64 kind = it.i(72);
  switch (kind)
  {
  case 1:
  {
    const OdGePoint2d a = it.p2(10);
    return new OdGeLineSeg2d(a, it.p2(11));
  }
  case 2:
  {
    const OdGePoint2d c = it.p2(10);
    const double r = it.d(40), s = it.d(50), e = it.d(51);
    // Without the direction flag the arc counts as counterclockwise.
    const bool ccw = it.accept(73) ? it.i(73) != 0 : true;
    if (!(r > 0))
      throw Items::Bad();
    // The x axis is the reference, as writeEdge() folds any other reference into the angles.
    return new OdGeCircArc2d(c, r, toRadians(s), toRadians(e), OdGeVector2d::kXAxis, !ccw);
  }
  case 3:
  {
    const OdGePoint2d c = it.p2(10), m = it.p2(11);
    const double ratio = it.d(40), s = it.d(50), e = it.d(51);
    const bool ccw = it.accept(73) ? it.i(73) != 0 : true;
    const OdGeVector2d major(m.x, m.y);
    if (major.isZeroLength() || !(ratio > 0))
      throw Items::Bad();
    const OdGeVector2d u = major.normal();
    // The side of the minor axis carries the direction of travel: with a major axis along (1,0) it
    // is (0,1) for counterclockwise and (0,-1) for clockwise.
    const OdGeVector2d v = ccw ? OdGeVector2d(-u.y, u.x) : OdGeVector2d(u.y, -u.x);
    return new OdGeEllipArc2d(c, u, v, major.length(), major.length() * ratio, toRadians(s), toRadians(e));
  }
  case 4:
  {
    const int degree = int(it.i(94));
    const bool rational = it.i(73) != 0;
    const bool periodic = it.i(74) != 0;
    const int nk = int(it.i(95)), nc = int(it.i(96));
    // The counts are checked before they drive the loops below.
    if (degree < 1 || nk < 2 || nc < 2 || nk > 100000 || nc > 100000)
      throw Items::Bad();
    OdGeDoubleArray knots, weights;
    OdGePoint2dArray ctrl, fit;
    for (int k = 0; k < nk; ++k)
      knots.push_back(it.d(40));
    for (int k = 0; k < nc; ++k)
    {
      ctrl.push_back(it.p2(10));
      if (it.accept(42))
        weights.push_back(it.d(42));
    }
    if (it.accept(97))
    {
      // Fit points and the two points after them are read to get past them; the curve is built
      // from the control points alone.
      const int nf = int(it.i(97));
      for (int k = 0; k < nf; ++k)
        fit.push_back(it.p2(11));
      if (it.accept(12))
        it.p2(12);
      if (it.accept(13))
        it.p2(13);
    }
    // A spline has as many knots as control points plus degree plus one: a cubic with 4 control
    // points needs 8.
    if (nk != nc + degree + 1)
      throw Items::Bad();
    return new OdGeNurbCurve2d(degree, OdGeKnotVector(knots), ctrl, rational ? weights : OdGeDoubleArray(), periodic);
  }
  default: throw Items::Bad();
  }
}
} // namespace

// The order is part of the format. Code 10, for one, is the elevation point before the loops, a
// vertex or centre within them and a seed point after code 98, and dxfInFields() tells them apart
// by position.
void OdDbHatch::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbEntity::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbHatch");
  f->wrPoint3d(10, OdGePoint3d(0, 0, m_elevation));
  f->wrVector3d(210, m_normal);
  f->wrString(2, m_patternName);
  f->wrInt16(70, m_solid ? 1 : 0);
  f->wrInt16(71, m_associative ? 1 : 0);
  f->wrInt32(91, OdInt32(m_loops.size()));
  for (const auto& l : m_loops)
  {
    f->wrInt32(92, l->type);
    if (l->isPolyline())
    {
      // Bulges are left out when all are zero, and code 72 tells the reader whether to expect
      // them.
      const bool hasBulges = std::any_of(l->bulges.begin(), l->bulges.end(), [](double b) { return b != 0; });
      f->wrInt16(72, hasBulges ? 1 : 0);
      f->wrInt16(73, l->closed ? 1 : 0);
      f->wrInt32(93, OdInt32(l->vertices.size()));
      for (size_t i = 0; i < l->vertices.size(); ++i)
      {
        f->wrPoint2d(10, l->vertices[i]);
        if (hasBulges)
          f->wrDouble(42, l->bulgeAt(i));
      }
    }
    else
    {
      f->wrInt32(93, OdInt32(l->edges.size()));
      for (const auto& e : l->edges)
        writeEdge(f, e.get());
    }
    f->wrInt32(97, OdInt32(l->ids.size()));
    for (OdDbObjectId id : l->ids)
      f->wrObjectId(330, id);
  }
  f->wrInt16(75, m_style);
  f->wrInt16(76, m_patternType);
  if (!m_solid)
  {
    f->wrDouble(52, toDegrees(m_patternAngle));
    f->wrDouble(41, m_patternScale);
    f->wrInt16(77, m_double ? 1 : 0);
    f->wrInt16(78, OdInt16(m_patternLines.size()));
    for (const PatternLine& pl : m_patternLines)
    {
      f->wrDouble(53, toDegrees(pl.angle));
      f->wrDouble(43, pl.base.x);
      f->wrDouble(44, pl.base.y);
      f->wrDouble(45, pl.offset.x);
      f->wrDouble(46, pl.offset.y);
      f->wrInt16(79, OdInt16(pl.dashes.size()));
      for (double d : pl.dashes)
        f->wrDouble(49, d);
    }
  }
  if (f->filerType() != OdDbDxfFiler::kFileFiler)
  {
    // Kept in memory only: the pattern's origin and spacing and the background colour.
    f->wrDouble(1043, m_origin.x);
    f->wrDouble(1044, m_origin.y);
    f->wrDouble(1041, m_patternSpace);
    f->wrInt(1090, OdInt64(m_background.color()));
    f->wrInt(1091, m_gradientType);
  }
  f->wrInt32(98, OdInt32(m_seeds.size()));
  for (const OdGePoint2d& p : m_seeds)
    f->wrPoint2d(10, p);
  if (m_gradient)
  {
    f->wrInt32(450, 1);
    f->wrInt32(451, 0);
    f->wrDouble(460, m_gradientAngle);
    f->wrDouble(461, m_gradientShift);
    f->wrInt32(452, m_oneColor ? 1 : 0);
    f->wrDouble(462, m_tint);
    f->wrInt32(453, OdInt32(m_gradientColors.size()));
    for (size_t i = 0; i < m_gradientColors.size(); ++i)
    {
      // Each colour starts with its value, which is how the reader knows that a new colour begins.
      // setGradientColors() and the reader keep both arrays equally long, so the index fits.
      f->wrDouble(463, m_gradientValues[i]);
      f->wrInt16(63, OdInt16(m_gradientColors[i].colorIndex()));
      // The mask keeps the three bytes of red, green and blue.
      f->wrInt32(421, OdInt32(m_gradientColors[i].color() & 0xFFFFFF));
    }
    f->wrString(470, m_gradientName);
  }
}

// Reads in two passes over the items: the header up to the loop count and the loops themselves,
// then the remaining codes in whatever order they come. Loops, pattern lines, seeds and colours
// are gathered in locals and moved in at the end, so a damaged record leaves those lists as they
// were.
OdResult OdDbHatch::dxfInFields(OdDbDxfFiler* f)
{
  OdDbEntity::dxfInFields(f);
  // An entity of a file that gave none of its own fields is left out, not made up.
  if (!f->atClassFields(L"AcDbHatch"))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  Items it(f);
  std::vector<std::unique_ptr<Loop>> loops;
  std::vector<PatternLine> lines;
  std::vector<OdGePoint2d> seeds;
  std::vector<OdCmColor> colors;
  std::vector<double> values;
  try
  {
    OdGeVector3d n = OdGeVector3d::kZAxis;
    double elevation = 0;
    OdString name;
    bool solid = false, associative = false;
    // The header up to the loops; the elevation point and normal come in either order.
    while (!it.done() && !it.accept(91))
    {
      switch (it.peek())
      {
      case 10:
        // The x and y of the elevation point are read only to get past them.
        it.d(10);
        it.d(20);
        elevation = it.accept(30) ? it.d(30) : 0;
        break;
      case 210:
      {
        const double x = it.d(210), y = it.d(220);
        n = OdGeVector3d(x, y, it.accept(230) ? it.d(230) : 0);
        break;
      }
      case 2: name = it.s(2); break;
      case 70: solid = it.i(70) != 0; break;
      case 71: associative = it.i(71) != 0; break;
      default: it.skip(); break;
      }
    }
    // The header loop also stops at the end of the items; this then raises Bad, so a record
    // without a loop count is refused.
    const OdInt64 count = it.i(91);
    if (count < 0 || count > 1000000)
      throw Items::Bad();
    for (OdInt64 k = 0; k < count; ++k)
    {
      auto l = std::make_unique<Loop>();
      l->type = OdInt32(it.i(92));
      if (l->isPolyline())
      {
        const bool hasBulges = it.i(72) != 0;
        l->closed = it.accept(73) ? it.i(73) != 0 : true;
        const OdInt64 nv = it.i(93);
        if (nv < 0 || nv > 10000000)
          throw Items::Bad();
        for (OdInt64 v = 0; v < nv; ++v)
        {
          l->vertices.push_back(it.p2(10));
          // A bulge is stored for each vertex, 0 when the file gives none, so both arrays stay
          // equally long.
          l->bulges.push_back(hasBulges && it.accept(42) ? it.d(42) : 0.0);
        }
        // Loop::segments() and the drawing of open loops rely on there being vertices.
        if (l->vertices.size() < 2)
          throw Items::Bad();
      }
      else
      {
        const OdInt64 ne = it.i(93);
        if (ne < 1 || ne > 10000000)
          throw Items::Bad();
        for (OdInt64 e = 0; e < ne; ++e)
          l->edges.emplace_back(readEdge(it));
      }
      if (it.accept(97))
      {
        const OdInt64 ni = it.i(97);
        // Stops early when fewer ids follow than were announced, without refusing the record.
        for (OdInt64 s = 0; s < ni && it.accept(330); ++s)
          l->ids.push_back(it.id(330));
      }
      loops.push_back(std::move(l));
    }
    // Defaults first, because a record leaves out what does not apply: a solid fill has no pattern
    // angle or scale, and a plain hatch has no gradient codes. Values from before the reading
    // would stay otherwise.
    m_style = kNormal;
    m_patternType = kPreDefined;
    m_patternAngle = 0;
    m_patternScale = 1;
    m_double = false;
    m_gradient = false;
    m_gradientAngle = m_gradientShift = m_tint = 0;
    m_oneColor = false;
    m_gradientName = OdString();
    while (!it.done())
    {
      switch (it.peek())
      {
      case 75: m_style = OdInt16(it.i(75)); break;
      case 76: m_patternType = OdInt16(it.i(76)); break;
      case 52: m_patternAngle = toRadians(it.d(52)); break;
      case 41: m_patternScale = it.d(41); break;
      case 77: m_double = it.i(77) != 0; break;
      case 78:
      {
        const OdInt64 nl = it.i(78);
        // The items of a pattern line must come in this fixed order; one that is missing makes the
        // record a damaged one.
        for (OdInt64 k = 0; k < nl; ++k)
        {
          PatternLine pl;
          pl.angle = toRadians(it.d(53));
          const double bx = it.d(43);
          pl.base = OdGePoint2d(bx, it.d(44));
          const double ox = it.d(45);
          pl.offset = OdGeVector2d(ox, it.d(46));
          const OdInt64 nd = it.i(79);
          for (OdInt64 d = 0; d < nd; ++d)
            pl.dashes.push_back(it.d(49));
          lines.push_back(pl);
        }
        break;
      }
      case 98:
      {
        const OdInt64 ns = it.i(98);
        // As with the ids, a list shorter than its count is accepted.
        for (OdInt64 k = 0; k < ns && it.accept(10); ++k)
          seeds.push_back(it.p2(10));
        break;
      }
      case 450: m_gradient = it.i(450) != 0; break;
      case 452: m_oneColor = it.i(452) != 0; break;
      case 460: m_gradientAngle = it.d(460); break;
      case 461: m_gradientShift = it.d(461); break;
      case 462: m_tint = it.d(462); break;
      case 463:
        // Opens a new colour, which the codes 63 and 421 after it fill in. Both arrays grow
        // together here, and a 63 or 421 before the first 463 is ignored.
        values.push_back(it.d(463));
        colors.emplace_back();
        break;
      case 63:
      {
        const OdInt64 ci = it.i(63);
        if (!colors.empty())
          colors.back().setColorIndex(OdUInt16(ci));
        break;
      }
      case 421:
      {
        const OdInt64 rgb = it.i(421);
        // Each cast keeps the lowest byte of the shifted number: 0xFF8000 gives 255, 128 and 0.
        if (!colors.empty())
          colors.back().setRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
        break;
      }
      case 470: m_gradientName = it.s(470); break;
      case 1043: m_origin.x = it.d(1043); break;
      case 1044: m_origin.y = it.d(1044); break;
      case 1041: m_patternSpace = it.d(1041); break;
      case 1090: m_background.setColor(OdUInt32(it.i(1090))); break;
      case 1091: m_gradientType = OdInt16(it.i(1091)); break;
      default: it.skip(); break;
      }
    }
    // A component of 1e200 overflows when squared. Divided by 2 to the 600th, about 4e180, it
    // becomes about 2.4e19, which can be squared.
    if (std::isinf(n.length()))
      n /= 0x1p600; // a file's normal too long to square keeps its direction
    // A zero vector falls back to the z axis, so m_normal always has a direction.
    m_normal = n.isZeroLength() ? OdGeVector3d::kZAxis : n.normal();
    m_elevation = elevation;
    m_patternName = name;
    m_solid = solid;
    m_associative = associative;
  }
  catch (const Items::Bad&)
  {
    return eBadDxfFile;
  }
  catch (const OdError&)
  {
    return eBadDxfFile; // degenerate curves
  }
  // Where setPatternScale() refuses such a scale, reading replaces it with 1 and keeps the hatch.
  if (!(m_patternScale > 0))
    m_patternScale = 1;
  m_loops = std::move(loops);
  m_patternLines = std::move(lines);
  m_seeds = std::move(seeds);
  m_gradientColors = std::move(colors);
  m_gradientValues = std::move(values);
  return eOk;
}
