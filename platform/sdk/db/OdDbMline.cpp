/*
 * Models a multiline as a chain of vertices in one plane, with parallel elements whose offsets
 * come from a multiline style. Edits change vertices or settings and then call recompute(), which
 * rebuilds the direction, miter and miter distances stored at the vertices. Drawing, extents and
 * exploding take their points from lines() and capArcs(), drawing also from fillShapes(), and the
 * closest-point search from lines(). Reading fields is different: it takes the vertex data as it
 * comes, without recomputing.
 */
#include "OdDbMline.h"

#include "OdDbArc.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbFiler.h"
#include "OdDbLine.h"
#include "OdDbMlineStyle.h"
#include "OdDbValueChecks.h"
#include "OdGeCircArc3d.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGiSubEntityTraits.h"
#include "OdGiWorldDraw.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

VYRX_DEFINE_MEMBERS2(OdDbMline, OdDbEntity, L"MLINE", L"");

namespace
{
// Bits of m_flags, written under group code 71. kHasVertices is worked out from the vertex list
// when writing, whatever the member holds.
enum Flags : OdInt16
{
  kHasVertices = 1,
  kClosed = 2,
  kNoStartCaps = 4,
  kNoEndCaps = 8
};
} // namespace

OdDbObjectId OdDbMline::style() const { assertReadEnabled(); return m_style; }
void OdDbMline::setStyle(OdDbObjectId s)
{
  assertWriteEnabled();
  m_style = s;
  // The name is kept beside the id so that it can still be written when the style does not open.
  // An id that opens no style leaves the former name in place.
  if (OdDbMlineStylePtr style = OdDbMlineStyle::cast(s.openObject().get()))
    m_styleName = style->name();
  recompute();
}
double OdDbMline::scale() const { assertReadEnabled(); return m_scale; }
void OdDbMline::setScale(double s)
{
  // Checked ahead of the write assertion, so a bad number leaves the multiline unchanged.
  odDbCheckFinite(s);
  assertWriteEnabled();
  m_scale = s;
  recompute();
}
OdInt8 OdDbMline::justification() const { assertReadEnabled(); return m_justification; }
void OdDbMline::setJustification(OdInt8 j)
{
  if (j < kTop || j > kBottom)
    throw OdError(eInvalidInput, L"Justification");
  assertWriteEnabled();
  m_justification = j;
  recompute();
}
OdGeVector3d OdDbMline::normal() const { assertReadEnabled(); return m_normal; }
void OdDbMline::setNormal(const OdGeVector3d& n)
{
  odDbCheckFinite(n);
  if (n.isZeroLength())
    throw OdError(eInvalidInput, L"Zero normal");
  assertWriteEnabled();
  // Must be of unit length: onPlane() and recompute() project with plain dot products and do not
  // divide by its length.
  m_normal = n.normal();
  recompute();
}
bool OdDbMline::closedMline() const { assertReadEnabled(); return (m_flags & kClosed) != 0; }
void OdDbMline::setClosedMline(bool c)
{
  assertWriteEnabled();
  m_flags = OdInt16(c ? m_flags | kClosed : m_flags & ~kClosed);
  recompute();
}
bool OdDbMline::supressStartCaps() const { assertReadEnabled(); return (m_flags & kNoStartCaps) != 0; }
// No recompute() here: the cap flags are looked at only when lines() and capArcs() build the caps.
void OdDbMline::setSupressStartCaps(bool s) { assertWriteEnabled(); m_flags = OdInt16(s ? m_flags | kNoStartCaps : m_flags & ~kNoStartCaps); }
bool OdDbMline::supressEndCaps() const { assertReadEnabled(); return (m_flags & kNoEndCaps) != 0; }
void OdDbMline::setSupressEndCaps(bool s) { assertWriteEnabled(); m_flags = OdInt16(s ? m_flags | kNoEndCaps : m_flags & ~kNoEndCaps); }
int OdDbMline::numVertices() const { assertReadEnabled(); return int(m_vertices.size()); }
int OdDbMline::numElements() const
{
  assertReadEnabled();
  // The first vertex speaks for all of them; without vertices the count is the one found by the
  // last recompute() or read from the fields.
  return m_vertices.empty() ? m_styleElements : int(m_vertices.front().elementParams.size());
}

