#pragma once
#include "CVyCommand.h"
#include "CVyString.h"
#include "OdDbLayerTable.h"

#include <QVariant>
#include <vector>

class CVyDatabase;
class CVyUserIO;

// -LAYER: the layer manager on the command line. A run shows the main prompt with the layer
// options, carries out the chosen one and comes back until Enter or a cancel. It keeps
// nothing between runs, so that the layer dialog command can run one of its own.
class CVyCommandLayer : public CVyCommand
{
public:
  // What an option does to every layer its list names, with the value it carries.
  enum eOp
  {
    eOpFreeze = 0,    // bool
    eOpThaw = 1,      // bool
    eOpLock = 2,      // bool
    eOpUnlock = 3,    // bool
    eOpColor = 4,     // OdCmColor
    eOpLinetype = 5,  // OdDbObjectId of a linestyle
    eOpLineweight = 6, // int holding an OdDb::LineWeight
    eOpMaterial = 7,  // OdDbObjectId of a material
    eOpPlot = 8,      // bool
    eOpPlotStyle = 9, // CVyString
    eOpTransparency = 10 // double, the opacity as a fraction (1.0 opaque)
  };

  CVyCommandLayer();
  OdString globalName() const override { return L"_-LAYER"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1925; }

  // A layer list typed at `prompt`, blanks allowed unless the command runs inside a runner.
  // Enter without a default and without an Enter hint answers an empty list (5100).
  static int GetLayerName(CVyCommandContext* context, const CVyString& prompt, const CVyString& defaultText,
                          CVyString* answer);
  // Applies the operation to every layer that is not hidden and matches a pattern of the list,
  // once for each pattern it matches; true when any layer matched.
  static bool opOnLayer(OdDbLayerTablePtr table, const std::vector<CVyString>& patterns, eOp operation,
                        QVariant value, CVyUserIO*& io, CVyDatabase* database);
  static void doOperation(OdDbLayerTableRecordPtr layer, eOp operation, QVariant value, CVyUserIO*& io,
                          CVyDatabase* database);

  // Layer states. The listing prints the names of the visible states of `db` and hides the
  // host's own states the first time it meets them.
  static void ListStates(OdSmartPtr<CVyDatabase> db, CVyUserIO*& io);
  // Whether every layer of the state refers to a linestyle the drawing has.
  static bool isAllLineStylesLoaded(CVyString stateName, OdSmartPtr<CVyDatabase> db);
  // The state of a layer-state file, or one or all states of another drawing, brought into
  // `db`, asking before a state of the same name is replaced.
  static int importLayerStateFromLASFile(OdSmartPtr<CVyDatabase> db, CVyString fileName, CVyUserIO* io);
  static int importLayerStatesFromDrawingFile(CVyString fileName, CVyUserIO* io, OdSmartPtr<CVyDatabase> db);
  // The import from a drawing already read (steps after the reading; null: the message).
  static int importLayerStatesFrom(OdSmartPtr<CVyDatabase> source, CVyUserIO* io, OdSmartPtr<CVyDatabase> db);
};

// The pieces of a comma-separated layer list, appended in order; a piece behind the last
// comma that is a lone "*" is left out.
void CreateStringList(const CVyString& text, std::vector<CVyString>& list);
// Whether every piece of the list, cut at commas and stars, is a valid layer name.
bool CheckStringList(const CVyString& text);
