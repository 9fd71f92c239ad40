#pragma once
#include "OdDbEntity.h"

#include <functional>
#include <vector>

class OdGiWorldDraw;

namespace Vy
{
// Whether the user asked to stop a long calculation (a preview that takes too long).
bool IsCalculationAbortEvent();
// The host sets it while such a request is pending and clears it when it is served.
void SetCalculationAbortEvent(bool pending);
} // namespace Vy

// Temporary copies of entities that a preview turns into their changed state while a point is
// dragged. Modify makes the copies afresh from the drawing and passes each through the
// transform; a copy the transform answers null for is left out. The drawing is never changed.
class CVyEntityDraggingPreview : public OdRxObject
{
public:
  typedef std::function<OdDbEntityPtr(OdDbEntityPtr)> Transform;
  typedef std::function<bool()> AbortTest;

  static OdSmartPtr<CVyEntityDraggingPreview> Create();

  // Before a new cursor position: the copies of the last one are let go.
  virtual void Prepare();
  // point, when given, is the cursor the transform follows; scale is kept for the transform.
  // The abort test is asked before each entity: true stops, what was done is shown.
  virtual void Modify(const std::vector<OdDbObjectId>& ids, const Transform& transform, const AbortTest& abort,
                      const OdGePoint3d* point, double scale);
  // Draws the copies itself; false when it leaves that to the caller (through GetEntities).
  virtual bool Draw(OdGiWorldDraw* worldDraw) const;
  const std::vector<OdDbEntityPtr>& GetEntities() const { return m_entities; }

protected:
  CVyEntityDraggingPreview() = default;

private:
  std::vector<OdDbEntityPtr> m_entities;
};
