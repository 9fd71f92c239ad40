#pragma once
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"

// Rules of the line command that its previews share.
namespace VyLineRules
{
// The angle LASTANGLE takes after a line: the angle of its projection on the working plane,
// from the plane's x axis about its z axis, in radians; 0 for a line that leaves the plane
// (its ends differ in height by more than 1e-10, up or down).
double LastAngle(const OdGeMatrix3d& worldToPlane, const OdGePoint3d& start, const OdGePoint3d& end);

// The parameter at which a curve running from startParam to endParam over curveLength has
// the given length along it, for curves whose length grows with the parameter at an even
// rate (lines, arcs). False for a curve of no length, which gives no such parameter.
bool ParamAtLength(double startParam, double endParam, double curveLength, double length, double& param);
} // namespace VyLineRules