OdGePoint3d OdDbMline::vertexAt(int i) const
{
  assertReadEnabled();
  if (i < 0 || i >= int(m_vertices.size()))
    throw OdError(eInvalidIndex);
  return m_vertices[size_t(i)].point;
}
OdGeVector3d OdDbMline::axisAt(int i) const
{
  // Called for its read assertion and its index check, which raises eInvalidIndex; the point is
  // not used.
  vertexAt(i);
  return m_vertices[size_t(i)].direction;
}
OdGeVector3d OdDbMline::miterAt(int i) const
{
  vertexAt(i);
  return m_vertices[size_t(i)].miter;
}

// Drops the point along the normal onto the plane through the first vertex. With the normal along
// z and the first vertex at z = 2, (5, 5, 7) becomes (5, 5, 2). While there are no vertices the
// point passes unchanged and so fixes the plane.
OdGePoint3d OdDbMline::onPlane(const OdGePoint3d& p) const
{
  if (m_vertices.empty())
    return p;
  const OdGePoint3d& origin = m_vertices.front().point;
  return p - m_normal * (p - origin).dotProduct(m_normal);
}

void OdDbMline::appendSeg(const OdGePoint3d& p)
{
  odDbCheckFinite(p);
  assertWriteEnabled();
  Vertex v;
  v.point = onPlane(p);
  m_vertices.push_back(v);
  // The vertex before the new one changes too, as it now has an outgoing segment and perhaps a
  // corner miter.
  recompute();
}

void OdDbMline::moveVertexAt(int i, const OdGePoint3d& p)
{
  odDbCheckFinite(p);
  vertexAt(i);
  assertWriteEnabled();
  // A lone vertex may go anywhere, since it defines the plane. With others present even the first
  // one is held to the plane they share.
  m_vertices[size_t(i)].point = i == 0 && m_vertices.size() == 1 ? p : onPlane(p);
  recompute();
}

void OdDbMline::removeLastSeg(OdGePoint3d& last)
{
  assertWriteEnabled();
  if (m_vertices.empty())
    throw OdError(eInvalidIndex);
  // Handed out before the pop, which destroys the vertex.
  last = m_vertices.back().point;
  m_vertices.pop_back();
  recompute();
}

void OdDbMline::setDatabaseDefaults(OdDbDatabase* given, bool doSubents)
{
  OdDbEntity::setDatabaseDefaults(given, doSubents);
  // The given database comes before the object's own; with neither, only the defaults of the base
  // class are applied.
  OdDbDatabase* db = given ? given : database();
  if (!db)
    return;
  assertWriteEnabled();
  m_style = db->getCMLSTYLE();
  if (OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_style.openObject().get()))
    m_styleName = style->name();
  m_scale = db->getCMLSCALE();
  const OdInt16 j = db->getCMLJUST();
  // Tested as a 16-bit value before it is narrowed, so a large number cannot wrap round into the
  // valid range. Others fall back to kTop.
  m_justification = OdInt8(j >= kTop && j <= kBottom ? j : OdInt16(kTop));
  recompute();
}

// The offsets of the style's elements, shifted by the justification, times the scale.
std::vector<double> OdDbMline::elementOffsets() const
{
  std::vector<double> offsets;
  if (OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_style.openObject().get()))
    for (int i = 0; i < style->numElements(); ++i)
    {
      double offset;
      OdCmColor color;
      OdDbObjectId linetype;
      style->getElementAt(i, offset, color, linetype);
      offsets.push_back(offset);
    }
  // With no elements minmax_element would return the end, which must not be dereferenced below.
  if (offsets.empty())
    return offsets;
  const auto range = std::minmax_element(offsets.begin(), offsets.end());
  // kTop puts the largest offset on the vertices, kBottom the smallest. Offsets 0.5 and -0.5 at
  // scale 20 become 0 and -20 for kTop, 20 and 0 for kBottom, and 10 and -10 otherwise.
  const double shift = m_justification == kTop ? -*range.second : m_justification == kBottom ? -*range.first : 0.0;
  for (double& offset : offsets)
    offset = (offset + shift) * m_scale;
  return offsets;
}

