/*
 * Checks a block reference against the criterion's referenceType by opening its block.
 */
#include "VySmartSelectSearchItem.h"
#include "OdDbBlockTable.h"

bool CVySmartSelectSearchItem::isReferenceSuitable(OdSmartPtr<OdDbBlockReference> reference) const
{
  if (reference.isNull())
    return false;
  OdDbBlockTableRecordPtr block =
    OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject(OdDb::kForRead).get());
  if (block.isNull())
    return false;
  switch (referenceType)
  {
  case 0:
  case 3: return true;
  case 1: return !block->isFromExternalReference();
  // Covers 2, and also any value outside 0 to 3.
  default: return block->isFromExternalReference();
  }
}
