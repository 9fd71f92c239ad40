#pragma once
#include "OdCmColor.h"
#include "OdDb.h"
#include "OdDbObjectId.h"
#include "OdResult.h"
#include "OdString.h"

#include <map>
#include <string>
#include <vector>

class OdDbDatabase;
class OdStreamBuf;

// Named layer states of a drawing: the settings of its layers at one moment, of which a mask
// says what a restore brings back. They are kept as one XRecord per state in the dictionary
// "ACAD_LAYERSTATES" of the layer table's extension dictionary, where files carry them.
class OdDbLayerStateManager
{
public:
  enum LayerStateMask
  {
    kNone = 0,
    kOn = 0x1,
    kFrozen = 0x2,
    kLocked = 0x4,
    kPlot = 0x8,
    kNewViewport = 0x10,
    kColor = 0x20,
    kLineType = 0x40,
    kLineWeight = 0x80,
    kPlotStyle = 0x100,
    kCurrentViewport = 0x200,
    kTransparency = 0x400,
    kAll = 0x7FF,
    kHidden = 0x8000
  };

  explicit OdDbLayerStateManager(OdDbDatabase* db) : m_db(db) {}

  // The names of the states; hidden ones and those of reference drawings ("xref|state") only
  // when asked for.
  bool getLayerStateNames(std::vector<OdString>& names, bool includeHidden = true, bool includeXref = true) const;
  OdResult getLayerStateMask(const OdString& name, LayerStateMask& mask) const;
  bool hasLayerState(const OdString& name) const;
  // Applies the masked settings of the state to the layers it holds that still exist; the
  // others are passed over. The active layer is never frozen. With kCurrentViewport in the
  // mask, a state saved with a viewport freezes and thaws its layers in `viewport` as they
  // were in that one.
  OdResult restoreLayerState(const OdString& name, OdDbObjectId viewport = OdDbObjectId(), int restoreFlags = 0,
                             const LayerStateMask* mask = nullptr);
  OdResult deleteLayerState(const OdString& name);
  // Copies the named state of `source` into this drawing, its layers and linestyles taken by
  // name; layers this drawing lacks are left out, linestyles it lacks are recorded as none.
  // Replaces no state: eDuplicateKey when this drawing has one of that name.
  OdResult importLayerStateFromDb(const OdString& name, OdDbDatabase* source);
  // The names of the layers the state holds, or with `invert` of the drawing's layers it
  // does not hold.
  OdResult getLayerStateLayers(std::vector<OdString>& layers, const OdString& name, bool invert = false) const;
  // The states forget a layer that is being erased, so that files name no object they lack.
  void removeLayer(OdDbObjectId layer);

private:
  OdDbDatabase* m_db;
};

// The static helpers over the manager, as the layer commands call them.
class OdDbLayerState
{
public:
  static bool has(OdDbDatabase* db, const OdString& name);
  // A new state of the layers as they are now, with what `viewport` freezes of them when one
  // is given; eDuplicateKey when one of that name exists, eInvalidInput for an empty name.
  static OdResult save(OdDbDatabase* db, const OdString& name, int mask,
                       OdDbObjectId viewport = OdDbObjectId());
  // Raises OdError(eKeyNotFound) for a state that does not exist.
  static OdDbLayerStateManager::LayerStateMask mask(OdDbDatabase* db, const OdString& name);
  static OdResult setMask(OdDbDatabase* db, const OdString& name, int mask);
  static OdResult rename(OdDbDatabase* db, const OdString& oldName, const OdString& newName);
  static OdResult remove(OdDbDatabase* db, const OdString& name);
  // Reads the one state of a layer-state file into the drawing and gives its name.
  // eDuplicateKey (nothing read) when the drawing has a state of that name;
  // eBadDxfFile (nothing read) when the stream holds no layer state.
  static OdResult importData(OdDbDatabase* db, OdStreamBuf* stream, OdString& name);
  // The state as the text of a layer-state file.
  static OdResult exportData(OdDbDatabase* db, const OdString& name, std::string& text);
  static OdResult exportData(OdDbDatabase* db, const OdString& name, const OdString& path);
};

// What a state records of one layer.
struct OdDbLayerStateLayer
{
  OdDbObjectId layerId;
  // 1 off, 2 frozen, 4 locked, 8 printable, 16 frozen in new viewports, 32 frozen in the
  // viewport the state was saved with
  OdInt32 flags = 0;
  OdCmColor color;
  OdInt16 lineWeight = -3;
  OdDbObjectId linetypeId;
  OdString plotStyle;
  OdUInt32 transparency = 0;
};

// The layers of the state by layer name, without regard to case; empty for no such state.
std::map<OdString, OdDbLayerStateLayer, OdStringLessNoCase> vyGetLayerStateProperties(OdDbDatabase* db,
                                                                                      const OdString& stateName);

// Layer states of the old kind, kept elsewhere than in the layer table's dictionary. No reader
// of ours keeps any, so a drawing never has some.
class OdDbLegacyLayerStateImporter
{
public:
  explicit OdDbLegacyLayerStateImporter(OdDbDatabase*) {}
  bool hasLegacyLayerStates() const { return false; }
  // 0 when states were converted; 1 when there were none.
  int importLegacyLayerStates() { return 1; }
};