// Has to follow a change to the points, the closed flag, style, scale, justification or normal. It
// rewrites direction, miter and the first parameter of the elements; the later parameters, which
// tell where the pieces start and stop, are kept while the element count stays the same.
void OdDbMline::recompute()
{
  const std::vector<double> offsets = elementOffsets();
  m_styleElements = int(offsets.size());
  const size_t n = m_vertices.size();
  if (n == 0)
    return;
  const bool closed = (m_flags & kClosed) != 0 && n > 2;
  // The direction of each segment in the plane; a repeated point takes the direction of a
  // neighbouring segment, a lone point one across the normal.
  std::vector<OdGeVector3d> dirs(n);
  for (size_t i = 0; i < n; ++i)
  {
    // The value n stands for no next vertex: the last one of an open multiline gets a zero
    // direction here and is filled in below.
    const size_t next = i + 1 < n ? i + 1 : (closed ? 0 : n);
    OdGeVector3d d = next < n ? m_vertices[next].point - m_vertices[i].point : OdGeVector3d();
    // Taking out the part along the normal keeps the directions in the plane even when the points
    // are not quite in it.
    d -= m_normal * d.dotProduct(m_normal);
    dirs[i] = d.length() > 1e-12 ? d.normal() : OdGeVector3d();
  }
  // The first pass carries directions forward and fills a gap from the segment after it. The
  // second lets a point use a following direction that was itself filled in during the first.
  for (size_t pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < n; ++i)
      if (dirs[i].isZeroLength())
      {
        if (i > 0 && !dirs[i - 1].isZeroLength())
          dirs[i] = dirs[i - 1];
        else if (i + 1 < n && !dirs[i + 1].isZeroLength())
          dirs[i] = dirs[i + 1];
      }
  for (OdGeVector3d& d : dirs)
    if (d.isZeroLength())
      d = m_normal.perpVector().normal();
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_style.openObject().get());
  for (size_t i = 0; i < n; ++i)
  {
    Vertex& v = m_vertices[i];
    // The side positive offsets go to: with the normal along z and a segment along x this is y,
    // the left of the writing direction seen from above.
    const OdGeVector3d out = m_normal.crossProduct(dirs[i]);
    OdGeVector3d miter = out;
    const bool hasIncoming = i > 0 || closed;
    if (hasIncoming)
    {
      // At the first vertex of a closed multiline the incoming segment is the closing one, which
      // is stored at the last vertex.
      const OdGeVector3d in = m_normal.crossProduct(dirs[i > 0 ? i - 1 : n - 1]);
      // The sum of two unit sides halves the angle between them. Turning from x to y the sides are
      // (0, 1, 0) and (-1, 0, 0), so the miter is (-0.707, 0.707, 0).
      const OdGeVector3d sum = in + out;
      // A segment that turns back has no bisector: the miter is the outgoing side.
      if (sum.length() > 1e-9)
        miter = sum.normal();
    }
    // The open ends lie at the style's start and end angles, measured from the line.
    const bool start = !closed && i == 0, end = !closed && i + 1 == n && n > 1;
    if (style && (start || end))
    {
      const double angle = start ? style->startAngle() : style->endAngle();
      // An angle with almost no sine would lay the end along the line itself, so it is ignored and
      // the end stays square. At 90 degrees the formula gives the plain side direction.
      if (std::isfinite(angle) && std::fabs(std::sin(angle)) > 1e-3)
        miter = (dirs[i] * std::cos(angle) + out * std::sin(angle)).normal();
    }
    v.direction = dirs[i];
    v.miter = miter;
    // Both vectors are of unit length, so this is the sine of the angle between them. Dividing by
    // it keeps the elements at their true distance from the axis: at a right-angled corner an
    // offset of 10 becomes 10 / 0.7071 = 14.14 along the miter.
    double sine = miter.crossProduct(dirs[i]).length();
    if (sine < 1e-9)
      sine = 1.0;
    // A vertex keeps its pieces while the style keeps its element count; a new one draws
    // every element along the whole segment.
    if (v.elementParams.size() != offsets.size())
      v.elementParams.assign(offsets.size(), std::vector<double>{0.0, 0.0});
    // Sized on its own, because fields read in may have given fewer fill lists than element lists.
    if (v.fillParams.size() != offsets.size())
      v.fillParams.assign(offsets.size(), std::vector<double>());
    for (size_t k = 0; k < offsets.size(); ++k)
    {
      std::vector<double>& params = v.elementParams[k];
      if (params.empty())
        params = {0.0, 0.0};
      // Only the miter distance in front is replaced. In the default {0, 0} the second number is
      // the position where the piece begins, and with no partner it runs to the segment's end.
      params.front() = offsets[k] / sine;
    }
  }
}

void OdDbMline::getParametersAt(int index, OdMLSegmentArray& params) const
{
  vertexAt(index);
  const Vertex& v = m_vertices[size_t(index)];
  params.clear();
  for (size_t k = 0; k < v.elementParams.size(); ++k)
  {
    OdMLSegment segment;
    segment.m_SegParams = v.elementParams[k];
    // The fill lists may be fewer than the elements; a missing one leaves the segment's fill
    // parameters empty.
    if (k < v.fillParams.size())
      segment.m_AreaFillParams = v.fillParams[k];
    params.push_back(segment);
  }
}

