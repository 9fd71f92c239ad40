#pragma once
#include "CVyKeywordArray.h"
#include "OdCmColor.h"
#include "OdDb.h"
#include "OdDbObjectId.h"

#include <vector>

class CVyCommandContext;
class CVyDatabase;
class CVySelectionSetImpl;
class CVyUserIO;

// The state of one run of the property editing loop, shared by the loop and its handlers.
namespace VyPropertyLoop
{
enum Property
{
  kColor,
  kElevation,
  kLayer,
  kLinetype,
  kLinetypeScale,
  kLineWeight,
  kThickness,
  kMaterial,
  kPlotStyle,
  kTransparency,
  kPropertyCount
};

// The properties of one entity, as read once and then kept in step with what is written.
struct Values
{
  OdCmColor color;
  double elevation = 0.0;
  OdDbObjectId layerId;
  OdDbObjectId linetypeId;
  double linetypeScale = 1.0;
  OdDb::LineWeight lineWeight = OdDb::kLnWtByLayer;
  double thickness = 0.0;
  OdDbObjectId materialId;
  OdDbObjectId plotStyleNameId;
  OdCmTransparency transparency;
};

struct Run
{
  CVyCommandContext* context = nullptr;
  CVyUserIO* io = nullptr;
  CVyDatabase* db = nullptr;
  CVySelectionSetImpl* selection = nullptr;
  std::vector<OdDbObjectId> ids;
  std::vector<Values> records; // one per id, in the same order
  Values current;
  bool varies[kPropertyCount] = {};
  bool changed[kPropertyCount] = {};
  CVyKeywordArray keywords;
};

// What a handler tells the loop: go on with the apply pass (its change flag says whether
// anything is written), or end the loop with a result code.
constexpr int kGoOn = 0;

// The handlers of the named and scaled properties.
int EditLayer(Run& run);
int EditLinetype(Run& run);
int EditLinetypeScale(Run& run);
int EditLineWeight(Run& run);
int EditMaterial(Run& run);
int EditPlotStyle(Run& run);
int EditTransparency(Run& run);

// The value input rule after a colour, elevation, thickness or scale input: an answer sets
// the change flag; Enter keeps what the entities have; a cancel or a keyword ends the loop.
int AfterValueInput(Run& run, Property property, int result);
} // namespace VyPropertyLoop
