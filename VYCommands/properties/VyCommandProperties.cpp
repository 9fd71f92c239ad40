/*
 * Shows or hides the properties palette of the main window through two commands that differ only
 * in the flag they pass to showPalette.
 */
#include "VyCommandProperties.h"

#include "CVyMainWindow.h"
#include "CVySystemServices.h"

#include <QCoreApplication>

namespace
{
void showPalette(bool show)
{
  // Without a main window nothing is shown or hidden, and the commands still return kVyNormal.
  if (CVyMainWindow* window = GetVySystemServices()->GetMainWindow())
    window->ShowPropertiesPalette(show);
}
} // namespace

OdString CVyCommandProperties::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandProperties", "PROPERTIES",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandProperties::Execute(CVyCommandContext*)
{
  showPalette(true);
  return kVyNormal;
}

OdString CVyCommandPropertiesclose::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandPropertiesclose", "HIDEPROPERTIES",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandPropertiesclose::Execute(CVyCommandContext*)
{
  showPalette(false);
  return kVyNormal;
}
