#pragma once
#include "OdDbObjectId.h"
#include "OdResBuf.h"

class OdDbLayerTableRecord;

// What a layer looks like in one viewport of a sheet only: colour, linestyle, lineweight,
// transparency and print style, kept per viewport in XRecords of the layer's extension
// dictionary, where files carry them ("ADSK_XREC_LAYER_COLOR_OVR" and its kin, pairs of the
// viewport (335) and the value).
class OdDbLayerViewportOverrides
{
public:
  enum Kind
  {
    kColor,      // 420, the colour's raw value
    kLinetype,   // 343, the linestyle
    kLineWeight, // 91
    kTransparency, // 440, the transparency's raw value
    kPlotStyle   // 1, the style's name
  };
  // The override of the viewport; null when it has none.
  static OdResBufPtr get(const OdDbLayerTableRecord* layer, Kind kind, OdDbObjectId viewport);
  // Sets the viewport's override; the layer must be open for write.
  static void set(OdDbLayerTableRecord* layer, Kind kind, OdDbObjectId viewport, OdResBuf* value);
  static int codeOf(Kind kind);
};
