#pragma once
#include "OdDbObjectId.h"
#include "VySelectionSetHelper.h"

class CVyCommandContext;
struct vyt_resbufW;

// Starts the editing of a pattern's items in place and replaces items; commands make one on
// the stack for one call.
class CVyEditPatternHelper
{
public:
  int ExecuteEditPatternHelper(CVyCommandContext* context, const OdDbObjectId& pattern, bool);
  // Replacement entities, their base point and the items to replace, asked in turn; the
  // pattern service replaces them. kVyNormal, kVyError when the replacement failed or the
  // service is absent, kVyCancel.
  int ExecuteReplacePatternHelper(CVyCommandContext* context, const OdDbObjectId& pattern, bool);
  // The filter of replacement entities: not on "*ADSK_CONSTRAINTS" layers, and not the object
  // itself when one is given. Allocated by the active document; the caller releases it there.
  static vyt_resbufW* getFilter(OdDbObjectId object);
};

// Keeps the pattern out of the selection of its replacements.
class AssocEditPatternFilter : public CVySelectionSetFilter
{
public:
  bool IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d& xform, const CVySelectionData& data) const override;
  bool IsValid(const OdDbObjectId& id, const OdGeMatrix3d& xform, const CVySelectionData& data) const override;
  bool IsValidObjectId(const OdDbObjectId& id) const;

  OdDbObjectId m_pattern;
};
