#pragma once
#include "OdDbObjectId.h"
#include "OdString.h"

class OdDbDatabase;

// Services around dimensions.
class OdDmUtil
{
public:
  // The block of an arrowhead of that name in the drawing: the block of the name, else the
  // block of the name with a leading "_" (the drawing's own arrow blocks); the null id when the
  // drawing has neither, or for an empty name (the default arrow).
  static OdDbObjectId getArrowId(const OdString& name, OdDbDatabase* database);
};
