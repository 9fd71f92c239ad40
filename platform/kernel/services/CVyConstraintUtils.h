#pragma once
#include "OdDbObjectId.h"

#include <vector>

class CVyDocument;
class OdDbDatabase;
class CVyUserIO;

// The geometric-constraint service of the host, present only where constraints are offered.
class CVyConstraintUtils
{
public:
  virtual ~CVyConstraintUtils() = default;
  // Re-evaluates the constraints of the document after an operation of the given kind on
  // the ids (none: on what the command changed).
  virtual void Calculate(CVyDocument* document, int operationType, const std::vector<OdDbObjectId>& ids) {}
  // The ids of those entities that a command about to change them may change (telling the
  // user of the others when asked to); all of them unless the constraints hold some.
  virtual std::vector<OdDbObjectId> FilterIds(const std::vector<OdDbObjectId>& ids, CVyUserIO* io, bool tell)
  {
    return ids;
  }
  // Readies the sources of a pattern before they are used; the list may change in place
  // (entities that the constraints tie taken out or added).
  virtual void PrepareSourceIds(OdDbDatabase* database, std::vector<OdDbObjectId>& ids) {}
};

// The service, or none.
CVyConstraintUtils* GetConstraintUtils();
// Installs the service (not owned); none removes it.
void SetConstraintUtils(CVyConstraintUtils* service);
