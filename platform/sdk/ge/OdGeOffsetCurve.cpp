#include "OdGeOffsetCurve.h"

#include "OdError.h"
#include "OdGeCircArc3d.h"
#include "OdGeCompositeCurve3d.h"
#include "OdGeCurveCurveInt3d.h"
#include "OdGeEllipArc3d.h"
#include "OdGeLineSeg3d.h"
#include "OdGeLinearEnt3d.h"
#include "OdGeMatrix3d.h"
#include "OdGeNurbCurve3d.h"
#include "OdGeOcc.h"

#include <GeomAbs_Shape.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <Geom_OffsetCurve.hxx>
#include <gp_Dir.hxx>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
bool liesInPlane(const OdGeCurve3d& c, const OdGeVector3d& n, double tol)
{
  OdGeInterval iv;
  c.getInterval(iv);
  if (!iv.isBounded())
  {
    return true;
  }
  const OdGePoint3d base = c.evalPoint(iv.lowerBound());
  OdGePoint3dArray pts;
  c.appendSamplePoints(33, pts);
  for (const OdGePoint3d& p : pts)
  {
    if (std::fabs(n.dotProduct(p - base)) > tol)
    {
      return false;
    }
  }
  return true;
}

OdResult offsetArc(const OdGeCircArc3d& arc, const OdGeVector3d& n, double distance,
                   std::unique_ptr<OdGeCurve3d>& offset, double tol)
{
  if (!arc.normal().isParallelTo(n))
  {
    return eNonPlanarEntity;
  }
  // A negative radius is the same circle turned half way: use its positive form.
  const double r = std::fabs(arc.radius());
  const OdGeVector3d ref = arc.radius() < 0.0 ? -arc.refVec() : arc.refVec();
  const double grow = arc.normal().dotProduct(n) > 0.0 ? distance : -distance;
  const double radius = r + grow;
  if (radius <= tol)
  {
    return eDegenerateGeometry;
  }
  offset = std::make_unique<OdGeCircArc3d>(arc.center(), arc.normal(), ref, radius, arc.startAng(), arc.endAng());
  return eOk;
}

OdResult offsetByOcc(const OdGeCurve3d& curve, const OdGeVector3d& n, double distance,
                     std::unique_ptr<OdGeCurve3d>& offset, double tol)
{
  Handle(Geom_BSplineCurve) basis;
  if (curve.type() == OdGe::kNurbCurve3d)
  {
    basis = static_cast<const OdGeNurbCurve3d&>(curve).occ().curve;
  }
  else if (curve.type() == OdGe::kEllipArc3d)
  {
    basis = OdGeNurbCurve3d(static_cast<const OdGeEllipArc3d&>(curve)).occ().curve;
  }
  else
  {
    return eInvalidInput;
  }
  try
  {
    // OpenCASCADE offsets along tangent x direction, the same side as ours.
    Handle(Geom_OffsetCurve) off = new Geom_OffsetCurve(basis, distance, gp_Dir(n.x, n.y, n.z));
    GeomConvert_ApproxCurve approx(off, tol, GeomAbs_C2, 200, 9);
    if (!approx.HasResult())
    {
      return eDegenerateGeometry;
    }
    offset = std::make_unique<OdGeNurbCurve3d>(OdGeOcc::fromOcc(approx.Curve()));
    return eOk;
  }
  catch (const Standard_Failure&)
  {
    return eDegenerateGeometry;
  }
  catch (const OdError& e)
  {
    return e.code();
  }
}

// Offsets of chains: each piece is offset on its own, then neighbours are joined at their
// corner. Where the offsets draw apart (the outside of the corner) an arc about the corner
// fills the gap; where they run into each other they are cut or extended to the meeting point
// of their supports nearest the corner.
typedef std::unique_ptr<OdGeCurve3d> Piece;

void flatten(const OdGeCurve3d& curve, std::vector<const OdGeCurve3d*>& pieces)
{
  if (curve.type() != OdGe::kCompositeCrv3d)
  {
    pieces.push_back(&curve);
    return;
  }
  const auto& chain = static_cast<const OdGeCompositeCurve3d&>(curve);
  for (int i = 0; i < chain.numCurves(); ++i)
  {
    flatten(chain.curveAt(i), pieces);
  }
}