void OdDbMline::setParametersAt(int index, const OdMLSegmentArray& params)
{
  vertexAt(index);
  Vertex& v = m_vertices[size_t(index)];
  // All checks come before the first assignment, so a refused call changes nothing.
  if (params.size() != v.elementParams.size())
    throw OdError(eInvalidInput, L"One parameter entry per element");
  for (const OdMLSegment& segment : params)
  {
    for (double value : segment.m_SegParams)
      odDbCheckFinite(value);
    for (double value : segment.m_AreaFillParams)
      odDbCheckFinite(value);
  }
  assertWriteEnabled();
  for (size_t k = 0; k < params.size(); ++k)
  {
    // Stored as given, first number included, and without recompute(); the next recompute() sets
    // that number to the miter distance again.
    v.elementParams[k] = params[k].m_SegParams;
    v.fillParams[k] = params[k].m_AreaFillParams;
  }
}

// Where an element crosses the miter of a vertex. An empty parameter list counts as distance 0,
// which is the vertex itself.
OdGePoint3d OdDbMline::elementPointAt(int vertex, int element) const
{
  vertexAt(vertex);
  const Vertex& v = m_vertices[size_t(vertex)];
  if (element < 0 || element >= int(v.elementParams.size()))
    throw OdError(eInvalidIndex);
  const std::vector<double>& params = v.elementParams[size_t(element)];
  return v.point + v.miter * (params.empty() ? 0.0 : params.front());
}

// The pieces of one element: each pair of positions after the miter distance is a drawn
// piece along the segment from the element's start, a last one alone runs to the segment's
// end. Pieces are cut to the segment, except before the first and after the last vertex of an
// open multiline; consecutive pieces that meet make one row of points.
void OdDbMline::addElementPieces(int k, std::vector<std::vector<OdGePoint3d>>& out) const
{
  const int n = int(m_vertices.size());
  const bool closed = (m_flags & kClosed) != 0;
  std::vector<OdGePoint3d> row;
  // Closes the current row of points; a single point is no line and is discarded.
  auto flush = [&]() {
    if (row.size() > 1)
      out.push_back(row);
    row.clear();
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (int i = 0; i < n; ++i)
  {
    const Vertex& v = m_vertices[size_t(i)];
    // Vertices read from fields may differ in their element count, so the element is looked up at
    // each one.
    if (k >= int(v.elementParams.size()))
      continue;
    const bool last = i == n - 1;
    if (last && !closed && n < 2)
      continue;
    const OdGePoint3d start = elementPointAt(i, k);
    const bool hasEnd = !last || closed;
    const int next = last ? 0 : i + 1;
    if (hasEnd && k >= int(m_vertices[size_t(next)].elementParams.size()))
      continue;
    const OdGePoint3d end = hasEnd ? elementPointAt(next, k) : start;
    // Measured along this element and not along the axis: at a corner the inner elements are
    // shorter than the outer ones, and the positions count from the element's own start.
    const double length = start.distanceTo(end);
    // The infinite limits let a piece reach out before the first vertex or beyond the last one of
    // an open multiline; everywhere else pieces are cut to the segment.
    const double low = !closed && i == 0 ? -inf : 0.0;
    const double high = hasEnd ? length : inf;
    const std::vector<double>& p = v.elementParams[size_t(k)];
    // Index 0 is the miter distance, so the pairs begin at 1. On an element 10 long {14.1, 0, 3,
    // 5} draws 0 to 3 and, since 5 has no partner, 5 to 10, which leaves a gap of 2.
    for (size_t j = 1; j < p.size(); j += 2)
    {
      const bool toEnd = j + 1 >= p.size();
      if (toEnd && !hasEnd)
        break; // the element stops at the last vertex
      const double a = std::max(p[j], low);
      const double b = std::min(toEnd ? length : p[j + 1], high);
      // Written as a negation so that a NaN position is skipped along with empty and reversed
      // pieces.
      if (!(b - a > 1e-10))
        continue;
      const OdGePoint3d from = start + v.direction * a;
      // A piece that reaches the end takes the exact end point. The next segment starts from that
      // same point, so the row goes on unbroken round the corner.
      const OdGePoint3d to = toEnd || std::fabs(b - length) <= 1e-10 ? end : start + v.direction * b;
      if (row.empty() || row.back().distanceTo(from) > 1e-9)
      {
        flush();
        row.push_back(from);
      }
      row.push_back(to);
    }
  }
  flush();
}

// Gives the elements' rows first, then the straight caps on request. Fewer than two vertices give
// nothing. The round caps are not among them; they come from capArcs().
std::vector<std::vector<OdGePoint3d>> OdDbMline::lines(bool withCaps) const
{
  std::vector<std::vector<OdGePoint3d>> out;
  const int n = int(m_vertices.size());
  if (n < 2)
    return out;
  const int elements = int(m_vertices.front().elementParams.size());
  const bool closed = (m_flags & kClosed) != 0;
  for (int k = 0; k < elements; ++k)
    addElementPieces(k, out);
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_style.openObject().get());
  // A straight cap joins the first and the last element in the style's order, so it needs two
  // elements and an open end.
  if (withCaps && style && !closed && elements > 1)
  {
    if ((style->flags() & OdDbMlineStyle::kStartSquareCap) && !(m_flags & kNoStartCaps))
      out.push_back({elementPointAt(0, 0), elementPointAt(0, elements - 1)});
    if ((style->flags() & OdDbMlineStyle::kEndSquareCap) && !(m_flags & kNoEndCaps))
      out.push_back({elementPointAt(n - 1, 0), elementPointAt(n - 1, elements - 1)});
  }
  return out;
}

