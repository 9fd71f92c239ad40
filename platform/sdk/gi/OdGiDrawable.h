#pragma once
#include "OdGi.h"
#include "OdResult.h"
#include "OdRxObject.h"

class OdGeExtents3d;
class OdGiDrawableTraits;
class OdGiViewportDraw;
class OdGiWorldDraw;

// Anything that can be drawn: entities, and the previews of trackers. A drawing pass first sets
// the drawable's traits, then asks it to draw itself once for all views (worldDraw) and, when
// that answers false, once per view (viewportDraw).
class OdGiDrawable : public OdRxObject
{
public:
  // Bits answered by setAttributes.
  enum SetAttributesFlags
  {
    kDrawableNone = 0,
    kDrawableIsInvisible = 1,
    kDrawableIsCompoundObject = 2 // draws other drawables (blocks, dimensions)
  };

  bool worldDraw(OdGiWorldDraw* worldDraw) const { return subWorldDraw(worldDraw); }
  void viewportDraw(OdGiViewportDraw* viewportDraw) const { subViewportDraw(viewportDraw); }
  std::uint32_t setAttributes(OdGiDrawableTraits* traits) const { return subSetAttributes(traits); }

  // The box of what the drawable draws; eInvalidExtents when it draws nothing measurable.
  virtual OdResult getGeomExtents(OdGeExtents3d& extents) const;
  // The database record of a drawable that lives in a drawing, null for temporary ones.
  virtual OdDbStub* id() const { return nullptr; }
  virtual bool isPersistent() const { return id() != nullptr; }

  virtual bool subWorldDraw(OdGiWorldDraw* worldDraw) const { return true; }
  virtual void subViewportDraw(OdGiViewportDraw* viewportDraw) const {}
  virtual std::uint32_t subSetAttributes(OdGiDrawableTraits* traits) const { return kDrawableNone; }
};

typedef OdSmartPtr<OdGiDrawable> OdGiDrawablePtr;
