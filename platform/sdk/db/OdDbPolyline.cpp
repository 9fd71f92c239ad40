/*
 * Implements a planar curve stored as 2D vertices, each with the bulge and widths of the segment
 * that starts there; one normal and one elevation place them in space. Points come in through
 * toPlane and go out through toWorld, and the segment geometry is left to OdDbBulgeSegment values
 * built by segmentAt. A curve parameter is the segment index plus a fraction, so 2.5 is halfway
 * along the third segment, and locate splits it for the point, distance and derivative queries.
 * Edits change the vertex list in place, while splitting and offsetting put new lists into clones.
 */
#include "OdDbPolyline.h"
#include "OdDbSplitRanges.h"
#include "OdDb2dPolyline.h"
#include "OdDbArc.h"
#include "OdDbBulgeSegment.h"
#include "OdDbEntityPieces.h"
#include "OdDbFiler.h"
#include "OdDbLine.h"
#include "OdDbValueChecks.h"
#include "OdGeCircArc2d.h"
#include "OdGeCircArc3d.h"
#include "OdGeExtents3d.h"
#include "OdGeLineSeg3d.h"
#include "OdGeLineSeg2d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGeUtils.h"
#include "OdGiWorldDraw.h"

#include <algorithm>
#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDbPolyline, OdDbCurve, L"LWPOLYLINE", L"");

namespace
{
// This one compares curve parameters, which count segments; kPointTol compares distances in
// drawing units.
const double kParamTol = 1e-9;
const double kPointTol = 1e-8;

double angleOf(const OdGeVector2d& v) { return std::atan2(v.y, v.x); }

} // namespace

unsigned OdDbPolyline::numVerts() const
{
  assertReadEnabled();
  return unsigned(m_verts.size());
}

unsigned OdDbPolyline::numSegments() const
{
  assertReadEnabled();
  const unsigned n = unsigned(m_verts.size());
  // Closing adds a segment from the last vertex to the first: four vertices give three segments
  // when open and four when closed. Fewer than two vertices give none, closed or not.
  return n < 2 ? 0 : m_closed ? n : n - 1;
}

bool OdDbPolyline::isOnlyLines() const { return !hasBulges(); }

bool OdDbPolyline::hasBulges() const
{
  assertReadEnabled();
  for (const Vertex& v : m_verts)
    if (v.bulge != 0.0)
      return true;
  return false;
}

bool OdDbPolyline::hasWidth() const
{
  assertReadEnabled();
  for (const Vertex& v : m_verts)
    if (v.startWidth != 0.0 || v.endWidth != 0.0)
      return true;
  return false;
}

// Checks read access too, so the methods that call it first need no check of their own for that.
void OdDbPolyline::checkIndex(unsigned index) const
{
  assertReadEnabled();
  if (index >= m_verts.size())
    throw OdError(eInvalidIndex);
}

void OdDbPolyline::addVertexAt(unsigned index, const OdGePoint2d& point, double bulge, double startWidth,
                               double endWidth, OdInt32 vertexIdentifier)
{
  odDbCheckFinite(point);
  odDbCheckFinite(bulge);
  odDbCheckFinite(startWidth);
  odDbCheckFinite(endWidth);
  assertWriteEnabled();
  // An index past the end appends the vertex.
  if (index > m_verts.size())
    index = unsigned(m_verts.size());
  Vertex v;
  v.point = point;
  v.bulge = bulge;
  // A negative width asks for the constant width; 0 is a real width and is kept.
  v.startWidth = startWidth < 0 ? m_constWidth : startWidth;
  v.endWidth = endWidth < 0 ? m_constWidth : endWidth;
  v.id = vertexIdentifier;
  m_verts.insert(m_verts.begin() + index, v);
}

void OdDbPolyline::removeVertexAt(unsigned index)
{
  checkIndex(index);
  assertWriteEnabled();
  // The bulge and widths of the segment starting here go with the vertex. The segment before it
  // keeps its own and now runs to the next vertex.
  m_verts.erase(m_verts.begin() + index);
}

void OdDbPolyline::reset(bool reuse, unsigned numVerts)
{
  assertWriteEnabled();
  // With reuse the list can get shorter but never longer: five vertices and a numVerts of 3 leave
  // the first three, while a numVerts of 8 leaves all five.
  if (!reuse)
    m_verts.clear();
  else if (numVerts < m_verts.size())
    m_verts.resize(numVerts);
}

void OdDbPolyline::getPointAt(unsigned index, OdGePoint2d& point) const
{
  checkIndex(index);
  point = m_verts[index].point;
}

void OdDbPolyline::getPointAt(unsigned index, OdGePoint3d& point) const
{
  checkIndex(index);
  point = toWorld(m_verts[index].point);
}

void OdDbPolyline::setPointAt(unsigned index, const OdGePoint2d& point)
{
  odDbCheckFinite(point);
  checkIndex(index);
  assertWriteEnabled();
  m_verts[index].point = point;
}

double OdDbPolyline::getBulgeAt(unsigned index) const
{
  checkIndex(index);
  return m_verts[index].bulge;
}

void OdDbPolyline::setBulgeAt(unsigned index, double bulge)
{
  odDbCheckFinite(bulge);
  checkIndex(index);
  assertWriteEnabled();
  m_verts[index].bulge = bulge;
}

void OdDbPolyline::getWidthsAt(unsigned index, double& startWidth, double& endWidth) const
{
  checkIndex(index);
  startWidth = m_verts[index].startWidth;
  endWidth = m_verts[index].endWidth;
}

