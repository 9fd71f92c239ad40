/*
 * Compares free physical pages times page size with a floor of 32 MiB.
 */
#include "VyPerformanceMemTest.h"

#include "VyResultCodes.h"

#include <unistd.h>

namespace
{
const long long kLeastFreeBytes = 32LL * 1024 * 1024;
}

int PerformanceMemTest(CVyCommandContext*)
{
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf gives -1 for a value it cannot tell.
  if (pages < 0 || pageSize <= 0)
    return kVyNormal;
  return static_cast<long long>(pages) * pageSize < kLeastFreeBytes ? kVyError : kVyNormal;
}
