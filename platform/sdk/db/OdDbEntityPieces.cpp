/*
 * Breaks entities into straight and circular pieces and intersects two entities by trying each
 * piece of one against each piece of the other. odDbIntersectByPieces first asks odDbEntityPieces
 * for both; if either entity has no such pieces, both are taken again through odDbEntityGeCurves,
 * which turns pieces into geometry library curves and adds ellipses and splines. Whether an entity
 * is extended is settled from the intersection type before splitting, and the result is built into
 * the range or sweep of the end pieces. The collecting functions append to the caller's list and
 * do not clear it.
 */
#include "OdDbEntityPieces.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbBulgeSegment.h"
#include "OdDbPolyFaceMesh.h"
#include "OdDbPolygonMesh.h"
#include "OdDbEllipse.h"
#include "OdDbPolyline.h"
#include "OdDbQuadEntity.h"
#include "OdDbSpline.h"
#include "OdGeCircArc3d.h"
#include "OdGeCurveCurveInt3d.h"
#include "OdGeEllipArc3d.h"
#include "OdGeLine3d.h"
#include "OdGeLineSeg3d.h"
#include "OdGeNurbCurve3d.h"
#include "OdGeRay3d.h"

#include <cmath>
#include <limits>

namespace
{
// Stands for an end that is carried on without limit; geCurveOf tests for it to choose between
// line, ray and segment.
const double kInf = std::numeric_limits<double>::infinity();
} // namespace

void odDbAddLinePiece(std::vector<OdDbCurveGeometry>& pieces, const OdGePoint3d& a, const OdGePoint3d& b,
                      bool extendBack, bool extendForward)
{
  const OdGeVector3d d = b - a;
  if (d.isZeroLength())
    return;
  // The direction has unit length, so the parameter is the distance from a: from (0,0,0) to
  // (3,4,0) the direction is (0.6,0.8,0) and tMax is 5. Coincident points have left already, as
  // they give no direction.
  OdDbCurveGeometry g;
  g.origin = a;
  g.dir = d.normal();
  g.tMin = extendBack ? -kInf : 0;
  g.tMax = extendForward ? kInf : d.length();
  pieces.push_back(g);
}

bool odDbEntityPieces(const OdDbEntity* e, bool extend, std::vector<OdDbCurveGeometry>& pieces)
{
  OdDbCurveGeometry g;
  if (OdDbCurveGeometry::of(e, extend, g))
  {
    pieces.push_back(g);
    return true;
  }
  if (const OdDbPolyline* pl = dynamic_cast<const OdDbPolyline*>(e))
  {
    const unsigned n = pl->numSegments();
    const OdGeVector3d normal = pl->normal();
    const OdGeVector3d x = odDbOcsXAxis(normal);
    const bool open = !pl->isClosed();
    for (unsigned i = 0; i < n; ++i)
    {
      const OdDbBulgeSegment s = pl->segmentAt(i);
      // Only the outer ends of an open chain are carried on: the first segment backwards, the last
      // forwards, and a lone segment both ways.
      const bool back = extend && open && i == 0, forward = extend && open && i + 1 == n;
      if (!s.isArc())
      {
        odDbAddLinePiece(pieces, pl->toWorld(s.start), pl->toWorld(s.end), back, forward);
        continue;
      }
      OdDbCurveGeometry a;
      a.circular = true;
      a.center = pl->toWorld(s.center());
      a.radius = s.radius();
      a.normal = normal;
      a.xAxis = x;
      const OdGePoint2d c = s.center();
      // The piece runs counter-clockwise from its start angle with a positive sweep, so a
      // clockwise segment is entered from its end. A clockwise quarter from (0,1) to (1,0) about
      // the origin becomes start 0, sweep pi/2.
      const OdGePoint2d from = s.bulge > 0 ? s.start : s.end;
      a.start = std::atan2(from.y - c.y, from.x - c.x);
      // An arc carried on past an end closes into its full circle.
      a.sweep = (back || forward) ? 2 * M_PI : std::fabs(s.sweep());
      pieces.push_back(a);
    }
    return true;
  }
  if (const OdDb2dPolyline* p2 = dynamic_cast<const OdDb2dPolyline*>(e))
    return odDbEntityPieces(p2->curveAsPolyline().get(), extend, pieces);
  if (const OdDb3dPolyline* p3 = dynamic_cast<const OdDb3dPolyline*>(e))
  {
    const OdGePoint3dArray pts = p3->curvePoints();
    // A closed chain has one more segment, from the last point back to the first through the
    // modulo below: four points give four segments closed, three open. Fewer than two points give
    // none.
    const size_t n = pts.size() < 2 ? 0 : p3->isClosed() ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < n; ++i)
    {
      const bool open = !p3->isClosed();
      odDbAddLinePiece(pieces, pts[i], pts[(i + 1) % pts.size()], extend && open && i == 0,
                       extend && open && i + 1 == n);
    }
    return true;
  }
  // Meshes and outlines have no free ends, so extend has no effect on them.
  if (const OdDbPolygonMesh* mesh = dynamic_cast<const OdDbPolygonMesh*>(e))
  {
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> edges;
    mesh->edges(edges);
    for (const auto& s : edges)
      odDbAddLinePiece(pieces, s.first, s.second);
    return true;
  }
  if (const OdDbPolyFaceMesh* pf = dynamic_cast<const OdDbPolyFaceMesh*>(e))
  {
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> edges;
    pf->visibleEdges(edges);
    for (const auto& s : edges)
      odDbAddLinePiece(pieces, s.first, s.second);
    return true;
  }
  if (const OdDbQuadEntity* q = dynamic_cast<const OdDbQuadEntity*>(e))
  {
    const OdGePoint3dArray pts = q->outline();
    for (size_t i = 0; i < pts.size(); ++i)
      if (q->isOutlineEdgeVisible(int(i)))
        odDbAddLinePiece(pieces, pts[i], pts[(i + 1) % pts.size()]);
    return true;
  }
  return false;
}

