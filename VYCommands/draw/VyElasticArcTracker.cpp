/*
 * Keeps a preview arc in step with the cursor for several ways of constructing it. The base
 * setValue hands the cursor to the subclass's compute, stores the arc if that succeeds, and then
 * passes the cursor down the chain. Drawing works from the stored arc and rebuilds nothing. The
 * subclasses hold the fixed values and put the cursor into the remaining place of a VyArcGeometry
 * construction.
 */
#include "VyElasticArcTracker.h"

#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

// The flag is kept as a pointer and read through clockwise() at each use, so a change while the
// cursor moves takes effect at the next compute. It must outlive the tracker; null counts as
// false.
CVyElasticArcTracker::CVyElasticArcTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                           const bool* clockwise)
  : CVyEdInputTracker(document), m_chained(chained), m_clockwise(clockwise)
{
}

// Asked of the working plane at each call rather than stored, so drawing and computing hold no
// copy that could go stale.
OdGeVector3d CVyElasticArcTracker::normal() const
{
  return GetWorkingPlane().normal();
}

void CVyElasticArcTracker::setValue(const OdGePoint3d& value)
{
  // A local arc is filled first, so a compute that fails halfway cannot disturb the arc on screen.
  VyArcData arc;
  if (compute(value, arc))
    m_arc = arc;
  // The chained tracker gets the cursor even when no arc came out, so it keeps moving while this
  // preview stands still.
  if (m_chained)
    m_chained->setValue(value);
}

bool CVyElasticArcTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (hasArc())
  {
    // The arc is given to the geometry as a vector from the centre to its start and a sweep about
    // the normal, not as two angles, so no X axis has to be agreed on.
    const OdGeVector3d startVector = m_arc.startPoint() - m_arc.center;
    worldDraw->geometry().circularArc(m_arc.center, m_arc.radius, m_arc.normal, startVector,
                                      m_arc.includedAngle());
  }
  if (m_chained)
    worldDraw->geometry().draw(m_chained->drawable());
  return true;
}

CVyElasticArcEndAngleTracker::CVyElasticArcEndAngleTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                           const OdGePoint3d& start, const OdGePoint3d& center,
                                                           const bool* clockwise)
  : CVyElasticArcTracker(chained, document, clockwise), m_start(start), m_center(center)
{
}

// The flag is handed to the construction itself here, rather than reversing a finished arc as the
// angle preview does.
bool CVyElasticArcEndAngleTracker::compute(const OdGePoint3d& cursor, VyArcData& arc) const
{
  return VyArcGeometry::startCenterEnd(m_start, m_center, cursor, normal(), clockwise(), arc);
}

CVyElasticArcEndPointTracker::CVyElasticArcEndPointTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                           const OdGePoint3d& start, const OdGePoint3d& second)
  : CVyElasticArcTracker(chained, document), m_start(start), m_second(second)
{
}

// Takes just the normal of the plane given; its origin and axes play no part. From then on the
// working plane is ignored by compute.
CVyElasticArcEndPointTracker::CVyElasticArcEndPointTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                           const OdGePoint3d& start, const OdGePoint3d& second,
                                                           const OdGePlane& plane)
  : CVyElasticArcTracker(chained, document), m_start(start), m_second(second), m_ownPlane(true),
    m_planeNormal(plane.normal())
{
}

bool CVyElasticArcEndPointTracker::compute(const OdGePoint3d& cursor, VyArcData& arc) const
{
  const OdGeVector3d n = m_ownPlane ? m_planeNormal : normal();
  // Seen along the normal, a cursor on the start or the second point gives no arc.
  const OdGeVector3d toStart = (cursor - m_start).orthoProject(n), toSecond = (cursor - m_second).orthoProject(n);
  // With a Z normal, a cursor 5 above the start gives (0, 0, 5), which projects to zero and is
  // refused although the points differ in space.
  if (toStart.isZeroLength() || toSecond.isZeroLength())
    return false;
  return VyArcGeometry::threePoints(m_start, m_second, cursor, n, arc);
}

CVyElasticArcChordLengthTracker::CVyElasticArcChordLengthTracker(CVyEdInputTracker* chained,
                                                                 CVyDocument* document, const OdGePoint3d& start,
                                                                 const OdGePoint3d& center)
  : CVyElasticArcTracker(chained, document), m_start(start), m_center(center)
{
}