OdGePoint3d OdDbMline::getClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& normal, bool,
                                         bool excludeCaps) const
{
  assertReadEnabled();
  if (m_vertices.empty())
    return point;
  // The point seen along the given direction onto the multiline's plane.
  const OdGePoint3d origin = m_vertices.front().point;
  OdGeVector3d along = normal.isZeroLength() ? m_normal : normal.normal();
  const double across = along.dotProduct(m_normal);
  // A direction lying in the plane never meets it, and the division below would be by almost zero;
  // the point is then dropped along the normal.
  if (std::fabs(across) < 1e-9)
    along = m_normal;
  const OdGePoint3d onPlane = point - along * ((point - origin).dotProduct(m_normal) / along.dotProduct(m_normal));
  std::vector<std::vector<OdGePoint3d>> rows = lines(!excludeCaps);
  // With nothing to draw, as for a single vertex or without elements, the search runs on the line
  // through the vertices.
  if (rows.empty())
  {
    std::vector<OdGePoint3d> axis;
    for (const Vertex& v : m_vertices)
      axis.push_back(v.point);
    if ((m_flags & kClosed) && axis.size() > 2)
      axis.push_back(axis.front());
    rows.push_back(axis);
  }
  // There is a point to start from: rows from lines() have at least two, and the axis has one per
  // vertex.
  OdGePoint3d best = rows.front().front();
  double bestDistance = std::numeric_limits<double>::infinity();
  auto consider = [&](const OdGePoint3d& candidate) {
    const double d = candidate.distanceTo(onPlane);
    if (d < bestDistance)
    {
      bestDistance = d;
      best = candidate;
    }
  };
  for (const std::vector<OdGePoint3d>& row : rows)
  {
    // Needed for an axis of one vertex, which has no segments for the loop below.
    consider(row.front());
    for (size_t i = 0; i + 1 < row.size(); ++i)
    {
      const OdGeVector3d d = row[i + 1] - row[i];
      const double len2 = d.lengthSqrd();
      // The foot of the perpendicular as a fraction of the segment, held between its ends. A
      // segment without length uses its start.
      const double t = len2 > 0.0 ? std::min(1.0, std::max(0.0, (onPlane - row[i]).dotProduct(d) / len2)) : 0.0;
      consider(row[i] + d * t);
    }
  }
  return best;
}

