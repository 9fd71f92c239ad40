#pragma once
#include "OdDbObjectId.h"
#include "OdGeVector3d.h"

#include <vector>

class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbEntity;

// The associative-pattern service, present where the pattern module is loaded.
class CVyAssocPatternUtils
{
public:
  virtual ~CVyAssocPatternUtils() = default;
  // The two ways a block reference can be an associative pattern.
  virtual bool IsAssocPattern(const OdDbEntity* entity) const = 0;
  virtual bool IsAssocPatternItem(const OdDbEntity* entity) const = 0;
  // Copies of the patterns, displaced by the offset, into the target.
  virtual void CopyPatterns(OdDbDatabase* database, OdDbBlockTableRecord* target, const std::vector<OdDbObjectId>& ids,
                            const OdGeVector3d& offset, bool assignToActiveLayer) = 0;
  // Explodes a pattern into the entities of its items, whose ids go to `made`; 0 on success.
  virtual int ExplodePattern(OdDbEntity* pattern, std::vector<OdDbObjectId>& made) { return 4; }

  // The service, or none (the pattern module is not there).
  static CVyAssocPatternUtils* Get();
  static void Set(CVyAssocPatternUtils* service);
};
