#include "OdDbTable.h"

// No file name of its own: the reader keeps a file's tables as proxies, whole.
VYRX_DEFINE_MEMBERS(OdDbTable, OdDbBlockReference);
