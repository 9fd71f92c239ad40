/*
 * Offsets a polyline by shifting each segment sideways on its own and then mending the corners. A
 * positive distance lies to the right of the direction of travel. The run collects the shifted
 * segments as pieces, and each fitting pass starts again from those unfitted segments, rewriting
 * only the pieces' ends and the gaps between them. When a pass turns a straight piece round, that
 * piece is dropped and the rest are fitted again; once none is turned, the new polyline is built
 * from the ends and gaps.
 */
#include "VyPolylineOffset.h"

#include "OdDbBulgeSegment.h"

#include <cmath>
#include <vector>

namespace
{
const double kPointTol = 1e-8;

// One offset segment with the source segment it came from.
struct Piece
{
  OdDbBulgeSegment seg;   // the offset segment, before its ends are fitted
  OdDbBulgeSegment src;   // the source segment
  unsigned index;         // its vertex index in the source
  OdGePoint2d start, end; // the ends after fitting
};

// A vector of zero length comes back unchanged, which avoids dividing by zero.
OdGeVector2d unit(const OdGeVector2d& v)
{
  const double l = v.length();
  return l > 0 ? v / l : v;
}

OdGeVector2d tangentAt(const OdDbBulgeSegment& s, double at) { return unit(s.derivAt(at)); }

// False when an arc shrinks to nothing. A counterclockwise arc (positive bulge) has its centre on
// the left, so a move to the right widens it: radius 5 with distance 2 gives 7, while a clockwise
// one gives 3. Scaling both ends about the centre keeps the swept angle, so the copied bulge still
// holds.
bool offsetSegment(const OdDbBulgeSegment& s, double d, OdDbBulgeSegment& o)
{
  o = s;
  if (!s.isArc())
  {
    const OdGeVector2d t = unit(s.end - s.start);
    const OdGeVector2d right(t.y, -t.x);
    o.start = s.start + right * d;
    o.end = s.end + right * d;
    return true;
  }
  const OdGePoint2d c = s.center();
  const double r = s.radius(), nr = s.bulge > 0 ? r + d : r - d;
  if (nr <= kPointTol)
    return false;
  o.start = c + (s.start - c) * (nr / r);
  o.end = c + (s.end - c) * (nr / r);
  return true;
}

// The vertices that run from one piece's end to the next piece's start, with the bulge of
// each vertex's outgoing segment. Pieces that meet need none.
struct Gap
{
  std::vector<std::pair<OdGePoint2d, double>> verts;
};

class Offsetter
{
public:
  Offsetter(const OdDbPolyline& polyline, double distance, int gapType)
    : m_polyline(polyline), m_distance(distance), m_gapType(gapType), m_closed(polyline.isClosed())
  {
  }

  OdDbPolylinePtr run()
  {
    const unsigned n = m_polyline.numSegments();
    for (unsigned i = 0; i < n; ++i)
    {
      const OdDbBulgeSegment s = m_polyline.segmentAt(i);
      OdDbBulgeSegment o;
      if (!s.isCoincident() && offsetSegment(s, m_distance, o))
        m_pieces.push_back({o, s, i, o.start, o.end});
    }
    // Fitting may turn a short segment round; drop it and fit its neighbours again.
    for (;;)
    {
      if (m_pieces.empty())
        return OdDbPolylinePtr();
      fit();
      const size_t turned = firstTurned();
      if (turned == m_pieces.size())
        break;
      m_pieces.erase(m_pieces.begin() + long(turned));
    }
    return build();
  }

private:
  // An open polyline has no join from its last piece to its first. The subtraction needs at least
  // one piece, which the run checks before fitting.
  size_t joinCount() const { return m_closed ? m_pieces.size() : m_pieces.size() - 1; }

  void fit()
  {
    for (Piece& p : m_pieces)
    {
      p.start = p.seg.start;
      p.end = p.seg.end;
    }
    m_gaps.assign(m_pieces.size(), Gap());
    for (size_t k = 0; k < joinCount(); ++k)
      join(k, (k + 1) % m_pieces.size());
  }

