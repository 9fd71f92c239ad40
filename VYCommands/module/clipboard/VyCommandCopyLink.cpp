/*
 * Runs the shared copy with link mode switched on.
 */
#include "VyCommandCopyLink.h"

#include "CVyDocument.h"
#include "CVyOleLinkEnabler.h"

#include <QCoreApplication>

CVyCommandCopyLink::CVyCommandCopyLink()
{
  AddFlags(0x20000002);
}

OdString CVyCommandCopyLink::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandCutclip", "COPYLINK",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandCopyLink::Execute(CVyCommandContext* context)
{
  // Must stay a named local: copyIntoClip asks CVyOleLinkEnabler::get() whether link mode is on,
  // so the object has to live until it returns.
  CVyOleLinkEnabler linkMode(GetActiveVyDatabase(context));
  return copyIntoClip(context, false, false, OdGePoint3d::kOrigin);
}