void OdDbPolyline::setWidthsAt(unsigned index, double startWidth, double endWidth)
{
  odDbCheckFinite(startWidth);
  odDbCheckFinite(endWidth);
  checkIndex(index);
  // A negative width has no special meaning here, unlike in addVertexAt, and is refused.
  if (startWidth < 0 || endWidth < 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_verts[index].startWidth = startWidth;
  m_verts[index].endWidth = endWidth;
}

OdInt32 OdDbPolyline::getVertexIdentifierAt(unsigned index) const
{
  checkIndex(index);
  return m_verts[index].id;
}

void OdDbPolyline::setVertexIdentifierAt(unsigned index, OdInt32 id)
{
  checkIndex(index);
  assertWriteEnabled();
  m_verts[index].id = id;
}

OdResult OdDbPolyline::getConstantWidth(double& width) const
{
  assertReadEnabled();
  // Without vertices to compare, the stored default is the answer.
  if (m_verts.empty())
  {
    width = m_constWidth;
    return eOk;
  }
  width = m_verts.front().startWidth;
  // Both ends of each vertex must equal the first start width exactly. On eNotApplicable, width
  // still holds that first value.
  for (const Vertex& v : m_verts)
    if (v.startWidth != width || v.endWidth != width)
      return eNotApplicable;
  return eOk;
}

void OdDbPolyline::setConstantWidth(double width)
{
  odDbCheckFinite(width);
  if (width < 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  // The default is kept as well as the vertex widths, since addVertexAt uses it for vertices added
  // later.
  m_constWidth = width;
  for (Vertex& v : m_verts)
    v.startWidth = v.endWidth = width;
}

bool OdDbPolyline::isClosed() const
{
  assertReadEnabled();
  return m_closed;
}

void OdDbPolyline::setClosed(bool closed)
{
  assertWriteEnabled();
  m_closed = closed;
}

bool OdDbPolyline::hasPlinegen() const
{
  assertReadEnabled();
  return m_plinegen;
}

void OdDbPolyline::setPlinegen(bool plinegen)
{
  assertWriteEnabled();
  m_plinegen = plinegen;
}

OdGeVector3d OdDbPolyline::normal() const
{
  assertReadEnabled();
  return m_normal;
}

void OdDbPolyline::setNormal(const OdGeVector3d& normal)
{
  odDbCheckFinite(normal);
  if (normal.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  // Kept at unit length, because thickness is applied as m_normal times m_thickness.
  m_normal = normal.normal();
}

double OdDbPolyline::elevation() const
{
  assertReadEnabled();
  return m_elevation;
}

void OdDbPolyline::setElevation(double elevation)
{
  odDbCheckFinite(elevation);
  assertWriteEnabled();
  m_elevation = elevation;
}

double OdDbPolyline::thickness() const
{
  assertReadEnabled();
  return m_thickness;
}

void OdDbPolyline::setThickness(double thickness)
{
  odDbCheckFinite(thickness);
  assertWriteEnabled();
  m_thickness = thickness;
}

// Builds the segment from vertex index to the next one, wrapping at the end. The index is not
// checked: the list must not be empty, and on an open polyline the last index would give a closing
// segment that does not exist, so callers stay below numSegments.
OdDbBulgeSegment OdDbPolyline::segmentAt(unsigned index) const
{
  const size_t n = m_verts.size();
  const Vertex& a = m_verts[index % n];
  const Vertex& b = m_verts[(index + 1) % n];
  return OdDbBulgeSegment(a.point, b.point, a.bulge);
}

OdDbPolyline::SegType OdDbPolyline::segType(unsigned index) const
{
  assertReadEnabled();
  // A single vertex has no segment, yet index 0 still reports it as a point.
  if (m_verts.size() == 1 && index == 0)
    return kPoint;
  if (index >= numSegments())
    return kEmpty;
  const OdDbBulgeSegment s = segmentAt(index);
  // Tested before the arc case, so a segment whose ends coincide is reported as such whatever its
  // bulge.
  if (s.isCoincident())
    return kCoincident;
  return s.isArc() ? kArc : kLine;
}

// Shared gate of the getLineSegAt and getArcSegAt overloads: it separates a bad index from a
// segment of another type, and fills s just on success.
OdResult OdDbPolyline::segmentOfType(unsigned index, SegType type, OdDbBulgeSegment& s) const
{
  if (index >= numSegments())
    return eInvalidIndex;
  if (segType(index) != type)
    return eWrongObjectType;
  s = segmentAt(index);
  return eOk;
}

OdResult OdDbPolyline::getLineSegAt(unsigned index, OdGeLineSeg2d& seg) const
{
  OdDbBulgeSegment s;
  const OdResult r = segmentOfType(index, kLine, s);
  if (r != eOk)
    return r;
  seg.set(s.start, s.end);
  return eOk;
}

OdResult OdDbPolyline::getLineSegAt(unsigned index, OdGeLineSeg3d& seg) const
{
  OdDbBulgeSegment s;
  const OdResult r = segmentOfType(index, kLine, s);
  if (r != eOk)
    return r;
  seg.set(toWorld(s.start), toWorld(s.end));
  return eOk;
}

OdResult OdDbPolyline::getArcSegAt(unsigned index, OdGeCircArc2d& arc) const
{
  OdDbBulgeSegment s;
  const OdResult r = segmentOfType(index, kArc, s);
  if (r != eOk)
    return r;
  arc.set(s.start, s.end, s.bulge, false);
  return eOk;
}

OdResult OdDbPolyline::getArcSegAt(unsigned index, OdGeCircArc3d& arc) const
{
  OdDbBulgeSegment s;
  const OdResult r = segmentOfType(index, kArc, s);
  if (r != eOk)
    return r;
  // Counter-clockwise about the normal, or about its reverse for a clockwise segment.
  const OdGeVector3d n = s.bulge > 0 ? m_normal : -m_normal;
  const OdGePoint3d c = toWorld(s.center());
  // Angles are measured from the start point, so the arc runs from 0 to the size of its sweep. Its
  // direction is carried by the normal alone.
  const OdGeVector3d ref = (toWorld(s.start) - c).normal();
  arc.set(c, n, ref, s.radius(), 0.0, std::fabs(s.sweep()));
  return eOk;
}

bool OdDbPolyline::onSegAt(unsigned index, const OdGePoint2d& point, double& param) const
{
  if (index >= numSegments())
    return false;
  const OdDbBulgeSegment s = segmentAt(index);
  const double f = s.closestParam(point);
  // closestParam gives a nearest point for points off the segment too, so the distance decides
  // whether this is a hit. param is left alone on a miss.
  if (s.pointAt(f).distanceTo(point) > kPointTol)
    return false;
  // A hit a quarter of the way along segment 2 gives 2.25.
  param = index + f;
  return true;
}

double OdDbPolyline::length() const
{
  double len = 0;
  for (unsigned i = 0, n = numSegments(); i < n; ++i)
    len += segmentAt(i).length();
  return len;
}

OdGePoint3d OdDbPolyline::toWorld(const OdGePoint2d& p) const
{
  // The elevation is the height along the normal, so it becomes the third plane coordinate.
  return OdGeMatrix3d::planeToWorld(m_normal) * OdGePoint3d(p.x, p.y, m_elevation);
}

// Drops the height, which projects the point along the normal onto the plane. Callers that need
// the point to lie on the plane must check the height themselves, as getParamAtPoint does.
OdGePoint2d OdDbPolyline::toPlane(const OdGePoint3d& p) const
{
  const OdGePoint3d q = OdGeMatrix3d::worldToPlane(m_normal) * p;
  return OdGePoint2d(q.x, q.y);
}

OdGeVector3d OdDbPolyline::toWorldVector(const OdGeVector2d& v) const
{
  // A direction has no position, so the elevation stays out of it.
  return OdGeMatrix3d::planeToWorld(m_normal) * OdGeVector3d(v.x, v.y, 0.0);
}

// Splits a curve parameter into a segment index and a fraction from 0 to 1, and fails without
// segments or outside the curve.
bool OdDbPolyline::locate(double t, unsigned& seg, double& frac) const
{
  const unsigned n = numSegments();
  if (n == 0 || t < -kParamTol || t > n + kParamTol)
    return false;
  // Values within the tolerance outside the range are pulled back to the ends.
  t = std::min(double(n), std::max(0.0, t));
  // The end parameter belongs to the last segment: with three segments, 3 gives segment 2 and
  // fraction 1, while 2 gives segment 2 and fraction 0.
  seg = std::min(n - 1, unsigned(std::floor(t)));
  frac = t - seg;
  return true;
}

OdResult OdDbPolyline::getStartParam(double& t) const
{
  if (numVerts() == 0)
    return eDegenerateGeometry;
  t = 0;
  return eOk;
}

OdResult OdDbPolyline::getEndParam(double& t) const
{
  if (numVerts() == 0)
    return eDegenerateGeometry;
  // One unit for each segment, so a single vertex starts and ends at 0.
  t = numSegments();
  return eOk;
}

OdResult OdDbPolyline::getStartPoint(OdGePoint3d& p) const
{
  if (numVerts() == 0)
    return eDegenerateGeometry;
  p = toWorld(m_verts.front().point);
  return eOk;
}

OdResult OdDbPolyline::getEndPoint(OdGePoint3d& p) const
{
  if (numVerts() == 0)
    return eDegenerateGeometry;
  // A closed curve comes back to its first vertex.
  p = toWorld(m_closed ? m_verts.front().point : m_verts.back().point);
  return eOk;
}

OdResult OdDbPolyline::getPointAtParam(double t, OdGePoint3d& p) const
{
  // A lone vertex has no segment for locate to find, so parameter 0 is answered here.
  if (numVerts() == 1 && std::fabs(t) <= kParamTol)
    return getStartPoint(p);
  unsigned i;
  double f;
  // An empty polyline is reported apart from a parameter outside the curve.
  if (!locate(t, i, f))
    return numVerts() == 0 ? eDegenerateGeometry : eInvalidInput;
  p = toWorld(segmentAt(i).pointAt(f));
  return eOk;
}

OdResult OdDbPolyline::getParamAtPoint(const OdGePoint3d& p, double& t) const
{
  const unsigned n = numSegments();
  if (numVerts() == 0)
    return eDegenerateGeometry;
  // The third coordinate is kept here to compare it with the elevation; a point off the plane is
  // not on the curve.
  const OdGePoint3d q = OdGeMatrix3d::worldToPlane(m_normal) * p;
  if (std::fabs(q.z - m_elevation) > kPointTol)
    return eInvalidInput;
  const OdGePoint2d p2(q.x, q.y);
  if (n == 0)
  {
    t = 0;
    return p2.distanceTo(m_verts.front().point) <= kPointTol ? eOk : eInvalidInput;
  }
  // The first segment that holds the point wins. The vertex between segments 0 and 1 gives 1 as
  // the end of segment 0, and the start of a closed curve gives 0, not the end parameter.
  for (unsigned i = 0; i < n; ++i)
    if (onSegAt(i, p2, t))
      return eOk;
  return eInvalidInput;
}

OdResult OdDbPolyline::getDistAtParam(double t, double& d) const
{
  unsigned seg;
  double f;
  if (numVerts() == 1 && std::fabs(t) <= kParamTol)
  {
    d = 0;
    return eOk;
  }
  if (!locate(t, seg, f))
    return numVerts() == 0 ? eDegenerateGeometry : eInvalidInput;
  d = 0;
  for (unsigned i = 0; i < seg; ++i)
    d += segmentAt(i).length();
  // Whole segments count in full, and the fraction is taken as the share of this segment's length.
  d += segmentAt(seg).length() * f;
  return eOk;
}

OdResult OdDbPolyline::getParamAtDist(double d, double& t) const
{
  const unsigned n = numSegments();
  if (numVerts() == 0)
    return eDegenerateGeometry;
  if (d < -kPointTol || d > length() + kPointTol)
    return eInvalidInput;
  double walked = 0;
  for (unsigned i = 0; i < n; ++i)
  {
    const double len = segmentAt(i).length();
    // The last segment also takes a distance that lies slightly past the end through rounding or
    // tolerance.
    if (d <= walked + len || i + 1 == n)
    {
      // With segments of length 4 and 6, a distance of 7 gives 1 + 3 / 6 = 1.5. A segment without
      // length gives its start, which avoids dividing by zero.
      t = i + (len > 0 ? std::min(1.0, std::max(0.0, (d - walked) / len)) : 0.0);
      return eOk;
    }
    walked += len;
  }
  // Reached with a single vertex, whose length is 0.
  t = 0;
  return eOk;
}

OdResult OdDbPolyline::getFirstDeriv(double t, OdGeVector3d& v) const
{
  unsigned i;
  double f;
  if (!locate(t, i, f))
    return numVerts() < 2 ? eDegenerateGeometry : eInvalidInput;
  v = toWorldVector(segmentAt(i).derivAt(f));
  return eOk;
}

OdResult OdDbPolyline::getSecondDeriv(double t, OdGeVector3d& v) const
{
  unsigned i;
  double f;
  if (!locate(t, i, f))
    return numVerts() < 2 ? eDegenerateGeometry : eInvalidInput;
  v = toWorldVector(segmentAt(i).secondDerivAt(f));
  return eOk;
}

OdResult OdDbPolyline::getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool extend) const
{
  const unsigned n = numSegments();
  if (numVerts() == 0)
    return eDegenerateGeometry;
  const OdGePoint2d p = toPlane(given);
  // Starting from the first vertex gives a polyline of one vertex an answer as well.
  OdGePoint2d best = m_verts.front().point;
  for (unsigned i = 0; i < n; ++i)
  {
    const OdDbBulgeSegment s = segmentAt(i);
    // Extension is for the first and last segments of an open curve; a segment in the middle is
    // bounded by its neighbours.
    double f = s.closestParam(p, extend && !m_closed && (i == 0 || i + 1 == n));
    // An extended end goes on only beyond its own end.
    if (extend && !m_closed)
    {
      if (i != 0 && f < 0)
        f = 0;
      if (i + 1 != n && f > 1)
        f = 1;
    }
    const OdGePoint2d q = s.pointAt(f);
    // Distances are compared in the plane, after the given point has been projected along the
    // normal. On a tie the earlier point stays.
    if (q.distanceTo(p) < best.distanceTo(p))
      best = q;
  }
  closest = toWorld(best);
  return eOk;
}

OdResult OdDbPolyline::getArea(double& area) const
{
  if (numVerts() == 0)
    return eDegenerateGeometry;
  // The shoelace sum of the vertices plus the caps of the arc segments; an open polyline is
  // measured as if closed.
  const size_t n = m_verts.size();
  double sum = 0;
  for (size_t i = 0; i < n; ++i)
  {
    const OdGePoint2d& a = m_verts[i].point;
    const OdGePoint2d& b = m_verts[(i + 1) % n].point;
    sum += 0.5 * (a.x * b.y - b.x * a.y);
  }
  for (unsigned i = 0, segs = numSegments(); i < segs; ++i)
    sum += segmentAt(i).arcArea();
  // The sign of the sum follows the direction of travel, -1 for a unit square run clockwise. It is
  // dropped just once, after the arc caps have been added to the signed total.
  area = std::fabs(sum);
  return eOk;
}

void OdDbPolyline::appendPiece(double t0, double t1, std::vector<Vertex>& out) const
{
  // From t0 to t1 along the curve; for a closed curve t1 may go past the end (over the seam).
  const unsigned n = numSegments();
  double t = t0;
  while (t < t1 - kParamTol)
  {
    // The tolerance moves a value a hair below 2 into segment 2, so rounding leaves no tiny piece
    // at the end of segment 1.
    const unsigned i = unsigned(std::floor(t + kParamTol));
    // These are the fractions of segment i that lie inside the range. From 0.5 to 2.25 the pieces
    // are 0.5 to 1, 0 to 1 and 0 to 0.25.
    const double f0 = std::max(0.0, t - i), f1 = std::min(1.0, t1 - i);
    if (f1 <= f0 + kParamTol)
      break;
    // The modulo carries the range over the seam: with four segments, 3.5 to 4.5 takes the second
    // half of segment 3 and the first half of segment 0.
    const Vertex& src = m_verts[i % n];
    const OdDbBulgeSegment s = segmentAt(i % n).piece(f0, f1);
    Vertex v = src;
    v.point = s.start;
    v.bulge = s.bulge;
    // Widths run evenly along the segment, so a cut halfway through one going from 2 to 4 gets 3.
    // Both ends are worked out from src, since v is being overwritten.
    v.startWidth = src.startWidth + (src.endWidth - src.startWidth) * f0;
    v.endWidth = src.startWidth + (src.endWidth - src.startWidth) * f1;
    out.push_back(v);
    t = i + f1;
  }
  unsigned i = unsigned(std::floor(t1));
  double f = t1 - i;
  // A whole parameter is taken as the end of the segment before it. On an open curve with three
  // segments, a t1 of 3 would otherwise wrap to segment 0 and end the piece at the start of the
  // curve.
  if (f < kParamTol && i > 0)
  {
    --i;
    f = 1.0;
  }
  Vertex last;
  last.point = segmentAt(i % n).pointAt(f);
  out.push_back(last);
}

OdResult OdDbPolyline::getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curves) const
{
  const unsigned n = numSegments();
  if (n == 0)
    return eDegenerateGeometry;
  std::vector<std::pair<double, double>> ranges;
  if (const OdResult r = odDbSplitRanges(params, n, m_closed, ranges))
    return r;
  for (const auto& r : ranges)
  {
    // The clone supplies the settings that pieces share with the whole, such as the plane and
    // thickness; its vertices are then replaced.
    OdDbPolylinePtr piece = OdDbPolylinePtr(clone());
    piece->m_verts.clear();
    // A piece is open even when it is cut from a closed polyline.
    piece->m_closed = false;
    appendPiece(r.first, r.second, piece->m_verts);
    curves.push_back(OdRxObjectPtr(piece.get()));
  }
  return eOk;
}

OdResult OdDbPolyline::extend(double t)
{
  assertWriteEnabled();
  const unsigned n = numSegments();
  if (n == 0)
    return eDegenerateGeometry;
  if (m_closed)
    return eNotApplicable;
  const bool atStart = t < 0;
  // A negative t extends the start and one above the number of segments extends the end; anything
  // between lies on the curve already.
  if (!atStart && t <= n)
    return eInvalidInput;
  const unsigned i = atStart ? 0 : n - 1;
  const OdDbBulgeSegment s = segmentAt(i);
  if (s.isCoincident())
    return eDegenerateGeometry;
  // The range is given in fractions of the end segment: with three segments, a t of 3.5 stretches
  // segment 2 from 0 to 1.5.
  const double f0 = atStart ? t : 0.0, f1 = atStart ? 1.0 : t - i;
  // An arc may not grow to a full circle, where its ends would meet and a bulge could no longer
  // describe it.
  if (s.isArc() && std::fabs(s.sweep() * (f1 - f0)) >= 2 * M_PI)
    return eInvalidInput;
  const OdDbBulgeSegment e = s.piece(f0, f1);
  if (atStart)
    m_verts[0].point = e.start;
  else
    m_verts[n].point = e.end;
  // The longer arc sweeps a wider angle between its new ends, so its bulge changes along with the
  // moved vertex.
  m_verts[i].bulge = e.bulge;
  return eOk;
}

OdResult OdDbPolyline::extend(bool extendStart, const OdGePoint3d& toPoint)
{
  assertWriteEnabled();
  const unsigned n = numSegments();
  if (n == 0)
    return eDegenerateGeometry;
  if (m_closed)
    return eNotApplicable;
  const OdDbBulgeSegment s = segmentAt(extendStart ? 0 : n - 1);
  const OdGePoint2d p = toPlane(toPoint);
  // The search runs on the extended segment, so the fraction may fall below 0 or above 1.
  const double f = s.closestParam(p, true);
  // The point must lie on the line or circle of the end segment and not short of the end being
  // extended.
  if (s.pointAt(f).distanceTo(p) > kPointTol || (extendStart ? f > kParamTol : f < 1 - kParamTol))
    return eInvalidInput;
  // At the start the fraction is the parameter itself. At the end, a fraction of 1.5 on the last
  // of three segments becomes 2 + 1.5 = 3.5.
  return extend(extendStart ? f : (n - 1) + f);
}

OdResult OdDbPolyline::reverseCurve()
{
  assertWriteEnabled();
  const size_t n = m_verts.size();
  if (n < 2)
    return eOk;
  std::vector<Vertex> out(n);
  // New vertex j is old order[j]; the segment after it is the old segment ending there.
  std::vector<size_t> order(n);
  // A closed polyline keeps its first vertex as the start: four vertices go 0, 3, 2, 1 when closed
  // and 3, 2, 1, 0 when open.
  for (size_t j = 0; j < n; ++j)
    order[j] = m_closed ? (n - j) % n : n - 1 - j;
  for (size_t j = 0; j < n; ++j)
  {
    out[j] = m_verts[order[j]];
    out[j].bulge = 0;
    // The last vertex of an open polyline starts no segment, so its bulge stays 0.
    if (!m_closed && j + 1 == n)
      continue;
    // Segment data sits on the start vertex, and the old start is the new end. In a closed
    // polyline of four, the new first segment runs from 0 to 3 and takes its data from old vertex
    // 3.
    const Vertex& seg = m_verts[order[(j + 1) % n]];
    // Going the other way turns a counter-clockwise arc into a clockwise one, and the widths
    // change ends.
    out[j].bulge = -seg.bulge;
    out[j].startWidth = seg.endWidth;
    out[j].endWidth = seg.startWidth;
  }
  m_verts.swap(out);
  return eOk;
}

OdResult OdDbPolyline::getOffsetCurves(double distance, OdRxObjectPtrArray& curves) const
{
  const unsigned n = numSegments();
  if (n == 0)
    return eDegenerateGeometry;
  if (distance == 0.0)
  {
    curves.push_back(clone());
    return eOk;
  }
  // Each segment moved to its right by distance; arcs keep their centre.
  struct Off
  {
    OdDbBulgeSegment seg;
    // Skipped segments shift the positions in offs, so each entry remembers the segment it came
    // from.
    unsigned src;
  };
  std::vector<Off> offs;
  for (unsigned i = 0; i < n; ++i)
  {
    const OdDbBulgeSegment s = segmentAt(i);
    if (s.isCoincident())
      continue;
    OdDbBulgeSegment o = s;
    if (!s.isArc())
    {
      const OdGeVector2d d = (s.end - s.start).normal();
      // The direction turned a quarter clockwise: (1, 0) gives (0, -1). A positive distance thus
      // moves a counter-clockwise outline outwards.
      const OdGeVector2d right(d.y, -d.x);
      o.start = s.start + right * distance;
      o.end = s.end + right * distance;
    }
    else
    {
      const OdGePoint2d c = s.center();
      // A counter-clockwise arc has its centre on the left, so moving right makes it larger:
      // radius 5 and distance 2 give 7, or 3 for a clockwise arc.
      const double r = s.radius(), nr = s.bulge > 0 ? r + distance : r - distance;
      if (nr <= kPointTol)
        continue; // the arc shrinks to nothing
      o.start = c + (s.start - c) * (nr / r);
      o.end = c + (s.end - c) * (nr / r);
    }
    offs.push_back({o, i});
  }
  if (offs.empty())
    return eDegenerateGeometry;
  // Join neighbours at the meeting point of their supports, or round the corner about the
  // original vertex when they do not meet.
  std::vector<Vertex> out;
  const size_t m = offs.size();
  // The trimmed ends are kept apart from the segments, whose untouched supports are still needed
  // to find the other joins.
  std::vector<OdGePoint2d> starts(m), ends(m);
  std::vector<std::pair<bool, double>> joins(m, {false, 0.0});
  for (size_t k = 0; k < m; ++k)
  {
    starts[k] = offs[k].seg.start;
    ends[k] = offs[k].seg.end;
  }
  // A closed polyline also joins its last segment to its first, while an open one keeps its two
  // outer ends.
  const size_t joinCount = m_closed ? m : m - 1;
  for (size_t k = 0; k < joinCount; ++k)
  {
    Off& a = offs[k];
    Off& b = offs[(k + 1) % m];
    // Neighbours that still meet, such as a line running smoothly into an arc, need no join.
    if (ends[k].distanceTo(starts[(k + 1) % m]) < kPointTol)
      continue;
    const OdGePoint2d corner = segmentAt(a.src).end;
    OdGePoint2d x;
    // A meeting point is taken just within twice the distance of the original corner. With
    // distance 1, two lines at a right angle meet about 1.41 away and keep a sharp corner, while
    // at 30 degrees they would meet about 3.86 away and the corner is rounded.
    if (OdDbBulgeSegment::meetNear(a.seg, b.seg, corner, x) && x.distanceTo(corner) < 2 * std::fabs(distance) + kPointTol)
    {
      // One segment ends and the next starts at the same point, whether that trims or lengthens
      // them.
      ends[k] = x;
      starts[(k + 1) % m] = x;
    }
    else
      joins[k] = {true, OdDbBulgeSegment::bulgeAbout(corner, ends[k], starts[(k + 1) % m],
                                   (ends[k] - corner).crossProduct(starts[(k + 1) % m] - corner) >= 0 ? 1 : -1)};
  }
  for (size_t k = 0; k < m; ++k)
  {
    const OdDbBulgeSegment& o = offs[k].seg;
    Vertex v = m_verts[offs[k].src];
    v.point = starts[k];
    // Joining may have moved the ends along the circle, so the bulge is worked out again about the
    // same centre.
    v.bulge = o.isArc() ? OdDbBulgeSegment::bulgeAbout(o.center(), starts[k], ends[k], o.bulge) : 0.0;
    out.push_back(v);
    // A rounded corner is a segment of its own, so it needs an extra vertex where the offset
    // segment ends.
    if (joins[k].first)
    {
      Vertex j = v;
      j.point = ends[k];
      j.bulge = joins[k].second;
      out.push_back(j);
    }
  }
  // An open list needs a closing vertex for the end of its last segment; in a closed one the first
  // vertex serves.
  if (!m_closed)
  {
    Vertex last = m_verts[offs.back().src];
    last.point = ends[m - 1];
    last.bulge = 0;
    out.push_back(last);
  }
  OdDbPolylinePtr result = OdDbPolylinePtr(clone());
  result->m_verts.swap(out);
  curves.push_back(OdRxObjectPtr(result.get()));
  return eOk;
}

OdResult OdDbPolyline::subTransformBy(const OdGeMatrix3d& x)
{
  if (hasBulges() && !x.isUniScaledOrtho())
    return eNotApplicable; // arcs would become elliptical
  OdGeVector3d n = m_normal;
  n.transformBy(x);
  if (n.isZeroLength())
    return eDegenerateGeometry;
  // The change in the normal's length is the scale along it, which applies to the thickness:
  // scaling by 2 turns a thickness of 3 into 6.
  const double factor = n.length();
  n.normalize();
  // Mirroring reverses the sense of rotation seen along the carried normal, so the bulges change
  // sign below.
  const bool mirrored = x.det() < 0;
  const OdGeMatrix3d toPlaneNew = OdGeMatrix3d::worldToPlane(n);
  // The new values are built on the side because toWorld still needs the old normal and elevation
  // for each vertex. The members are replaced together after the loop.
  std::vector<Vertex> verts = m_verts;
  double elevation = m_elevation;
  for (size_t i = 0; i < verts.size(); ++i)
  {
    OdGePoint3d p = toWorld(m_verts[i].point);
    p.transformBy(x);
    p = toPlaneNew * p;
    verts[i].point = OdGePoint2d(p.x, p.y);
    // The vertices share one plane, so the first one gives the new elevation for all.
    if (i == 0)
      elevation = p.z;
    if (mirrored)
      verts[i].bulge = -verts[i].bulge;
    // Without one scale for all directions a width has no single new value, so it stays as it was.
    const double scale = x.isUniScaledOrtho() ? x.scale() : 1.0;
    verts[i].startWidth *= scale;
    verts[i].endWidth *= scale;
  }
  m_verts.swap(verts);
  m_elevation = elevation;
  m_normal = n;
  m_thickness *= factor;
  if (x.isUniScaledOrtho())
    m_constWidth *= x.scale();
  return eOk;
}

OdResult OdDbPolyline::subGetGeomExtents(OdGeExtents3d& ext) const
{
  ext = OdGeExtents3d();
  if (m_verts.empty())
    return eInvalidExtents;
  const unsigned n = numSegments();
  auto addWithThickness = [&](const OdGePoint3d& p) {
    ext.addPoint(p);
    // Thickness raises a copy of the outline along the normal, so both levels count.
    if (m_thickness != 0)
      ext.addPoint(p + m_normal * m_thickness);
  };
  addWithThickness(toWorld(m_verts.front().point));
  for (unsigned i = 0; i < n; ++i)
  {
    const OdDbBulgeSegment s = segmentAt(i);
    const Vertex& v = m_verts[i];
    // The wider end is used for the whole segment, so a tapering one may get a slightly larger box
    // than it fills.
    const double half = std::max(v.startWidth, v.endWidth) / 2;
    if (!s.isArc())
    {
      // Coincident ends give no direction to normalize, so the X axis stands in and the width
      // still counts.
      const OdGeVector2d d = s.isCoincident() ? OdGeVector2d(1, 0) : (s.end - s.start).normal();
      const OdGeVector2d side(-d.y * half, d.x * half);
      for (const OdGePoint2d& p : {s.start + side, s.start - side, s.end + side, s.end - side})
        addWithThickness(toWorld(p));
      continue;
    }
    OdGeCircArc3d arc;
    // The inner and outer edges of a wide arc are measured apart; an inner radius of 0 or less has
    // no edge to measure.
    for (double r : {s.radius() - half, s.radius() + half})
    {
      if (r <= 0)
        continue;
      const OdDbBulgeSegment scaled(s.center() + (s.start - s.center()) * (r / s.radius()),
                                    s.center() + (s.end - s.center()) * (r / s.radius()), s.bulge);
      const OdGePoint3d c = toWorld(s.center());
      // The same start direction and sweep are used at both radii, so just the radius differs
      // between the two edges.
      arc.set(c, s.bulge > 0 ? m_normal : -m_normal, (toWorld(scaled.start) - c).normal(), r, 0.0,
              std::fabs(s.sweep()));
      const OdGeExtents3d e = arc.getGeomExtents();
      addWithThickness(e.minPoint());
      addWithThickness(e.maxPoint());
      if (m_thickness != 0)
        ext.addExt(OdGeExtents3d(e.minPoint() + m_normal * m_thickness, e.maxPoint() + m_normal * m_thickness));
    }
  }
  return eOk;
}

OdResult OdDbPolyline::subExplode(OdRxObjectPtrArray& entitySet) const
{
  const unsigned n = numSegments();
  if (n == 0)
    return eDegenerateGeometry;
  for (unsigned i = 0; i < n; ++i)
  {
    const OdDbBulgeSegment s = segmentAt(i);
    // Coincident ends would give a line without length, so nothing is made for them.
    if (s.isCoincident())
      continue;
    if (!s.isArc())
    {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setPropertiesFrom(this);
      line->setStartPoint(toWorld(s.start));
      line->setEndPoint(toWorld(s.end));
      line->setNormal(m_normal);
      line->setThickness(m_thickness);
      entitySet.push_back(OdRxObjectPtr(line.get()));
      continue;
    }
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setPropertiesFrom(this);
    const OdGePoint2d c = s.center();
    // The arc entity runs counter-clockwise about the normal, so a clockwise segment hands over
    // its ends the other way round and covers the same points.
    const OdGePoint2d from = s.bulge > 0 ? s.start : s.end, to = s.bulge > 0 ? s.end : s.start;
    arc->setNormal(m_normal);
    arc->setCenter(toWorld(c));
    arc->setRadius(s.radius());
    arc->setStartAngle(angleOf(from - c));
    arc->setEndAngle(angleOf(to - c));
    arc->setThickness(m_thickness);
    entitySet.push_back(OdRxObjectPtr(arc.get()));
  }
  return eOk;
}

OdResult OdDbPolyline::subGetGripPoints(OdGePoint3dArray& points) const
{
  // Vertices first, then the midpoint of each segment.
  for (const Vertex& v : m_verts)
    points.push_back(toWorld(v.point));
  // Four vertices of a closed polyline give grips 0 to 3, and grip 4 is the middle of segment 0.
  // subMoveGripPointsAt counts the same way.
  for (unsigned i = 0, n = numSegments(); i < n; ++i)
    points.push_back(toWorld(segmentAt(i).pointAt(0.5)));
  return eOk;
}

OdResult OdDbPolyline::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  // Just the part of the offset within the plane is used; movement along the normal is dropped,
  // since the vertices share one elevation.
  const OdGeVector3d local = OdGeMatrix3d::worldToPlane(m_normal) * offset;
  const OdGeVector2d d(local.x, local.y);
  const int nv = int(m_verts.size()), ns = int(numSegments());
  for (int idx : indices)
  {
    if (idx >= 0 && idx < nv)
      m_verts[idx].point += d;
    else if (idx >= nv && idx < nv + ns)
    {
      const unsigned i = unsigned(idx - nv);
      const OdDbBulgeSegment s = segmentAt(i);
      if (!s.isArc())
      {
        // Dragging the middle of a straight segment moves both its ends, so it keeps its length
        // and direction. The modulo finds the first vertex for a closing segment.
        m_verts[i].point += d;
        m_verts[(i + 1) % nv].point += d;
      }
      else
      {
        double b;
        // The ends of an arc stay and it is bent through the moved midpoint. When no such arc is
        // found, the old bulge remains.
        if (OdDbBulgeSegment::bulgeThrough(s.start, s.pointAt(0.5) + d, s.end, b))
          m_verts[i].bulge = b;
      }
    }
  }
  return eOk;
}

