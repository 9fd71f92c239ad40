/*
 * Previews an arc of fixed centre, radius and start angle, and turns the accepted input into an
 * included angle and a way of running. The constructor fixes the reference direction and the plane
 * offset; compute measures each cursor against them, updates the crossing state and builds the
 * arc. AdjustAngleValue reads that same crossing state, so for a picked point its answer depends
 * on the cursor positions tracked before it.
 */
#include "VyElasticArcIncludedAngleTracker.h"

#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyString.h"
#include "OdGeMatrix3d.h"
#include "OdGeUtils.h"

#include <QStringList>
#include <cmath>

namespace
{
const double kSlack = 1.0e-10;
const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;

// Takes off or adds one turn at most: 3pi/2 becomes -pi/2 and -3pi/2 becomes pi/2. An angle within
// kSlack of pi on either side stays as it is.
double foldHalfTurn(double a)
{
  if (a - kSlack > kPi)
    a -= kTwoPi;
  if (a < -kPi - kSlack)
    a += kTwoPi;
  return a;
}

const CVyDatabase* databaseOf(const CVyDocument* document)
{
  return document ? document->GetDatabase() : nullptr;
}
}  // namespace

CVyElasticArcIncludedAngleTracker::CVyElasticArcIncludedAngleTracker(CVyEdInputTracker* chained,
                                                                     CVyDocument* document,
                                                                     const OdGePoint3d& center, double radius,
                                                                     double startAngle, bool dynamicInput,
                                                                     const bool* clockwise)
  : CVyElasticArcTracker(chained, document, clockwise), m_center(center), m_radius(radius),
    m_startAngle(startAngle)
{
  if (dynamicInput)
  {
    m_reference = startAngle;
    // From the working plane's X axis to the X axis of the arc's own system.
    const OdGePlane& plane = GetWorkingPlane();
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis;
    plane.getCoordSystem(origin, xAxis, yAxis);
    const OdGeVector3d n = plane.normal();
    m_planeOffset = xAxis.angleTo(OdGeMatrix3d::worldToPlane(n).inverse() * OdGeVector3d::kXAxis, n);
  }
  else if (const CVyDatabase* db = databaseOf(document))
  {
    // m_planeOffset stays 0 on this path, so angles count from the working plane's own X axis
    // turned by ANGBASE.
    m_clockwiseConvention = db->getANGDIR() != 0;
    m_reference = db->getANGBASE();
  }
}

double CVyElasticArcIncludedAngleTracker::relativeAngle(const OdGePoint3d& cursor) const
{
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  GetWorkingPlane().getCoordSystem(origin, xAxis, yAxis);
  // Dropping the height along the normal leaves the direction as seen in the plane; a cursor
  // straight above the centre has none.
  const OdGeVector3d v = (cursor - m_center).orthoProject(normal());
  if (v.isZeroLength())
    return 0.0;
  return xAxis.angleTo(v, normal()) - m_reference - m_planeOffset;
}

void CVyElasticArcIncludedAngleTracker::trackCrossing(double a) const
{
  const double quarter = 0.5 * kPi;
  const double previous = m_previous;
  // m_previous starts as NaN, which fails these comparisons, so the first cursor only records its
  // angle. Going from 10 to -5 degrees sets the state; going from 170 to -170 also changes sign
  // but lies outside the quarter turn and leaves it alone.
  if (previous * a <= 0.0 && a < quarter - kSlack && previous < quarter - kSlack && previous - kSlack > -quarter &&
      a - kSlack > -quarter)
    m_crossing = (a < 0.0) != m_clockwiseConvention;
  m_previous = a;
}

bool CVyElasticArcIncludedAngleTracker::compute(const OdGePoint3d& cursor, VyArcData& arc) const
{
  if (!(m_radius > 0.0) || (cursor - m_center).orthoProject(normal()).isZeroLength())
    return false;
  double c = relativeAngle(cursor);
  // This must come before m_crossing is read below, and takes the angle before its sign is turned,
  // because trackCrossing applies the clockwise convention itself.
  trackCrossing(foldHalfTurn(c));
  if (m_clockwiseConvention)
    c = -c;
  arc.center = m_center;
  arc.radius = m_radius;
  arc.normal = normal();
  arc.startAngle = m_startAngle;
  arc.endAngle = m_startAngle + c;
  arc.clockwise = false;
  if (clockwise() != m_crossing)
    arc.reverse();
  // Angles that are equal or one full turn apart within kSlack are made exactly equal, so rounding
  // cannot leave a sliver between them.
  const double d = arc.startAngle - arc.endAngle;
  if (std::fabs(d) <= kSlack || std::fabs(d - kTwoPi) <= kSlack || std::fabs(d + kTwoPi) <= kSlack)
    arc.startAngle = arc.endAngle;
  return true;
}

void CVyElasticArcIncludedAngleTracker::AdjustAngleValue(double& angle, bool& clockwise, const CVyDatabase* database,
                                                         const CVyString& inputText, bool dynamicInput,
                                                         bool control) const
{
  const QString text = inputText.toQString().trimmed();
  const bool anglesClockwise = database && database->getANGDIR() != 0;
  const double angleBase = database ? database->getANGBASE() : 0.0;
  if (text.split(QLatin1Char(',')).size() >= 2)
  {
    // A point: its direction, in the drawing's convention as the angle request measures it.
    clockwise = (dynamicInput ? false : anglesClockwise) != m_crossing;
    clockwise = clockwise != control;
    // Without dynamic input angleBase cancels an m_reference taken from the same ANGBASE; with it,
    // the angle becomes relative to the start direction.
    angle += angleBase - m_reference - m_planeOffset;
  }
  else if (!dynamicInput)
  {
    // The angle request has already turned a typed angle by ANGDIR (90 comes back as -90 in a
    // clockwise drawing); the way comes from ANGDIR, the sign typed and Ctrl.
    const bool negative = text.startsWith(QLatin1Char('-'));
    clockwise = (anglesClockwise != negative) != control;
  }
  // Exactly 2pi passes both tests and stays a full turn instead of folding to 0.
  if (angle < -kSlack)
    angle = geAngleAbove(angle, -kSlack);
  else if (angle - kSlack > kTwoPi)
    angle = geAngleAbove(angle, kSlack);
}