OdGePoint3d endOf(const OdGeCurve3d& c, bool atEnd)
{
  OdGeInterval iv;
  c.getInterval(iv);
  return c.evalPoint(atEnd ? iv.upperBound() : iv.lowerBound());
}

// The unit direction of travel at the start or the end.
OdGeVector3d tangentAt(const OdGeCurve3d& c, bool atEnd)
{
  OdGeInterval iv;
  c.getInterval(iv);
  OdGeVector3dArray d;
  c.evalPoint(atEnd ? iv.upperBound() : iv.lowerBound(), 1, d);
  return d.empty() || d[0].isZeroLength() ? OdGeVector3d() : d[0].normal();
}

// The arc about the corner from the end of one offset to the start of the next, leaving the
// first along its own direction.
Piece cornerArc(const OdGePoint3d& corner, const OdGePoint3d& from, const OdGePoint3d& to, const OdGeVector3d& leaving,
                const OdGeVector3d& normal)
{
  const OdGeVector3d radial = from - corner;
  const double radius = radial.length();
  const OdGeVector3d ref = radial / radius;
  OdGeVector3d axis = ref.crossProduct(leaving);
  axis = axis.isZeroLength(OdGeTol(1.0e-12)) ? normal : axis.normal();
  const double sweep = ref.angleTo(to - corner, axis);
  return std::make_unique<OdGeCircArc3d>(corner, axis, ref, radius, 0.0, sweep);
}

// The angle of p on the arc's circle nearest the old angle, kept on the right side of the other
// end so that the arc neither turns round nor vanishes.
double arcAngleNear(const OdGeCircArc3d& arc, const OdGePoint3d& p, double old)
{
  const double a = arc.refVec().angleTo(p - arc.center(), arc.normal());
  return a + Oda2PI * std::round((old - a) / Oda2PI);
}

// Moves the start or the end of an offset piece to a point of its support (extended for
// straight pieces and arcs); false when the piece cannot reach it.
bool moveEnd(Piece& piece, bool atEnd, const OdGePoint3d& p, double tol)
{
  if (piece->type() == OdGe::kLineSeg3d)
  {
    const auto& seg = static_cast<const OdGeLineSeg3d&>(*piece);
    const OdGePoint3d start = atEnd ? seg.startPoint() : p, end = atEnd ? p : seg.endPoint();
    if ((end - start).dotProduct(seg.direction()) <= tol)
    {
      return false;
    }
    piece = std::make_unique<OdGeLineSeg3d>(start, end);
    return true;
  }
  if (piece->type() == OdGe::kCircArc3d)
  {
    auto& arc = static_cast<OdGeCircArc3d&>(*piece);
    double start = arc.startAng(), end = arc.endAng();
    (atEnd ? end : start) = arcAngleNear(arc, p, atEnd ? end : start);
    if (end - start <= tol / arc.radius() || end - start > Oda2PI)
    {
      return false;
    }
    arc.setAngles(start, end);
    return true;
  }
  // Other kinds are only cut, at a point they pass through.
  OdGeInterval iv;
  piece->getInterval(iv);
  const double t = piece->paramOf(p);
  if (piece->evalPoint(t).distanceTo(p) > tol || t <= iv.lowerBound() + 1.0e-12 || t >= iv.upperBound() - 1.0e-12)
  {
    return false;
  }
  OdGeCurve3d *before = nullptr, *after = nullptr;
  piece->getSplitCurves(t, before, after);
  Piece keep(atEnd ? before : after);
  delete (atEnd ? after : before);
  if (!keep)
  {
    return false;
  }
  piece = std::move(keep);
  return true;
}

