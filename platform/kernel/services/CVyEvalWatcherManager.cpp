/*
 * Holds the one installed manager, null until Set is given one.
 */
#include "CVyEvalWatcherManager.h"

namespace
{
CVyEvalWatcherManager* g_manager = nullptr;
}

CVyEvalWatcherManager* CVyEvalWatcherManager::Get()
{
  return g_manager;
}

void CVyEvalWatcherManager::Set(CVyEvalWatcherManager* manager)
{
  g_manager = manager;
}
