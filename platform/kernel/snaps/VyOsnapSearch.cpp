#include "CVyInputPointManager.h"
#include "CVyTrackerContext.h"

// Filled in with the drawing's spatial index.
void CVyInputPointManager::Search(const OdGePoint3d& cursor, const OdGePoint3d* lastPoint,
                                  CVyHitTestInfo& hit)
{
}
