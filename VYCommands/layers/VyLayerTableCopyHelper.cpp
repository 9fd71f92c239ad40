/*
 * Redirects two layers at the start of a wblock copy by pairing them in the id mapping with the
 * target's own layers. Copies within one drawing are left alone.
 */
#include "VyLayerTableCopyHelper.h"

#include "OdDbDatabase.h"
#include "OdDbIdMapping.h"
#include "OdEdEditor.h"

void CVyLayerTableCopyHelper::beginWblockObjects(OdDbDatabase* from, OdDbIdMapping& mapping)
{
  OdDbDatabase* to = mapping.destDb();
  if (!from || !to || from == to)
    return;
  // A drawing without Defpoints does not gain one: the source's stands for its layer "0".
  const OdDbObjectId toDefpoints = to->getLayerDefpointsId(false);
  const std::pair<OdDbObjectId, OdDbObjectId> pairs[] = {
    {from->getLayerZeroId(), to->getLayerZeroId()},
    {from->getLayerDefpointsId(false), toDefpoints.isNull() ? to->getLayerZeroId() : toDefpoints},
  };
  for (const auto& p : pairs)
    if (!p.first.isNull() && !p.second.isNull())
    {
      // An earlier pair for the source layer is removed first, so that the new one is the one that
      // counts.
      mapping.del(p.first);
      mapping.assign(OdDbIdPair(p.first, p.second, false, false, true));
    }
}

// Only a reference is kept, so the helper must outlive the scope.
CVyLayerTableCopyHelper::Scope::Scope(CVyLayerTableCopyHelper& helper) : m_helper(helper)
{
  odedEditor()->addReactor(&m_helper);
}

CVyLayerTableCopyHelper::Scope::~Scope()
{
  odedEditor()->removeReactor(&m_helper);
}
