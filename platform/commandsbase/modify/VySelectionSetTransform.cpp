/*
 * Collects the ids of a selection and applies a matrix to a list of ids, passing over proxy
 * entities and, if asked, those that refuse the matrix.
 */
#include "VySelectionSetTransform.h"

#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbEntity.h"
#include "OdError.h"
#include "VyProxyNotice.h"

#include <memory>

int GetVySelectionSetIds(CVyCommandContext* context, CVyHighlightIdArray& ids, const CVyString& prompt, int,
                         const std::vector<OdRxClass*>& classes)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  for (OdRxClass* cls : classes)
    set->AddClassFilter(cls);
  io->SetInputFlags(0);
  const int result = io->GetSelection(io->FormatPrompt(prompt), set.get());
  // The ids are copied before the result is examined, so they are filled for every outcome.
  ids.ids() = set->Ids();
  if (result == kVyNone)
    return kVyNormal;
  return result;
}

int TransformSelectionSet(OdDbDatabase*, const std::vector<OdDbObjectId>& ids, const OdGeMatrix3d& matrix,
                          bool skipRefused)
{
  int done = 0, proxies = 0;
  for (OdDbObjectId id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    if (!entity)
      continue;
    // An identity matrix moves nothing, so proxies are then handled like other entities.
    if (IsVyProxyEntity(entity) && !matrix.isEqualTo(OdGeMatrix3d::kIdentity))
    {
      ++proxies;
      continue;
    }
    OdResult result = eOk;
    try
    {
      result = entity->transformBy(matrix);
    }
    catch (const OdError& e)
    {
      // A refusal can arrive as an exception or as a result code, and both are treated alike. When
      // it is passed on, entities earlier in the list are already transformed and the proxy line
      // is not printed.
      if (!skipRefused)
        throw;
      result = e.code();
    }
    if (result == eOk)
      ++done;
    else if (!skipRefused)
      throw OdError(result);
  }
  ReportVyProxiesLeftAsTheyAre(proxies);
  return done;
}
