/*
 * Fills a view scene from a block of a drawing database. SetTraitsFrom installs callbacks that
 * look up layers and linetypes on demand, and DrawBlock records each shown entity and appends its
 * primitives with those traits. The callbacks have to be set before DrawBlock, because the scene
 * resolves traits while appending. Each entity gets a recorder of its own, so a drawing that fails
 * part way can be thrown away and replaced by the outline of its box.
 */
#include "VyDocumentScene.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbEntity.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbSortentsTable.h"
#include "OdError.h"
#include "OdGeExtents3d.h"
#include "OdGiRecordingDraw.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace
{
// The result is null when the id does not open as a layer record, so each caller tests it and
// picks its own fallback.
OdDbLayerTableRecordPtr openLayer(OdDbStub* layer)
{
  return OdDbLayerTableRecord::cast(OdDbObjectId(layer).openObject().get());
}

bool layerShown(OdDbStub* layer)
{
  OdDbLayerTableRecordPtr record = openLayer(layer);
  // A layer that cannot be opened counts as shown, so that its entities do not vanish from the
  // view.
  return !record || (!record->isOff() && !record->isFrozen());
}

// The outline of an entity's box, in its own traits.
void drawExtents(const OdGeExtents3d& box, OdGiRecordingDraw& draw)
{
  const OdGePoint3d& a = box.minPoint();
  const OdGePoint3d& b = box.maxPoint();
  const OdGePoint3d corners[5] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z}, {a.x, a.y, a.z}};
  draw.geometry().polyline(5, corners);
}
// False when the entity drew nothing or failed part way.
bool drawOrFail(const OdDbEntity* entity, OdGiRecordingDraw& draw)
{
  try
  {
    draw.drawDrawable(entity);
    return !draw.isEmpty();
  }
  catch (const OdError&)
  {
  }
  catch (const std::exception&)
  {
  }
  return false;
}

bool drawExtentsOf(const OdDbEntity* entity, OdGiRecordingDraw& draw)
{
  try
  {
    OdGeExtents3d box;
    if (entity->getGeomExtents(box) != eOk || !box.isValidExtents())
      return false;
    // The entity's traits go in before the outline, so that the polyline is recorded with them.
    entity->setAttributes(&draw.subEntityTraits());
    drawExtents(box, draw);
    return true;
  }
  catch (const OdError&)
  {
  }
  catch (const std::exception&)
  {
  }
  // Nothing half recorded may stay behind, since DrawBlock appends the recorder's contents
  // whatever this returns.
  draw.clear();
  return false;
}
} // namespace

void VyDocumentScene::SetTraitsFrom(OdDbDatabase* database, CVyDisplayTraits& traits)
{
  if (!database)
    return;
  // Layers and linetypes are few and read once per regen.
  auto layerColors = std::make_shared<std::unordered_map<OdDbStub*, std::uint32_t>>();
  // The map is held by a shared pointer so that copies of the callback, such as the one in
  // DrawBlock's faded traits, use one cache. A colour stays as first read until SetTraitsFrom is
  // called again.
  traits.layerColor = [layerColors](OdDbStub* layer) {
    auto found = layerColors->find(layer);
    if (found != layerColors->end())
      return found->second;
    OdDbLayerTableRecordPtr record = openLayer(layer);
    const std::uint32_t color = record ? record->color().color() : OdGiColor::fromIndex(7);
    layerColors->emplace(layer, color);
    return color;
  };
  traits.layerLineWeight = [](OdDbStub* layer) {
    OdDbLayerTableRecordPtr record = openLayer(layer);
    // A negative value stands for the default lineweight.
    return record ? int(record->lineWeight()) : -3;
  };
  const OdDbObjectId byLayer = database->getLinetypeByLayerId();
  traits.lineTypePattern = [byLayer](OdDbStub* lineType, OdDbStub* layer) {
    OdDbObjectId id(lineType);
    // A null linetype is treated as by layer. If the layer does not open either, the id stays null
    // and the empty pattern means a continuous line.
    if (id.isNull() || id == byLayer)
    {
      OdDbLayerTableRecordPtr record = openLayer(layer);
      id = record ? record->linetypeObjectId() : OdDbObjectId();
    }
    std::vector<double> pattern;
    if (OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(id.openObject().get()))
      for (int i = 0; i < record->numDashes(); ++i)
        pattern.push_back(record->dashLengthAt(i));
    return pattern;
  };
  // A scale of zero or less would leave dashes without a usable length, so 1 takes its place.
  traits.lineTypeScale = database->getLTSCALE() > 0.0 ? database->getLTSCALE() : 1.0;
}

int VyDocumentScene::DrawBlock(const OdDbObjectId& blockId, CVyViewScene& scene, const CVyDisplayTraits& traits,
                               int fade, const std::vector<OdDbObjectId>& kept)
{
  CVyDisplayTraits faded = traits;
  faded.fade = fade;
  const std::unordered_set<OdDbObjectId> unfaded(kept.begin(), kept.end());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
  if (!block)
    return 0;
  int asExtents = 0;
  OdGiRecordingDraw draw;
  for (OdDbObjectId id : odDbDrawOrder(block.get()))
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity || !layerShown(entity->layerId().stub()))
      continue;
    OdGiRecordingDraw one;
    if (!drawOrFail(entity.get(), one))
    {
      // What cannot be drawn is shown as the box it takes, in its own colour.
      OdGeExtents3d box;
      // Drops whatever was recorded before the failure, so that the box does not appear together
      // with half an entity.
      one.clear();
      if (drawExtentsOf(entity.get(), one))
        ++asExtents;
    }
    // With a fade of 50, an id in the kept list still gets the plain traits. If the box failed as
    // well, the recorder is empty and adds nothing.
    scene.Append(one.primitives(), fade > 0 && !unfaded.count(id) ? faded : traits);
  }
  return asExtents;
}
