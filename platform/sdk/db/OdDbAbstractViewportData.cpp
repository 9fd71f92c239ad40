/*
 * Answers which layers are frozen in one viewport alone, through extension objects attached to the
 * sheet viewport class and the tile record class. The first call of desc() creates the protocol
 * class and attaches both, so looking the extension up by desc() also sets it up. The extensions
 * hold no state and work on the viewport passed in.
 */
#include "OdDbAbstractViewportData.h"

#include "OdDbDatabase.h"
#include "OdDbOtherTables.h"
#include "OdDbViewport.h"
#include "OdRxClass.h"

namespace
{
class SheetViewportData : public OdDbAbstractViewportData
{
public:
  void getFrozenLayers(const OdRxObject* viewport, std::vector<OdDbObjectId>& layers) const override
  {
    sheet(viewport)->getFrozenLayerList(layers);
  }

  // Replaces the list by thawing what is frozen now and then freezing the new layers. Freezing
  // alone would merge the lists: with A and B frozen, setting B and C would leave A frozen too.
  void setFrozenLayers(OdRxObject* viewport, const std::vector<OdDbObjectId>& layers) const override
  {
    // The cast only undoes the const added by sheet(); the caller passed a writable object.
    OdDbViewport* vp = const_cast<OdDbViewport*>(sheet(viewport));
    std::vector<OdDbObjectId> now;
    vp->getFrozenLayerList(now);
    vp->thawLayersInViewport(now);
    vp->freezeLayersInViewport(layers);
  }

private:
  static const OdDbViewport* sheet(const OdRxObject* viewport)
  {
    auto* vp = dynamic_cast<const OdDbViewport*>(viewport);
    if (!vp)
      throw OdError(eWrongObjectType, L"Not a sheet viewport");
    return vp;
  }
};

class TileViewportData : public OdDbAbstractViewportData
{
public:
  void getFrozenLayers(const OdRxObject*, std::vector<OdDbObjectId>& layers) const override { layers.clear(); }

  void setFrozenLayers(OdRxObject*, const std::vector<OdDbObjectId>& layers) const override
  {
    if (!layers.empty())
      throw OdError(eNotApplicable, L"A model-space tile freezes no layers of its own");
  }
};
} // namespace

OdRxClass* OdDbAbstractViewportData::desc()
{
  static OdRxClass* cls = [] {
    auto* c = new OdRxClass(L"OdDbAbstractViewportData", OdRxObject::desc(), nullptr);
    c->addRef();
    odrxClassDictionary().add(c);
    OdDbViewport::desc()->addX(c, OdRxObjectPtr(new SheetViewportData));
    OdDbViewportTableRecord::desc()->addX(c, OdRxObjectPtr(new TileViewportData));
    return c;
  }();
  return cls;
}

OdRxClass* OdDbAbstractViewportData::isA() const
{
  return desc();
}

// A null database gives a null id, as does a viewport table that fails to open as one.
OdDbObjectId odDbActiveViewportId(OdDbDatabase* db)
{
  if (!db)
    return OdDbObjectId();
  if (!db->getTILEMODE())
    return odDbActiveSheetViewport(db);
  OdDbObjectPtr table = db->getViewportTableId().openObject();
  auto* tiles = dynamic_cast<OdDbViewportTable*>(table.get());
  return tiles ? tiles->getAt(L"*Active") : OdDbObjectId();
}
