/*
 * Runs the container's engine in trim mode and clears the run's state afterwards, also when an
 * exception passes through.
 */
#include "VyCommandTrim.h"

#include <QCoreApplication>

CVyCommandTrim::CVyCommandTrim() : CVyCommandReset(this)
{
  AddFlags(0x2);
}

OdString CVyCommandTrim::localName() const
{
  return CVyString(
    QCoreApplication::translate("CVyCommandTrim", "TRIM", "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandTrim::Execute(CVyCommandContext* context)
{
  int result = kVyError;
  try
  {
    result = m_container.Execute(CVyTrimExtendContainer::kTrim, context);
  }
  catch (...)
  {
    m_container.Clear();
    throw;
  }
  m_container.Clear();
  return result;
}

void CVyCommandTrim::ResetToDefaults(CVyCommandContext*)
{
  // Assigning a fresh container also drops the per-document projection items, which Clear keeps.
  m_container = CVyTrimExtendContainer();
}
