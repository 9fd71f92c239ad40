#pragma once
#include "CVyCommand.h"
#include "CVyString.h"
#include "OdDb.h"
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"

class CVyDatabase;
class CVySelectionSetImpl;
class CVyUserIO;
class OdDbText;

// MODIFY: moves line ends to a change point, changes circle radii, text and attribute
// definition positions, styles, heights, rotations and values, block positions and rotations,
// or hands the selection to the property editing loop.
class CVyCommandChange : public CVyCommand
{
public:
  CVyCommandChange() { AddFlags(2); }

  OdString globalName() const override { return L"_MODIFY"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1206; }

  // The property editing loop on the selected entities: asks for a property and its value
  // (the one all entities share, or "varies") and writes it to every entity, until the user
  // ends or cancels.
  int DoProperties(CVyCommandContext* context, CVyUserIO* userIO, CVySelectionSetImpl* selection);
  // The style, height and rotation questions of a text open for write, moved to `point`.
  int DoTextChanges(CVyCommandContext* context, CVyUserIO* userIO, CVySelectionSetImpl* selection,
                    OdSmartPtr<OdDbText> text, OdGePoint3d& point);

  // The lineweight a reply names ("k" is ByBlock, a number of millimetres the nearest
  // standard lineweight); false, with nothing written, when it names none.
  static bool convertStringToLineweight(CVyString& reply, OdDb::LineWeight& weight, CVyUserIO* io);
  static CVyString getLayerName(CVyDatabase* db, const OdDbObjectId& id);
  static CVyString getLineTypeName(CVyDatabase* db, const OdDbObjectId& id);
  static CVyString getMaterialName(CVyDatabase* db, const OdDbObjectId& id);
  static OdDbObjectId getMaterialId(CVyDatabase* db, const CVyString& name);
  static OdDbObjectId getPlotStyleId(CVyDatabase* db, const CVyString& name);
};
