#pragma once
#include "VySelectionSetHelper.h"

// Keeps block references out of the picks of TRIM and EXTEND.
class CVyNonBlockReferenceSelectionSetFilter : public CVySelectionSetFilter
{
public:
  bool IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d& xform, const CVySelectionData& data) const override;
  bool IsValid(const OdDbObjectId& id, const OdGeMatrix3d& xform, const CVySelectionData& data) const override;
};
