/*
 * Keeps one process-wide pointer to the active execution context and asks its parser whether
 * output is silenced; without a context, or when it has no parser, nothing counts as suppressed
 * and messages are printed.
 */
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

bool VyIsSystemOutputSuppressed()
{
  CVyExecutionContext* context = CVyExecutionContext::GetActiveVyExecutionContext();
  return context && context->ExpressionParser() && context->ExpressionParser()->IsSystemOutputSuppressed();
}

bool VyIsCommandOutputSuppressed()
{
  CVyExecutionContext* context = CVyExecutionContext::GetActiveVyExecutionContext();
  return context && context->ExpressionParser() && context->ExpressionParser()->IsCommandOutputSuppressed();
}
