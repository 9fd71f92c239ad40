#pragma once

#include "OdGePoint3d.h"
#include "OdGeVector3d.h"


// An arc as the drawing stores it: counter-clockwise about its normal from the start to the end
// angle, angles measured in the plane system of the normal. `clockwise` says the person drew it
// the other way, from the end angle back to the start angle, which matters for where the next
// command continues.
struct VyArcData
{
  OdGePoint3d center;
  double radius = 0.0;
  double startAngle = 0.0;
  double endAngle = 0.0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  bool clockwise = false;

  OdGePoint3d pointAt(double angle) const;
  OdGePoint3d startPoint() const { return pointAt(startAngle); }
  OdGePoint3d endPoint() const { return pointAt(endAngle); }
  // The angle swept, in (0, 2pi].
  double includedAngle() const;
  // Whether the end angle is the start angle again (within the slack): an arc of no length.
  bool sweepsNothing() const;
  // Where the drawing stroke ends and which way it goes there: what the next line or arc
  // continues from.
  OdGePoint3d travelEnd() const { return clockwise ? startPoint() : endPoint(); }
  OdGeVector3d travelEndDirection() const;
  // The same stroke drawn the other way round the circle between the same two points.
  void reverse();
};

// The constructions of an arc from what a person gives. All work in the plane of the normal:
// points off it are taken as seen along the normal, so a rotated or raised working plane draws
// what the person sees there. A construction that cannot make an arc answers false.
namespace VyArcGeometry
{
// The angle of v in the plane system of the normal, in [0, 2pi).
double ocsAngle(const OdGeVector3d& v, const OdGeVector3d& normal);

// Through three points, from the first through the second to the third.
bool threePoints(const OdGePoint3d& start, const OdGePoint3d& second, const OdGePoint3d& end,
                 const OdGeVector3d& normal, VyArcData& arc);
// From the start round the centre until the direction of `end` seen from the centre.
bool startCenterEnd(const OdGePoint3d& start, const OdGePoint3d& center, const OdGePoint3d& end,
                    const OdGeVector3d& normal, bool clockwise, VyArcData& arc);
// From the start round the centre by an included angle; a negative angle runs clockwise.
bool startCenterAngle(const OdGePoint3d& start, const OdGePoint3d& center, double angle,
                      const OdGeVector3d& normal, VyArcData& arc);
// From the start round the centre until the chord has the given length; a negative chord gives
// the longer arc over it.
bool startCenterChord(const OdGePoint3d& start, const OdGePoint3d& center, double chord,
                      const OdGeVector3d& normal, VyArcData& arc);
// From the start to the end by an included angle; a negative angle (or `clockwise`) runs clockwise.
bool startEndAngle(const OdGePoint3d& start, const OdGePoint3d& end, double angle, bool clockwise,
                   const OdGeVector3d& normal, VyArcData& arc);
// From the start, leaving it along the tangent, to the end.
bool startEndDirection(const OdGePoint3d& start, const OdGeVector3d& tangent, const OdGePoint3d& end,
                       const OdGeVector3d& normal, VyArcData& arc);
// From the start to the end with the radius, counter-clockwise; a radius shorter than half the
// chord has no arc.
bool startEndRadius(const OdGePoint3d& start, const OdGePoint3d& end, double radius,
                    const OdGeVector3d& normal, VyArcData& arc);

// The drawing's LASTANGLE for a direction: the angle in space from the world X axis, counted
// counter-clockwise as seen down the world Z axis, or its complement to 2pi when angles run
// clockwise.
double lastAngle(const OdGeVector3d& direction, bool anglesClockwise);

// The bulge of the arc's stroke (from where it starts to where it ends) in a polyline of the
// given normal: the tangent of a quarter of the included angle, negative for a stroke that runs
// clockwise about the normal.
double bulge(const VyArcData& arc, const OdGeVector3d& normal);
}  // namespace VyArcGeometry
