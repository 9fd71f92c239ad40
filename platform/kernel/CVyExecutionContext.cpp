#include "CVyExecutionContext.h"

namespace
{
CVyExecutionContext* g_active = nullptr;
}

CVyExecutionContext* CVyExecutionContext::GetActiveVyExecutionContext()
{
  return g_active;
}

void CVyExecutionContext::SetActiveVyExecutionContext(CVyExecutionContext* context)
{
  g_active = context;
}