std::vector<OdDbMline::CapArc> OdDbMline::capArcs() const
{
  std::vector<CapArc> arcs;
  const int n = int(m_vertices.size());
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_style.openObject().get());
  if (n < 2 || !style || (m_flags & kClosed))
    return arcs;
  const int elements = int(m_vertices.front().elementParams.size());
  const OdUInt16 flags = style->flags();
  // At each end: the outer elements joined by a round cap, each inner pair by an inner arc;
  // the arcs bulge away from the multiline.
  auto addEnd = [&](int vertex, bool round, bool inner, const OdGeVector3d& away) {
    const int pairs = elements / 2;
    // Without a round cap the outer pair is skipped; without inner arcs the loop ends after it.
    // Four elements pair up as 0 with 3 and 1 with 2; of five, the middle one stays free.
    for (int k = round ? 0 : 1; k < pairs && (k == 0 || inner); ++k)
    {
      const OdGePoint3d a = elementPointAt(vertex, k), b = elementPointAt(vertex, elements - 1 - k);
      const OdGeVector3d chord = b - a;
      if (chord.length() < 1e-12)
        continue;
      // Perpendicular to the chord within the plane, but on either side of it, hence the turn
      // towards the outside.
      OdGeVector3d bulge = m_normal.crossProduct(chord).normal();
      if (bulge.dotProduct(away) < 0)
        bulge = -bulge;
      // The middle point lies half a chord away from the chord's centre, which makes the arc a
      // half circle.
      arcs.push_back({a, a + chord / 2 + bulge * (chord.length() / 2), b});
    }
  };
  if (!(m_flags & kNoStartCaps))
    addEnd(0, (flags & OdDbMlineStyle::kStartRoundCap) != 0, (flags & OdDbMlineStyle::kStartInnerArcs) != 0,
           -m_vertices.front().direction);
  if (!(m_flags & kNoEndCaps))
    addEnd(n - 1, (flags & OdDbMlineStyle::kEndRoundCap) != 0, (flags & OdDbMlineStyle::kEndInnerArcs) != 0,
           m_vertices.back().direction);
  return arcs;
}

// One four-sided shape per segment between the first and the last element. The stored fill
// parameters play no part in it.
std::vector<std::vector<OdGePoint3d>> OdDbMline::fillShapes() const
{
  std::vector<std::vector<OdGePoint3d>> shapes;
  const int n = int(m_vertices.size());
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_style.openObject().get());
  if (n < 2 || !style || !style->filled() || m_vertices.front().elementParams.size() < 2)
    return shapes;
  const int last = int(m_vertices.front().elementParams.size()) - 1;
  // The closing segment is filled only from three vertices on, and its end index wraps round to 0.
  const int segments = (m_flags & kClosed) && n > 2 ? n : n - 1;
  for (int i = 0; i < segments; ++i)
  {
    const int j = (i + 1) % n;
    // Goes out along one side and back along the other, so that the outline does not cross itself.
    shapes.push_back({elementPointAt(i, 0), elementPointAt(j, 0), elementPointAt(j, last), elementPointAt(i, last)});
  }
  return shapes;
}

bool OdDbMline::subWorldDraw(OdGiWorldDraw* wd) const
{
  assertReadEnabled();
  const std::vector<std::vector<OdGePoint3d>> shapes = fillShapes();
  if (!shapes.empty())
  {
    OdGiSubEntityTraits& traits = wd->subEntityTraits();
    // Saved and put back after the filling, so that the lines and caps drawn next keep the
    // entity's own traits.
    const OdGiFillType fill = traits.fillType();
    const std::uint32_t color = traits.trueColor();
    // A fill colour by layer or by block leaves the colour already set in the traits.
    if (OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_style.openObject().get()))
      if (!style->fillColor().isByLayer() && !style->fillColor().isByBlock())
        traits.setTrueColor(style->fillColor().color());
    traits.setFillType(kOdGiFillAlways);
    for (const std::vector<OdGePoint3d>& shape : shapes)
      wd->geometry().polygon(int(shape.size()), shape.data());
    traits.setFillType(fill);
    traits.setTrueColor(color);
  }
  for (const std::vector<OdGePoint3d>& line : lines())
    if (line.size() > 1)
      wd->geometry().polyline(int(line.size()), line.data(), &m_normal);
  for (const CapArc& arc : capArcs())
    wd->geometry().circularArc(arc.start, arc.mid, arc.end);
  return true;
}

OdResult OdDbMline::subGetGeomExtents(OdGeExtents3d& extents) const
{
  assertReadEnabled();
  if (m_vertices.empty())
    return eInvalidExtents;
  extents = OdGeExtents3d();
  // The vertices count as well: the justification can move the elements off them, and a single
  // vertex has no lines at all.
  for (const Vertex& v : m_vertices)
    extents.addPoint(v.point);
  for (const std::vector<OdGePoint3d>& line : lines())
    for (const OdGePoint3d& p : line)
      extents.addPoint(p);
  for (const CapArc& cap : capArcs())
  {
    // The arc bulges past its two ends, so its own extents are needed and not just its points.
    extents.addExt(OdGeCircArc3d(cap.start, cap.mid, cap.end).getGeomExtents());
  }
  return eOk;
}

