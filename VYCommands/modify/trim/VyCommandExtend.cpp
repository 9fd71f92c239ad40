/*
 * Hands EXTEND to the container's engine and returns its result code, clearing the run's state
 * both after a normal return and when an exception passes through.
 */
#include "VyCommandExtend.h"

#include <QCoreApplication>

CVyCommandExtend::CVyCommandExtend()
{
  AddFlags(0x2);
}

OdString CVyCommandExtend::localName() const
{
  return CVyString(
    QCoreApplication::translate("CVyCommandExtend", "EXTEND", "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandExtend::Execute(CVyCommandContext* context)
{
  int result = kVyError;
  try
  {
    result = m_container.Execute(CVyTrimExtendContainer::kExtend, context);
  }
  catch (...)
  {
    m_container.Clear();
    throw;
  }
  m_container.Clear();
  return result;
}
