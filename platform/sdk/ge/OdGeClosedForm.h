#pragma once
#include "OdGePoint3d.h"

// Closed-form intersections of infinite lines and full circles, shared by the arc and the
// curve-curve intersection classes. Internal to the geometry library.
namespace OdGeClosedForm
{
// Points of the line p + t d with the circle (centre c, unit normal n, radius r); returns how
// many (0, 1 for a tangency within tol, 2). A line not in the circle's plane meets it at most once.
int lineCircle(const OdGePoint3d& p, const OdGeVector3d& d, const OdGePoint3d& c, const OdGeVector3d& n,
               double r, double tol, OdGePoint3d out[2]);
// Points of two full circles; -1 when they coincide (infinitely many).
int circleCircle(const OdGePoint3d& c1, const OdGeVector3d& n1, double r1, const OdGePoint3d& c2,
                 const OdGeVector3d& n2, double r2, double tol, OdGePoint3d out[2]);
}
