#pragma once

class CVyCommandContext;

// The memory check before an operation that may make many entities: 5100 while the system
// has room for it (or cannot tell), -5001 when its free memory has run low. Nothing is shown;
// callers go on either way and let the allocations themselves fail.
int PerformanceMemTest(CVyCommandContext* context);
