#pragma once
#include "CVyDatabase.h"
#include "OdDbLayerTable.h"

namespace LayWalkUtils
{
// Hands every layer of the drawing that is not hidden, open for write, to the visitor.
template <class Visitor>
void EnumLayers(CVyDatabase* db, Visitor& visitor)
{
  OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject().get());
  if (!table)
    return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step())
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(it->getRecordId().openObject().get());
    if (!layer || layer->isHidden())
      continue;
    layer->upgradeOpen();
    visitor(layer.get());
  }
}
} // namespace LayWalkUtils