OdResult OdDbPolyline::subGetStretchPoints(OdGePoint3dArray& points) const
{
  for (const Vertex& v : m_verts)
    points.push_back(toWorld(v.point));
  return eOk;
}

OdResult OdDbPolyline::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  const OdGeVector3d local = OdGeMatrix3d::worldToPlane(m_normal) * offset;
  // Stretch points are the vertices alone, so an index is a vertex index; others are passed over.
  for (int idx : indices)
    if (idx >= 0 && idx < int(m_verts.size()))
      m_verts[idx].point += OdGeVector2d(local.x, local.y);
  return eOk;
}

OdResult OdDbPolyline::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pick,
                                         const OdGePoint3d& last, const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
  const unsigned n = numSegments();
  switch (mode)
  {
  case OdDb::kOsModeEnd:
    for (const Vertex& v : m_verts)
      points.push_back(toWorld(v.point));
    break;
  case OdDb::kOsModeMid:
    for (unsigned i = 0; i < n; ++i)
      if (!segmentAt(i).isCoincident())
        points.push_back(toWorld(segmentAt(i).pointAt(0.5)));
    break;
  case OdDb::kOsModeCen:
    for (unsigned i = 0; i < n; ++i)
      if (segmentAt(i).isArc())
        points.push_back(toWorld(segmentAt(i).center()));
    break;
  case OdDb::kOsModeQuad:
    for (unsigned i = 0; i < n; ++i)
    {
      const OdDbBulgeSegment s = segmentAt(i);
      if (!s.isArc())
        continue;
      const OdGePoint2d c = s.center();
      const double r = s.radius();
      // The four candidates lie along the plane's own axes, not the world's.
      for (const OdGeVector2d& d : {OdGeVector2d(1, 0), OdGeVector2d(0, 1), OdGeVector2d(-1, 0), OdGeVector2d(0, -1)})
      {
        const OdGePoint2d q = c + d * r;
        // The circle point counts just when the arc covers it: its nearest point on the arc must
        // then be the point itself.
        if (s.pointAt(s.closestParam(q)).distanceTo(q) < kPointTol)
          points.push_back(toWorld(q));
      }
    }
    break;
  case OdDb::kOsModeNear: appendClosestPoint(pick, false, points); break;
  case OdDb::kOsModePerp:
  {
    // The feet of the perpendiculars from the last point on each segment.
    const OdGePoint2d from = toPlane(last);
    for (unsigned i = 0; i < n; ++i)
    {
      const OdDbBulgeSegment s = segmentAt(i);
      if (s.isCoincident())
        continue;
      // The foot is sought on the extended segment, then dropped if it falls beyond the ends. A
      // bounded search would return an end point, which is not perpendicular.
      const double f = s.closestParam(from, true);
      if (f >= -kParamTol && f <= 1 + kParamTol)
        points.push_back(toWorld(s.pointAt(f)));
      if (s.isArc())
      {
        // The far side of the circle is perpendicular too.
        const OdGePoint2d c = s.center();
        const OdGeVector2d v = from - c;
        // Seen from the centre all directions are perpendicular, so no single far point exists.
        if (v.length() > kPointTol)
        {
          const OdGePoint2d q = c - v.normal() * s.radius();
          if (s.pointAt(s.closestParam(q)).distanceTo(q) < kPointTol)
            points.push_back(toWorld(q));
        }
      }
    }
    break;
  }
  case OdDb::kOsModeTan:
  {
    const OdGePoint2d from = toPlane(last);
    for (unsigned i = 0; i < n; ++i)
    {
      const OdDbBulgeSegment s = segmentAt(i);
      if (!s.isArc())
        continue;
      const OdGePoint2d c = s.center();
      const double r = s.radius(), d = from.distanceTo(c);
      // No tangent can be drawn from inside the circle, and acos below needs r / d to stay below
      // 1.
      if (d <= r)
        continue;
      // The radius to a tangent point meets the tangent at a right angle, so the angle at the
      // centre has cosine r / d. With radius 1 and distance 2 the points lie 60 degrees either
      // side of the line to the given point.
      const double base = angleOf(from - c), half = std::acos(r / d);
      for (double a : {base + half, base - half})
      {
        const OdGePoint2d q(c.x + r * std::cos(a), c.y + r * std::sin(a));
        if (s.pointAt(s.closestParam(q)).distanceTo(q) < kPointTol)
          points.push_back(toWorld(q));
      }
    }
    break;
  }
  default: break;
  }
  return eOk;
}

