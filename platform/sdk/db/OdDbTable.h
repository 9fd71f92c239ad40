#pragma once
#include "OdDbBlockReference.h"

// A table: a block reference whose block draws its cells. Files keep their tables whole as
// proxy entities; this class serves the commands that must tell a table from a plain block
// reference.
class OdDbTable : public OdDbBlockReference
{
public:
  VYRX_DECLARE_MEMBERS(OdDbTable);
};
typedef OdSmartPtr<OdDbTable> OdDbTablePtr;