OdResult OdDbMline::subTransformBy(const OdGeMatrix3d& x)
{
  OdGeVector3d n = m_normal;
  n.transformBy(x);
  // Tested before the first change, so a transform that flattens the normal leaves the multiline
  // as it was.
  if (n.isZeroLength())
    return eInvalidInput;
  // The offsets follow the scale of the transform; under a mirror the normal turns over, so
  // that each element keeps its mirrored side.
  OdGeVector3d side = m_normal.perpVector();
  side.transformBy(x);
  // The scale is measured on one direction in the plane: doubling the size gives 2, and the
  // offsets double through m_scale.
  const double factor = side.length() / m_normal.perpVector().length();
  const bool mirrored = x.det() < 0;
  for (Vertex& v : m_vertices)
    v.point.transformBy(x);
  // Mirrored in x, a normal along z stays along z and is turned to -z here. A segment along x then
  // runs along -x, and its side, the product of the two, is still y.
  m_normal = mirrored ? -n.normal() : n.normal();
  m_scale *= factor;
  // Directions and miters are not transformed but built afresh from the moved points.
  recompute();
  return eOk;
}

// Gives a line for each straight stretch, caps included, and an arc for each round cap; the
// filling gives no entity.
OdResult OdDbMline::subExplode(OdRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  for (const std::vector<OdGePoint3d>& line : lines())
    for (size_t i = 0; i + 1 < line.size(); ++i)
    {
      OdDbLinePtr piece = OdDbLine::createObject();
      piece->setPropertiesFrom(this);
      piece->setStartPoint(line[i]);
      piece->setEndPoint(line[i + 1]);
      piece->setNormal(m_normal);
      entitySet.push_back(OdRxObjectPtr(piece.get()));
    }
  // The cap arcs, in the plane's own coordinates for their angles.
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  // The angle of a point as seen from the centre, in the axes of the plane that belongs to the
  // normal.
  auto angleOf = [&](const OdGePoint3d& p, const OdGePoint3d& c) {
    OdGeVector3d v = p - c;
    v.transformBy(toPlane);
    return std::atan2(v.y, v.x);
  };
  for (const CapArc& cap : capArcs())
  {
    const OdGeCircArc3d geo(cap.start, cap.mid, cap.end);
    // The arc entity runs counterclockwise about m_normal. When the circle through the three
    // points turns the other way, start and end change places, or the opposite half would be
    // drawn.
    const bool forward = geo.normal().dotProduct(m_normal) > 0;
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setPropertiesFrom(this);
    arc->setNormal(m_normal);
    arc->setCenter(geo.center());
    arc->setRadius(geo.radius());
    arc->setStartAngle(angleOf(forward ? cap.start : cap.end, geo.center()));
    arc->setEndAngle(angleOf(forward ? cap.end : cap.start, geo.center()));
    entitySet.push_back(OdRxObjectPtr(arc.get()));
  }
  return eOk;
}

OdResult OdDbMline::subGetGripPoints(OdGePoint3dArray& points) const
{
  // One point per vertex in order, so an index here is a vertex index in subMoveStretchPointsAt().
  for (const Vertex& v : m_vertices)
    points.push_back(v.point);
  return eOk;
}

OdResult OdDbMline::subGetStretchPoints(OdGePoint3dArray& points) const
{
  return subGetGripPoints(points);
}

OdResult OdDbMline::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  // Indices outside the list are passed over. The part of the offset along the normal is lost in
  // onPlane(), and one recompute() after the loop serves all moved vertices.
  for (int i : indices)
    if (i >= 0 && i < int(m_vertices.size()))
      m_vertices[size_t(i)].point = onPlane(m_vertices[size_t(i)].point + offset);
  recompute();
  return eOk;
}

OdResult OdDbMline::subGetPlane(OdGePlane& plane, bool& planar) const
{
  planar = true;
  // Without vertices the plane passes through the origin.
  plane = OdGePlane(m_vertices.empty() ? OdGePoint3d() : m_vertices.front().point, m_normal);
  return eOk;
}

