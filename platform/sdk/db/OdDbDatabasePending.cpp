#include "OdDbDatabase.h"

// Extents arrive in their own source; until then the header keeps what it has.
void OdDbDatabase::updateExt(bool) {}