// Joins the offsets a and b of two pieces meeting at corner; a corner arc, when one is needed,
// goes to fill.
OdResult join(Piece& a, Piece& b, const OdGePoint3d& corner, const OdGeVector3d& tA, const OdGeVector3d& tB,
              const OdGeVector3d& n, double distance, double tol, Piece& fill)
{
  const OdGePoint3d aEnd = endOf(*a, true), bStart = endOf(*b, false);
  if (aEnd.isEqualTo(bStart, OdGeTol(tol)))
  {
    return eOk;
  }
  const double turn = tA.crossProduct(tB).dotProduct(n);
  const bool smooth = std::fabs(turn) < 1.0e-9 && tA.dotProduct(tB) > 0.0;
  if (!smooth && (turn * distance > 0.0 || std::fabs(turn) < 1.0e-9))
  {
    // Drawn apart, or turned right back: round the corner.
    fill = cornerArc(corner, aEnd, bStart, tA, n);
    return eOk;
  }
  const OdGeCurveCurveInt3d meeting(*a, *b, OdGeTol(tol), OdGeCurveCurveInt3d::kExtendBoth);
  double best = std::numeric_limits<double>::max();
  OdGePoint3d at;
  for (int i = 0; i < meeting.numIntPoints(); ++i)
  {
    const OdGePoint3d p = meeting.intPoint(i);
    if (p.distanceTo(corner) < best)
    {
      best = p.distanceTo(corner);
      at = p;
    }
  }
  if (meeting.numIntPoints() == 0 || !moveEnd(a, true, at, tol) || !moveEnd(b, false, at, tol))
  {
    return eDegenerateGeometry;
  }
  return eOk;
}

OdResult offsetChain(const OdGeCompositeCurve3d& chain, const OdGeVector3d& n, double distance,
                     std::unique_ptr<OdGeCurve3d>& offset, double tol)
{
  std::vector<const OdGeCurve3d*> pieces;
  flatten(chain, pieces);
  const size_t m = pieces.size();
  std::vector<Piece> offs(m), fills(m);
  for (size_t i = 0; i < m; ++i)
  {
    const OdResult r = geOffsetCurve(*pieces[i], n, distance, offs[i], tol);
    if (r != eOk)
    {
      return r;
    }
  }
  const double joinTol = 10.0 * std::max(tol, OdGeContext::gTol.equalPoint());
  const bool closed = chain.isClosed(OdGeTol(joinTol));
  for (size_t i = 0; i + 1 < m || (closed && i < m); ++i)
  {
    const size_t next = (i + 1) % m;
    const OdResult r = join(offs[i], offs[next], endOf(*pieces[i], true), tangentAt(*pieces[i], true),
                            tangentAt(*pieces[next], false), n, distance, joinTol, fills[i]);
    if (r != eOk)
    {
      return r;
    }
  }
  std::vector<const OdGeCurve3d*> joined;
  for (size_t i = 0; i < m; ++i)
  {
    joined.push_back(offs[i].get());
    if (fills[i])
    {
      joined.push_back(fills[i].get());
    }
  }
  try
  {
    offset = std::make_unique<OdGeCompositeCurve3d>(joined, OdGeTol(joinTol));
  }
  catch (const OdError&)
  {
    return eDegenerateGeometry;
  }
  return eOk;
}
}

OdResult geOffsetCurve(const OdGeCurve3d& curve, const OdGeVector3d& normal, double distance,
                       std::unique_ptr<OdGeCurve3d>& offset, double tol)
{
  offset.reset();
  OdGe::ErrorCondition flag;
  const OdGeVector3d n = OdGeVector3d(normal).normalize(OdGeContext::gTol, flag);
  if (flag != OdGe::kOk || !std::isfinite(distance) || !(tol > 0.0))
  {
    return eInvalidInput;
  }
  if (curve.isKindOf(OdGe::kLinearEnt3d))
  {
    const auto& line = static_cast<const OdGeLinearEnt3d&>(curve);
    const OdGeVector3d dir = line.direction();
    if (dir.isZeroLength() || !dir.isPerpendicularTo(n, OdGeTol(1.0e-9)))
    {
      return dir.isZeroLength() ? eDegenerateGeometry : eNonPlanarEntity;
    }
    offset.reset(static_cast<OdGeCurve3d*>(curve.copy()));
    offset->transformBy(OdGeMatrix3d::translation(dir.crossProduct(n) * distance));
    return eOk;
  }
  if (curve.type() == OdGe::kCompositeCrv3d)
  {
    return offsetChain(static_cast<const OdGeCompositeCurve3d&>(curve), n, distance, offset, tol);
  }
  if (curve.type() == OdGe::kCircArc3d)
  {
    return offsetArc(static_cast<const OdGeCircArc3d&>(curve), n, distance, offset, tol);
  }
  if (!liesInPlane(curve, n, std::max(tol, OdGeContext::gTol.equalPoint())))
  {
    return eNonPlanarEntity;
  }
  return offsetByOcc(curve, n, distance, offset, tol);
}