OdResult OdDbPolyline::subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                                        OdGsMarker, OdGsMarker) const
{
  return odDbIntersectByPieces(this, other, type, points);
}

OdResult OdDbPolyline::subGetPlane(OdGePlane& plane, bool& planar) const
{
  planar = true;
  // The plane passes through the point at the elevation above the plane origin, so it is defined
  // even without vertices.
  plane = OdGePlane(toWorld(OdGePoint2d()), m_normal);
  return eOk;
}

bool OdDbPolyline::subWorldDraw(OdGiWorldDraw* wd) const
{
  const unsigned n = numSegments();
  if (m_verts.empty())
    return true;
  OdGiWorldGeometry& geom = wd->geometry();
  if (!hasWidth())
  {
    // Runs of straight segments as one chain, arcs on their own.
    OdGePoint3dArray run{toWorld(m_verts.front().point)};
    auto flush = [&]() {
      // A run of one point is just the place where the next chain would start, so nothing is drawn
      // for it.
      if (run.size() > 1)
        geom.polyline(int(run.size()), run.data(), &m_normal);
    };
    for (unsigned i = 0; i < n; ++i)
    {
      const OdDbBulgeSegment s = segmentAt(i);
      if (!s.isArc())
      {
        run.push_back(toWorld(s.end));
        continue;
      }
      // The chain collected so far goes out before the arc, and a new one starts at the arc's end.
      flush();
      const OdGePoint3d c = toWorld(s.center());
      geom.circularArc(c, s.radius(), m_normal, (toWorld(s.start) - c).normal(), s.sweep());
      run.assign(1, toWorld(s.end));
    }
    flush();
    // The list is not empty here, so no segments means a single vertex, drawn as a point.
    if (n == 0)
      geom.polyline(1, run.data(), &m_normal);
    return true;
  }
  // Wide segments as filled bands, arcs cut into pieces.
  OdGiSubEntityTraits& traits = wd->subEntityTraits();
  // The caller's fill type is kept and put back after the loop, since bands must be filled
  // whatever it was.
  const OdGiFillType fill = traits.fillType();
  traits.setFillType(kOdGiFillAlways);
  for (unsigned i = 0; i < n; ++i)
  {
    const OdDbBulgeSegment s = segmentAt(i);
    if (s.isCoincident())
      continue;
    const Vertex& v = m_verts[i];
    // One step covers at most about a thirty-second of a half turn: a sweep of 1 radian gives 11
    // steps. A straight segment needs one.
    const int steps = s.isArc() ? std::max(2, int(std::fabs(s.sweep()) / (M_PI / 32)) + 1) : 1;
    OdGePoint3dArray left, right;
    for (int k = 0; k <= steps; ++k)
    {
      const double f = double(k) / steps;
      const OdGePoint2d p = s.pointAt(f);
      const OdGeVector2d d = s.derivAt(f).normal();
      // The width runs evenly from the start value to the end value, half of it on each side of
      // the curve.
      const double half = (v.startWidth + (v.endWidth - v.startWidth) * f) / 2;
      left.push_back(toWorld(p + OdGeVector2d(-d.y, d.x) * half));
      right.push_back(toWorld(p - OdGeVector2d(-d.y, d.x) * half));
    }
    OdGePoint3dArray band(left);
    // The right side is added backwards, so the outline goes up one side and down the other
    // without crossing itself.
    band.insert(band.end(), right.rbegin(), right.rend());
    geom.polygon(int(band.size()), band.data());
  }
  traits.setFillType(fill);
  return true;
}

