/*
 * Adapts the editor's execute call to Execute and stores the result code in both command and
 * context.
 */
#include "CVyCommand.h"
#include "CVyCommandContext.h"

const wchar_t* const CVyCommand::kGroupName = L"VYCOMMANDS";

OdString CVyCommand::groupName() const
{
  return OdString(kGroupName);
}

void CVyCommand::execute(OdEdCommandContext* context)
{
  auto* vyContext = dynamic_cast<CVyCommandContext*>(context);
  if (!vyContext)
    throw OdError(eInvalidContext, L"A command of the module needs the kernel's command context");
  // If Execute throws, both keep their earlier result.
  m_lastResult = Execute(vyContext);
  vyContext->SetResult(m_lastResult);
}
