/*
 * Collects the ids a change concerns and passes them with the document and operation type to the
 * constraint service, which does the actual work.
 */
#include "VyConstraintsHelper.h"

#include "CVyConstraintUtils.h"

namespace VyConstraints
{
Helper::Helper(CVyDocument* document, int operationType, const std::vector<OdDbObjectId>* ids, OdDbObjectId id)
  : m_document(document), m_operationType(operationType)
{
  if (ids)
    m_ids = *ids;
  if (!id.isNull())
    m_ids.push_back(id);
}

void Helper::Init(const std::vector<OdDbObjectId>& ids)
{
  // Replaces the whole list, including ids given to the constructor.
  m_ids = ids;
}

bool Helper::Calculate()
{
  CVyConstraintUtils* service = GetConstraintUtils();
  if (!service)
    return false;
  service->Calculate(m_document, m_operationType, m_ids);
  return true;
}
} // namespace VyConstraints