void OdDbPolyline::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbCurve::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbPolyline");
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  f->wrInt32(90, OdInt32(m_verts.size()));
  // A closed polyline with plinegen set writes 1 + 128 = 129.
  f->wrInt16(70, OdInt16((m_closed ? 1 : 0) | (m_plinegen ? 128 : 0)));
  // Undo snapshots file closed objects too: no open check here.
  double width = m_verts.empty() ? m_constWidth : m_verts.front().startWidth;
  bool constant = true;
  for (const Vertex& v : m_verts)
    constant = constant && v.startWidth == width && v.endWidth == width;
  // Written ahead of the vertices because dxfInFields gives this width to each vertex as it
  // starts. A file gets it just when the widths agree, while other filers get the stored default
  // as it is.
  if (!file || constant)
    f->wrDouble(43, file ? width : m_constWidth);
  if (!file || m_elevation != 0)
    f->wrDouble(38, m_elevation);
  if (!file || m_thickness != 0)
    f->wrDouble(39, m_thickness);
  for (const Vertex& v : m_verts)
  {
    f->wrPoint2d(10, v.point);
    if (v.id != 0)
      f->wrInt32(91, v.id);
    // In a file, equal widths are covered by group 43 alone; other filers get both widths for each
    // vertex.
    if (!file || !constant)
    {
      f->wrDouble(40, v.startWidth);
      f->wrDouble(41, v.endWidth);
    }
    if (!file || v.bulge != 0)
      f->wrDouble(42, v.bulge);
  }
  f->wrNormal(210, m_normal);
}

