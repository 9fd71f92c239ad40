#include "OdGeOffsetCurve.h"

#include "OdError.h"
#include "OdGeCircArc3d.h"
#include "OdGeEllipArc3d.h"
#include "OdGeLinearEnt3d.h"
#include "OdGeMatrix3d.h"
#include "OdGeNurbCurve3d.h"
#include "OdGeOcc.h"

#include <GeomAbs_Shape.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <Geom_OffsetCurve.hxx>
#include <gp_Dir.hxx>

#include <cmath>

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
