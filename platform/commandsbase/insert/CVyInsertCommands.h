#pragma once
#include "CVyCommand.h"
#include "CVyString.h"
#include "OdDbObjectId.h"
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"
#include "OdGeScale3d.h"
#include "OdSmartPtr.h"

#include <vector>

class OdDbBlockReference;
class OdDbBlockTableRecord;
class OdDbDatabase;

// Base of the commands that bring drawings and blocks into a drawing, with the operations they
// share: temporary file names, copying a drawing into a block definition and inserting a block
// at a point the user gives.
class CVyInsertCommands : public CVyCommand
{
public:
  // A file name in `folder` (which ends with '/') with the extension that names no file.
  static CVyString GetTempFileName(const CVyString& folder, const CVyString& extension);

  // Copies the whole of `source` (its model space, with the tables it uses) into a new block
  // definition `blockName` of `target` whose base point is the source's INSBASE. kVyNormal with
  // the new block's id, or kVyError after a message when nothing was made.
  static int CopyFrom(OdDbDatabase* source, const CVyString& blockName, OdDbDatabase* target,
                      OdDbObjectId& blockId, const CVyString& description);

  // `base` when the target has no block of that name, else the first free "base_N".
  static CVyString UniqueBlockName(OdDbDatabase* database, const CVyString& base);

  // Asks for the insertion point (when pointOnScreen) with a preview of the block at the
  // cursor and inserts a reference of the block there in `owner` (the active space when null),
  // scaled, rotated in the working plane; `reference` gets it. With explode the reference is
  // exploded into the space and erased (`reference` stays null). kVyNormal, or the input's code.
  static int DoInsert(CVyCommandContext* context, OdSmartPtr<OdDbBlockReference>& reference, OdDbObjectId blockId,
                      bool keepReference, bool explode, bool pointOnScreen, bool scaleOnScreen,
                      bool uniformScale, bool rotationOnScreen, bool repeatScale, const OdGePoint3d& point,
                      const OdGeScale3d& scale, double unitFactor, double rotation, bool withAttributes,
                      bool asXref, OdDbObjectId owner);

  // A reference of the block with that transform, exploded into `space` and erased: the ids
  // of the entities that it left, in block order.
  static std::vector<OdDbObjectId> ExplodeInto(OdDbObjectId blockId, const OdGeMatrix3d& blockToWorld,
                                               OdDbBlockTableRecord* space);

  // The transform of a reference at `position` in the working plane of `database` (its
  // orientation, not its origin), with scale and rotation about the plane's normal.
  static OdGeMatrix3d BlockTransform(OdDbDatabase* database, OdDbObjectId blockId, const OdGePoint3d& position,
                                     const OdGeScale3d& scale, double rotation);
};
