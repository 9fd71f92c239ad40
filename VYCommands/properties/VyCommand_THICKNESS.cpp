/*
 * Asks for the drawing's thickness through VySetRealVariable, passing no input flags and the
 * database getter and setter.
 */
#include "VyCommand_THICKNESS.h"

#include "OdDbDatabase.h"
#include "VySetRealVariable.h"

#include <QCoreApplication>

int CVyCommand_THICKNESS::Execute(CVyCommandContext* context)
{
  const CVyString prompt(QCoreApplication::translate("CVySetVarBase", "Enter new value for %1").arg("THICKNESS"));
  return VySetRealVariable(context, 0, prompt, &OdDbDatabase::getTHICKNESS, &OdDbDatabase::setTHICKNESS);
}
