#pragma once
#include "CVyAssignToActiveLayer.h"
#include "CVyCommand.h"
#include "CVyCommandReset.h"
#include "CVyDatabase.h"
#include "OdDbLayerTable.h"
#include "OdGeMatrix3d.h"
#include "VyCopyPlacement.h"
#include "VyModifyHelpIds.h"

#include <QString>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CVyUserIO;

// What a copy made by COPYNESTED keeps of the entity it was made from.
struct CVyObjectLayerProperty
{
  CVyString layerName;
  OdSmartPtr<OdDbLayerTableRecord> layer;
  OdGeMatrix3d transform;
  bool fromReference = false; // the entity came from an external reference
};

// COPYNESTED: entities picked inside block references (or plain ones) are copied at once into
// the current space where they are shown; the copies are then moved by a displacement or
// placed again and again. Entities of external references get layers named after the
// Insert or Bind setting, which the user profile keeps.
class CVyCommandNCopy : public CVyCommand, public CVyAssignToActiveLayer, public CVyCommandReset
{
public:
  CVyCommandNCopy() : CVyCommandReset(this) {}
  ~CVyCommandNCopy() override;

  OdString globalName() const override { return L"_COPYNESTED"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kCopyNested; }
  void ResetToDefaults(CVyCommandContext* context) override { SetAssignToActiveLayer(false); }

  // 0 Insert, 1 Bind (any other non-zero value counts as Bind).
  int GetCopyOption() const { return m_copyOption; }
  void SetCopyOption(int option) { m_copyOption = option; }

  // Erases the objects and empties the list.
  static void clear(std::vector<OdDbObjectId>& ids);
  // Carries the matrix from the innermost container's block to the drawing: the containers'
  // block transforms, outermost first; without containers, the picked reference's own.
  static void GetBlockTransformation(const std::vector<OdDbObjectId>& containers, const std::vector<OdDbObjectId>& path,
                                     const OdDbObjectId& picked, OdGeMatrix3d& matrix);
  // "1 found[ (1 duplicate)], n total" for the pick of that key.
  void printResult(CVyUserIO* io, QString key);
  // The copy of the object in the owner (out of another drawing with its records, existing
  // ones of the same name used); null when there is none.
  static OdDbObjectId getClonedIdOf(OdDbObjectId object, OdDbObjectId owner);
  // The source layer's properties on the target layer; ids of another drawing are matched by
  // name in this one.
  void CopyLayerProperties(OdSmartPtr<CVyDatabase> database, OdSmartPtr<OdDbLayerTableRecord> target,
                           OdSmartPtr<OdDbLayerTableRecord> source, bool freezeInViewports);
  // The viewports of the paper-space layouts, layout by layout in name order.
  void CreateViewportIdArray(OdSmartPtr<CVyDatabase> database);
  const std::vector<OdDbObjectId>& Viewports() const { return m_viewports; }
  // The layer name of an external reference's entity under the option: "Ref|Walls" is
  // "Walls" under Insert and "Ref$0$Walls" under Bind; a name without "|" stays.
  static CVyString CopyLayerName(const CVyString& name, int copyOption);

private:
  struct Place;
  int pickPhase(CVyCommandContext* context, CVyUserIO* io, std::vector<OdDbObjectId>& sources, bool& placeThem);
  void takePick(CVyCommandContext* context, CVyUserIO* io, class CVySelectionSet* set, const OdGeMatrix3d& xform,
                const std::vector<OdDbObjectId>& containers, std::vector<OdDbObjectId>& sources,
                class CVyNestedEntitySelection& shown);
  int placement(CVyCommandContext* context, CVyUserIO* io, std::vector<OdDbObjectId>& sources);
  std::map<OdDbObjectId, OdDbObjectId> layerMap(CVyDatabase* database);

  CVyCopyPlacement::Memory m_memory;
  int m_copyOption = 0;
  std::vector<OdDbObjectId> m_viewports;
  std::set<QString> m_reportedKeys;
  std::map<OdDbObjectId, std::unique_ptr<CVyObjectLayerProperty>> m_copyRecords;
};
