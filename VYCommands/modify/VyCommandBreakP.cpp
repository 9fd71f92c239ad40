/*
 * Differs from SPLIT here only in the command name, translated in its own context.
 */
#include "VyCommandBreakP.h"

#include <QCoreApplication>

OdString CVyCommandBreakP::localName() const
{
  return CVyString(
    QCoreApplication::translate("CVyCommandBreakP", "SPLIT@POINT", "Command Name: Needs to be unique and all uppercase."));
}
