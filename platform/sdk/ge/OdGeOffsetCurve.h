#pragma once
#include "OdGeCurve3d.h"
#include "OdResult.h"

#include <memory>

// The curve at a constant distance from a planar curve within its plane (normal given):
// positive distances lie to the right of the direction of travel seen against the normal
// (tangent x normal), so a counter-clockwise circle grows. Straight curves and circular arcs
// are offset exactly; elliptical arcs and splines through OpenCASCADE, approximated back to a
// spline within tol. A composite curve gives a composite: its pieces offset one by one and
// joined at each corner, by an arc about the corner where they draw apart, or cut or extended
// to the meeting point nearest the corner where they run into each other (also between the last
// and the first piece of a closed chain). Loops that a large inner offset of short pieces makes
// are not cut away. Results: eOk with the new curve; eInvalidInput for a zero normal or an
// unsupported kind; eNonPlanarEntity when the curve leaves the plane of the normal;
// eDegenerateGeometry when an arc would shrink to nothing or two pieces of a chain cannot be
// joined; offset stays empty on failure.
OdResult geOffsetCurve(const OdGeCurve3d& curve, const OdGeVector3d& normal, double distance,
                       std::unique_ptr<OdGeCurve3d>& offset, double tol = 1.0e-6);
