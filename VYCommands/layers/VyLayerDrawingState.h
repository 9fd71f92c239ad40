#pragma once
#include "OdDbObjectId.h"
#include "OdSmartPtr.h"

#include <map>
#include <vector>

class CVyDatabase;
class OdDbObject;

// The visibility of a drawing's layers, its active layer and what its active viewport
// freezes, remembered once and put back on request.
class CVyLayerDrawingState
{
public:
  struct LayerState
  {
    bool off;
    bool frozen;
  };
  typedef std::map<OdDbObjectId, LayerState> LayerMap;

  CVyLayerDrawingState();
  ~CVyLayerDrawingState();
  CVyLayerDrawingState(const CVyLayerDrawingState&) = delete;
  CVyLayerDrawingState& operator=(const CVyLayerDrawingState&) = delete;

  void Store(CVyDatabase* db);
  void Restore();
  LayerMap& Layers() { return m_layers; }

  static void SaveLayersState(CVyDatabase* db, LayerMap& layers);
  static void RestoreLayersState(LayerMap& layers);
  // Where the active layer is off, frozen or gone, the first remembered layer that shows now
  // becomes active.
  static void SetActiveLayer(LayerMap& layers, CVyDatabase* db);

private:
  OdSmartPtr<OdDbObject> m_viewport; // the active viewport, open for write, or null
  std::vector<OdDbObjectId> m_frozen;
  LayerMap m_layers;
  OdDbObjectId m_activeLayer;
  CVyDatabase* m_db = nullptr;
};
