#pragma once
#include "OdDbEntity.h"

// The end of the vertices (or attributes) that follow a complex entity in a file.
class OdDbSequenceEnd : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(OdDbSequenceEnd);
};
typedef OdSmartPtr<OdDbSequenceEnd> OdDbSequenceEndPtr;
