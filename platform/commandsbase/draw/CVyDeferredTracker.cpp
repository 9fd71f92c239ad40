/*
 * Remembers which entity under the cursor would take a deferred snap, and marks it. Update runs on
 * a cursor event and stores the path, point, icon type and marker size; DrawTracker only reads
 * them, so what is drawn matches what the getters return. The kind of snap is decided by the
 * derived class through IsValid.
 */
#include "CVyDeferredTracker.h"

#include "CVyTrackerContext.h"
#include "OdGiDrawable.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

namespace
{
// The snap marker, drawn for one cursor event from the tracker's stack.
class SnapMarker : public OdGiDrawable
{
public:
  SnapMarker(const OdGePoint3d& at, double size, int iconType) : m_at(at), m_size(size), m_iconType(iconType) {}
  // Reference counting does nothing because the marker lives on the stack of DrawTracker and must
  // not be deleted through a release.
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override
  {
    OdGiWorldGeometry& geometry = worldDraw->geometry();
    const double h = m_size / 2.0;
    if (m_iconType == CVyDeferredTracker::kIconTangent)
    {
      geometry.circle(m_at, h, OdGeVector3d::kZAxis);
      const OdGePoint3d top[2] = {m_at + OdGeVector3d(-h, h, 0), m_at + OdGeVector3d(h, h, 0)};
      geometry.polyline(2, top);
    }
    else
    {
      // The first three points form the corner; the fourth is reused below to start the small
      // square that closes at the centre.
      const OdGePoint3d angle[5] = {m_at + OdGeVector3d(-h, h, 0), m_at + OdGeVector3d(-h, -h, 0),
                                    m_at + OdGeVector3d(h, -h, 0), m_at + OdGeVector3d(-h, 0, 0),
                                    m_at + OdGeVector3d(0, 0, 0)};
      geometry.polyline(3, angle);
      const OdGePoint3d square[3] = {angle[3], m_at, m_at + OdGeVector3d(0, -h, 0)};
      geometry.polyline(3, square);
    }
    return true;
  }

private:
  OdGePoint3d m_at;
  double m_size;
  int m_iconType;
};
} // namespace

CVyDeferredTracker::CVyDeferredTracker(CVyDocument* document) : m_document(document)
{
}

void CVyDeferredTracker::Update(CVyTrackerContext*, CVyHitTestInfo* info)
{
  // Cleared first, so an event without hit information or without an accepted entity leaves no
  // earlier snap behind.
  m_path = OdDbFullSubentPath();
  m_iconType = kIconNone;
  if (!info)
    return;
  m_markerSize = info->aperture;
  for (OdDbStub* stub : info->entities)
  {
    const OdDbFullSubentPath path{OdDbObjectId(stub)};
    // Fresh for each entity, so a kind written for a refused one cannot carry over.
    int iconType = kIconNone;
    if (IsValid(path, OdGeMatrix3d::kIdentity, iconType, info->requestedModes, info->cursor))
    {
      m_path = path;
      m_point = info->cursor;
      m_iconType = iconType;
      return;
    }
  }
}

void CVyDeferredTracker::DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo*) const
{
  if (!context || m_path.isEmpty() || m_markerSize <= 0.0)
    return;
  const SnapMarker marker(m_point, m_markerSize, m_iconType);
  context->Draw(&marker);
}