OdResult OdDbPolyline::dxfInFields(OdDbDxfFiler* f)
{
  OdDbCurve::dxfInFields(f);
  // A file whose object lacks this marker gives none of its fields, which are needed.
  if (!f->atClassFields(L"AcDbPolyline"))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  // The vertices are collected apart and swapped in after the loop, so old ones do not mix with
  // those read.
  std::vector<Vertex> verts;
  double constWidth = 0;
  int flags = 0;
  // A file leaves out a zero elevation or thickness, so the old values must be cleared before
  // reading.
  m_normal = OdGeVector3d::kZAxis;
  m_elevation = m_thickness = 0;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 70: flags = f->rdInt16(); break;
    case 43: constWidth = f->rdDouble(); break;
    case 38: m_elevation = f->rdDouble(); break;
    case 39: m_thickness = f->rdDouble(); break;
    // Group 10 starts a new vertex with the constant width; the id, width and bulge groups after
    // it belong to that vertex.
    case 10:
    {
      Vertex v;
      v.point = f->rdPoint2d();
      v.startWidth = v.endWidth = constWidth;
      verts.push_back(v);
      break;
    }
    case 91:
      if (!verts.empty())
        verts.back().id = f->rdInt32();
      break;
    case 40:
      if (!verts.empty())
        verts.back().startWidth = f->rdDouble();
      break;
    case 41:
      if (!verts.empty())
        verts.back().endWidth = f->rdDouble();
      break;
    case 42:
      if (!verts.empty())
        verts.back().bulge = f->rdDouble();
      break;
    case 210: m_normal = f->rdVector3d(); break;
    default: break;
    }
  }
  // A normal of zero length cannot be normalized, so the Z axis takes its place.
  if (m_normal.isZeroLength())
    m_normal = OdGeVector3d::kZAxis;
  m_normal.normalize();
  m_closed = (flags & 1) != 0;
  m_plinegen = (flags & 128) != 0;
  m_constWidth = constWidth;
  m_verts.swap(verts);
  for (const Vertex& v : m_verts)
    if (!std::isfinite(v.point.x) || !std::isfinite(v.point.y) || !std::isfinite(v.bulge))
      return eBadDxfFile;
  // A polyline without vertices is no curve at all; a file holding one is refused there.
  return m_verts.empty() && f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
}

