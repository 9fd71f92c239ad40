/*
 * Draws a square around the tracker's point, sized by Update and passed to the context as a
 * temporary drawable by DrawTracker.
 */
#include "CVyVertexTracker.h"

#include "CVyTrackerContext.h"
#include "CVyView.h"
#include "OdGiDrawable.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

namespace
{
// The square, drawn for one cursor event from the tracker's stack.
class VertexMarker : public OdGiDrawable
{
public:
  VertexMarker(const OdGePoint3d& at, double half) : m_at(at), m_half(half) {}
  // Reference counting does nothing because the marker lives on the stack of DrawTracker; a
  // release must not delete it.
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override
  {
    const double h = m_half;
    // The first corner is repeated as the fifth point to close the outline.
    const OdGePoint3d square[5] = {m_at + OdGeVector3d(-h, -h, 0), m_at + OdGeVector3d(h, -h, 0),
                                   m_at + OdGeVector3d(h, h, 0), m_at + OdGeVector3d(-h, h, 0),
                                   m_at + OdGeVector3d(-h, -h, 0)};
    worldDraw->geometry().polyline(5, square);
    return true;
  }

private:
  OdGePoint3d m_at;
  double m_half;
};
} // namespace

// Sets half the side of the square: an aperture of 8 gives 4. With neither a view nor an aperture
// the last size stays.
void CVyVertexTracker::Update(CVyTrackerContext* context, CVyHitTestInfo* info)
{
  // Five pixels each way where the view is known, else the aperture.
  if (context && context->GetView())
    m_size = context->GetView()->PixelsToUnits(5.0);
  else if (info && info->aperture > 0.0)
    m_size = info->aperture / 2.0;
}

void CVyVertexTracker::DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo*) const
{
  if (!context)
    return;
  const VertexMarker marker(m_point, m_size);
  context->Draw(&marker);
}
