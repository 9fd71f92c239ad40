/*
 * Keeps its own copy of one world point and draws a small square round it. SetMarker stores or
 * clears the copy; DrawTracker wraps it in a drawable that lives only for the one call.
 */
#include "CVyVertexTracker.h"

#include "CVyTrackerContext.h"
#include "CVyView.h"
#include "OdGiDrawable.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

namespace
{
class Square : public OdGiDrawable
{
public:
  Square(const OdGePoint3d& at, double half) : m_at(at), m_half(half) {}
  // Reference counting does nothing because the square lives on the stack and must not be deleted
  // through a release.
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override
  {
    const double h = m_half;
    const OdGePoint3d corners[5] = {m_at + OdGeVector3d(-h, -h, 0), m_at + OdGeVector3d(h, -h, 0),
                                    m_at + OdGeVector3d(h, h, 0), m_at + OdGeVector3d(-h, h, 0),
                                    m_at + OdGeVector3d(-h, -h, 0)};
    worldDraw->geometry().polyline(5, corners);
    return true;
  }

private:
  OdGePoint3d m_at;
  double m_half;
};
} // namespace

void CVyVertexTracker::SetMarker(const OdGePoint3d* point)
{
  // The point is copied, so the caller's may go away afterwards.
  m_marker.reset(point ? new OdGePoint3d(*point) : nullptr);
}

void CVyVertexTracker::DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo*) const
{
  if (!context || !m_marker)
    return;
  // Half a side is 5 pixels in drawing units, which keeps the marker the same size on screen at
  // any zoom.
  const double half = context->GetView() ? context->GetView()->PixelsToUnits(5.0) : 0.1;
  const Square square(*m_marker, half);
  context->Draw(&square);
}
