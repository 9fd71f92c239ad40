#pragma once
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

// The construction of an ellipse from what the ellipse command asks for. The command and its
// previews both build through these, so what the cursor shows is what gets drawn.
namespace VyEllipseGeometry
{
// Ratios below this are not drawable ellipses; a rotation that would give one is refused.
constexpr double kMinRatio = 1.0e-6;
// The first half-axis may be at most this many times the other-axis distance.
constexpr double kMaxAxisQuotient = 100.0;

// How the other axis turns out from the first half-axis and the other-axis distance.
enum class OtherAxisRule
{
  kFullEllipse,  // the longer of the two is the major axis; a shorter first axis turns by -90
  kArcByAxis,    // the same, turning by +90 (the first half-axis points to the start point)
  kArcByCenter   // the same as kArcByAxis; the minor axis is the first half-axis reversed
};

struct Axes
{
  OdGeVector3d major;
  OdGeVector3d minor;
  double ratio = 1.0;
};

// The axes of the ellipse whose first half-axis is `half` and whose other half-axis has the
// length `distance`, in the plane of `normal`. False when the first half-axis is more than 100
// times the distance, when the ratio of the axes would be below kMinRatio, or when the distance
// is not a positive number: nothing sensible to draw.
bool AxesFromDistance(const OdGeVector3d& half, double distance, const OdGeVector3d& normal,
                      OtherAxisRule rule, Axes& axes);

// The axes of the circle of radius |half| seen turned by `rotation` about the first axis.
// False when the ellipse would be (nearly) a line: |cos rotation| at most kMinRatio.
bool AxesFromRotation(const OdGeVector3d& half, double rotation, const OdGeVector3d& normal, Axes& axes);

// Isometric planes as SNAPISOPAIR numbers them.
enum IsoPlane
{
  kIsoLeft = 0,
  kIsoTop = 1,
  kIsoRight = 2
};
constexpr double kIsoRatio = 0.5773502691896258;   // 1/sqrt(3)
constexpr double kIsoMajor = 1.224744871391589;    // sqrt(3/2)

// The ellipse that a circle of radius r on the isometric plane becomes, with the working
// plane's axes xAxis and yAxis. An unknown plane number counts as the top plane.
Axes IsocircleAxes(int isoPlane, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis, double radius);

// Start and end angles of an elliptical arc as the ellipse takes them: a start in [0, 2pi)
// unless above a full turn already, an end in (0, 2pi].
double NormalizeStartAngle(double angle);
double NormalizeEndAngle(double angle);
// The end of an arc that sweeps `total` from `start` (a negative sweep counts as its
// complement), never negative.
double EndFromTotalAngle(double start, double total);
// The ellipse angle of a parameter: the angle from the major axis to the point at that
// parameter, counter-clockwise about normal.
double AngleFromParameter(const OdGeVector3d& major, const OdGeVector3d& minor, const OdGeVector3d& normal,
                          double parameter);
// The direction of v in the plane of xAxis and yAxis, counter-clockwise from xAxis.
double DirectionAngle(const OdGeVector3d& v, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
// The ellipse angle that a picked direction (counter-clockwise from the plane's xAxis) gives:
// counted from the major axis, and read as a parameter in parametric mode.
double AngleOfDirection(double direction, const OdGeVector3d& xAxis, const OdGeVector3d& major,
                        const OdGeVector3d& minor, const OdGeVector3d& normal, bool parametric);
// What an angle request answers for a picked direction: the angle from angleBase, clockwise
// when asked, in [0, 2pi).
double UserAngleOfDirection(double direction, double angleBase, bool clockwise);
// The angle from the major axis to the direction of point seen from centre, about normal.
double AngleOfPoint(const OdGePoint3d& center, const OdGeVector3d& major, const OdGeVector3d& normal,
                    const OdGePoint3d& point);
} // namespace VyEllipseGeometry