// m_start is left unset in this form; start() must be used in its place, since m_byAngle tells it
// to derive the point.
CVyElasticArcChordLengthTracker::CVyElasticArcChordLengthTracker(CVyEdInputTracker* chained,
                                                                 CVyDocument* document, const OdGePoint3d& center,
                                                                 double radius, double startAngle)
  : CVyElasticArcTracker(chained, document), m_center(center), m_byAngle(true), m_radius(radius),
    m_startAngle(startAngle)
{
}

OdGePoint3d CVyElasticArcChordLengthTracker::start() const
{
  if (!m_byAngle)
    return m_start;
  // Borrows VyArcData as a plain circle so that the start angle is read in the same axis system as
  // any other arc angle. With radius 10 the point lies 10 from the centre.
  VyArcData circle;
  circle.center = m_center;
  circle.radius = m_radius;
  circle.normal = normal();
  return circle.pointAt(m_startAngle);
}

bool CVyElasticArcChordLengthTracker::compute(const OdGePoint3d& cursor, VyArcData& arc) const
{
  // The same start point serves for measuring the chord and for building the arc. A start at (10,
  // 0, 0) and a cursor at (10, 6, 0) give a chord of 6; a height difference counts in the distance
  // too.
  const OdGePoint3d from = start();
  return VyArcGeometry::startCenterChord(from, m_center, cursor.distanceTo(from), normal(), arc);
}

CVyElasticArcCenterPointTracker::CVyElasticArcCenterPointTracker(CVyEdInputTracker* chained,
                                                                 CVyDocument* document, const OdGePoint3d& start,
                                                                 const OdGePoint3d& end)
  : CVyElasticArcTracker(chained, document), m_start(start), m_end(end)
{
}

// The cursor takes the centre's place in the same construction the end angle preview uses. The
// constructor accepts no direction flag, so false is passed for the way.
bool CVyElasticArcCenterPointTracker::compute(const OdGePoint3d& cursor, VyArcData& arc) const
{
  return VyArcGeometry::startCenterEnd(m_start, cursor, m_end, normal(), false, arc);
}

CVyElasticArcAngleTracker::CVyElasticArcAngleTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                     const OdGePoint3d& start, const OdGePoint3d& end,
                                                     const bool* clockwise)
  : CVyElasticArcTracker(chained, document, clockwise), m_start(start), m_end(end)
{
}

bool CVyElasticArcAngleTracker::compute(const OdGePoint3d& cursor, VyArcData& arc) const
{
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  GetWorkingPlane().getCoordSystem(origin, xAxis, yAxis);
  // A cursor straight along the plane's Y axis from the start gives pi/2, so the arc sweeps a
  // quarter turn. The distance from the start has no influence.
  const double angle = xAxis.angleTo(cursor - m_start, normal());
  if (!VyArcGeometry::startEndAngle(m_start, m_end, angle, false, normal(), arc))
    return false;
  // Ctrl gives the other arc over the chord, run clockwise from the start to the end.
  if (clockwise())
    arc.reverse();
  return true;
}

CVyElasticArcTangentTracker::CVyElasticArcTangentTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                         const OdGePoint3d& start, const OdGePoint3d& end)
  : CVyElasticArcTracker(chained, document), m_start(start), m_end(end)
{
}

// Start and end stay put while the vector from the start to the cursor serves as the tangent.
bool CVyElasticArcTangentTracker::compute(const OdGePoint3d& cursor, VyArcData& arc) const
{
  return VyArcGeometry::startEndDirection(m_start, cursor - m_start, m_end, normal(), arc);
}

CVyElasticArcRadiusTracker::CVyElasticArcRadiusTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                       const OdGePoint3d& start, const OdGePoint3d& end)
  : CVyElasticArcTracker(chained, document), m_start(start), m_end(end)
{
}

bool CVyElasticArcRadiusTracker::compute(const OdGePoint3d& cursor, VyArcData& arc) const
{
  // Measured from the end, not the start: an end at (10, 0, 0) and a cursor at (10, 8, 0) ask for
  // radius 8.
  return VyArcGeometry::startEndRadius(m_start, m_end, cursor.distanceTo(m_end), normal(), arc);
}

CVyElasticArcAppendTracker::CVyElasticArcAppendTracker(CVyEdInputTracker* chained, CVyDocument* document,
                                                       const OdGePoint3d& start, const OdGeVector3d& tangent)
  : CVyElasticArcTracker(chained, document), m_start(start), m_tangent(tangent)
{
}

// The counterpart of the tangent preview: the same construction, but the tangent is fixed and the
// cursor supplies the end.
bool CVyElasticArcAppendTracker::compute(const OdGePoint3d& cursor, VyArcData& arc) const
{
  return VyArcGeometry::startEndDirection(m_start, m_tangent, cursor, normal(), arc);
}
