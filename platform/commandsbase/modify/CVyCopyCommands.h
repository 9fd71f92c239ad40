#pragma once
#include "OdDbObjectId.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"

#include <vector>

class OdDbBlockTableRecord;
class OdDbDatabase;

// Copies of entities into a block table record, each transformed; the entities copied stay.
class CVyCopyCommands
{
public:
  // The copies (with what they own: vertices, attributes) are appended to `target`, moved
  // by the matrix, and put on the drawing's current layer when assignToActiveLayer is set. A
  // copy that cannot take the matrix is not kept. viewports are the copied paper-space
  // viewports with a clipping boundary of their own, which travels with them; plane is the
  // working plane of the copy. The ids of the copies, in the order of ids.
  static std::vector<OdDbObjectId> CopyEntities(OdDbDatabase* database, const std::vector<OdDbObjectId>& ids,
                                                const OdGeMatrix3d& matrix, OdDbBlockTableRecord* target,
                                                const std::vector<OdDbObjectId>& viewports, const OdGePlane& plane,
                                                bool assignToActiveLayer);
  // The same displaced by an offset.
  static std::vector<OdDbObjectId> CopyEntities(OdDbDatabase* database, const std::vector<OdDbObjectId>& ids,
                                                const OdGeVector3d& offset, OdDbBlockTableRecord* target,
                                                const std::vector<OdDbObjectId>& viewports, const OdGePlane& plane,
                                                bool assignToActiveLayer);
};