void OdDbMline::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbEntity::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbMline");
  OdString name = m_styleName;
  // The style's present name wins over the stored one, so a renamed style is written correctly.
  if (OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_style.openObject().get()))
    name = style->name();
  f->wrString(2, name);
  f->wrObjectId(340, m_style);
  f->wrDouble(40, m_scale);
  f->wrInt16(70, m_justification);
  f->wrInt16(71, OdInt16(m_vertices.empty() ? m_flags & ~kHasVertices : m_flags | kHasVertices));
  f->wrInt16(72, OdInt16(m_vertices.size()));
  const int elements = m_vertices.empty() ? m_styleElements : int(m_vertices.front().elementParams.size());
  f->wrInt16(73, OdInt16(elements));
  // The first vertex is written twice, here and in the loop below; dxfInFields() takes the points
  // from the loop's code 11 alone.
  f->wrPoint3d(10, m_vertices.empty() ? OdGePoint3d() : m_vertices.front().point);
  f->wrVector3d(210, m_normal);
  // The order matters to the reader: 11 opens a vertex, 74 opens an element's parameters and 75
  // its fill list, and the values after them go to the one opened last.
  for (const Vertex& v : m_vertices)
  {
    f->wrPoint3d(11, v.point);
    f->wrVector3d(12, v.direction);
    f->wrVector3d(13, v.miter);
    for (size_t k = 0; k < v.elementParams.size(); ++k)
    {
      f->wrInt16(74, OdInt16(v.elementParams[k].size()));
      for (double p : v.elementParams[k])
        f->wrDouble(41, p);
      const std::vector<double> none;
      // A missing fill list is written as a count of 0, so that the 74 and 75 groups stay paired.
      const std::vector<double>& fill = k < v.fillParams.size() ? v.fillParams[k] : none;
      f->wrInt16(75, OdInt16(fill.size()));
      for (double p : fill)
        f->wrDouble(42, p);
    }
  }
}

OdResult OdDbMline::dxfInFields(OdDbDxfFiler* f)
{
  OdDbEntity::dxfInFields(f);
  // Missing class fields make a file bad, while other filers may come without them and leave the
  // object as it is.
  if (!f->atClassFields(L"AcDbMline"))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  // Vertices are appended below, and a missing 340 must not leave the style of an earlier state.
  m_vertices.clear();
  m_style = OdDbObjectId();
  // A vertex begins with its point: the parts of one whose point was lost (a second direction
  // for the vertex before) are not the vertex before's.
  bool directed = false, lost = false, mitered = true;
  // Every vertex gives its miter direction: one that lost it has no shape another reader would
  // keep (it rebuilds the whole multiline), so it goes.
  auto dropUnmitered = [&]() {
    if (mitered || m_vertices.empty())
      return;
    m_vertices.pop_back();
    f->repaired(OdString(QCoreApplication::translate("OdDbMline", "a vertex without its miter direction was dropped")));
  };
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    // A second direction with no point between means that the new vertex lost its point. Its
    // fields are then ignored until the next code 11.
    if (code == 12 && directed && !lost)
    {
      lost = true;
      f->repaired(OdString(QCoreApplication::translate("OdDbMline", "a vertex without its point was dropped")));
    }
    Vertex* v = m_vertices.empty() || lost ? nullptr : &m_vertices.back();
    switch (code)
    {
    case 2: m_styleName = f->rdString(); break;
    case 340: m_style = f->rdObjectId(); break;
    case 40: m_scale = f->rdDouble(); break;
    case 70: m_justification = OdInt8(f->rdInt16()); break;
    case 71: m_flags = f->rdInt16(); break;
    case 73: m_styleElements = f->rdInt16(); break;
    case 210: m_normal = f->rdVector3d(); break;
    case 11:
      // Judges the vertex before, so it has to run ahead of the new entry; the call after the loop
      // does the same for the last vertex.
      dropUnmitered();
      m_vertices.emplace_back();
      m_vertices.back().point = f->rdPoint3d();
      directed = lost = mitered = false;
      break;
    case 12:
      directed = true;
      if (v)
        v->direction = f->rdVector3d();
      break;
    case 13:
      if (v)
      {
        v->miter = f->rdVector3d();
        mitered = true;
      }
      break;
    // The counts under 74 and 75 are not used: each only opens a new list, which grows with the
    // values that follow.
    case 74: if (v) v->elementParams.emplace_back(); break;
    case 41: if (v && !v->elementParams.empty()) v->elementParams.back().push_back(f->rdDouble()); break;
    case 75: if (v) v->fillParams.emplace_back(); break;
    case 42: if (v && !v->fillParams.empty()) v->fillParams.back().push_back(f->rdDouble()); break;
    default: break;
    }
  }
  dropUnmitered();
  // A zero normal would leave the multiline without a plane, so the z axis takes its place.
  if (m_normal.isZeroLength())
    m_normal = OdGeVector3d::kZAxis;
  if (m_justification < kTop || m_justification > kBottom)
    m_justification = kTop;
  // Without a recompute() the directions, miters and parameters stay as they were read until the
  // next edit.
  return eOk;
}
