#pragma once
#include "OdDbObjectId.h"

#include <vector>

class CVyDocument;

namespace VyConstraints
{
// Keeps the geometric constraints of a document up to date around one change: built before
// the change with the kind of operation and the ids concerned, asked to Calculate after it.
// Without the host's constraint service (GetConstraintUtils) it does nothing.
class Helper
{
public:
  // ids may be null: the change concerns what the command selected; id may be null too.
  Helper(CVyDocument* document, int operationType, const std::vector<OdDbObjectId>* ids = nullptr,
         OdDbObjectId id = OdDbObjectId());
  ~Helper() = default;
  Helper(const Helper&) = delete;
  Helper& operator=(const Helper&) = delete;

  // Takes the ids concerned when they are known only after construction.
  void Init(const std::vector<OdDbObjectId>& ids);
  // Re-evaluates the constraints; false when there is no constraint service.
  bool Calculate();

private:
  CVyDocument* m_document;
  int m_operationType;
  std::vector<OdDbObjectId> m_ids;
};
} // namespace VyConstraints
