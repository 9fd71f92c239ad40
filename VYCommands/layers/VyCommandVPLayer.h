#pragma once
#include "CVyCommand.h"
#include "CVyString.h"
#include "OdDbObjectId.h"
#include "OdSmartPtr.h"

#include <functional>
#include <vector>

class OdDbViewport;
class OdDbLayerTableRecord;

// VIEWPORTLAYER: layer settings of single viewports of a sheet: freezing and thawing there,
// colour, linestyle, lineweight, transparency and print style overrides, layers frozen in new
// viewports, and the listing of what one viewport freezes.
class CVyCommandVPLayer : public CVyCommand
{
public:
  enum SelectMode
  {
    eSelectEntities = 0,
    eSelectViewports = 1
  };
  typedef std::vector<OdDbObjectId> Ids;
  typedef std::vector<OdSmartPtr<OdDbViewport>> Viewports;

  OdString globalName() const override { return L"_VIEWPORTLAYER"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1950; }

  // Layers by name or pattern, or with allowSelect those of selected entities (Enter).
  int getLayerNames(CVyCommandContext* context, CVyString prompt, Ids& layers, bool allowSelect);
  // All viewports of all sheets, selected ones or the current one.
  int getViewports(CVyCommandContext* context, Viewports& viewports);
  int getEntities(CVyCommandContext* context, Ids& ids, SelectMode mode);
  int displayFrozenLayersNames(CVyCommandContext* context);

private:
  int Dispatch(CVyCommandContext* context, const CVyString& keyword);
  // A property override: the value set by `apply` on every chosen layer in every chosen
  // viewport.
  int Override(CVyCommandContext* context, const std::function<void(OdDbLayerTableRecord*, OdDbObjectId)>& apply);
  // The print style of an override; kVyNormal with a name, an empty name for none.
  int AskPrintStyle(CVyCommandContext* context, CVyString& name);
  int FreezeThaw(CVyCommandContext* context, int which);
  int NewFrozen(CVyCommandContext* context);
  int VisibilityDefault(CVyCommandContext* context);
};
