/*
 * Takes a snapshot of layer visibility and puts it back. Store fills the layer map, the active
 * layer and the active viewport's frozen list; Restore writes them back and does nothing before a
 * first Store. The static functions work on a map the caller passes, so they serve without a
 * snapshot object too.
 */
#include "VyLayerDrawingState.h"
#include "VyLayWalkUtils.h"

#include "CVyDatabase.h"
#include "OdDbAbstractViewportData.h"
#include "OdDbLayerTable.h"

namespace
{
struct StateSaver
{
  CVyLayerDrawingState::LayerMap& layers;
  void operator()(OdDbLayerTableRecord* layer)
  {
    layers.emplace(layer->objectId(), CVyLayerDrawingState::LayerState{layer->isOff(), layer->isFrozen()});
  }
};

OdDbAbstractViewportDataPtr frozenLists(OdDbObject* viewport)
{
  if (!viewport)
    return OdDbAbstractViewportDataPtr();
  return viewport->x(OdDbAbstractViewportData::desc());
}

bool shows(OdDbObjectId id)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(id.openObject().get());
  return layer && !layer->isOff() && !layer->isFrozen();
}
} // namespace

CVyLayerDrawingState::CVyLayerDrawingState() = default;
CVyLayerDrawingState::~CVyLayerDrawingState() = default;

void CVyLayerDrawingState::Store(CVyDatabase* db)
{
  m_db = db;
  m_activeLayer = db->getCLAYER();
  SaveLayersState(db, m_layers);
  m_viewport = nullptr;
  m_frozen.clear();
  // Only a viewport that answers for its frozen layers is kept; a model-space tile's list is
  // empty.
  OdDbObjectPtr viewport = odDbActiveViewportId(db).openObject(OdDb::kForWrite);
  if (OdDbAbstractViewportDataPtr data = frozenLists(viewport.get()))
  {
    m_viewport = viewport;
    data->getFrozenLayers(m_viewport.get(), m_frozen);
  }
}

void CVyLayerDrawingState::Restore()
{
  if (!m_db)
    return;
  // An active layer the preview erased is not set again; one that shows is found instead.
  const bool activeStays = OdDbLayerTableRecord::cast(m_activeLayer.openObject().get()).get() != nullptr;
  // Set before the flags, since the current layer cannot be frozen and the one current now may
  // have been stored as frozen. The search for a substitute comes after the flags, since it goes
  // by what shows then.
  if (activeStays)
    m_db->setCLAYER(m_activeLayer);
  RestoreLayersState(m_layers);
  if (!activeStays)
    SetActiveLayer(m_layers, m_db);
  if (OdDbAbstractViewportDataPtr data = frozenLists(m_viewport.get()))
    data->setFrozenLayers(m_viewport.get(), m_frozen);
}

void CVyLayerDrawingState::SaveLayersState(CVyDatabase* db, LayerMap& layers)
{
  layers.clear();
  StateSaver saver{layers};
  LayWalkUtils::EnumLayers(db, saver);
}

void CVyLayerDrawingState::RestoreLayersState(LayerMap& layers)
{
  // Layers erased since the save are skipped, and layers created since then keep their flags.
  for (const auto& entry : layers)
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(entry.first.openObject(OdDb::kForWrite).get());
    if (!layer)
      continue;
    layer->setIsOff(entry.second.off);
    layer->setIsFrozen(entry.second.frozen);
  }
}

void CVyLayerDrawingState::SetActiveLayer(LayerMap& layers, CVyDatabase* db)
{
  // With the active layer off, B frozen and C on and thawed, C becomes active; if none shows,
  // nothing changes.
  if (shows(db->getCLAYER()))
    return;
  for (const auto& entry : layers)
    if (shows(entry.first))
    {
      db->setCLAYER(entry.first);
      return;
    }
}
