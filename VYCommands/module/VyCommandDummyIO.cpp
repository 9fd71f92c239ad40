#include "VyCommandDummyIO.h"

#include "CVyExecutionContext.h"
#include "CVyQuiescentUserIO.h"

CVyCommandDummyIO::CVyCommandDummyIO()
{
  AddFlags(0x14800002);
}

int CVyCommandDummyIO::Execute(CVyCommandContext*)
{
  CVyQuiescentUserIO* pendingIO = CVyQuiescentUserIO::GetActiveIO();
  if (!pendingIO)
    return kVyNormal;

  // The pending input must be able to print, whatever the script around it silenced.
  CVyExecutionContext* execution = CVyExecutionContext::GetActiveVyExecutionContext();
  if (execution && execution->ExpressionParser())
  {
    execution->ExpressionParser()->SuppressSystemOutput(false);
    execution->ExpressionParser()->SuppressCommandOutput(false);
  }

  pendingIO->Execute();
  return kVyNormal;
}