OdResult OdDbPolyline::convertTo(OdDb2dPolyline* target, bool transferId)
{
  // The target must be a new object outside a drawing, since it may take this one's place there.
  if (!target || target->database())
    return eInvalidInput;
  if (m_verts.empty())
    return eDegenerateGeometry;
  target->setPropertiesFrom(this);
  // The shape is copied while this polyline still holds its place; the hand-over comes after that,
  // and just on request.
  target->setFromPolyline(this);
  if (!transferId)
    return eOk;
  const OdResult r = handOverTo(target);
  if (r == eOk)
    target->subObjectAdded(); // its vertices join the drawing
  return r;
}

OdResult OdDbPolyline::convertFrom(OdDbEntity* source, bool transferId)
{
  OdDb2dPolyline* p2 = dynamic_cast<OdDb2dPolyline*>(source);
  // The same rule as in convertTo, seen from the receiving side: this object must not be in a
  // drawing yet.
  if (!p2 || database())
    return eInvalidInput;
  OdDbPolylinePtr curve = p2->curveAsPolyline();
  if (curve->numVerts() == 0)
    return eDegenerateGeometry;
  copyFrom(curve.get());
  // Comes after copyFrom, so the properties of the 2D polyline win over those of the temporary
  // curve.
  setPropertiesFrom(p2);
  if (!transferId)
    return eOk;
  // The vertices go with the 2D polyline that leaves the drawing.
  std::vector<OdDbObjectId> owned;
  // The ids are gathered before the hand-over, while the 2D polyline still has its place in the
  // drawing.
  p2->ownedObjects(owned);
  const OdResult r = p2->handOverTo(this);
  if (r != eOk)
    return r;
  // Runs just after a successful hand-over; a failed one returns above and leaves the vertices
  // alone. An id that does not open is passed over.
  for (OdDbObjectId id : owned)
    if (OdDbObjectPtr v = id.openObject(OdDb::kForWrite))
      v->erase();
  return eOk;
}