  void join(size_t ia, size_t ib)
  {
    Piece& a = m_pieces[ia];
    Piece& b = m_pieces[ib];
    if (a.end.distanceTo(b.start) < kPointTol)
      return;
    const OdGePoint2d corner = a.src.end;
    const OdGeVector2d ta = tangentAt(a.src, 1.0), tb = tangentAt(b.src, 0.0);
    const double turn = ta.x * tb.y - ta.y * tb.x;
    // A left turn gives a positive cross product. Going east then north with distance 1, the ends
    // land at (0,-1) and (1,0) from the corner, so they draw apart; with distance -1 they overlap.
    const bool apart = turn * m_distance > 0;
    OdGePoint2d x;
    const bool meets = OdDbBulgeSegment::meetNear(a.seg, b.seg, corner, x);
    if (!apart || (m_gapType == VyGapNatural && meets))
    {
      if (meets)
      {
        a.end = x;
        b.start = x;
      }
      else
        m_gaps[ia].verts.push_back({a.end, 0.0});
      return;
    }
    // A natural join whose pieces do not meet also ends up here and is rounded about the source
    // corner.
    if (m_gapType == VyGapChamfer)
      chamfer(ia, a, b, ta, tb);
    else
      m_gaps[ia].verts.push_back(
        {a.end, OdDbBulgeSegment::bulgeAbout(corner, a.end, b.start, m_distance > 0 ? 1.0 : -1.0)});
  }

  // A straight cut tangent to the rounding arc at its middle: each piece goes on along its
  // tangent by |d| tan(turn / 4) and the two ends are joined.
  void chamfer(size_t ia, Piece& a, Piece& b, const OdGeVector2d& ta, const OdGeVector2d& tb)
  {
    // Rounding can push the dot product just past 1, where acos gives no number. For a right angle
    // and distance 1, each side goes on by tan(22.5°), about 0.414.
    const double angle = std::acos(std::max(-1.0, std::min(1.0, ta.dotProduct(tb))));
    const double along = std::fabs(m_distance) * std::tan(angle / 4);
    const OdGePoint2d pa = a.end + ta * along, pb = b.start - tb * along;
    // A line can simply be lengthened, but an arc cannot follow its tangent, so its end stays a
    // vertex and a straight stretch is added.
    if (a.seg.isArc())
      m_gaps[ia].verts.push_back({a.end, 0.0});
    else
      a.end = pa;
    m_gaps[ia].verts.push_back({pa, 0.0});
    if (b.seg.isArc())
      m_gaps[ia].verts.push_back({pb, 0.0});
    else
      b.start = pb;
  }

  size_t firstTurned() const
  {
    for (size_t k = 0; k < m_pieces.size(); ++k)
    {
      const Piece& p = m_pieces[k];
      // A negative dot product means the fitted ends have swapped order, and zero catches a piece
      // cut to no length. Arcs are not tested.
      if (!p.seg.isArc() && (p.end - p.start).dotProduct(p.seg.end - p.seg.start) <= 0)
        return k;
    }
    return m_pieces.size();
  }

  OdDbPolylinePtr build() const
  {
    // Cloning first carries the source's other properties over; only the vertices are then
    // replaced.
    OdDbPolylinePtr out = OdDbPolylinePtr(m_polyline.clone());
    out->reset(false, 0);
    auto add = [&](const OdGePoint2d& p, double bulge, unsigned src) {
      double sw = 0, ew = 0;
      m_polyline.getWidthsAt(src, sw, ew);
      out->addVertexAt(out->numVerts(), p, bulge, sw, ew);
    };
    for (size_t k = 0; k < m_pieces.size(); ++k)
    {
      const Piece& p = m_pieces[k];
      // Fitting may have moved the arc's ends, so its bulge is worked out afresh about the
      // unchanged centre.
      const double bulge =
        p.seg.isArc() ? OdDbBulgeSegment::bulgeAbout(p.seg.center(), p.start, p.end, p.seg.bulge) : 0.0;
      add(p.start, bulge, p.index);
      // Gap vertices take the widths of the segment before them, and the last one leads to the
      // next piece's start.
      for (const auto& v : m_gaps[k].verts)
        add(v.first, v.second, p.index);
    }
    if (!m_closed)
      add(m_pieces.back().end, 0.0, m_pieces.back().index);
    out->setClosed(m_closed);
    return out;
  }

  static constexpr int VyGapNatural = 0;
  static constexpr int VyGapChamfer = 2;
  const OdDbPolyline& m_polyline;
  double m_distance;
  int m_gapType;
  bool m_closed;
  std::vector<Piece> m_pieces;
  std::vector<Gap> m_gaps;
};
} // namespace

OdDbPolylinePtr VyOffsetPolyline(const OdDbPolyline& polyline, double distance, int gapType)
{
  return Offsetter(polyline, distance, gapType).run();
}
