/*
 * Runs the shared hatch-pattern prompt in its scale mode: VyMultiGripPattern::Run repeats the
 * question until the distance is above 0 or another code ends it, and Execute returns that code as
 * it is.
 */
#include "VyCommandMultiGripPatternScale.h"

#include "CVyMultiModesGripPE.h"
#include "VyMultiGripPattern.h"

#include <QCoreApplication>

CVyCommandMultiGripPatternScale::CVyCommandMultiGripPatternScale()
{
  for (int flag : VyMultiGripPattern::kFlags)
    AddFlags(flag);
}

OdString CVyCommandMultiGripPatternScale::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandMultiGripPatternScale", "GRIPPATTERNSCALE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandMultiGripPatternScale::Execute(CVyCommandContext* context)
{
  return VyMultiGripPattern::Run(context, CVyMultiModesGripPE::kHatchPatternScale);
}
