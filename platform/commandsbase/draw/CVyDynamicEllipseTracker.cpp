/*
 * Shows the length of the other half-axis while the user moves the cursor. Update works out the
 * distance, the end of the dimension line, the text height and the label, and DrawDDTracker hands
 * them to a temporary drawable. Once stopped, both return at once, and Distance keeps the value of
 * the last event handled.
 */
#include "CVyDynamicEllipseTracker.h"

#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyTrackerContext.h"
#include "CVyUserIO.h"
#include "OdGiDrawable.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

namespace
{
// The dimension line and its value, drawn for one cursor event from the tracker.
class OtherAxisDimension : public OdGiDrawable
{
public:
  OtherAxisDimension(const OdGePoint3d& from, const OdGePoint3d& to, const OdGeVector3d& normal, double height,
                     const OdString& label)
    : m_from(from), m_to(to), m_normal(normal), m_height(height), m_label(label)
  {
  }
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override
  {
    OdGiWorldGeometry& geometry = worldDraw->geometry();
    const OdGePoint3d line[2] = {m_from, m_to};
    geometry.polyline(2, line);
    const OdGeVector3d along = (m_to - m_from).normal();
    // The normal crossed with the line's direction points to its left, so the text starts half its
    // height beside the midpoint.
    const OdGePoint3d at = m_from + (m_to - m_from) * 0.5 + m_normal.crossProduct(along) * (0.5 * m_height);
    geometry.text(at, m_normal, along, m_height, 1.0, 0.0, m_label);
    return true;
  }

private:
  OdGePoint3d m_from, m_to;
  OdGeVector3d m_normal;
  double m_height;
  OdString m_label;
};
} // namespace

CVyDynamicEllipseTracker::CVyDynamicEllipseTracker(const OdGePoint3d& center, const OdGePoint3d& /*axisEnd*/,
                                                   const OdGeVector3d& axisVector)
  : m_center(center), m_axis(axisVector)
{
}

void CVyDynamicEllipseTracker::Update(CVyTrackerContext* context, CVyHitTestInfo* info)
{
  // Leaving here keeps the previous distance and label instead of resetting them.
  if (m_stopped || !info)
    return;
  CVyDocument* document = context ? context->GetDocument() : nullptr;
  if (document && document->GetDatabase())
    m_normal = document->GetDatabase()->GetUcsNormal().normal();
  // The distance request takes the cursor's distance from the centre; it is drawn across the
  // first axis, on the cursor's side of it.
  const OdGeVector3d toCursor = info->point - m_center;
  m_distance = toCursor.length();
  // Taking out the parts along the normal and along the first axis leaves the pure sideways
  // direction. With the axis along X and the cursor at (3,4,0) from the centre, this gives
  // (0,4,0); the distance stays 5, so the line ends at (0,5,0).
  OdGeVector3d across = toCursor - m_normal * toCursor.dotProduct(m_normal);
  if (!m_axis.isZeroLength())
    across -= m_axis.normal() * across.dotProduct(m_axis.normal());
  // A cursor on the line of the first axis has no side, so the perpendicular in the plane is used
  // instead.
  if (across.isZeroLength())
    across = m_normal.crossProduct(m_axis);
  m_otherEnd = across.isZeroLength() ? m_center : m_center + across.normal() * m_distance;
  m_textHeight = info->aperture > 0.0 ? info->aperture : 0.05 * m_distance;
  CVyUserIO* io = document ? document->getUserIO() : nullptr;
  m_label = io ? io->DistanceToString(m_distance) : CVyString(QString::number(m_distance));
}

void CVyDynamicEllipseTracker::DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo*) const
{
  // A line of no length is not drawn, since subWorldDraw needs its direction to place the text.
  if (m_stopped || !context || !(m_distance > 0.0) || m_otherEnd.isEqualTo(m_center))
    return;
  const OtherAxisDimension dimension(m_center, m_otherEnd, m_normal, m_textHeight, m_label);
  context->Draw(&dimension);
}
