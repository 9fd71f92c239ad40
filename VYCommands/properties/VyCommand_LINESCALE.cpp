#include "VyCommand_LINESCALE.h"

#include "CVyUserIO.h"
#include "OdDbDatabase.h"
#include "VySetRealVariable.h"

#include <QCoreApplication>

int CVyCommand_LINESCALE::Execute(CVyCommandContext* context)
{
  // Enter keeps the scale; zero and negative scales are refused.
  const CVyString prompt(QCoreApplication::translate("CVyCommand_LINESCALE", "Specify scale factor"));
  return VySetRealVariable(context, kVyInputNoEmpty | kVyInputNoZero | kVyInputNoNegative, prompt,
                           &OdDbDatabase::getLTSCALE, &OdDbDatabase::setLTSCALE);
}
