// COPYNESTED's second phase: the copies moved by a base point and second point or a
// displacement, or placed again and again (Multiple, Pattern, Fit, Undo).
#include "VyCommandNCopy.h"

#include "CVyCommandContext.h"
#include "CVyCustomActionData.h"
#include "CVyDocument.h"
#include "CVyUtils.h"
#include "OdDbEntity.h"
#include "VyCommandUtils.h"
#include "VyConstraintsHelper.h"

struct CVyCommandNCopy::Place : CVyCopyPlacement
{
  Place(CVyCommandNCopy* command, CVyUserIO* io, CVyDocument* document, std::vector<OdDbObjectId>& sources,
        VyConstraints::Helper& constraints)
    : CVyCopyPlacement("CVyCommandNCopy", io, document, document->GetDatabase(), sources, command->m_memory),
      command(command), sources(sources), constraints(constraints)
  {
  }

  void PlaceCopies(const std::vector<OdGeVector3d>& offsets) override;
  // A pattern, once chosen, keeps placing too.
  bool GoesOn() const override { return multiple || m_patternChosen; }
  // The copies made of the picks go when the placing stops short.
  int Interrupted(int) override
  {
    clear(sources);
    return kVyNormal;
  }

  CVyCommandNCopy* command;
  std::vector<OdDbObjectId>& sources;
  VyConstraints::Helper& constraints;
};

std::map<OdDbObjectId, OdDbObjectId> CVyCommandNCopy::layerMap(CVyDatabase* database)
{
  std::map<OdDbObjectId, OdDbObjectId> layers;
  OdDbLayerTablePtr table = database->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  for (const auto& entry : m_copyRecords)
  {
    const CVyObjectLayerProperty& record = *entry.second;
    const CVyString name = record.fromReference ? CopyLayerName(record.layerName, m_copyOption) : record.layerName;
    OdDbObjectId layer = table->getAt(name);
    if (layer.isNull() && record.fromReference && record.layer)
    {
      OdSmartPtr<OdDbLayerTableRecord> made = OdDbLayerTableRecord::createObject();
      made->setName(name);
      // In the drawing first: its freeze in the viewports and its viewport overrides need
      // its id.
      layer = table->add(made);
      CopyLayerProperties(OdSmartPtr<CVyDatabase>(database), made, record.layer, false);
    }
    // A layer found nowhere leaves the entity on its own layer.
    if (!layer.isNull())
      layers[entry.first] = layer;
  }
  return layers;
}

void CVyCommandNCopy::Place::PlaceCopies(const std::vector<OdGeVector3d>& offsets)
{
  CVyRecordSwitchOff switchOff(m_document->GetActionRecorder());
  m_database->startUndoRecord();
  VyCommandUtils::TransactionScope transaction(m_database);
  const std::map<OdDbObjectId, OdDbObjectId> layers = command->layerMap(m_database);
  const bool newCopies = GoesOn();
  const OdDbObjectId owner =
    CVyUtils::IsModelModeActive(m_database) ? m_database->getModelSpaceId() : m_database->GetActivePaperSpaceBlockId();
  for (const OdGeVector3d& offset : offsets)
  {
    const OdGeMatrix3d move = OdGeMatrix3d::translation(offset);
    for (OdDbObjectId source : sources)
    {
      OdDbObjectId target = newCopies ? getClonedIdOf(source, owner) : source;
      if (target.isNull())
        target = source;
      OdDbEntityPtr entity = OdDbEntity::cast(target.openObject(OdDb::kForWrite).get());
      if (!entity)
        continue;
      entity->transformBy(move);
      const auto layer = layers.find(source);
      if (layer != layers.end())
        entity->setLayer(layer->second, true);
    }
  }
  transaction.End();
  constraints.Calculate();
}

int CVyCommandNCopy::placement(CVyCommandContext* context, CVyUserIO* io, std::vector<OdDbObjectId>& sources)
{
  CVyDocument* document = context->getDocument();
  CVyDatabase* database = document->GetDatabase();
  VyConstraints::Helper constraints(document, 5);
  Place run(this, io, document, sources, constraints);
  const int result = run.BasePoint(false);
  if (result != kVyNormal)
  {
    clear(sources);
    return result;
  }
  // One block for the placements, closed on every way out; each placement is one record
  // inside it, so that Undo takes back one placement. The block starts on a record of its
  // own, after the copies of the picks.
  database->startUndoRecord();
  VyCommandUtils::UndoBlock block(database);
  return run.Placements();
}
