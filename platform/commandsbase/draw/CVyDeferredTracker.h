#pragma once
#include "CVyTracker.h"
#include "OdDbFullSubentPath.h"
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"

class CVyDocument;

// Base of the deferred trackers: on each cursor event it offers the entities under the
// aperture, nearest first, to IsValid and keeps the first one accepted together with the
// cursor point and the snap kind (icon type) that IsValid reports, so that a command can
// solve the point once the rest of its input is known. Nothing accepted: an empty path.
class CVyDeferredTracker : public CVyTracker
{
public:
  // Icon types of the snap kinds.
  enum IconType
  {
    kIconNone = -1,
    kIconTangent = 1,
    kIconPerpendicular = 3
  };

  explicit CVyDeferredTracker(CVyDocument* document);

  void Update(CVyTrackerContext* context, CVyHitTestInfo* info) override;
  // The marker of the snap found: a small circle for a tangent, a right angle for a
  // perpendicular, at the snap point.
  void DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const override;

  const OdDbFullSubentPath& GetEntity() const { return m_path; }
  OdGePoint3d GetPoint() const { return m_point; }
  int GetIconType() const { return m_iconType; }
  CVyDocument* GetDocument() const { return m_document; }

protected:
  // Whether the entity at the end of path (seen through transform) takes a deferred snap
  // under the running snap modes (OSMODE bits) at the pick point; iconType receives its kind.
  virtual bool IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d& transform, int& iconType, int modes,
                       const OdGePoint3d& pick) = 0;

private:
  CVyDocument* m_document;
  OdDbFullSubentPath m_path;
  OdGePoint3d m_point;
  int m_iconType = kIconNone;
  double m_markerSize = 0.0;
};
