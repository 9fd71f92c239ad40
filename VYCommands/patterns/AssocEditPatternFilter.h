#pragma once
#include "VySelectionSetHelper.h"

// Keeps a pattern out of the selection of its replacement entities.
class AssocEditPatternFilter : public CVySelectionSetFilter
{
public:
  bool IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d& xform, const CVySelectionData& data) const override;
  bool IsValid(const OdDbObjectId& id, const OdGeMatrix3d& xform, const CVySelectionData& data) const override;
  bool IsValidObjectId(const OdDbObjectId& id) const;

  OdDbObjectId m_pattern;
};
