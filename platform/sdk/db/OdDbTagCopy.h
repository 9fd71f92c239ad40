#pragma once
#include "OdDbMemoryFiler.h"

#include <functional>

// The part of a record a class keeps as the file gave it: read into a tag buffer, except the
// items that `take` reads itself, and written back in their order.
void odDbReadTags(OdDbDxfFiler* filer, OdDbTagBuffer& into, const std::function<bool(int)>& take);
// The tags [first, last) of the buffer.
void odDbWriteTags(const OdDbTagBuffer& from, OdDbDxfFiler* filer, size_t first = 0, size_t last = size_t(-1));
// One item read from the filer into the buffer's filer.
void odDbKeepTag(OdDbDxfFiler* filer, int code, OdDbMemoryFiler& out);
