#pragma once
#include "CVyString.h"
#include "OdDbObjectId.h"

class CVyCommandContext;
class OdDbDatabase;

// Readies sheets for commands that show or plot them.
class CVyLayoutControl
{
public:
  // The viewport through which the named sheet shows the model: its first viewport after the
  // sheet's own. Null for the model, a name of no sheet, or a sheet without such a viewport
  // (this host makes none for a sheet never set up). The views of this host draw sheets
  // again by themselves: regen and the context are not needed here.
  static OdDbObjectId FixEmptyLayout(const CVyString& name, OdDbDatabase* db, bool regen, CVyCommandContext* context);
};
