/*
 * Reads the cursor's direction about the centre as an answer to the rotation prompt and turns it
 * into ellipse axes for the base tracker. The angle base and sense are copied once at
 * construction, and Compute works from those copies.
 */
#include "CVyElasticEllipseRotationTracker.h"

#include "CVyDatabase.h"
#include "VyEllipseGeometry.h"

using namespace VyEllipseGeometry;

CVyElasticEllipseRotationTracker::CVyElasticEllipseRotationTracker(CVyEdInputTracker* chained,
                                                                   CVyDocument* document, const OdGePoint3d& center,
                                                                   const OdGePoint3d& /*axisEnd*/,
                                                                   const OdGeVector3d& axisVector)
  : CVyElasticEllipseTracker(chained, document), m_center(center), m_axis(axisVector)
{
  if (const CVyDatabase* database = Database())
  {
    // Without a database the defaults stand: base 0 and counter-clockwise. A nonzero ANGDIR means
    // that angles run clockwise.
    m_angleBase = database->getANGBASE();
    m_clockwise = database->getANGDIR() != 0;
  }
}

bool CVyElasticEllipseRotationTracker::Compute(const OdGePoint3d& cursor, Shape& shape) const
{
  const OdGeVector3d toCursor = cursor - m_center;
  // A cursor on the centre has no direction, so no angle can be measured from it.
  if (toCursor.isZeroLength())
    return false;
  // The rotation the angle request answers for this cursor point.
  const double rotation = UserAngleOfDirection(DirectionAngle(toCursor, XAxis(), YAxis()), m_angleBase, m_clockwise);
  Axes axes;
  if (!AxesFromRotation(m_axis, rotation, Normal(), axes))
    return false;
  shape.center = m_center;
  shape.major = axes.major;
  shape.ratio = axes.ratio;
  return true;
}
