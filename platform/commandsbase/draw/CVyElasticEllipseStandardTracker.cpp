#include "CVyElasticEllipseStandardTracker.h"

#include "VyEllipseGeometry.h"

CVyElasticEllipseStandardTracker::CVyElasticEllipseStandardTracker(CVyEdInputTracker* chained,
                                                                   CVyDocument* document, const OdGePoint3d& center,
                                                                   const OdGePoint3d& /*axisEnd*/,
                                                                   const OdGeVector3d& axisVector)
  : CVyElasticEllipseTracker(chained, document), m_center(center), m_axis(axisVector)
{
}

bool CVyElasticEllipseStandardTracker::Compute(const OdGePoint3d& cursor, Shape& shape) const
{
  // Every way of asking for the other axis gives the same full ellipse for one distance; only
  // the arcs' start of angles differs, and that is not shown here.
  VyEllipseGeometry::Axes axes;
  if (!VyEllipseGeometry::AxesFromDistance(m_axis, cursor.distanceTo(m_center), Normal(),
                                           VyEllipseGeometry::OtherAxisRule::kFullEllipse, axes))
    return false;
  shape.center = m_center;
  shape.major = axes.major;
  shape.ratio = axes.ratio;
  return true;
}
