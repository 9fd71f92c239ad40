#pragma once
#include "OdGeArrays.h"
#include "OdResult.h"

class OdGeExtents3d;

// The unit normal of the plane of the points. eOk when they span one plane (the normal, when
// wanted, goes to *normal, oriented counter-clockwise along the points where they turn one way),
// eDegenerateGeometry when they are all coincident or collinear, eNonPlanarEntity when they do
// not lie in one plane within the point tolerance.
OdResult geCalculateNormal(const OdGePoint3d* points, int count, OdGeVector3d* normal,
                           const OdGeTol& tol = OdGeContext::gTol);
OdResult geCalculateNormal(const OdGePoint3dArray& points, OdGeVector3d* normal,
                           const OdGeTol& tol = OdGeContext::gTol);

// Normalises the bounds of an arc given by angles or by periodic parameters.
// rangeType 1 puts the start in [0, period), rangeType 0 in [-period/2, period/2).
// rangeOrder 1 puts the end above the start by at most one period (bounds a whole number of
// periods apart, more than tol, keep a full period); rangeOrder -1 puts it below in the same way.
// When given, *sweep receives the signed end-minus-start. period <= 0 means 2pi.
void geNormalizeArcBounds(double& start, double& end, int rangeType = 1, int rangeOrder = 1,
                          double tol = 0.0, double* sweep = nullptr, double period = -1.0);

// The angle reduced to [0, 2pi).
double geNormalizeAngle(double angle);

// The angle moved by whole turns into [low, low + 2pi), in one step whatever its size; a
// non-finite angle or bound comes back unchanged, for the caller to refuse.
double geAngleAbove(double angle, double low);

// The tolerance fitted to geometry of the given extents: the point tolerance grows with the
// distance of the farthest corner from the origin (1e-11 of it), since coordinates that large
// carry that much rounding; never below the given point tolerance. The vector tolerance stays.
OdGeTol geNormalizeGeometricTolerance(const OdGeTol& tol, const OdGeExtents3d& extents);

// The unit vector of v; throws OdError(eDegenerateGeometry) for a zero or non-finite one.
OdGeVector3d geUnitVector(const OdGeVector3d& v);

// The range of an arc from startAngle to endAngle: the start stays, the end moves by whole
// turns to lie above it by at most one turn. Throws OdError(eInvalidInput) for non-finite input.
void geArcRange(double startAngle, double endAngle, double& start, double& end);
