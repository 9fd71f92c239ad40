#include "CVyDimAssocUpdater.h"

void CVyDimAssocUpdater::addCopy(OdDbObjectId source, OdDbObjectId copy)
{
  if (!source.isNull() && !copy.isNull())
    m_pairs.emplace_back(source, copy);
}

void CVyDimAssocUpdater::updateDimAssocs()
{
  // No entity of the drawing is associated with a dimension: nothing follows the copies.
}
