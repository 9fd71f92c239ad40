/*
 * Runs the shared hatch-pattern prompt in its angle mode: Execute hands over to
 * VyMultiGripPattern::Run, which finds the hot grip, asks for the angle and writes it to the
 * hatch, and returns Run's code unchanged.
 */
#include "VyCommandMultiGripPatternRotate.h"

#include "CVyMultiModesGripPE.h"
#include "VyMultiGripPattern.h"

#include <QCoreApplication>

CVyCommandMultiGripPatternRotate::CVyCommandMultiGripPatternRotate()
{
  for (int flag : VyMultiGripPattern::kFlags)
    AddFlags(flag);
}

OdString CVyCommandMultiGripPatternRotate::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandMultiGripPatternRotate", "GRIPPATTERNROTATE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandMultiGripPatternRotate::Execute(CVyCommandContext* context)
{
  return VyMultiGripPattern::Run(context, CVyMultiModesGripPE::kHatchPatternAngle);
}
