#pragma once
#include "OdDbCurveGeometry.h"
#include "OdDbEntity.h"

#include <memory>
#include <vector>

class OdGeCurve3d;

// The lines and circular arcs an entity is made of, for intersections and snaps: simple
// curves give themselves, polylines their segments, planar outlines their edges. With extend
// an open chain carries on past its two ends. False for entities not made of such pieces.
bool odDbEntityPieces(const OdDbEntity* entity, bool extend, std::vector<OdDbCurveGeometry>& pieces);

// The same pieces as curves of the geometry library, with the curves that are no lines or
// circular arcs (ellipses, splines); extended ends are carried on in the curves themselves.
bool odDbEntityGeCurves(const OdDbEntity* entity, bool extend, std::vector<std::unique_ptr<OdGeCurve3d>>& curves);

// Intersections of two entities through their pieces; eNotImplemented when either has none.
OdResult odDbIntersectByPieces(const OdDbEntity* a, const OdDbEntity* b, OdDb::Intersect type,
                               OdGePoint3dArray& points);

// Adds the line piece between two world points (nothing for coincident ones), carried on
// backwards or forwards when asked.
void odDbAddLinePiece(std::vector<OdDbCurveGeometry>& pieces, const OdGePoint3d& a, const OdGePoint3d& b,
                      bool extendBack = false, bool extendForward = false);
