/*
 * Runs the shared copy as a cut.
 */
#include "VyCommandCutclip.h"

#include <QCoreApplication>

CVyCommandCutclip::CVyCommandCutclip()
{
  AddFlags(0x20000002);
}

OdString CVyCommandCutclip::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandCutclip", "CUT",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandCutclip::Execute(CVyCommandContext* context)
{
  // The first flag makes the copy run inline, so its arrival is known before anything is erased.
  return copyIntoClip(context, true, false, OdGePoint3d::kOrigin);
}
