/*
 * Previews offset copies of a curve at the cursor. Update brings the cursor into the working
 * copy's coordinates, measures the signed distance there and has offsetBy compute the copies and
 * move them back; DrawDDTracker only draws what the last Update stored. Nothing is computed or
 * drawn until startTracker is called.
 */
#include "CVyDynamicOffsetTracker.h"

#include "CVyTrackerContext.h"
#include "OdDbEntity.h"
#include "geometry/VyCurves.h"
#include "geometry/VyCurvesHelper.h"

#include <cmath>

CVyDynamicOffsetTracker::CVyDynamicOffsetTracker(const OdDbCurve* source, const OdDbCurve* workingCopy,
                                                 const OdGeMatrix3d& move, int gapType, bool, bool bothSides,
                                                 bool multiple, int positiveCount, int negativeCount, double distance,
                                                 const OdGeVector3d& viewDirection)
  : m_source(const_cast<OdDbCurve*>(source)), m_copy(const_cast<OdDbCurve*>(workingCopy)), m_move(move),
    m_gapType(gapType), m_bothSides(bothSides), m_multiple(multiple), m_positive(positiveCount),
    m_negative(negativeCount), m_distance(distance), m_view(viewDirection)
{
}

void CVyDynamicOffsetTracker::stopTracker()
{
  m_running = false;
  m_copies.clear();
}

void CVyDynamicOffsetTracker::offsetBy(double distance)
{
  OdRxObjectPtrArray found;
  // One distance can yield several objects; each takes the source's properties and returns through
  // the inverse of m_move.
  if (!VyCurves::offsetCurve(m_copy.get(), distance, m_gapType, found, false))
    return;
  const OdGeMatrix3d back = m_move.inverse();
  for (const OdRxObjectPtr& object : found)
    if (OdDbEntityPtr entity = OdDbEntity::cast(object.get()))
    {
      entity->setPropertiesFrom(m_source.get(), true);
      entity->transformBy(back);
      m_copies.push_back(object);
    }
}

void CVyDynamicOffsetTracker::Update(CVyTrackerContext*, CVyHitTestInfo* info)
{
  // Cleared first, so a cursor position that gives no offset shows nothing instead of the previous
  // copies.
  m_copies.clear();
  if (!m_running || !info || !m_copy)
    return;
  OdGePoint3d at = info->point;
  at.transformBy(m_move);
  double s = 0;
  if (VyCurvesHelper::GetSignedDistance(at, m_copy.get(), m_view, s) != 0)
    return;
  double d = s;
  // The cursor now only picks the side. With a distance of 2 and counters of 3 and 1, the positive
  // side gives 6 and the negative side -2; a cursor exactly on the curve counts as positive.
  if (m_distance > 0)
    d = s >= 0 ? m_positive * m_distance : -(m_negative * m_distance);
  if (m_bothSides)
  {
    offsetBy(std::fabs(d));
    offsetBy(-std::fabs(d));
  }
  else
    offsetBy(d);
}

void CVyDynamicOffsetTracker::DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo*) const
{
  if (!m_running || !context)
    return;
  for (const OdRxObjectPtr& object : m_copies)
    if (const auto* drawable = dynamic_cast<const OdGiDrawable*>(object.get()))
      context->Draw(drawable);
}