namespace
{
std::unique_ptr<OdGeCurve3d> geCurveOf(const OdDbCurveGeometry& g)
{
  if (g.circular)
    return std::make_unique<OdGeCircArc3d>(g.center, g.normal, g.xAxis, g.radius, g.start, g.start + g.sweep);
  // Both ends are tested together first, because each ray below starts from the end that is
  // finite; an infinite bound would give no usable start point.
  const bool back = std::isinf(g.tMin), forward = std::isinf(g.tMax);
  if (back && forward)
    return std::make_unique<OdGeLine3d>(g.origin, g.dir);
  if (forward)
    return std::make_unique<OdGeRay3d>(g.origin + g.dir * g.tMin, g.dir);
  // The ray starts at the finite far end and points backwards, against the piece's direction.
  if (back)
    return std::make_unique<OdGeRay3d>(g.origin + g.dir * g.tMax, -g.dir);
  return std::make_unique<OdGeLineSeg3d>(g.origin + g.dir * g.tMin, g.origin + g.dir * g.tMax);
}
} // namespace

bool odDbEntityGeCurves(const OdDbEntity* e, bool extend, std::vector<std::unique_ptr<OdGeCurve3d>>& curves)
{
  std::vector<OdDbCurveGeometry> pieces;
  if (odDbEntityPieces(e, extend, pieces))
  {
    for (const OdDbCurveGeometry& g : pieces)
      curves.push_back(geCurveOf(g));
    return true;
  }
  if (const OdDbEllipse* el = dynamic_cast<const OdDbEllipse*>(e))
  {
    auto arc = std::make_unique<OdGeEllipArc3d>(el->geCurve());
    // As with circular arcs, an extended elliptical arc becomes the whole ellipse.
    if (extend)
      arc->setAngles(0.0, 2 * M_PI);
    curves.push_back(std::move(arc));
    return true;
  }
  if (const OdDbSpline* sp = dynamic_cast<const OdDbSpline*>(e))
  {
    if (sp->isNull())
      return false;
    curves.push_back(std::make_unique<OdGeNurbCurve3d>(sp->geCurve()));
    return true;
  }
  return false;
}

OdResult odDbIntersectByPieces(const OdDbEntity* a, const OdDbEntity* b, OdDb::Intersect type,
                               OdGePoint3dArray& points)
{
  const bool extendA = odDbExtendsThis(type);
  const bool extendB = odDbExtendsArg(type);
  std::vector<OdDbCurveGeometry> pa, pb;
  // One entity without pieces sends both through the general curves; whatever pa or pb already
  // holds is then left unused.
  if (!odDbEntityPieces(a, extendA, pa) || !odDbEntityPieces(b, extendB, pb))
  {
    // Curves without closed forms: through the geometry library's curve intersection.
    std::vector<std::unique_ptr<OdGeCurve3d>> ca, cb;
    if (!odDbEntityGeCurves(a, extendA, ca) || !odDbEntityGeCurves(b, extendB, cb))
      return eNotImplemented;
    for (const auto& x : ca)
      for (const auto& y : cb)
      {
        OdGeCurveCurveInt3d inter(*x, *y);
        // Neighbouring segments share an end, so a crossing there turns up once for each of them;
        // that is why points are gathered through odDbAddUniquePoint.
        for (int k = 0; k < inter.numIntPoints(); ++k)
          odDbAddUniquePoint(points, inter.intPoint(k));
      }
    return eOk;
  }
  for (const OdDbCurveGeometry& x : pa)
    for (const OdDbCurveGeometry& y : pb)
    {
      OdGePoint3dArray found;
      OdDbCurveGeometry::intersect(x, y, found);
      for (const OdGePoint3d& p : found)
        odDbAddUniquePoint(points, p);
    }
  return eOk;
}
