#pragma once
#include "OdGePoint2d.h"
#include "OdGeVector2d.h"

// One segment of a polyline in its plane: straight, or a circular arc given by its bulge
// (tan of a quarter of the included angle, positive counter-clockwise). Its parameter runs
// from 0 at the start to 1 at the end in proportion to the length.
struct OdDbBulgeSegment
{
  OdGePoint2d start, end;
  double bulge = 0.0;

  OdDbBulgeSegment() = default;
  OdDbBulgeSegment(const OdGePoint2d& a, const OdGePoint2d& b, double bul) : start(a), end(b), bulge(bul) {}

  bool isArc() const;
  bool isCoincident() const { return start.distanceTo(end) < 1e-12; }
  // Signed included angle of an arc.
  double sweep() const;
  double radius() const;
  OdGePoint2d center() const;
  double length() const;
  OdGePoint2d pointAt(double s) const;
  // Derivative of the point with respect to the segment's own parameter.
  OdGeVector2d derivAt(double s) const;
  OdGeVector2d secondDerivAt(double s) const;
  // Parameter of the nearest point; with extend a line goes on without ends and an arc is
  // taken as its whole circle (the parameter may then leave [0, 1]).
  double closestParam(const OdGePoint2d& p, bool extend = false) const;
  // The piece between two of its parameters.
  OdDbBulgeSegment piece(double s0, double s1) const;
  // Signed area between the chord and the arc (counter-clockwise positive).
  double arcArea() const;
  // The bulge of the arc from start to end through a point.
  static bool bulgeThrough(const OdGePoint2d& a, const OdGePoint2d& through, const OdGePoint2d& b, double& bulge);
  // Where the supports of two segments (a line's whole line, an arc's whole circle) meet:
  // the intersection nearest `near`; false when they do not meet.
  static bool meetNear(const OdDbBulgeSegment& a, const OdDbBulgeSegment& b, const OdGePoint2d& near, OdGePoint2d& out);
  // The bulge of an arc of centre c from a to b turning the way `sign` says (counter-clockwise
  // when positive).
  static double bulgeAbout(const OdGePoint2d& c, const OdGePoint2d& a, const OdGePoint2d& b, double sign);
};
